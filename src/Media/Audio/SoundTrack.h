#pragma once

#include <QSet>
#include <QString>
#include <optional>

class QObject;

namespace Vrel::Glent::Media {

// The output objects of one loaded sound: its sample buffer and the source that plays it.
struct SoundHandles
{
    quint32 source = 0;
    quint32 buffer = 0;
};

// One sound of the catalogue. A looping sound plays while at least one owner holds it; a one-shot
// sound has no owners and restarts from the beginning on every play.
struct SoundTrack
{
    QString file; // resource path, e.g. "Sound/confirm.wav"
    bool loop = false;
    QSet<const QObject *> owners;
    std::optional<SoundHandles> handles; // empty while the sound is not loaded (silent)
};

} // namespace Vrel::Glent::Media
