#pragma once

#include <QMetaType>

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

QT_BEGIN_NAMESPACE
class QDataStream;
QT_END_NAMESPACE

namespace Vrel::Glent::Synchronizer {

// A typed value as it travels on the controller link. Only the slot of the current type is
// meaningful; copies carry every slot.
class Value
{
public:
    enum Type : quint8 {
        NULLT = 0,
        INT = 1,
        BOOL = 2,
        DOUBLE = 3,
        STRING = 4,
        BLOB = 5,
        STRUCT = 6,
        DATETIME = 7,
        SCHEDULE = 8,
    };

    using List = QList<Value>;

    // Thrown by the typed accessors. A type mismatch fills the two codes; a format error
    // (JSON, colour) leaves both codes 0 and fills the message.
    struct TypeError
    {
        quint8 expected = 0;
        quint8 actual = 0;
        QString message;
    };

    Value() = default;

    Type GetType() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    bool typeIs(int type) const { return m_type == type; }
    void checkTypeAndThrow(Type type) const;

    bool GetBool() const;
    unsigned GetInt() const;
    double GetDouble() const;
    QString GetString() const;
    QByteArray GetBlob() const;
    List GetStruct() const;
    QDateTime GetDateTime() const;

    void SetBool(bool value);
    void SetInt(unsigned value);
    void SetDouble(double value);
    void SetString(const QString &value);
    void SetString(const char *value);
    void SetBlob(const QByteArray &value);
    void SetStruct(const List &value);
    void SetDateTime(const QDateTime &value);

    void CopyFrom(const Value &other) { *this = other; }

    QJsonObject getJSON() const;
    QColor getColor() const;
    double getTemperature() const;

    // Appends the wire encoding (type byte, then the payload) to a little-endian stream.
    void write(QDataStream &stream) const;
    // The same encoding appended to a byte array.
    void encode(QByteArray &out) const;

private:
    Type m_type = NULLT;
    bool m_bool = false;
    quint32 m_int = 0;
    double m_double = 0.0;
    QString m_string;
    QByteArray m_blob;
    List m_struct;
    QDateTime m_dateTime;
};

} // namespace Vrel::Glent::Synchronizer

Q_DECLARE_METATYPE(Vrel::Glent::Synchronizer::Value)
