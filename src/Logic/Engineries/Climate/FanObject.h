#pragma once

#include "Logic/Engineries/DigitalGenericObject.h"

namespace Vrel::Glent::Logic::Engineries::Climate {

// A fan: an on/off device (channel 0 off, 1 on, 2 state). Its control draws nothing; the
// climate side bar switches it through its group.
class FanObject : public DigitalGenericObject
{
    Q_OBJECT

public:
    FanObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
              QObject *parent = nullptr);
    ~FanObject() override;

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;
};

} // namespace Vrel::Glent::Logic::Engineries::Climate
