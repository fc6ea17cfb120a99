/*
 * Implements Value's typed accessors and wire encoder. Each Get* checks the stored type first and
 * throws TypeError with the expected and actual codes on a mismatch. Each Set* overwrites its own
 * slot and switches the type but leaves the other slots as they were. getJSON, getColor and
 * getTemperature interpret a STRING, a three-element STRUCT and an INT. encode() writes the type
 * byte, then a payload chosen by type, recursing into struct elements; write() sends those same
 * bytes to a QDataStream.
 */
#include "Synchronizer/Value.h"

#include "Synchronizer/LinkLog.h"
#include "Synchronizer/WireFormat.h"

#include <QDataStream>
#include <QDebug>
#include <QJsonDocument>

namespace Vrel::Glent::Synchronizer {

void Value::checkTypeAndThrow(Type type) const
{
    if (m_type != type)
        throw TypeError{static_cast<quint8>(type), static_cast<quint8>(m_type), QString()};
}

bool Value::GetBool() const
{
    checkTypeAndThrow(BOOL);
    return m_bool;
}

unsigned Value::GetInt() const
{
    checkTypeAndThrow(INT);
    return m_int;
}

double Value::GetDouble() const
{
    checkTypeAndThrow(DOUBLE);
    return m_double;
}

QString Value::GetString() const
{
    checkTypeAndThrow(STRING);
    return m_string;
}

QByteArray Value::GetBlob() const
{
    checkTypeAndThrow(BLOB);
    return m_blob;
}

Value::List Value::GetStruct() const
{
    checkTypeAndThrow(STRUCT);
    return m_struct;
}

QDateTime Value::GetDateTime() const
{
    checkTypeAndThrow(DATETIME);
    return m_dateTime;
}

void Value::SetBool(bool value)
{
    m_bool = value;
    m_type = BOOL;
}

void Value::SetInt(unsigned value)
{
    m_int = value;
    m_type = INT;
}

void Value::SetDouble(double value)
{
    m_double = value;
    m_type = DOUBLE;
}

void Value::SetString(const QString &value)
{
    m_string = value;
    m_type = STRING;
}

void Value::SetString(const char *value)
{
    // Decodes with the local 8-bit codec, while encode() always sends the text as UTF-8.
    m_string = QString::fromLocal8Bit(value);
    m_type = STRING;
}

void Value::SetBlob(const QByteArray &value)
{
    m_blob = value;
    m_type = BLOB;
}

void Value::SetStruct(const List &value)
{
    m_struct = value;
    m_type = STRUCT;
}

void Value::SetDateTime(const QDateTime &value)
{
    m_dateTime = value;
    m_type = DATETIME;
}

QJsonObject Value::getJSON() const
{
    checkTypeAndThrow(STRING);
    const QJsonDocument doc = QJsonDocument::fromJson(m_string.toUtf8());
    // fromJson returns a null document on a parse error. Both format errors leave the type codes 0
    // and carry only the message.
    if (doc.isNull())
        throw TypeError{0, 0, QStringLiteral("Invalid JSON")};
    if (!doc.isObject())
        throw TypeError{0, 0, QStringLiteral("Document is not an JSON object")};
    return doc.object();
}

QColor Value::getColor() const
{
    checkTypeAndThrow(STRUCT);
    if (m_struct.size() != 3)
        throw TypeError{0, 0, QStringLiteral("Wrong color format")};
    int channel[3];
    for (int i = 0; i < 3; ++i) {
        // Percent to 0..255 in signed 32-bit arithmetic, truncated toward zero.
        const qint64 scaled = static_cast<qint64>(static_cast<qint32>(m_struct.at(i).GetInt())) * 255 / 100;
        channel[i] = static_cast<qint32>(scaled);
    }
    QColor color;
    color.setRgb(qBound(0, channel[0], 255), qBound(0, channel[1], 255), qBound(0, channel[2], 255));
    color.setAlphaF(1.0);
    return color;
}

double Value::getTemperature() const
{
    checkTypeAndThrow(INT);
    // Hundredths to units: 2150 gives 21.5.
    return static_cast<double>(m_int) / 100.0;
}

void Value::write(QDataStream &stream) const
{
    QByteArray bytes;
    encode(bytes);
    stream.writeRawData(bytes.constData(), bytes.size());
}

void Value::encode(QByteArray &out) const
{
    // The type byte comes first for every type; the switch then appends that type's payload.
    Wire::putU8(out, m_type);
    switch (m_type) {
    case INT:
        Wire::putU32(out, m_int);
        break;
    case BOOL:
        Wire::putU8(out, m_bool ? 1 : 0);
        break;
    case DOUBLE:
        Wire::putF64(out, m_double);
        break;
    case STRING: {
        const QByteArray utf8 = m_string.toUtf8();
        // The length counts UTF-8 bytes, not characters, so "ä" is sent with length 2.
        Wire::putU32(out, static_cast<quint32>(utf8.size()));
        out.append(utf8);
        break;
    }
    case BLOB:
        // Same layout as the reader expects: 32-bit length, then the bytes.
        Wire::putU32(out, static_cast<quint32>(m_blob.size()));
        out.append(m_blob);
        break;
    case STRUCT:
        // Count, then each element's full encoding. A struct of two INTs takes 1 + 4 + 5 + 5 = 15
        // bytes.
        Wire::putU32(out, static_cast<quint32>(m_struct.size()));
        for (const Value &element : m_struct)
            element.encode(out);
        break;
    case DATETIME:
        Wire::putDateTime(out, m_dateTime);
        break;
    default:
        qCCritical(lcLink) << "not defined yet";
        break;
    }
}

} // namespace Vrel::Glent::Synchronizer
