#pragma once

#include "Logic/Engineries/EngineeringObject.h"
#include "Logic/Engineries/Intercom/CameraObject.h"

#include <QSharedPointer>

#include <vector>

namespace Vrel::Glent::Logic::Project {
class DoorPhone;
}

namespace Vrel::Glent::Logic::Engineries {

// A door phone: the state of its call as the intercom companion service reports it, the event lines
// and the ring of an incoming call, and the call commands (answer, hang up, open the door, mute)
// sent to the service. Its variables travel on the intercom link, which it always listens to (the
// service works in loopback mode too).
//
// Intercom variables of a door phone (device identifier * 256 + index):
//   in:  0 incoming call (STRING, the caller), 1 call state (INT: 0 idle, 1 ringing, 3 connected);
//        1007 (the whole identifier) the speaker muted (BOOL), for every door phone
//   out: 2 answer, 3 hang up (BOOL true), 4 open the door (STRING, the unlock command),
//        5 microphone muted (BOOL), 6 DTMF digits (STRING)
class DoorPhoneObject : public EngineeringObject
{
    Q_OBJECT
    Q_PROPERTY(int state READ getState WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString sipAddres READ sipAddres CONSTANT)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool speakerMuted READ speakerMuted WRITE setSpeakerMuted NOTIFY speakerMutedChanged)
    Q_PROPERTY(bool microphoneMuted READ microphoneMuted WRITE setMicrophoneMuted NOTIFY muted)
    Q_PROPERTY(Vrel::Glent::Logic::Engineries::CameraObject *camera READ camera CONSTANT)
    Q_PROPERTY(QString videoUrl READ videoUrl CONSTANT)
    Q_PROPERTY(QString videoCodec READ videoCodec CONSTANT)
    Q_PROPERTY(QString caller READ caller NOTIFY stateChanged)

public:
    enum CallState { Unknown = -1, Idle = 0, Ringing = 1, Connected = 3 };
    enum Channel : unsigned {
        IdxIncomingCall = 0,
        IdxCallState = 1,
        IdxAnswer = 2,
        IdxHangUp = 3,
        IdxOpenDoor = 4,
        IdxMicrophone = 5,
        IdxDtmf = 6,
    };
    // The speaker-muted variable of the service (a whole identifier, not device * 256 + index).
    static constexpr quint32 SpeakerMutedId = 1007;

    static constexpr const char *IncomingCallKey = "barEventsEngineryDoorPhoneEventIncomingCall";
    static constexpr const char *MissedCallKey = "barEventsEngineryDoorPhoneEventMissedCall";

    // `camera`: the camera that shows the entrance (may be null). `companion`: the intercom link.
    DoorPhoneObject(const Project::DoorPhone &record, QSharedPointer<EngineeringObject> camera,
                    Synchronizer::VrexManager &companion, QObject *parent = nullptr);
    ~DoorPhoneObject() override;

    // Every door phone alive (panels too), in construction order.
    static const std::vector<DoorPhoneObject *> &pool();

    void ProcessVariable(const Synchronizer::Variable &variable) override;
    // A call arrives: a STRING value names the caller and the door phone rings.
    void incomingCall(const Synchronizer::Variable &variable);
    // Registers the door phone's incoming identifiers with its intercom link.
    void listenCompanion();

    int getState() const { return m_state; }
    void setState(int s);
    QString sipAddres() const { return m_sipAddress; }
    QString unlockCmd() const { return m_unlockCmd; }
    QString caller() const { return m_caller; }
    double volume() const { return m_volume; }
    void setVolume(double v);
    bool speakerMuted() const { return m_speakerMuted; }
    void setSpeakerMuted(bool m);
    bool microphoneMuted() const { return m_microphoneMuted; }
    void setMicrophoneMuted(bool m);
    CameraObject *camera() const;
    QString videoUrl() const;
    QString videoCodec() const;

    QString icon() const override;
    bool isValid() const override { return true; }
    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

    Q_INVOKABLE void sendDTMF(const QString &digits);
    Q_INVOKABLE void sendCommand(const QString &command);

signals:
    void stateChanged();
    void speakerMutedChanged();
    void muted(bool bMute);
    void volumeChanged();
    void mgsAccepted();

public slots:
    // Stops the ring (the event was acknowledged).
    void kavitate() override;
    void acceptCall();
    void closeCall();
    // Opens the door: the unlock command goes to the service.
    void pass();
    // Toggles the microphone.
    void mute();
    void messageAccepted() override;

protected:
    // For panels: a door phone made from another record kind, without a camera or unlock command.
    DoorPhoneObject(qint32 type, const Project::EngineryData &record, Synchronizer::VrexManager &companion,
                    QObject *parent);

private:
    void ring(bool on);

    int m_state = Unknown;
    QString m_unlockCmd;
    QString m_sipAddress;
    QString m_caller;
    bool m_speakerMuted = false;
    bool m_microphoneMuted = false;
    double m_volume = 0;
    QSharedPointer<EngineeringObject> m_camera;
};

} // namespace Vrel::Glent::Logic::Engineries
