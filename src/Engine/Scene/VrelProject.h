#pragma once

#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Scene/Arrangement.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>

namespace Vrel::Glent::Engine {

class ILocation;
class ISceneControl;

// The scene side of a project: every location with its models and arrangements, the geometry of
// every model, the current location and a copy of the arrangement on screen. The runtime
// registry derives from it and fills it from the project records.
class VrelProject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint current READ current NOTIFY curLocChanged)
    Q_PROPERTY(float navOpacity READ navOpacity WRITE setNavOpacity NOTIFY navOpacityChanged)

public:
    explicit VrelProject(QObject *parent = nullptr);
    ~VrelProject() override;

    uint current() const { return uint(m_current); }
    int currentId() const { return m_current; }
    float navOpacity() const { return m_navOpacity; }
    void setNavOpacity(float opacity);
    int projectId() const { return m_projectId; }
    void setProjectId(int id) { m_projectId = id; }
    int rootId() const { return m_root; }
    void setRootId(int id) { m_root = id; }

    // Filling (the runtime registry): the project owns the locations as children.
    void addLocation(QSharedPointer<ILocation> location);
    void addGeometry(int modelId, QSharedPointer<ModelGeometry> geometry);
    QSharedPointer<ModelGeometry> geometry(int modelId) const { return m_geometries.value(modelId); }
    const QMap<int, QSharedPointer<ModelGeometry>> &geometries() const { return m_geometries; }
    const QMap<int, QSharedPointer<ILocation>> &locations() const { return m_locations; }

    QSharedPointer<ILocation> get(int id) const { return m_locations.value(id); }
    QSharedPointer<ILocation> currentLocation() const { return get(m_current); }
    Arrangement currentArrangement() const { return m_currentArr; }
    void setCurrentArrangement(const Arrangement &arrangement);
    QVector<QSharedPointer<ISceneWidget>> currentWidgets() const { return m_currentArr.widgets; }
    void attach();
    void detach();
    QSharedPointer<ISceneControl> control(int modelId, int ctrlId) const;
    // The first location (by identifier) holding an active control with that identifier; throws
    // std::runtime_error("Control not found") when none does.
    int findLocation(unsigned ctrlId) const;

    Q_INVOKABLE QString locationName(int id) const;

signals:
    void curLocChanged();
    void curArrChanged();
    void aspectChangeFinished();
    void navOpacityChanged();

public slots:
    void setCurrent(int id);
    void changeLocation(int target);
    void setRoot();
    void back();
    void nextAspect();
    void setAspect(Aspect aspect);
    void beginLocChange();
    void endLocChange();

protected:
    Arrangement m_currentArr;
    float m_navOpacity = 1.0f;
    int m_current = -1;
    int m_root = -1;
    int m_projectId = -1;
    QMap<int, QSharedPointer<ModelGeometry>> m_geometries;
    QMap<int, QSharedPointer<ILocation>> m_locations;
};

} // namespace Vrel::Glent::Engine

Q_DECLARE_METATYPE(QSharedPointer<Vrel::Glent::Engine::VrelProject>)
