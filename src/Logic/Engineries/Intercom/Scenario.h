#pragma once

#include "Logic/Engineries/DigitalGenericObject.h"

namespace Vrel::Glent::Logic::Project {
class Scenario;
}

namespace Vrel::Glent::Logic::Engineries {

// A scenario of the controller, switched on and off like any on/off device and shown by its
// status-bar button (not in the scheme).
class Scenario : public DigitalGenericObject
{
    Q_OBJECT

public:
    Scenario(const Project::Scenario &record, Synchronizer::VrexManager &link, QObject *parent = nullptr);
    ~Scenario() override;

    QString getText() const { return m_text; }
    int getIconId() const { return m_iconId; }

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;

private:
    QString m_text;
    int m_iconId;
};

} // namespace Vrel::Glent::Logic::Engineries
