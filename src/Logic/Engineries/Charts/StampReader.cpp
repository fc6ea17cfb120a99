/*
 * Converts the ISO 8601 stamps of a history reply to local QDateTime values. local() first tries a
 * hand parse of a fixed layout into UTC milliseconds, then adds a zone offset held for the stretch
 * [m_from, m_to); when a stamp falls outside that stretch, holdOffsetAt refreshes it. The first
 * hand-read stamp is compared once with Qt's own conversion, and a mismatch sends every later
 * stamp to QDateTime::fromString.
 */
#include "Logic/Engineries/Charts/StampReader.h"

#include <limits>

namespace Vrel::Glent::Logic::Engineries {

namespace {

// 86,400,000 milliseconds in a day.
constexpr qint64 DayMSecs = 24LL * 3600 * 1000;

// The value of `count` decimal digits at text[at], or -1.
int digits(const QChar *text, int at, int count)
{
    // Example: "2024" at 0 with count 4 builds 2, 20, 202, 2024; any non-digit gives -1, which
    // callers treat as a refusal.
    int out = 0;
    for (int i = at; i < at + count; ++i) {
        const ushort c = text[i].unicode();
        if (c < '0' || c > '9')
            return -1;
        out = out * 10 + (c - '0');
    }
    return out;
}

} // namespace

StampReader::StampReader() : m_zone(QTimeZone::systemTimeZone()) {}

QDateTime StampReader::local(const QString &text)
{
    qint64 msecs = 0;
    // After a failed zone check m_usable stays false, so only the general path below is used.
    if (m_usable && readUtcMSecs(text, &msecs)) {
        const QDateTime fast = fastLocal(msecs);
        if (fast.isValid())
            return fast;
    }
    // Also taken for stamps near an offset change and for any other layout; an invalid result is
    // returned unconverted.
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    return time.isValid() ? time.toLocalTime() : time;
}

bool StampReader::readUtcMSecs(const QString &text, qint64 *msecs)
{
    // 2024-03-04T10:00:00 then .mmm (optional) then Z or +hh:mm / -hh:mm
    const int n = text.size();
    // 19 characters of date and time, then "Z" (20) or "+hh:mm" (25), each optionally with ".mmm"
    // (24, 29).
    if (n != 20 && n != 24 && n != 25 && n != 29)
        return false;
    const QChar *s = text.constData();
    if (s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-') || s[10] != QLatin1Char('T') ||
        s[13] != QLatin1Char(':') || s[16] != QLatin1Char(':'))
        return false;
    const int year = digits(s, 0, 4), month = digits(s, 5, 2), day = digits(s, 8, 2);
    const int hour = digits(s, 11, 2), minute = digits(s, 14, 2), second = digits(s, 17, 2);
    int at = 19;
    int millis = 0;
    if (s[at] == QLatin1Char('.')) {
        millis = digits(s, at + 1, 3);
        if (millis < 0)
            return false;
        at += 4;
    }
    int offsetSecs = 0;
    // What follows the seconds and milliseconds must be exactly "Z" (1 character) or a sign,
    // hours, colon and minutes (6).
    if (n - at == 1) {
        if (s[at] != QLatin1Char('Z'))
            return false;
    } else if (n - at == 6) {
        const bool plus = s[at] == QLatin1Char('+');
        if ((!plus && s[at] != QLatin1Char('-')) || s[at + 3] != QLatin1Char(':'))
            return false;
        const int oh = digits(s, at + 1, 2), om = digits(s, at + 4, 2);
        if (oh < 0 || om < 0 || oh > 14 || om > 59)
            return false;
        // Example: "+03:00" gives 10800 seconds, which is subtracted below, so 10:00+03:00 becomes
        // 07:00 UTC.
        offsetSecs = (plus ? 1 : -1) * (oh * 3600 + om * 60);
    } else {
        return false;
    }
    // Hour 24, leap seconds and other rarities are left to the general path.
    if (year < 0 || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second, millis))
        return false;
    // Example: 2024-03-04 is 19786 days after the epoch, and 10:00:00Z adds 36,000,000 ms; days
    // are negative before 1970.
    const qint64 days = QDate(1970, 1, 1).daysTo(QDate(year, month, day));
    *msecs = days * DayMSecs + ((hour * 60LL + minute) * 60 + second - offsetSecs) * 1000 + millis;
    return true;
}

QDateTime StampReader::fastLocal(qint64 msecs)
{
    // The held stretch starts empty (m_from 1, m_to 0), so the first stamp always fetches an
    // offset.
    if ((msecs < m_from || msecs >= m_to) && !holdOffsetAt(msecs))
        return QDateTime();
    const qint64 wall = msecs + m_offsetSecs * 1000LL;
    qint64 days = wall / DayMSecs;
    qint64 rest = wall % DayMSecs;
    // Floors toward the past: a wall time of -1 ms gives day -1 and 86,399,999 ms, 23:59:59.999 on
    // 1969-12-31.
    if (rest < 0) {
        rest += DayMSecs;
        --days;
    }
    const QDateTime out(QDate(1970, 1, 1).addDays(days), QTime::fromMSecsSinceStartOfDay(int(rest)),
                        Qt::LocalTime);
    if (!m_checked) {
        // The zone as this class reads it must be the one the C library uses for local time.
        m_checked = true;
        const QDateTime general = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toLocalTime();
        // == compares moments only, so the date and time are compared as well to catch a differing
        // wall-clock reading.
        if (general != out || general.date() != out.date() || general.time() != out.time()) {
            m_usable = false;
            return QDateTime();
        }
    }
    return out;
}

bool StampReader::holdOffsetAt(qint64 msecs)
{
    // Emptied first, so a refusal leaves no stretch held and the next stamp asks again.
    m_from = 1;
    m_to = 0;
    if (!m_zone.isValid())
        return false;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    qint64 from = std::numeric_limits<qint64>::min() / 2;
    qint64 to = std::numeric_limits<qint64>::max() / 2;
    if (m_zone.hasTransitions()) {
        // The extra millisecond lets a transition exactly at the stamp count as the previous one.
        const QTimeZone::OffsetData before = m_zone.previousTransition(at.addMSecs(1));
        const QTimeZone::OffsetData after = m_zone.nextTransition(at);
        if (before.atUtc.isValid())
            from = before.atUtc.toMSecsSinceEpoch() + DayMSecs;
        if (after.atUtc.isValid())
            to = after.atUtc.toMSecsSinceEpoch() - DayMSecs;
    }
    if (msecs < from || msecs >= to)
        return false; // within a day of a change of offset
    m_from = from;
    m_to = to;
    m_offsetSecs = m_zone.offsetFromUtc(at);
    return true;
}

} // namespace Vrel::Glent::Logic::Engineries
