#pragma once

#include "Logic/Engineries/Lighting/ILightObject.h"

namespace Vrel::Glent::Logic::Project {
class DimmingLight;
}

namespace Vrel::Glent::Logic::Engineries {

// A light with a brightness level in percent. Channels: 0 command "on", 1 command "off" (BOOL true),
// 2 feedback on/off (BOOL), 3 command level (INT: a position 0..count-1 for a light with positions,
// else a percentage), 4 feedback level (INT percent).
class DimmingLightObject : public ILightObject
{
    Q_OBJECT

public:
    enum Channel : unsigned { IdxOn = 0, IdxOff = 1, IdxState = 2, IdxSetLevel = 3, IdxLevel = 4 };

    DimmingLightObject(const Project::DimmingLight &record, Synchronizer::VrexManager &link,
                       QObject *parent = nullptr);
    ~DimmingLightObject() override;

    // The record's position count when it names at least two positions, else 0 (the level then
    // runs in percent): one position or fewer leaves nothing to step between.
    static int usablePositionCount(qint32 recordCount);

    int getBrightnessLevel() const { return m_level; }
    int getPositionCount() const { return m_positionCount; }
    bool isValid() const override { return m_stateValid && m_levelValid; }

    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;

    QSharedPointer<ILightScene> save() const override;
    void load(QSharedPointer<ILightScene> scene) override;
    bool isMatch(QSharedPointer<ILightScene> scene) const override;

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

public slots:
    void lightOn() override;
    void lightOff() override;
    void click();
    // The adjuster was let go at `level` (slider units): sent to the controller; in loopback mode
    // the control has already set the level live.
    void released(int level);
    // Loopback mode only: the level (clamped to 0..100) and the state it implies.
    void setBrightnessLevel(int level);

private:
    int m_lastLevel = 100;
    int m_positionCount = 0;
    int m_level = 0;
    bool m_stateValid = false;
    bool m_levelValid = false;
};

} // namespace Vrel::Glent::Logic::Engineries
