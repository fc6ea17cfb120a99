#pragma once

#include "Logic/Engineries/Lighting/ILightObject.h"

namespace Vrel::Glent::Logic::Project {
class SwitchingLight;
}

namespace Vrel::Glent::Logic::Engineries {

// A light that is only on or off. Channels: 0 command "on" (BOOL true), 1 command "off" (BOOL
// true), 2 feedback state (BOOL).
class SwitchingLightObject : public ILightObject
{
    Q_OBJECT

public:
    enum Channel : unsigned { IdxOn = 0, IdxOff = 1, IdxState = 2 };

    SwitchingLightObject(const Project::SwitchingLight &record, Synchronizer::VrexManager &link,
                         QObject *parent = nullptr);
    ~SwitchingLightObject() override;

    bool getState() const { return m_on; }
    bool isValid() const override { return m_valid; }

    void processVariable(unsigned index, bool valid, const Synchronizer::Value &value) override;

    QSharedPointer<ILightScene> save() const override;
    void load(QSharedPointer<ILightScene> scene) override;
    bool isMatch(QSharedPointer<ILightScene> scene) const override;

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

public slots:
    // With the controller: sends the command; the state follows its report. In loopback mode: takes
    // the state at once.
    void setState(bool on);
    void switchState() { setState(!m_on); }
    void lightOn() override { setState(true); }
    void lightOff() override { setState(false); }

private:
    bool m_valid = false;
};

} // namespace Vrel::Glent::Logic::Engineries
