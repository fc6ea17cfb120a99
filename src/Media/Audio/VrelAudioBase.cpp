/*
 * Keeps the four-sound catalogue and its play and stop rules, and leaves the output work to a
 * derived class's engine methods. init opens the engine and loads each track in key order, and
 * release undoes both. Looping tracks track their holders in SoundTrack::owners. Each owner gets
 * one destroyed-signal connection in m_ownerWatch, so a deleted owner lets go of its sounds in
 * ownerDestroyed. resumeHeldLoops restarts the loops still held after the output was reopened.
 */
#include "Media/Audio/VrelAudioBase.h"

namespace Vrel::Glent::Media {

VrelAudioBase::VrelAudioBase(QObject *parent) : QObject(parent)
{
    // The map is keyed by the Sound enum, and QMap iterates in key order, so init loads Alarm,
    // Doorphone, Touch and Confirm in that order.
    m_tracks[Alarm] = SoundTrack{QStringLiteral("Sound/ed_alarm_light_hard.wav"), true, {}, {}};
    m_tracks[Doorphone] = SoundTrack{QStringLiteral("Sound/ed_domofon.wav"), true, {}, {}};
    m_tracks[Touch] = SoundTrack{QStringLiteral("Sound/touch3.wav"), false, {}, {}};
    m_tracks[Confirm] = SoundTrack{QStringLiteral("Sound/confirm.wav"), false, {}, {}};
}

VrelAudioBase::~VrelAudioBase()
{
    for (const QMetaObject::Connection &c : std::as_const(m_ownerWatch))
        disconnect(c);
}

bool VrelAudioBase::init()
{
    if (!initAudioEngine())
        return false;
    for (auto it = m_tracks.begin(); it != m_tracks.end(); ++it) {
        // A false result means the output failed, so everything already loaded is released as
        // well.
        if (!loadSound(it.value())) {
            release();
            return false;
        }
    }
    return true;
}

void VrelAudioBase::release()
{
    for (auto it = m_tracks.begin(); it != m_tracks.end(); ++it)
        releaseSound(it.value());
    releaseAudioEngine();
}

const SoundTrack &VrelAudioBase::track(int number)
{
    // The map's non-const operator[] inserts an empty entry for an unknown number; its empty file
    // keeps it out of silentTracks.
    return m_tracks[number];
}

QStringList VrelAudioBase::silentTracks() const
{
    QStringList silent;
    for (const SoundTrack &t : m_tracks) {
        if (!t.file.isEmpty() && !t.handles)
            silent.append(t.file);
    }
    return silent;
}

void VrelAudioBase::playAlarm(QObject *owner)
{
    play(m_tracks[Alarm], owner);
}
void VrelAudioBase::stopAlarm(QObject *owner)
{
    stop(m_tracks[Alarm], owner);
}
void VrelAudioBase::playDoorphone(QObject *owner)
{
    play(m_tracks[Doorphone], owner);
}
void VrelAudioBase::stopDoorphone(QObject *owner)
{
    stop(m_tracks[Doorphone], owner);
}
void VrelAudioBase::playTouch()
{
    play(m_tracks[Touch], nullptr);
}
void VrelAudioBase::playConfirm()
{
    play(m_tracks[Confirm], nullptr);
}

void VrelAudioBase::play(SoundTrack &track, QObject *owner)
{
    if (!track.handles)
        return;
    // A one-shot restarts on every call, while a loop starts only for its first holder, e.g. a
    // second sensor in alarm does not restart the alarm.
    if (!track.loop || track.owners.isEmpty())
        startSource(track);
    // A null owner, or any owner of a one-shot, is not recorded.
    if (owner && track.loop) {
        track.owners.insert(owner);
        watchOwner(owner);
    }
}

void VrelAudioBase::stop(SoundTrack &track, QObject *owner)
{
    if (!track.handles)
        return;
    // Only the last owner's stop silences a loop, e.g. with two sensors holding the alarm, the
    // first stopAlarm leaves it playing.
    track.owners.remove(owner);
    if (!track.loop || track.owners.isEmpty())
        stopSource(track);
}

void VrelAudioBase::resumeHeldLoops()
{
    for (auto it = m_tracks.begin(); it != m_tracks.end(); ++it) {
        if (it->loop && it->handles && !it->owners.isEmpty())
            startSource(it.value());
    }
}

void VrelAudioBase::watchOwner(QObject *owner)
{
    // One connection per owner is enough, even when the owner holds both loops.
    if (m_ownerWatch.contains(owner))
        return;
    m_ownerWatch.insert(owner,
                        connect(owner, &QObject::destroyed, this, [this, owner] { ownerDestroyed(owner); }));
}

void VrelAudioBase::ownerDestroyed(const QObject *owner)
{
    m_ownerWatch.remove(owner);
    for (auto it = m_tracks.begin(); it != m_tracks.end(); ++it) {
        // QSet::remove returns whether the owner held this track, so tracks it never held are not
        // touched.
        if (!it->owners.remove(owner))
            continue;
        if (it->owners.isEmpty() && it->handles)
            stopSource(it.value());
    }
}

} // namespace Vrel::Glent::Media
