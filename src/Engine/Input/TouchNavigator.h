#pragma once

#include "Engine/Input/ScenePicker.h"
#include "Engine/Scene/Transition.h"

#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QVector3D>
#include <QVector>

namespace Vrel::Glent::Engine {

class ITouchView;
class VrelProject;

// A navigation surface as seen on screen: the transition it stands for and its triangles in item
// coordinates (three points each).
struct navSurf2D
{
    Transition transition;
    QVector<QPointF> triangles;
};

// Turns the pointer reports of the scene item into actions on the scene: clicks, long presses and
// drags on control surfaces, taps and spreads on navigation surfaces, swipes toward a neighbouring
// location, and the elastic pan that springs back on release.
class TouchNavigator : public QObject
{
    Q_OBJECT

public:
    explicit TouchNavigator(ITouchView *view, QObject *parent = nullptr);

    // Follows the project's location and arrangement changes (see refreshNavSurfaces).
    void watchProject(const QSharedPointer<VrelProject> &project);

    void pressed(const QPoint &p);
    void moved(const QPoint &p);
    void released(const QPoint &p);
    void clicked(const QPoint &p);
    void longpressed(const QPoint &p);
    void navigateAt(const QPoint &p);

    // The screen triangles of a model's transitions, projected with the camera of now.
    void UpdateNavSurfaces(int modelId, const QVector<Transition> &transitions);
    void clearNavSurfaces();
    // A swipe from a (the item centre) by b - a: enters the flagged navigation surface that the
    // ray from a away from b reaches first.
    bool navGesture(const QPointF &a, const QPointF &b);

public slots:
    // Projects the triangles of every attached model again. Models are attached before their
    // location's first arrangement is on screen, so the projection made then is redone once the
    // new location or arrangement has settled.
    void refreshNavSurfaces();

public:
    const QMap<int, QVector<navSurf2D>> &navSurfaces() const { return m_navSurfaces; }
    const navSurf2D *chosen() const { return m_chosen; }
    Selection selection() const { return m_selection; }
    QPoint pressPos() const { return QPoint(m_pressX, m_pressY); }
    QPoint lastPos() const { return QPoint(m_lastX, m_lastY); }
    bool dragging() const { return m_dragging; }
    bool panned() const { return m_panned; }

private:
    QVector3D refPoint(const QPoint &p) const;
    void pan(const QPoint &p);
    static Selection noSelection() { return Selection{-1, -1, 0, -1}; }

    ITouchView *m_view;
    QMap<int, QVector<navSurf2D>> m_navSurfaces;
    int m_pressX = -1, m_pressY = -1;
    int m_lastX = -1, m_lastY = -1;
    int m_anchorX = -1, m_anchorY = -1;
    bool m_dragging = false;
    bool m_panned = false;
    const navSurf2D *m_chosen = nullptr;
    QVector3D m_press3D;
    QMatrix4x4 m_pressView; // the camera the finger came down on
    Selection m_selection = noSelection();
    // The transitions of every attached model, to project them again once the camera settles.
    QMap<int, QVector<Transition>> m_transitions;
    QPointer<VrelProject> m_watched;
};

} // namespace Vrel::Glent::Engine
