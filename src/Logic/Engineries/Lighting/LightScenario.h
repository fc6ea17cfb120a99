#pragma once

#include <QColor>
#include <QString>

namespace Vrel::Glent::Logic::Engineries {

// One stored scene of a dynamic light: its identifier in the project, the number the controller
// knows it by, its name and its colour. Identifier 0 is the "off" scene by convention.
struct LightScenario
{
    int id = 0;
    int value = 0;
    QString name;
    QColor color; // invalid when the project gives no usable colour
};

} // namespace Vrel::Glent::Logic::Engineries
