#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace Vrel::Glent::Logic::Engineries {

// Reads the ISO 8601 time stamps of one history reply into local time, as
// QDateTime::fromString(text, Qt::ISODate).toLocalTime() does, but without its cost per stamp.
//
// The common form "YYYY-MM-DDTHH:MM:SS[.mmm]" followed by "Z" or "+HH:MM"/"-HH:MM" is read by hand.
// Its local wall-clock time comes from the system zone's offset, held for the stretch between two of
// the zone's transitions; a stamp within a day of a transition, any other form, and every stamp when
// the zone's offset disagrees with the C library's, take the general path. Keep one reader per reply.
class StampReader
{
public:
    StampReader();

    // Invalid when the text is not an ISO 8601 date and time.
    QDateTime local(const QString &text);

private:
    static bool readUtcMSecs(const QString &text, qint64 *msecs);
    // The local time of msecs, or an invalid one when the held offset does not cover it.
    QDateTime fastLocal(qint64 msecs);
    bool holdOffsetAt(qint64 msecs);

    QTimeZone m_zone;
    bool m_usable = true;     // the zone's offsets were found to agree with the C library's
    bool m_checked = false;   // ... which is checked once, at the first stamp read by hand
    qint64 m_from = 1;        // [m_from, m_to): milliseconds with the held offset (empty at first)
    qint64 m_to = 0;
    int m_offsetSecs = 0;
};

} // namespace Vrel::Glent::Logic::Engineries
