/*
 * Rewrites colour tokens in SVG text from the fixed default palette to the current skin's palette.
 * The table is the single source for the keys, the default colours and the map's keys. updateKeys
 * builds a fresh map without the lock and swaps it in under the mutex. recolour copies the map
 * under the mutex and scans without it, so a recolour in progress keeps the map it started with
 * while a skin change installs a new one.
 */
#include "Engine/Shell/SvgRecolourer.h"

#include <QColor>
#include <QDebug>
#include <QMutexLocker>
#include <QObject>
#include <QVariant>

#include <array>
#include <utility>

namespace Vrel::Glent::Engine {

namespace {

// Skin property and the colour the icons are drawn in for it, in name order.
const std::array<std::pair<const char *, const char *>, 10> &table()
{
    static const std::array<std::pair<const char *, const char *>, 10> t = {{
        {"subgineryAccessColor", "#AFDD36"},
        {"subgineryAlarmColor", "#FF5A5A"},
        {"subgineryClimateColor", "#9AAEFF"},
        {"subgineryCommonColor", "#EEEEEE"},
        {"subgineryGrayColor", "#6B6B6B"},
        {"subgineryHandlingColor", "#FF86AC"},
        {"subgineryLightingColor", "#FFD700"},
        {"subgineryMechanicsColor", "#77DD77"},
        {"subgineryMultiroomColor", "#30D5C8"},
        {"subgineryWaterColor", "#5EC5EA"},
    }};
    return t;
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

SvgRecolourer::SvgRecolourer()
{
    // Until updateKeys runs, every default colour maps to itself. recolour then only cuts at the
    // first NUL and lowers nothing.
    for (const auto &entry : table()) {
        const QByteArray colour = QByteArray(entry.second).toLower();
        m_map.insert(colour, colour);
    }
}

QStringList SvgRecolourer::keys()
{
    QStringList names;
    for (const auto &entry : table())
        names.append(QString::fromLatin1(entry.first));
    return names;
}

QString SvgRecolourer::defaultColour(const QString &key)
{
    for (const auto &entry : table()) {
        if (key == QLatin1String(entry.first))
            return QString::fromLatin1(entry.second);
    }
    return {};
}

void SvgRecolourer::updateKeys(const QObject *skin)
{
    QHash<QByteArray, QByteArray> map;
    for (const auto &entry : table()) {
        // Map keys are lower case because recolour looks up the lowered token. The table's
        // upper-case strings would otherwise never match.
        const QByteArray from = QByteArray(entry.second).toLower();
        QByteArray to = from;
        if (skin) {
            const QVariant value = skin->property(entry.first);
            const QColor colour = value.value<QColor>();
            if (colour.isValid())
                to = colour.name(QColor::HexRgb).toLatin1();
            else
                qWarning() << "Icons: the skin has no colour" << entry.first << "- the icons keep"
                           << entry.second;
        }
        map.insert(from, to);
    }
    QMutexLocker locker(&m_mutex);
    m_map = map;
}

QString SvgRecolourer::currentColour(const QString &key) const
{
    // The key is resolved through the table first, so an unknown key returns empty without taking
    // the lock.
    const QString from = defaultColour(key).toLower();
    if (from.isEmpty())
        return {};
    QMutexLocker locker(&m_mutex);
    return QString::fromLatin1(m_map.value(from.toLatin1()));
}

QByteArray SvgRecolourer::recolour(const QByteArray &svg) const
{
    const int nul = svg.indexOf('\0');
    // Everything from the first NUL byte on is dropped, including any bytes after it.
    const QByteArray text = nul >= 0 ? svg.left(nul) : svg;

    QHash<QByteArray, QByteArray> map;
    {
        QMutexLocker locker(&m_mutex);
        // Only the copy is made under the lock. QHash copies are implicitly shared, so this is
        // cheap, and the long scan below runs unlocked.
        map = m_map;
    }

    QByteArray out;
    out.reserve(text.size());
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const char c = text.at(i);
        // A colour token: '#' and exactly six hex digits (not part of a longer hex run).
        if (c == '#' && i + 7 <= n) {
            bool token = true;
            for (int k = 1; k <= 6 && token; ++k)
                token = isHex(text.at(i + k));
            // A seventh hex digit rejects the token. "#AFDD36A" is not replaced: the '#' is copied
            // alone, and the following digits are copied one by one unchanged.
            if (token && i + 7 < n && isHex(text.at(i + 7)))
                token = false;
            if (token) {
                const QByteArray colour = text.mid(i, 7);
                const auto it = map.constFind(colour.toLower());
                // A colour not in the map keeps its original letter case; a matched one is written
                // as the map's lower-case value.
                out.append(it != map.constEnd() ? it.value() : colour);
                // The cursor jumps past the whole token, so an inserted colour is never scanned
                // again, even when it equals another default colour.
                i += 7;
                continue;
            }
        }
        out.append(c);
        ++i;
    }
    return out;
}

} // namespace Vrel::Glent::Engine
