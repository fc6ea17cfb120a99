// Drives both packet parsers (version 2 and 3) with arbitrary bytes in arbitrary segments.
// The first byte picks the version and the segment size. Every decoded variable is written back
// and decoded again, which must give the same bytes.
#include "Synchronizer/PacketDecoder.h"
#include "Synchronizer/WireFormat.h"

#include <QtGlobal>
#include <cstdint>
#include <cstdlib>

using namespace Vrel::Glent::Synchronizer;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// Calls the getter that matches each value's type, and recurses into structures. A TypeError
// thrown by a getter is caught, so a getter may refuse a value without ending the run; if getColor
// throws, that structure's elements are not visited.
void touch(const Value &value)
{
    try {
        switch (value.GetType()) {
        case Value::STRUCT:
            (void)value.getColor();
            for (const Value &element : value.GetStruct())
                touch(element);
            break;
        case Value::STRING:
            (void)value.getJSON();
            break;
        case Value::INT:
            (void)value.getTemperature();
            break;
        default:
            break;
        }
    } catch (const Value::TypeError &) {
    }
}

// Wraps the variable in a state-indication packet and decodes it with a version 3 decoder. The
// decoder must yield the header, then one packet holding exactly one variable. That variable is
// encoded again, and the bytes must match.
void roundTrip(const Variable &variable)
{
    QByteArray once;
    Wire::putHeader(once, 0, Wire::STATE_IND, 0);
    Wire::putU32(once, 1);
    variable.encode(once);
    PacketDecoder d(3);
    d.feed(once);
    if (d.next() != PacketDecoder::Result::Header || d.next() != PacketDecoder::Result::Packet ||
        d.packet().variables.size() != 1)
        abort();
    QByteArray twice;
    Wire::putHeader(twice, 0, Wire::STATE_IND, 0);
    Wire::putU32(twice, 1);
    d.packet().variables.first().encode(twice);
    if (once != twice)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The static initialiser installs the silent message handler only once per process.
    static bool installed = (qInstallMessageHandler(quiet), true);
    (void)installed;
    if (size < 1)
        return 0;
    // An odd first byte picks version 2 and an even one picks version 3; for example 0x05 gives
    // version 2.
    const int version = (data[0] & 1) ? 2 : 3;
    // The upper seven bits give the feed size: 0x05 feeds 2 bytes at a time, while 0x00 or 0x01
    // feeds the whole rest at once.
    const size_t segment = (data[0] >> 1) == 0 ? size : size_t(data[0] >> 1);
    ++data;
    --size;
    PacketDecoder decoder(version);
    for (size_t pos = 0; pos < size;) {
        const size_t n = segment < size - pos ? segment : size - pos;
        decoder.feed(reinterpret_cast<const char *>(data + pos), qsizetype(n));
        pos += n;
        // Drains every result before the next feed, so several packets in one segment are all
        // checked.
        for (;;) {
            const PacketDecoder::Result r = decoder.next();
            if (r == PacketDecoder::Result::NeedMore)
                break;
            // A violation ends the input; the decoder is not fed again.
            if (r == PacketDecoder::Result::Violation)
                return 0;
            if (r == PacketDecoder::Result::Packet) {
                for (const Variable &v : decoder.packet().variables) {
                    touch(v.getVal());
                    roundTrip(v);
                }
            }
        }
    }
    return 0;
}
