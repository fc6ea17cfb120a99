/*
 * Colours the door's scene record from its closed state before the base colour update runs.
 */
#include "Logic/Controls/Access/DoorControl.h"

#include "Logic/Controls/Access/SurfacePainter.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Engineries/Access/DoorObject.h"

namespace Vrel::Glent::Logic::Controls::Access {

DoorControl::DoorControl(Engineries::Access::DoorObject *door, QObject *parent)
    : IEngineeringControl3D(door, parent), m_door(door)
{
}

DoorControl::~DoorControl() = default;

void DoorControl::updateColors()
{
    // A missing door object counts as not closed and gets DOOR_RED2; every surface takes the same
    // colour.
    paintSurfaces(m_control, m_door && m_door->closed() ? DOOR_GREEN : DOOR_RED2);
    IEngineeringControl3D::updateColors();
}

} // namespace Vrel::Glent::Logic::Controls::Access
