/*
 * Parses the card text presented at a door into status, names, identifier and picture file name,
 * and signals cardInfoChanged when accepted. Set() refuses over-long or wrongly split text without
 * changing anything; plainFileName() filters the picture field.
 */
#include "Logic/Engineries/Access/CardInfo.h"

#include <QDebug>
#include <QStringList>

namespace Vrel::Glent::Logic::Engineries::Access {

namespace {

void logFormatFault()
{
    qDebug() << "Undefined card info format string"; // never the card text itself
}

} // namespace

CardInfo::CardInfo(QObject *parent) : QObject(parent) {}

CardInfo::~CardInfo() = default;

QString CardInfo::plainFileName(const QString &name)
{
    // Rejects empty names, names over 255 characters, "." and anything with "..", a slash, a
    // backslash or a colon; e.g. "a/b.png" and "x..y.jpg" both give empty.
    if (name.isEmpty() || name.size() > 255 || name == QLatin1String(".") ||
        name.contains(QLatin1String("..")) || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return QString();
    for (const QChar c : name) {
        // Control and format characters, such as line breaks or direction marks, also reject the
        // name.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QString();
    }
    return name;
}

void CardInfo::Set(const QString &text)
{
    if (text.size() > MaxTextLength) {
        logFormatFault();
        return;
    }
    // Splitting keeps empty fields, so "VALID#####" gives six fields and is accepted; a '#' inside
    // a name changes the count and refuses the whole text.
    const QStringList fields = text.split(QLatin1Char('#'));
    if (fields.size() != 6) {
        logFormatFault();
        return;
    }
    const QString &word = fields.at(0);
    if (word == QLatin1String("VALID")) {
        m_status = Valid;
    } else if (word == QLatin1String("INVALID")) {
        m_status = Invalid;
    } else if (word == QLatin1String("UNKNOWN")) {
        m_status = Unknown;
    } else {
        // An unknown status word is logged, but the remaining fields are still taken, with the
        // status Unknown.
        logFormatFault();
        m_status = Unknown;
    }
    m_firstName = fields.at(1);
    m_lastName = fields.at(2);
    m_middleName = fields.at(3);
    m_id = fields.at(4);
    m_picture = plainFileName(fields.at(5));
    // Emitted after every accepted text, even when no field changed.
    emit cardInfoChanged();
}

} // namespace Vrel::Glent::Logic::Engineries::Access
