#pragma once

#include "Logic/Engineries/GroupObject.h"

namespace Vrel::Glent::Logic::Engineries {

// The group of cameras, door phones, panels and scenarios of a location: no channels of its own; it
// brings the handling side bar to the locations that have such equipment.
class HandlingObject : public GroupObject
{
    Q_OBJECT

public:
    HandlingObject(const Project::EngineryGroup &record, const Members &members, Synchronizer::VrexManager &link,
                   QObject *parent = nullptr);
    ~HandlingObject() override;

    QSharedPointer<Bars::IBar> getBar() override;
    void ProcessVariable(const Synchronizer::Variable &) override {}
    Q_INVOKABLE bool isValid() const override { return true; }
};

} // namespace Vrel::Glent::Logic::Engineries
