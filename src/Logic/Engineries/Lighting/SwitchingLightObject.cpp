/*
 * Drives an on/off light whose state comes from one feedback channel, or is set directly by
 * setState in loopback mode. Scenes store the on/off flag under the switching-light kind.
 */
#include "Logic/Engineries/Lighting/SwitchingLightObject.h"

#include "Logic/Controls/Lighting/SwitchingLightControl.h"
#include "Logic/Project/Records/SwitchingLight.h"
#include "Synchronizer/Value.h"
#include "System/CoreOptions.h"

namespace Vrel::Glent::Logic::Engineries {

using Scene = LightSceneOf<Project::EngineryTypes::SwitchingLight, bool>;

SwitchingLightObject::SwitchingLightObject(const Project::SwitchingLight &record,
                                           Synchronizer::VrexManager &link, QObject *parent)
    : ILightObject(SwitchingLight, record, link, parent)
{
    // Loopback has no reports to wait for, so the light starts known and valid.
    if (GetCoreOptions()->loopback()) {
        m_initial = false;
        m_valid = true;
        setValid(true);
    }
    listenVariable(IdxState);
}

SwitchingLightObject::~SwitchingLightObject() = default;

void SwitchingLightObject::setState(bool on)
{
    if (GetCoreOptions()->loopback()) {
        m_on = on;
        emit changed();
        return;
    }
    // The matching command channel gets true; m_on stays as it is until the controller reports.
    sendBool(on ? IdxOn : IdxOff, true);
}

void SwitchingLightObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    if (index == IdxState) {
        // Any report ends the wait for the first one, an invalid one too: a light the controller
        // reports as faulty from the start must show it.
        m_initial = false;
        m_valid = valid;
        if (valid) {
            try {
                // A type error leaves m_on as it was, while the light still counts as valid.
                m_on = value.GetBool();
            } catch (const Synchronizer::Value::TypeError &) {
                logTypeError(value);
            }
        }
    }
    reported();
}

QSharedPointer<ILightScene> SwitchingLightObject::save() const
{
    return QSharedPointer<Scene>::create(m_on);
}

void SwitchingLightObject::load(QSharedPointer<ILightScene> scene)
{
    // A null scene or one of another kind fails the cast and is ignored. With the controller, a
    // recall sends a command rather than setting the state.
    if (const auto *s = dynamic_cast<const Scene *>(scene.data()))
        setState(s->value);
}

bool SwitchingLightObject::isMatch(QSharedPointer<ILightScene> scene) const
{
    const auto *s = dynamic_cast<const Scene *>(scene.data());
    return s && s->value == m_on;
}

QSharedPointer<Controls::IEngineeringControl3D> SwitchingLightObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::SwitchingLightControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries
