// Feeds arbitrary bytes to the sound-file reader: it must never read past the input, and what it
// accepts holds no more samples than the input had.
#include "Media/Audio/WavReader.h"

#include <cstdint>
#include <cstdlib>

using namespace Vrel::Glent::Media;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    WavSound sound;
    QString error;
    const bool ok = WavReader::parse(bytes, sound, error);
    if (ok != error.isEmpty())
        abort();
    if (ok && sound.samples.size() > bytes.size())
        abort();
    return 0;
}
