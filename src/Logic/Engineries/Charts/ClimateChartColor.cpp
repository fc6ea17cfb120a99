/*
 * Reads the climate chart line colour from the skin settings object's subgineryClimateColor
 * property. With no skin object the result is an invalid QColor, which callers can check with
 * isValid.
 */
#include "Logic/Engineries/Charts/ClimateChartColor.h"

#include "Engine/Render/SkinObjects.h"

#include <QVariant>

namespace Vrel::Glent::Logic::Engineries {

QColor climateChartColor()
{
    QObject *skin = Engine::skinSettings();
    if (!skin)
        return QColor();
    const QVariant value = skin->property("subgineryClimateColor");
    if (value.canConvert<QColor>())
        return value.value<QColor>();
    return QColor(value.toString());
}

} // namespace Vrel::Glent::Logic::Engineries
