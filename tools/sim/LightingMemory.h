#pragma once

#include "Synchronizer/Value.h"

#include <QHash>
#include <QMap>
#include <QObject>

namespace Vrel::Glent::Sim {

// What the lights of the building remember beyond their feedback channels: the level, colour and
// scene "on" brings back, and the scenes each lighting group stored. It belongs to the building, so
// it outlives connections like the state does.
class LightingMemory : public QObject
{
    Q_OBJECT

public:
    // The building's memory, made on first use.
    static LightingMemory &of(QObject &building);

    QHash<quint32, int> lastLevel;                 // dimming light: last level above 0 (percent)
    QHash<quint32, Synchronizer::Value> lastColor; // RGB light: last colour other than black
    QHash<quint32, qint32> lastScene;              // dynamic light: value of the last lit scene
    // Stored scenes 1 and 2 of each group: the feedback values of its lights, by channel identifier.
    QHash<quint32, QMap<quint32, Synchronizer::Value>> stored[2];

private:
    explicit LightingMemory(QObject *parent) : QObject(parent) {}
};

} // namespace Vrel::Glent::Sim
