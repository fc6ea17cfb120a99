#pragma once

#include "Logic/Engineries/IEngineeringObject.h"
#include "Logic/Project/Records/EngineryTypes.h"

namespace Vrel::Glent::Logic::Engineries {

// An engineering object of a known equipment type; the type code decides its group. The codes
// (TypedEngineery::Fan, ...) are the project's.
class TypedEngineery : public IEngineeringObject, public Project::EngineryTypes
{
    Q_OBJECT

public:
    TypedEngineery(qint32 type, quint32 devId, const QString &name, QObject *parent = nullptr);

    qint32 engineryType() const { return m_type; }
    // The group of a type code, -1 (with a debug line) for a code outside the table.
    static int groupOf(qint32 type);

    int group() const override;

private:
    qint32 m_type;
};

} // namespace Vrel::Glent::Logic::Engineries
