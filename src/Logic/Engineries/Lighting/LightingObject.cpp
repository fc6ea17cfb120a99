/*
 * Groups lights in one of two modes, which the core options choose on each call. With the
 * controller, group commands go out as BOOL true on their channels, and the four flags mirror the
 * feedback channels through processVariable. In loopback mode the group keeps its member lights
 * with two stored scenes each and forwards on, off, store and recall to them. OnStateChange then
 * recomputes the flags whenever a member signals changed.
 */
#include "Logic/Engineries/Lighting/LightingObject.h"

#include "Logic/Bars/LightingSideBar.h"
#include "Logic/Project/Records/EngineryGroup.h"
#include "Synchronizer/Value.h"
#include "System/CoreOptions.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries {

LightingObject::LightingObject(const Project::EngineryGroup &record, const Members &members,
                               Synchronizer::VrexManager &link, QObject *parent)
    : GroupObject(Lighting, record, members, link, parent)
{
    if (GetCoreOptions()->loopback()) {
        for (const QSharedPointer<EngineeringObject> &member : members) {
            // A group may list equipment that is no light; it takes no part in the lighting flags.
            if (auto light = member.objectCast<ILightObject>())
                AddObject(light);
            else if (member)
                qDebug() << "Lighting group" << devId() << "skips member" << member->devId()
                         << "which is no light";
        }
        // Loopback flags are computed locally, so they count as valid from the start.
        // OnStateChange then sets their first values; an empty group, for example, reads all on
        // and all off at once.
        m_allOnValid = m_allOffValid = m_match1Valid = m_match2Valid = true;
        setValid(true);
        OnStateChange();
        return;
    }
    listenVariable(IdxIsAllOn);
    listenVariable(IdxIsAllOff);
    listenVariable(IdxMatch1);
    listenVariable(IdxMatch2);
}

LightingObject::~LightingObject() = default;

bool LightingObject::isValid() const
{
    return m_allOnValid && m_allOffValid && m_match1Valid && m_match2Valid;
}

QSharedPointer<Bars::IBar> LightingObject::getBar()
{
    return QSharedPointer<Bars::LightingSideBar>::create(this);
}

void LightingObject::AddObject(QSharedPointer<ILightObject> light)
{
    if (!light)
        return;
    // Both scenes start null, so isMatch fails for this member until a scene is stored.
    m_lights.append(StoredLightObject{light, {}, {}});
    connect(light.data(), &IEngineeringObject::changed, this, &LightingObject::OnStateChange);
}

void LightingObject::LightOn()
{
    if (!GetCoreOptions()->loopback()) {
        sendBool(IdxAllOn, true);
        return;
    }
    for (const StoredLightObject &s : qAsConst(m_lights))
        s.light->lightOn();
}

void LightingObject::LightOff()
{
    if (!GetCoreOptions()->loopback()) {
        sendBool(IdxAllOff, true);
        return;
    }
    for (const StoredLightObject &s : qAsConst(m_lights))
        s.light->lightOff();
}

void LightingObject::saveScene(int n)
{
    if (!GetCoreOptions()->loopback()) {
        // Any n other than 1 is treated as scene 2.
        sendBool(n == 1 ? IdxSave1 : IdxSave2, true);
        return;
    }
    // New snapshots replace the old ones, and the flags are recomputed because the new scene
    // matches at once.
    for (StoredLightObject &s : m_lights)
        (n == 1 ? s.scene1 : s.scene2) = s.light->save();
    OnStateChange();
}

void LightingObject::loadScene(int n)
{
    if (!GetCoreOptions()->loopback()) {
        sendBool(n == 1 ? IdxLoad1 : IdxLoad2, true);
        return;
    }
    for (const StoredLightObject &s : qAsConst(m_lights))
        s.light->load(n == 1 ? s.scene1 : s.scene2);
    OnStateChange();
}

void LightingObject::OnStateChange()
{
    if (!GetCoreOptions()->loopback())
        return;
    // Each flag starts true and any member can clear it; with members but no stored scene, both
    // match flags end false.
    m_allOn = m_allOff = m_match1 = m_match2 = true;
    for (const StoredLightObject &s : qAsConst(m_lights)) {
        if (!s.light->isOn())
            m_allOn = false;
        if (!s.light->isOff())
            m_allOff = false;
        // Once a match flag is false, the remaining isMatch calls for it are skipped.
        if (m_match1 && !s.light->isMatch(s.scene1))
            m_match1 = false;
        if (m_match2 && !s.light->isMatch(s.scene2))
            m_match2 = false;
    }
    emit changed();
}

void LightingObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    bool *flag = nullptr;
    bool *validity = nullptr;
    switch (index) {
    case IdxIsAllOn:
        flag = &m_allOn;
        validity = &m_allOnValid;
        break;
    case IdxIsAllOff:
        flag = &m_allOff;
        validity = &m_allOffValid;
        break;
    case IdxMatch1:
        flag = &m_match1;
        validity = &m_match1Valid;
        break;
    case IdxMatch2:
        flag = &m_match2;
        validity = &m_match2Valid;
        break;
    // An unknown channel changes no flag or validity but still signals a change.
    default:
        qWarning() << "LightingObject undefined idx:" << index;
        emit changed();
        return;
    }
    *validity = valid;
    // An invalid report clears only the validity and leaves the old flag. A type error also keeps
    // the old flag, while the channel counts as valid.
    if (valid) {
        try {
            *flag = value.GetBool();
        } catch (const Synchronizer::Value::TypeError &) {
            logTypeError(value);
        }
    }
    setValid(isValid());
    emit changed();
}

} // namespace Vrel::Glent::Logic::Engineries
