#pragma once

#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Scene/Transition.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QVector>

namespace Vrel::Glent::Engine {

class ILocation;
class ISceneControl;

// One model placed in one location: its shared geometry, its navigation links and its
// interactive controls (in picking and update order).
class IModel : public QObject
{
    Q_OBJECT

public:
    using ControlPtr = QSharedPointer<ISceneControl>;

    IModel(int id, QSharedPointer<ModelGeometry> geometry);
    ~IModel() override;

    int id() const { return m_id; }
    QSharedPointer<ModelGeometry> geometry() const { return m_geometry; }

    // Links this model to the target location (and tells the target which model leads to it).
    void AddNavigationSurface(QSharedPointer<ILocation> target, bool lateral);
    void addControl(ControlPtr ctrl, bool flag);
    ControlPtr control(int id) const { return m_controlsById.value(id); }
    const QVector<Transition> &transitions() const { return m_transitions; }
    const QVector<ControlPtr> &Controls() const { return m_controls; }

    // The model is shown / hidden in the current location.
    void attach();
    void detach();
    void beginLocChange();
    void endLocChange();

private:
    QSharedPointer<ModelGeometry> m_geometry;
    QMap<int, ControlPtr> m_controlsById;
    int m_id;
    QVector<Transition> m_transitions;
    QVector<ControlPtr> m_controls;
};

} // namespace Vrel::Glent::Engine
