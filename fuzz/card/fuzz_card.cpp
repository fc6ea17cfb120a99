// Card data as a door reader hands it over: arbitrary bytes read as UTF-8 (and as UTF-16) into
// CardInfo::Set. The result must hold together: six fields or nothing changed, a known status, and a
// picture that is empty or a plain file name.
#include "Logic/Engineries/Access/CardInfo.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>

using Vrel::Glent::Logic::Engineries::Access::CardInfo;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void check(const QString &text)
{
    CardInfo card;
    card.Set(text);
    if (card.status() < CardInfo::Valid || card.status() > CardInfo::Unknown)
        std::abort();
    const QString picture = card.picture();
    if (!picture.isEmpty() &&
        (picture.contains(QLatin1Char('/')) || picture.contains(QLatin1String("..")) || picture.size() > 255))
        std::abort();
    const bool taken = text.size() <= CardInfo::MaxTextLength && text.count(QLatin1Char('#')) == 5;
    if (!taken && (!card.firstName().isEmpty() || !card.id().isEmpty() || card.status() != CardInfo::Unknown))
        std::abort();
    if (taken && card.id() != text.section(QLatin1Char('#'), 4, 4))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qInstallMessageHandler(quiet);
    const char *bytes = reinterpret_cast<const char *>(data);
    check(QString::fromUtf8(bytes, int(size)));
    check(QString::fromUtf16(reinterpret_cast<const char16_t *>(data), int(size / 2)));
    return 0;
}
