#pragma once

#include "Media/Audio/VrelAudioBase.h"

#include <QTimer>

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace Vrel::Glent::Media {

// The panel's sound player on the system's default audio output. Sounds are WAV files compiled
// into the resources. The output is reopened every four hours, so a lost or changed device is
// picked up again; sounds held at that moment (a running alarm) go on after the reopening.
// GUI thread only.
class VrelAudio : public VrelAudioBase
{
    Q_OBJECT

public:
    static constexpr int RestartIntervalMs = 4 * 60 * 60 * 1000;

    explicit VrelAudio(QObject *parent = nullptr);
    ~VrelAudio() override;

    bool isOpen() const { return m_device != nullptr; }
    // Whether the sound's source is playing right now.
    bool isPlaying(int number);
    // Playing position of the sound in seconds (0 when silent).
    double playingOffset(int number);
    // OpenAL sample format for a channel count and bit depth; 0 when there is none.
    static int formatFor(int channels, int bitsPerSample);

signals:
    void notifyVolChanged();

protected:
    bool initAudioEngine() override;
    void releaseAudioEngine() override;
    bool loadSound(SoundTrack &track) override;
    void releaseSound(SoundTrack &track) override;
    void startSource(SoundTrack &track) override;
    void stopSource(SoundTrack &track) override;
    // Where a track's file is read from: the compiled-in resources.
    virtual QString soundPath(const SoundTrack &track) const;

private slots:
    void restart();

private:
    ALCdevice *m_device = nullptr;
    ALCcontext *m_context = nullptr;
    QTimer m_restartTimer;
};

} // namespace Vrel::Glent::Media
