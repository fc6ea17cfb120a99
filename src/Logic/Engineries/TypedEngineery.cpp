#include "Logic/Engineries/TypedEngineery.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries {

// Stores the type code that decides the object's group. The other values go to the base object.
TypedEngineery::TypedEngineery(qint32 type, quint32 devId, const QString &name, QObject *parent)
    : IEngineeringObject(devId, name, parent), m_type(type)
{
}

// Fixed table from type code to group: every code from 0 to 32 has a group, for example 26 gives
// ALARM and 29 gives LIGHTING. Any other code gives -1.
int TypedEngineery::groupOf(qint32 type)
{
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 29:
        return LIGHTING;
    case 4:
    case 5:
    case 6:
    case 26:
        return ALARM;
    case 7:
    case 8:
    case 9:
    case 10:
    case 28:
        return HANDLING;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 27:
        return CLIMATE;
    case 16:
    case 17:
    case 31:
        return MULTIROOM;
    case 18:
    case 19:
    case 20:
    case 21:
    case 30:
        return MECHANICS;
    case 22:
    case 32:
        return WATER;
    case 23:
    case 24:
    case 25:
        return ACCESS;
    default:
        qDebug().nospace() << "Unknown group for type: " << type;
        return -1;
    }
}

// Worked out on each call from the stored code, so an unknown code logs its debug line again every
// time.
int TypedEngineery::group() const
{
    return groupOf(m_type);
}

} // namespace Vrel::Glent::Logic::Engineries
