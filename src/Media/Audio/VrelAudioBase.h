#pragma once

#include "Media/Audio/SoundTrack.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QStringList>

namespace Vrel::Glent::Media {

// The panel's sound catalogue and its play/stop rules, independent of the output library: the
// alarm and the door-phone ring loop while anybody holds them, the touch click and the
// confirmation play once per call. The engine operations are left to the output class.
class VrelAudioBase : public QObject
{
    Q_OBJECT

public:
    enum Sound { Alarm = 0, Doorphone = 1, Touch = 2, Confirm = 3 };
    Q_ENUM(Sound)

    explicit VrelAudioBase(QObject *parent = nullptr);
    ~VrelAudioBase() override;

    // Opens the output and loads every sound in catalogue order; false (and closed) on failure.
    bool init();
    // Unloads every sound and closes the output. Owners are kept.
    void release();

    // The catalogue entry of a sound number; an unknown number gets an empty, silent entry.
    const SoundTrack &track(int number);
    // The files of the catalogue that did not load (those sounds stay silent).
    QStringList silentTracks() const;

public slots:
    // Owners are the objects that hold a looping sound (a sensor in alarm, a ringing door phone).
    // An owner that is destroyed lets go of every sound it held.
    void playAlarm(QObject *owner);
    void stopAlarm(QObject *owner);
    void playDoorphone(QObject *owner);
    void stopDoorphone(QObject *owner);
    void playTouch();
    void playConfirm();

protected:
    virtual bool initAudioEngine() = 0;
    virtual void releaseAudioEngine() = 0;
    // Loads the track's file and gives it handles. False only when the output itself failed.
    virtual bool loadSound(SoundTrack &track) = 0;
    virtual void releaseSound(SoundTrack &track) = 0;
    virtual void startSource(SoundTrack &track) = 0;
    virtual void stopSource(SoundTrack &track) = 0;

    virtual void play(SoundTrack &track, QObject *owner);
    virtual void stop(SoundTrack &track, QObject *owner);

    // Starts again every looping sound that is still held (after the output was reopened).
    void resumeHeldLoops();

private:
    void watchOwner(QObject *owner);
    void ownerDestroyed(const QObject *owner);

    QMap<int, SoundTrack> m_tracks;
    QHash<const QObject *, QMetaObject::Connection> m_ownerWatch;
};

} // namespace Vrel::Glent::Media
