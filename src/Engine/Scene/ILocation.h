/*
 * Declares the location object the scene moves between. Its name, id, whether it has several
 * arrangements, and its control and sub-location lists are exposed to QML as constant properties.
 * Models are keyed by id in a QMap, so iteration runs in ascending id. The arrangements form a
 * cycle addressed by m_arrIndex, which nextArrangement advances and resetArrangement returns to 0.
 */
#pragma once

#include "Engine/Scene/Arrangement.h"
#include "Engine/Scene/Transition.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QVariantList>
#include <QVector>

namespace Vrel::Glent::Engine {

class IModel;
class ISceneBar;
class ISceneControl;
class StatusControl;

// One location of the building (a site, a floor, a room): its models, arrangements, status-bar
// entries and side bars.
class ILocation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasAspects READ hasAspects CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(uint id READ id CONSTANT)
    Q_PROPERTY(QVariantList statusControls READ statusControls CONSTANT)
    Q_PROPERTY(QVariantList systemControls READ systemControls CONSTANT)
    Q_PROPERTY(QVariantList subLocations READ subLocations CONSTANT)

public:
    explicit ILocation(const QString &name = QString(), int id = 0, QObject *parent = nullptr);
    ~ILocation() override;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // The QML property is unsigned, so a negative id wraps: -1 reads as 4294967295.
    uint id() const { return uint(m_id); }
    void setId(int id) { m_id = id; }
    // The signed id that models use when they build a transition to this location.
    int GetId() const { return m_id; }

    void addArrangement(const Arrangement &arrangement) { m_arrangements.append(arrangement); }
    const QVector<Arrangement> &arrangements() const { return m_arrangements; }
    // For filling in derived data such as the label-visibility flags.
    QVector<Arrangement> &arrangements() { return m_arrangements; }
    // Throws std::runtime_error("Location::getFirstArrangement: empty") without arrangements.
    Arrangement getFirstArrangement() const;
    // Throws when empty. An out-of-range index reads as the last arrangement.
    Arrangement getCurrentArrangement() const;
    // Throws when empty. Returns the arrangement after the current one, wrapping to the first,
    // without moving the index.
    Arrangement getNextArrangement() const;
    // Moves the index to the same position that getNextArrangement reads.
    void nextArrangement();
    void resetArrangement() { m_arrIndex = 0; }
    int currentArrangementIndex() const { return m_arrIndex; }
    // The same test that attach uses for the host's setHasAspect.
    bool hasAspects() const { return m_arrangements.size() > 1; }

    // Null models are ignored.
    void addModel(int id, QSharedPointer<IModel> model);
    const QMap<int, QSharedPointer<IModel>> &models() const { return m_models; }
    void addNeighbour(int id) { m_neighbours.append(id); }
    const QVector<int> &neighbours() const { return m_neighbours; }

    void addStatusControl(QSharedPointer<StatusControl> control);
    void addSystemControl(QSharedPointer<StatusControl> control);
    // Returned by value. The raw pointers inside stay valid because m_ownedStatusControls holds
    // them.
    QVariantList statusControls() const { return m_statusControls; }
    QVariantList systemControls() const { return m_systemControls; }
    QSharedPointer<ISceneBar> addBar(QSharedPointer<ISceneBar> bar);
    const QList<QSharedPointer<ISceneBar>> &bars() const { return m_bars; }

    void setSubLocations(const QVariantList &path) { m_subLocations = path; }
    QVariantList subLocations() const { return m_subLocations; }

    // Returns a null pointer when no model has a control with that id.
    QSharedPointer<ISceneControl> findControl(unsigned id) const;

    void ownerNavInfo(int modelId, const Transition &t);
    int ownerModel() const { return m_ownerModel; }
    int ownerTarget() const { return m_ownerTarget; }

    void attach();
    void detach();
    void beginLocChange();
    void endLocChange();
    // Does nothing here; derived locations can override it.
    virtual void navBack() {}

private:
    QString m_name;
    int m_id;
    // nextArrangement keeps it in range by wrapping, and the getters clamp or wrap it.
    int m_arrIndex = 0;
    QMap<int, QSharedPointer<IModel>> m_models;
    // Holds at most eight entries; later status controls are only warned about.
    QVariantList m_statusControls;
    QVariantList m_systemControls;
    QVariantList m_subLocations;
    QVector<Arrangement> m_arrangements;
    QVector<int> m_neighbours;
    // Owns both the status and the system controls; the two QVariantLists only point into it.
    QVector<QSharedPointer<StatusControl>> m_ownedStatusControls;
    QList<QSharedPointer<ISceneBar>> m_bars;
    // Stays -1 until a model links to this location.
    int m_ownerModel = -1;
    int m_ownerTarget = -1;
};

} // namespace Vrel::Glent::Engine
