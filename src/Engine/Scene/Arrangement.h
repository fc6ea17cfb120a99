#pragma once

#include "Engine/Scene/Aspect.h"
#include "Engine/Scene/ModelInfo.h"

#include <QMap>
#include <QSharedPointer>
#include <QVector>

namespace Vrel::Glent::Engine {

class ISceneWidget;

// One camera set-up of a location with the placement of its models (drawn in ascending
// identifier order) and its dashboard widgets.
class Arrangement
{
public:
    Aspect aspect;
    QMap<int, ModelInfo> models;
    QVector<QSharedPointer<ISceneWidget>> widgets;

    // The camera and model placements of a view record; its widgets are made by the registry.
    template <class Record> static Arrangement fromRecord(const Record &record);

    void setAspect(float ex, float ey, float ez, float tx, float ty, float tz);
    void addModelInfo(int id, float x, float y, float z, bool visible);
    bool labelVisible(int model, int label) const;
};

template <class Record> Arrangement Arrangement::fromRecord(const Record &record)
{
    Arrangement a;
    a.setAspect(float(record.eye.x), float(record.eye.y), float(record.eye.z), float(record.target.x),
                float(record.target.y), float(record.target.z));
    for (const auto &m : record.models) {
        if (m)
            a.addModelInfo(m->modelId, float(m->offset.x), float(m->offset.y), float(m->offset.z),
                           m->visible);
    }
    return a;
}

} // namespace Vrel::Glent::Engine
