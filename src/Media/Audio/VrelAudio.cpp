/*
 * Plays the catalogue's sounds through OpenAL on the default device. initAudioEngine opens a
 * device and a context, loadSound reads each WAV from the resources through WavReader into one
 * buffer and one source per track, and startSource and stopSource drive that source. The base
 * class calls these through init and release. A repeating timer calls restart, which releases
 * everything, opens the output again and restarts the looping sounds that still have owners. A
 * track whose file does not parse or whose upload fails stays without handles while the other
 * sounds keep working.
 */
#include "Media/Audio/VrelAudio.h"

#include "Media/Audio/AudioLog.h"
#include "Media/Audio/WavReader.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace Vrel::Glent::Media {

namespace {

// Reads the error of the last OpenAL call; logs it and returns true when there was one.
bool alFailed()
{
    const ALenum code = alGetError();
    if (code == AL_NO_ERROR)
        return false;
    qCWarning(lcAudio).noquote() << "OpenAL error" << code;
    return true;
}

} // namespace

VrelAudio::VrelAudio(QObject *parent) : VrelAudioBase(parent)
{
    // QTimer repeats by default, so restart runs every four hours for the life of the object.
    m_restartTimer.setInterval(RestartIntervalMs);
    connect(&m_restartTimer, &QTimer::timeout, this, &VrelAudio::restart);
    m_restartTimer.start();
}

VrelAudio::~VrelAudio()
{
    release();
}

int VrelAudio::formatFor(int channels, int bitsPerSample)
{
    if (channels == 1)
        return bitsPerSample == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8;
    if (channels == 2) {
        if (bitsPerSample == 8)
            return AL_FORMAT_STEREO8;
        if (bitsPerSample == 16)
            return AL_FORMAT_STEREO16;
    }
    return 0;
}

bool VrelAudio::initAudioEngine()
{
    m_device = alcOpenDevice(nullptr);
    if (!m_device) {
        qCDebug(lcAudio) << "alcOpenDevice failed";
        // Releasing here closes whatever was opened before the failing step, so a failed open
        // leaves both pointers null.
        release();
        return false;
    }
    m_context = alcCreateContext(m_device, nullptr);
    if (!m_context) {
        qCDebug(lcAudio) << "alcCreateContext failed";
        release();
        return false;
    }
    if (!alcMakeContextCurrent(m_context)) {
        qCDebug(lcAudio) << "alcMakeContextCurrent failed";
        release();
        return false;
    }
    return true;
}

void VrelAudio::releaseAudioEngine()
{
    if (m_context) {
        // The context is detached before it is destroyed, and it is destroyed before its device is
        // closed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        m_context = nullptr;
    }
    if (m_device) {
        alcCloseDevice(m_device);
        m_device = nullptr;
    }
}

bool VrelAudio::loadSound(SoundTrack &track)
{
    qCDebug(lcAudio) << "Loading sound file" << track.file;
    QFile file(soundPath(track));
    if (!file.exists()) {
        qCWarning(lcAudio).noquote() << "file doesn`t exists" << track.file;
        return false;
    }
    QByteArray bytes;
    // A file above MaxFileSize, or one that fails to open, leaves bytes empty; parse then rejects
    // the header and the track stays silent.
    if (file.size() <= WavReader::MaxFileSize && file.open(QIODevice::ReadOnly))
        bytes = file.read(WavReader::MaxFileSize);
    file.close();

    WavSound sound;
    QString error;
    if (!WavReader::parse(bytes, sound, error)) {
        // The track stays silent; the other sounds play, and the summary names it.
        qCWarning(lcAudio).noquote() << "Sound" << track.file << "not loaded:" << error;
        return true;
    }

    // Clears any error left pending by earlier calls, so each alFailed below reports only its own
    // call.
    alGetError();
    SoundHandles handles;
    alGenSources(1, &handles.source);
    // No handles are stored yet, so returning here leaves nothing to free.
    if (alFailed()) // the output itself is unusable
        return false;
    alGenBuffers(1, &handles.buffer);
    bool ok = !alFailed();
    if (ok) {
        // formatFor gives 0 for a combination it does not know; whatever alBufferData then
        // reports, the check below turns into a silent track.
        alBufferData(handles.buffer, formatFor(sound.channels, sound.bitsPerSample),
                     sound.samples.constData(), ALsizei(sound.samples.size()), ALsizei(sound.sampleRate));
        ok = !alFailed();
    }
    if (ok) {
        alSourcei(handles.source, AL_BUFFER, ALint(handles.buffer));
        ok = !alFailed();
    }
    if (ok) {
        alSourcei(handles.source, AL_LOOPING, track.loop ? AL_TRUE : AL_FALSE);
        ok = !alFailed();
    }
    // The handles are stored before the check so releaseSound can delete whatever was generated; a
    // buffer id of 0 is skipped there.
    track.handles = handles;
    if (!ok) {
        // Nothing half-made is kept: the track is silent.
        releaseSound(track);
        return true;
    }
    qCDebug(lcAudio) << "finished";
    return true;
}

QString VrelAudio::soundPath(const SoundTrack &track) const
{
    // The ':' prefix reads from the Qt resources, e.g. "Sound/confirm.wav" becomes
    // ":Sound/confirm.wav".
    return QLatin1Char(':') + track.file;
}

void VrelAudio::releaseSound(SoundTrack &track)
{
    if (!track.handles)
        return;
    if (track.handles->source) {
        alSourceStop(track.handles->source);
        // The buffer is detached from the stopped source before either is deleted, because OpenAL
        // refuses to delete a buffer that a source still uses.
        alSourcei(track.handles->source, AL_BUFFER, 0);
        alDeleteSources(1, &track.handles->source);
    }
    if (track.handles->buffer)
        alDeleteBuffers(1, &track.handles->buffer);
    // Errors raised while freeing are discarded so they are not reported against the next call.
    alGetError();
    track.handles.reset();
}

void VrelAudio::startSource(SoundTrack &track)
{
    // Relies on the caller having checked track.handles, as the base class's play and stop do.
    alSourcePlay(track.handles->source);
    alFailed();
}

void VrelAudio::stopSource(SoundTrack &track)
{
    alSourceStop(track.handles->source);
    alFailed();
}

bool VrelAudio::isPlaying(int number)
{
    const SoundTrack &t = track(number);
    // Without a context the source is not queried at all.
    if (!t.handles || !m_context)
        return false;
    ALint state = 0;
    alGetSourcei(t.handles->source, AL_SOURCE_STATE, &state);
    alGetError();
    return state == AL_PLAYING;
}

double VrelAudio::playingOffset(int number)
{
    const SoundTrack &t = track(number);
    if (!t.handles || !m_context)
        return 0;
    ALfloat seconds = 0;
    alGetSourcef(t.handles->source, AL_SEC_OFFSET, &seconds);
    alGetError();
    return seconds;
}

void VrelAudio::restart()
{
    qCInfo(lcAudio).noquote() << QDateTime::currentDateTime().toString(Qt::TextDate) << "restart audio";
    release();
    // If opening fails, the output stays closed until the timer fires again.
    if (init())
        resumeHeldLoops();
}

} // namespace Vrel::Glent::Media
