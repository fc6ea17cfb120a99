/*
 * Gives access objects a fixed shape: always valid, a null control for any control record, and a
 * new side-bar binding on each request.
 */
#include "Logic/Engineries/Access/AccessObject.h"

#include "Logic/Bars/AccessSideBar.h"
#include "Logic/Controls/IEngineeringControl3D.h"

namespace Vrel::Glent::Logic::Engineries::Access {

AccessObject::AccessObject(quint32 devId, const QString &name, Synchronizer::VrexManager &link,
                           QObject *parent)
    : EngineeringObject(Access, devId, name, link, parent)
{
}

AccessObject::~AccessObject() = default;

QSharedPointer<Controls::IEngineeringControl3D> AccessObject::getControl(ControlRecord)
{
    return {};
}

QSharedPointer<Bars::IBar> AccessObject::getBar()
{
    // Each call creates a separate bar, so a caller asking twice gets two bars.
    return QSharedPointer<Bars::AccessSideBar>::create();
}

} // namespace Vrel::Glent::Logic::Engineries::Access
