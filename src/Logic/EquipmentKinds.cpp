/*
 * Registers each equipment family's makers at most once per process. The built-in list is fixed at
 * first use. registerFamily runs a family's function only when it has one and its name is not yet
 * recorded, and records the name afterwards, so registerEquipmentKinds and addEquipmentFamily can
 * both be called repeatedly.
 */
#include "Logic/EquipmentKinds.h"

#include "Logic/Engineries/Climate/ClimateKinds.h"
#include "Logic/Engineries/Intercom/IntercomKinds.h"
#include "Logic/Engineries/Lighting/LightingKinds.h"
#include "Logic/Engineries/Mechanics/MechanicsKinds.h"
#include "Logic/Engineries/Security/SecurityKinds.h"
#include "Logic/Gadjets/ChartWidget.h"

#include <QDebug>
#include <QVector>

namespace Vrel::Glent::Logic {

const QVector<EquipmentFamily> &equipmentFamilies()
{
    // One line per family: {QStringLiteral("Name"), &Engineries::Name::registerKinds},
    static const QVector<EquipmentFamily> families = {
        {QStringLiteral("Climate"), &Engineries::Climate::registerKinds},
        {QStringLiteral("Lighting"), &Engineries::Lighting::registerKinds},
        {QStringLiteral("Intercom"), &Engineries::Intercom::registerKinds},
        {QStringLiteral("Mechanics"), &Engineries::Mechanics::registerKinds},
        {QStringLiteral("Security"), &Engineries::Security::registerKinds},
        {QStringLiteral("Charts"), &Gadjets::ChartWidget::registerKind},
    };
    // Built on the first call and shared by every later call; the order here is the registration
    // order.
    return families;
}

namespace {

// The families registered in this process. Registration fills process-wide factory tables, so the
// record of what was registered is process-wide too.
QStringList &registered()
{
    static QStringList names;
    return names;
}

void registerFamily(const EquipmentFamily &family)
{
    // Duplicates are found by name alone: a second family named "Lighting" is skipped even if its
    // function differs.
    if (!family.registerKinds || registered().contains(family.name))
        return;
    family.registerKinds();
    // Recorded only after registerKinds returns, so the list shows finished registrations.
    registered().append(family.name);
    qDebug().noquote() << "Equipment family registered:" << family.name;
}

} // namespace

void registerEquipmentKinds()
{
    for (const EquipmentFamily &family : equipmentFamilies())
        registerFamily(family);
}

void addEquipmentFamily(const EquipmentFamily &family)
{
    registerFamily(family);
}

QStringList registeredEquipmentFamilies()
{
    // Returns a copy, so callers cannot change the record.
    return registered();
}

} // namespace Vrel::Glent::Logic
