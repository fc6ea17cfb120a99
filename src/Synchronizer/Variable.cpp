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
    case Value::STRUCT: {
        // A colour (three INT percentages) as a scenario line writes it; other structures by count.
        const Value::List parts = v.GetStruct();
        bool colour = parts.size() == 3;
        for (const Value &part : parts)
            colour = colour && part.typeIs(Value::INT);
        if (colour)
            debug << " color " << parts.at(0).GetInt() << ' ' << parts.at(1).GetInt() << ' '
                  << parts.at(2).GetInt();
        else
            debug << " struct of " << parts.size();
        break;
    }
    default:
        break;
    }
    return debug;
}

} // namespace Vrel::Glent::Synchronizer
