#pragma once

#include <QMetaType>

#include "Synchronizer/Value.h"

QT_BEGIN_NAMESPACE
class QDataStream;
class QDebug;
QT_END_NAMESPACE

namespace Vrel::Glent::Synchronizer {

// An identified value of the link: identifier (device * 256 + channel), attribute byte and value.
class Variable
{
public:
    enum Attribute : quint8 {
        Valid = 0x01,
        TimeStamp = 0x02,
        IsList = 0x04,
    };

    Variable() = default;
    Variable(quint32 id, const Value &value) : m_id(id), m_attributes(Valid), m_val(value) {}

    quint32 getId() const { return m_id; }
    void setId(quint32 id) { m_id = id; }
    quint8 getAttributes() const { return m_attributes; }
    void setAttributes(quint8 attributes) { m_attributes = attributes; }
    const Value &getVal() const { return m_val; }
    void setVal(const Value &value)
    {
        m_val = value;
        m_attributes |= Valid;
    }

    bool isValid() const { return m_attributes & Valid; }
    bool hasTimeStamp() const { return m_attributes & TimeStamp; }
    bool isList() const { return m_attributes & IsList; }

    // Identifier, attribute byte and, only when valid, the value encoding.
    void write(QDataStream &stream) const;
    void encode(QByteArray &out) const;

private:
    quint32 m_id = 0xFFFFFFFF;
    quint8 m_attributes = 0;
    Value m_val;
};

// "device channel value": numbers as numbers, booleans as true/false, text quoted.
QDebug operator<<(QDebug debug, const Variable &variable);

} // namespace Vrel::Glent::Synchronizer

Q_DECLARE_METATYPE(Vrel::Glent::Synchronizer::Variable)
