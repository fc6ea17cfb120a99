/*
 * Serialises a Variable as its identifier, its attribute byte and, only when the Valid bit is set,
 * its value's encoding; write() sends those same bytes to a QDataStream. The debug operator prints
 * the identifier split into device and channel, followed by the value for scalar types only.
 */
#include "Synchronizer/Variable.h"

#include "Synchronizer/WireFormat.h"

#include <QDataStream>
#include <QDebug>

namespace Vrel::Glent::Synchronizer {

void Variable::write(QDataStream &stream) const
{
    QByteArray bytes;
    encode(bytes);
    stream.writeRawData(bytes.constData(), bytes.size());
}

void Variable::encode(QByteArray &out) const
{
    Wire::putU32(out, m_id);
    Wire::putU8(out, m_attributes);
    if (isValid())
        m_val.encode(out);
}

QDebug operator<<(QDebug debug, const Variable &variable)
{
    QDebugStateSaver saver(debug);
    // High bits are the device and the low byte the channel: 0x0305 prints "3 5".
    debug.nospace() << (variable.getId() >> 8) << ' ' << (variable.getId() & 0xFF);
    const Value &v = variable.getVal();
    switch (v.GetType()) {
    case Value::INT:
        debug << ' ' << v.GetInt();
        break;
    case Value::DOUBLE:
        debug << ' ' << v.GetDouble();
        break;
    case Value::BOOL:
        debug << ' ' << (v.GetBool() ? "true" : "false");
        break;
    case Value::STRING:
        debug << ' ' << v.GetString(); // QDebug quotes text
        break;
    default:
        break;
    }
    return debug;
}

} // namespace Vrel::Glent::Synchronizer
