/*
 * Tracks a dimming light's on/off state and percent level from two feedback channels, and sends
 * on, off and level commands. In loopback mode nothing is sent: the object is valid from the
 * start, and setBrightnessLevel changes the state locally. Light scenes save and match the level,
 * and load it through the same loopback-only path.
 */
#include "Logic/Engineries/Lighting/DimmingLightObject.h"

#include "Logic/Controls/Lighting/DimmingLightControl.h"
#include "Logic/Project/Records/DimmingLight.h"
#include "Synchronizer/Value.h"
#include "System/CoreOptions.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Engineries {

using Scene = LightSceneOf<Project::EngineryTypes::DimmingLight, int>;

DimmingLightObject::DimmingLightObject(const Project::DimmingLight &record, Synchronizer::VrexManager &link,
                                       QObject *parent)
    : ILightObject(DimmingLight, record, link, parent),
      m_positionCount(usablePositionCount(record.positionCount))
{
    if (m_positionCount == 0 && record.positionCount != 0)
        qDebug() << "Dimming light" << record.id << "has" << record.positionCount
                 << "positions; its level runs in percent";
    // In loopback mode no feedback will come, so both halves of the state are marked valid at
    // once.
    if (GetCoreOptions()->loopback()) {
        m_initial = false;
        m_stateValid = m_levelValid = true;
        setValid(true);
    }
    listenVariable(IdxState);
    listenVariable(IdxLevel);
}

DimmingLightObject::~DimmingLightObject() = default;

int DimmingLightObject::usablePositionCount(qint32 recordCount)
{
    return recordCount >= 2 ? int(recordCount) : 0;
}

void DimmingLightObject::lightOn()
{
    // In loopback mode, the level restored is the last non-zero one.
    if (GetCoreOptions()->loopback())
        setBrightnessLevel(m_lastLevel);
    else
        sendBool(IdxOn, true);
}

void DimmingLightObject::lightOff()
{
    if (GetCoreOptions()->loopback())
        setBrightnessLevel(0);
    else
        sendBool(IdxOff, true);
}

void DimmingLightObject::click()
{
    if (m_on)
        lightOff();
    else
        lightOn();
}

void DimmingLightObject::released(int level)
{
    if (GetCoreOptions()->loopback())
        return;
    // With 5 positions, the top is 4, so 7 is sent as 4. Without positions the range is 0..100, so
    // -3 is sent as 0.
    const int top = m_positionCount ? m_positionCount - 1 : 100;
    sendInt(IdxSetLevel, qBound(0, level, top));
}

void DimmingLightObject::setBrightnessLevel(int level)
{
    if (!GetCoreOptions()->loopback())
        return;
    // After 60, off, then on, the level returns to 60, because a level of 0 never overwrites
    // m_lastLevel.
    m_level = qBound(0, level, 100);
    m_on = m_level > 0;
    if (m_level > 0)
        m_lastLevel = m_level;
    emit changed();
}

void DimmingLightObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    try {
        if (index == IdxState) {
            m_initial = false;
            m_stateValid = valid;
            if (valid)
                m_on = value.GetBool();
        } else if (index == IdxLevel) {
            m_initial = false;
            m_levelValid = valid;
            // The level travels as an unsigned INT: read it signed and keep it to 0..100.
            if (valid)
                m_level = qBound(0, int(qint32(value.GetInt())), 100);
        }
    } catch (const Synchronizer::Value::TypeError &) {
        // A value of the wrong type throws from GetBool or GetInt. The valid flag has already been
        // set, and the old value is kept.
        logTypeError(value);
    }
    // Called after every channel, including failed reads.
    reported();
}

QSharedPointer<ILightScene> DimmingLightObject::save() const
{
    return QSharedPointer<Scene>::create(m_level);
}

void DimmingLightObject::load(QSharedPointer<ILightScene> scene)
{
    // A scene of another kind is ignored. Outside loopback mode, setBrightnessLevel does nothing,
    // so loading changes nothing.
    if (const auto *s = dynamic_cast<const Scene *>(scene.data()))
        setBrightnessLevel(s->value);
}

bool DimmingLightObject::isMatch(QSharedPointer<ILightScene> scene) const
{
    const auto *s = dynamic_cast<const Scene *>(scene.data());
    // Only the level is compared; the on/off state is not.
    return s && s->value == m_level;
}

QSharedPointer<Controls::IEngineeringControl3D> DimmingLightObject::getControl(ControlRecord)
{
    return QSharedPointer<Controls::DimmingLightControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries
