/*
 * A dynamic light switches between the project's scenes, each with an id, a controller value, a
 * name and a colour. Scene id 0 stands for off. Feedback reports the on/off state and the current
 * scene value. Outside loopback mode, commands send the scene's value and wait for feedback. In
 * loopback mode, setCurScene and lightOff change the state locally, and m_lastLitId remembers the
 * last lit scene so lightOn can return to it. Light scenes store the pair of the current scene id
 * and whether the light is on.
 */
#include "Logic/Engineries/Lighting/DynamicLightObject.h"

#include "Logic/Controls/Lighting/DynamicLightControl.h"
#include "Logic/Project/Records/DynamicLight.h"
#include "Synchronizer/Value.h"
#include "System/CoreOptions.h"

#include <QDebug>

#include <utility>

namespace Vrel::Glent::Logic::Engineries {

// The current scene and whether the light is on (a project without an "off" scene has no scene
// that stands for off).
using Scene = LightSceneOf<Project::EngineryTypes::DynamicLight, std::pair<int, bool>>;

namespace {

// The scene colour of the record: red, green, blue (0..255) and an optional alpha. A shorter list
// gives no colour.
QColor sceneColor(const Project::DynamicLight &record, const Project::DynamicLight::Scene &scene)
{
    // Each channel is clamped: {300, -5, 128} gives (255, 0, 128) with alpha 255.
    const std::vector<qint32> &c = scene.color;
    if (c.size() < 3) {
        qDebug() << "Dynamic light" << record.id << "scene" << scene.sceneId << "has no colour";
        return QColor();
    }
    const int alpha = c.size() > 3 ? qBound(0, int(c[3]), 255) : 255;
    return QColor(qBound(0, int(c[0]), 255), qBound(0, int(c[1]), 255), qBound(0, int(c[2]), 255), alpha);
}

} // namespace

DynamicLightObject::DynamicLightObject(const Project::DynamicLight &record, Synchronizer::VrexManager &link,
                                       QObject *parent)
    : ILightObject(DynamicLight, record, link, parent)
{
    // Null scenes are skipped, and the others keep the record's order.
    for (const auto &scene : record.scenes) {
        if (!scene)
            continue;
        m_scenarios.append(Scenario{scene->sceneId, scene->value, scene->name, sceneColor(record, *scene)});
    }
    if (GetCoreOptions()->loopback()) {
        m_initial = false;
        m_stateValid = m_sceneValid = true;
        setValid(true);
    }
    listenVariable(IdxState);
    listenVariable(IdxScene);
    // Starts on the "off" scene locally. Nothing is sent: the controller owns the light's state, and
    // a panel that starts or reloads its project must not switch the building's lights off.
    if (const Scenario *off = getSceneById(0))
        m_value = off->value;
}

DynamicLightObject::~DynamicLightObject() = default;

const DynamicLightObject::Scenario *DynamicLightObject::sceneAt(int index) const
{
    // An index out of range gives null.
    return index >= 0 && index < m_scenarios.size() ? &m_scenarios.at(index) : nullptr;
}

const DynamicLightObject::Scenario *DynamicLightObject::getSceneByValue(int value) const
{
    // When values repeat, the first scene with that value wins; a miss is logged.
    for (const Scenario &s : m_scenarios) {
        if (s.value == value)
            return &s;
    }
    qDebug() << "Scene value not found:" << value;
    return nullptr;
}

const DynamicLightObject::Scenario *DynamicLightObject::getSceneById(int id) const
{
    for (const Scenario &s : m_scenarios) {
        if (s.id == id)
            return &s;
    }
    qDebug() << "Scene id not found:" << id;
    return nullptr;
}

int DynamicLightObject::getCurSceneId() const
{
    const Scenario *s = getCurScene();
    // No current scene gives 0, the same id as the off scene.
    return s ? s->id : 0;
}

QString DynamicLightObject::getSceneName(int id) const
{
    const Scenario *s = getSceneById(id);
    return s ? s->name : QString();
}

QString DynamicLightObject::getSceneName() const
{
    const Scenario *s = getCurScene();
    return s ? s->name : QString();
}

QColor DynamicLightObject::getSceneColor(int id) const
{
    const Scenario *s = getSceneById(id);
    return s ? s->color : QColor();
}

QColor DynamicLightObject::getSceneColor() const
{
    const Scenario *s = getCurScene();
    return s ? s->color : QColor();
}

int DynamicLightObject::litSceneId() const
{
    // With scenes 0, 4 and 7 and a last lit id of 9, the result is 4, the first non-zero id. With
    // only scene 0, the result is 9 even though no such scene exists.
    for (const Scenario &s : m_scenarios) {
        if (s.id == m_lastLitId)
            return s.id;
    }
    for (const Scenario &s : m_scenarios) {
        if (s.id != 0)
            return s.id;
    }
    return m_lastLitId;
}

void DynamicLightObject::setCurScene(int id)
{
    const Scenario *scene = getSceneById(id);
    if (!scene)
        return;
    // The scene's value is sent, not its id, and the local state waits for feedback.
    if (!GetCoreOptions()->loopback()) {
        sendInt(IdxSetScene, scene->value);
        return;
    }
    m_value = scene->value;
    // Choosing scene 0 means off, and it is not remembered as the last lit scene.
    m_on = id != 0;
    if (id != 0)
        m_lastLitId = id;
    emit changed();
}

void DynamicLightObject::lightOn()
{
    if (GetCoreOptions()->loopback())
        setCurScene(litSceneId());
    else
        sendBool(IdxOn, true);
}

void DynamicLightObject::lightOff()
{
    if (!GetCoreOptions()->loopback()) {
        sendBool(IdxOff, true);
        return;
    }
    // When the off scene exists, switching off goes through setCurScene, so the scene value
    // follows.
    if (getSceneById(0)) {
        setCurScene(0);
        return;
    }
    // No "off" scene in the project: the light still goes off, so "all off" of its group holds.
    m_on = false;
    emit changed();
}

void DynamicLightObject::processVariable(unsigned index, bool valid, const Synchronizer::Value &value)
{
    try {
        if (index == IdxState) {
            m_initial = false;
            m_stateValid = valid;
            if (valid)
                m_on = value.GetBool();
        } else if (index == IdxScene) {
            m_initial = false;
            m_sceneValid = valid;
            if (valid)
                m_value = int(qint32(value.GetInt()));
        }
    } catch (const Synchronizer::Value::TypeError &) {
        logTypeError(value);
    }
    reported();
}

QSharedPointer<ILightScene> DynamicLightObject::save() const
{
    // An off light is saved with whatever scene id is current.
    return QSharedPointer<Scene>::create(std::make_pair(getCurSceneId(), m_on));
}

void DynamicLightObject::load(QSharedPointer<ILightScene> scene)
{
    const auto *s = dynamic_cast<const Scene *>(scene.data());
    if (!s)
        return;
    // A scene saved as off loads through lightOff, so it also works in projects without an off
    // scene.
    if (s->value.second)
        setCurScene(s->value.first);
    else
        lightOff();
}

bool DynamicLightObject::isMatch(QSharedPointer<ILightScene> scene) const
{
    const auto *s = dynamic_cast<const Scene *>(scene.data());
    // When both are off, the scene ids are not compared: a saved (4, off) matches an off light
    // showing scene 7.
    return s && s->value.second == m_on && (!m_on || s->value.first == getCurSceneId());
}

QSharedPointer<Controls::IEngineeringControl3D> DynamicLightObject::getControl(ControlRecord)
{
    // Each call builds a new control bound to this light.
    return QSharedPointer<Controls::DynamicLightControl>::create(this);
}

} // namespace Vrel::Glent::Logic::Engineries
