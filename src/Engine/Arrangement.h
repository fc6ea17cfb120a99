#pragma once

#include "Engine/Aspect.h"
#include "Engine/ModelInfo.h"

#include <QMap>
#include <QSharedPointer>
#include <QVector>

namespace Vrel {
namespace Glent {
namespace Logic {
namespace Gadjets {
class Widget;
}
} // namespace Logic
namespace Engine {

// One camera set-up of a location with the placement of its models (drawn in ascending
// identifier order) and its dashboard widgets.
class Arrangement
{
public:
    Aspect aspect;
    QMap<int, ModelInfo> models;
    QVector<QSharedPointer<Logic::Gadjets::Widget>> widgets;

    void setAspect(float ex, float ey, float ez, float tx, float ty, float tz);
    void addModelInfo(int id, float x, float y, float z, bool visible);
    bool labelVisible(int model, int label) const;
};

} // namespace Engine
} // namespace Glent
} // namespace Vrel
