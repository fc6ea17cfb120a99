#pragma once

#include "Logic/Engineries/Security/SensorObject.h"

namespace Vrel::Glent::Logic::Engineries::Security {

// A fire sensor: its zone and sign flash while it is triggered.
class FireSensorObject : public SensorObject
{
    Q_OBJECT

public:
    FireSensorObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                     QObject *parent = nullptr);
    ~FireSensorObject() override;

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;
};

} // namespace Vrel::Glent::Logic::Engineries::Security
