#pragma once

#include <QByteArray>
#include <QString>

namespace Vrel::Glent::Media {

// The PCM samples of one sound file and how to play them.
struct WavSound
{
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
    QByteArray samples;
};

// Reads the sound files the panel ships: a RIFF/WAVE header, a "fmt " chunk (16 bytes, or 18 with
// the extension size field) and the "data" chunk right after it. Nothing is allocated from the
// sizes the file states: the samples are at most what the file really holds.
class WavReader
{
public:
    // Largest sound file the panel loads.
    static constexpr qint64 MaxFileSize = 32 * 1024 * 1024;

    // True and the sound, or false and the reason as it goes to the log.
    static bool parse(const QByteArray &bytes, WavSound &sound, QString &error);
};

} // namespace Vrel::Glent::Media
