#pragma once

#include "Logic/Engineries/Lighting/ILightObject.h"
#include "Logic/Engineries/Lighting/LightScenario.h"

#include <QVector>

namespace Vrel::Glent::Logic::Project {
class DynamicLight;
}

namespace Vrel::Glent::Logic::Engineries {

// A light that plays stored scenes. Channels: 0 command "on", 1 command "off" (BOOL true), 2
// feedback on/off (BOOL), 3 command scene value (INT), 4 feedback value of the active scene (INT).
class DynamicLightObject : public ILightObject
{
    Q_OBJECT

public:
    using Scenario = LightScenario;
    enum Channel : unsigned { IdxOn = 0, IdxOff = 1, IdxState = 2, IdxSetScene = 3, IdxScene = 4 };

    DynamicLightObject(const Project::DynamicLight &record, Synchronizer::VrexManager &link,
                       QObject *parent = nullptr);
    ~DynamicLightObject() override;

    bool isValid() const override { return m_stateValid && m_sceneValid; }
    int scenarioCount() const { return m_scenarios.size(); }
    const QVector<Scenario> &scenarios() const { return m_scenarios; }
    // The scene at a position of the project's list (0..count-1), or null.
    const Scenario *sceneAt(int index) const;
    // First match in project order, or null with a debug line.
    const Scenario *getSceneByValue(int value) const;
    const Scenario *getSceneById(int id) const;
    const Scenario *getCurScene() const { return getSceneByValue(m_value); }
    int getCurSceneId() const;
    int getCurValue() const { return m_value; }
    QString getSceneName(int id) const;
    QString getSceneName() const;
    QColor getSceneColor(int id) const;
    QColor getSceneColor() const;

    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;

    QSharedPointer<ILightScene> save() const override;
    void load(QSharedPointer<ILightScene> scene) override;
    bool isMatch(QSharedPointer<ILightScene> scene) const override;

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

public slots:
    void lightOn() override;
    void lightOff() override;
    // With the controller: sends the scene's value. In loopback mode: plays it (id 0 is off).
    void setCurScene(int id);

private:
    // The scene "on" recalls in loopback mode: the last lit one, else the first lit scene.
    int litSceneId() const;

    QVector<Scenario> m_scenarios;
    int m_value = 0;
    int m_lastLitId = 1;
    bool m_stateValid = false;
    bool m_sceneValid = false;
};

} // namespace Vrel::Glent::Logic::Engineries
