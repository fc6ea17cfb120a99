#pragma once

#include "Logic/Engineries/Security/SensorObject.h"

namespace Vrel::Glent::Logic::Engineries::Security {

// A leakage sensor: its zone and sign flash while it is triggered.
class LeakageSensorObject : public SensorObject
{
    Q_OBJECT

public:
    LeakageSensorObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                     QObject *parent = nullptr);
    ~LeakageSensorObject() override;

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;
};

} // namespace Vrel::Glent::Logic::Engineries::Security
