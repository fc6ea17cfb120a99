#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace Vrel::Glent::Logic {

// One equipment family (lighting, climate, security, ...): its name and the function that adds its
// object, group, widget and status-button makers to the registries.
struct EquipmentFamily
{
    QString name;
    void (*registerKinds)() = nullptr;
};

// Every equipment family of the app, in registration order.
const QVector<EquipmentFamily> &equipmentFamilies();

// Registers every family of the list once; later calls do nothing. The coordinator calls it before
// the first project is built; tests that build registries without it call it themselves.
void registerEquipmentKinds();

// Adds a family beyond the built-in list (tests, extensions) and registers it at once.
void addEquipmentFamily(const EquipmentFamily &family);

// Names of the families registered so far, in order.
QStringList registeredEquipmentFamilies();

} // namespace Vrel::Glent::Logic
