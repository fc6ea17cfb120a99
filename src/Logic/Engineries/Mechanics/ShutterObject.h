#pragma once

#include "Logic/Engineries/Mechanics/CurtainObject.h"

namespace Vrel::Glent::Logic::Engineries::Mechanics {

// A roller shutter: the curtain's channels and behaviour, but nothing is known before the controller
// reports (a curtain starts out opened).
class ShutterObject : public CurtainObject
{
    Q_OBJECT

public:
    ShutterObject(const Project::EngineryData &record, Synchronizer::VrexManager &link,
                  QObject *parent = nullptr);
    ~ShutterObject() override;

    QSharedPointer<Controls::IEngineeringControl3D> getControl(ControlRecord record) override;
};

} // namespace Vrel::Glent::Logic::Engineries::Mechanics
