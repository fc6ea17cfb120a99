/*
 * Base for controls that are bound to an engineering object. Awake ties the object's changed
 * signal to updateColors and paints once; Sleep unties it. The base updateColors only asks the
 * object's host for a redraw, and subclasses set their fills before calling it. The static colour
 * helpers forward to the ControlColors functions.
 */
#include "Logic/Controls/IEngineeringControl3D.h"

#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/Control.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Engineries/IEngineeringObject.h"

#include <QCoreApplication>
#include <QDebug>

namespace Vrel::Glent::Logic::Controls {

IEngineeringControl3D::IEngineeringControl3D(Engineries::IEngineeringObject *object, QObject *parent)
    : Engine::ISceneControl(parent), m_object(object)
{
}

int IEngineeringControl3D::GetID() const
{
    // The device id is cast to int, and -1 means no object.
    return m_object ? int(m_object->devId()) : -1;
}

int IEngineeringControl3D::group() const
{
    return m_object ? m_object->group() : -1;
}

IEngineeringControl3D::~IEngineeringControl3D() = default;

void IEngineeringControl3D::Awake()
{
    // UniqueConnection keeps a repeated Awake from connecting twice, which would repaint twice per
    // change.
    if (m_object)
        connect(m_object, &Engineries::IEngineeringObject::changed, this,
                &IEngineeringControl3D::updateColors, Qt::UniqueConnection);
    Engine::ISceneControl::Awake();
    // Paints at once instead of waiting for the object's first change.
    updateColors();
}

void IEngineeringControl3D::Sleep()
{
    if (m_object)
        disconnect(m_object, &Engineries::IEngineeringObject::changed, this,
                   &IEngineeringControl3D::updateColors);
}

void IEngineeringControl3D::updateColors()
{
    // Nothing is redrawn when the object has no host.
    if (m_object && m_object->host())
        m_object->host()->requestRedraw();
}

Engine::VrelProject *IEngineeringControl3D::project() const
{
    // Walks the parent chain control → model → location → project. A missing or wrongly typed link
    // at any step gives null.
    auto *model = qobject_cast<Engine::IModel *>(parent());
    auto *location = model ? qobject_cast<Engine::ILocation *>(model->parent()) : nullptr;
    return location ? qobject_cast<Engine::VrelProject *>(location->parent()) : nullptr;
}

QColor IEngineeringControl3D::controlColor(const char *key)
{
    return Controls::controlColor(key);
}

void IEngineeringControl3D::updateControlsColors()
{
    Controls::updateControlsColors();
}

} // namespace Vrel::Glent::Logic::Controls
