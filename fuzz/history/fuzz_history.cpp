// A controller's history reply: arbitrary bytes read as JSON and handed to HistoryReply::parse. The
// result must hold together: no more points than elements read, every point at a valid time, every
// valid value a finite temperature within what an unsigned 32-bit count of hundredths can say.
#include "Logic/Engineries/Charts/HistoryReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using Vrel::Glent::Logic::Engineries::HistoryReply;

// Qt 5's JSON reader itself leaks the values of an object key given twice; only leaks that start
// inside the Qt core library are ignored.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libQt5Core.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const HistoryReply reply = HistoryReply::parse(document.object());
    if (!reply.ok) {
        if (!reply.points.isEmpty())
            std::abort();
        return 0;
    }
    const int elements = document.object().value(QLatin1String("values")).toArray().size();
    const int read = std::min(elements, HistoryReply::MaxElements);
    if (reply.points.size() + reply.skipped > read || reply.truncated != (elements > HistoryReply::MaxElements))
        std::abort();
    for (auto it = reply.points.constBegin(); it != reply.points.constEnd(); ++it) {
        if (!it.key().isValid())
            std::abort();
        const double v = it.value().value();
        if (it.value().valid() && (!std::isfinite(v) || v < -273.15 || v > 4294967295.0 / 100.0))
            std::abort();
    }
    return 0;
}
