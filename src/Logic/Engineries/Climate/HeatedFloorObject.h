#pragma once

#include "Logic/Engineries/DigitalGenericObject.h"

namespace Vrel::Glent::Logic::Engineries::Climate {

// A heated floor: an on/off device (channel 0 off, 1 on, 2 state). Its control draws nothing; the
// climate side bar switches it through its group.
class HeatedFloorObject : public DigitalGenericObject
{
    Q_OBJECT

public:
    HeatedFloorObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                      QObject *parent = nullptr);
    ~HeatedFloorObject() override;

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;
};

} // namespace Vrel::Glent::Logic::Engineries::Climate
