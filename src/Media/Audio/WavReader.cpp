/*
 * Parses an in-memory WAV file with a bounds-checked forward cursor. The cursor reads the RIFF
 * header, a "fmt " chunk and the "data" chunk that must follow directly. The little-endian fields
 * of the format chunk go into a WavSound, and the samples are copied. Output is written only on
 * success; on failure the error string names the first part that did not match.
 */
#include "Media/Audio/WavReader.h"

#include <QtEndian>

namespace Vrel::Glent::Media {

namespace {

// A forward-only cursor over the file's bytes; every read is checked against what is left.
class Cursor
{
public:
    explicit Cursor(const QByteArray &bytes) : m_bytes(bytes) {}

    bool take(int count, const char *&at)
    {
        // The subtraction form cannot overflow the way m_pos + count could, and a negative count
        // is refused.
        if (count < 0 || m_bytes.size() - m_pos < count)
            return false;
        at = m_bytes.constData() + m_pos;
        m_pos += count;
        return true;
    }
    int left() const { return m_bytes.size() - m_pos; }
    const char *here() const { return m_bytes.constData() + m_pos; }

private:
    const QByteArray &m_bytes;
    int m_pos = 0;
};

quint16 u16(const char *at)
{
    return qFromLittleEndian<quint16>(at);
}
quint32 u32(const char *at)
{
    return qFromLittleEndian<quint32>(at);
}

} // namespace

bool WavReader::parse(const QByteArray &bytes, WavSound &sound, QString &error)
{
    Cursor cursor(bytes);
    const char *at = nullptr;

    // These 12 bytes hold "RIFF", a size that is not checked, and "WAVE".
    if (!cursor.take(12, at) || qstrncmp(at, "RIFF", 4) != 0 || qstrncmp(at + 8, "WAVE", 4) != 0) {
        error = QStringLiteral("Invalid RIFF or WAVE Header");
        return false;
    }

    // These 24 bytes are the 8-byte chunk header and 16 format bytes, so channels sit at offset
    // 10, the sample rate at 12 and the bits per sample at 22.
    if (!cursor.take(24, at) || qstrncmp(at, "fmt ", 4) != 0) {
        error = QStringLiteral("invalid wave format");
        return false;
    }
    const quint32 formatSize = u32(at + 4);
    WavSound result;
    result.channels = u16(at + 10);
    result.sampleRate = u32(at + 12);
    result.bitsPerSample = u16(at + 22);

    // A longer format chunk carries the 2-byte extension size field; it is skipped.
    if (formatSize > 16 && !cursor.take(2, at)) {
        error = QStringLiteral("invalid data header");
        return false;
    }

    if (!cursor.take(8, at) || qstrncmp(at, "data", 4) != 0) {
        error = QStringLiteral("invalid data header");
        return false;
    }
    const quint32 dataSize = u32(at + 4);
    // The stated size is clamped to what is left, e.g. a claimed 1,000,000 bytes with 500
    // remaining copies 500.
    const int count = int(qMin<qint64>(dataSize, cursor.left()));
    result.samples = QByteArray(cursor.here(), count);

    sound = result;
    error.clear();
    return true;
}

} // namespace Vrel::Glent::Media
