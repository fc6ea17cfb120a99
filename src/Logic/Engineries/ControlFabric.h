#pragma once

#include "Logic/Project/Records/Location.h"

#include <QSharedPointer>

#include <memory>

namespace Vrel::Glent::Logic::Controls {
class IEngineeringControl3D;
}

namespace Vrel::Glent::Logic::Engineries {

// A single device that can place an interactive control in a location model.
class ControlFabric
{
public:
    using ControlRecord = std::shared_ptr<Project::Location::Model::Contol>;

    // A new control for one placement of the device (the record of that placement; most devices
    // ignore its content).
    virtual QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) = 0;

protected:
    ~ControlFabric() = default;
};

} // namespace Vrel::Glent::Logic::Engineries
