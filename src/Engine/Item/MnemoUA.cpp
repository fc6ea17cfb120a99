/*
 * Connects the scene view to touch navigation and picking. Each picking call builds a fresh
 * SceneCamera from the view's current project, matrices, size, viewport and control opacity, then
 * passes it to a static ScenePicker function. Gesture slots, nav-surface updates and navGesture go
 * to the member TouchNavigator. The constructor wires newProject to the navigator, so every
 * project handed to setProject also reaches it.
 */
#include "Engine/Item/MnemoUA.h"

#include "Engine/Scene/VrelProject.h"

namespace Vrel::Glent::Engine {

// m_nav is built with this item, so the navigator works against the ITouchView overrides declared
// in the header.
MnemoUA::MnemoUA(QQuickItem *parent) : MnemoView(parent), m_nav(this)
{
    // setProject emits newProject every time, including with a null project, so the navigator
    // always follows the view's current project.
    connect(this, &MnemoView::newProject, &m_nav, &TouchNavigator::watchProject);
}

SceneCamera MnemoUA::touchCamera() const
{
    // A new copy is made on every call, so a pick always uses the matrices and size current at
    // that moment. width and height are in item units, not device pixels.
    SceneCamera cam;
    cam.project = m_project;
    cam.projection = m_proj;
    cam.view = m_view;
    cam.width = float(width());
    cam.height = float(height());
    cam.viewPort = m_viewPort;
    cam.ctrlsOpacity = m_ctrlsOpacity;
    return cam;
}

void MnemoUA::UpdateNavSurfaces(int modelId, QVector<Transition> &transitions)
{
    m_nav.UpdateNavSurfaces(modelId, transitions);
}

void MnemoUA::clearNavSurfaces()
{
    m_nav.clearNavSurfaces();
}

bool MnemoUA::isLabelVisible(Arrangement arrangement, unsigned modelId, unsigned controlId)
{
    return ScenePicker::isLabelVisible(m_project.data(), arrangement, modelId, controlId);
}

Selection MnemoUA::FindSelected(float x, float y) const
{
    return ScenePicker::FindSelected(touchCamera(), x, y);
}

QVector3D MnemoUA::referencePoint(int x, int y) const
{
    return ScenePicker::referencePoint(touchCamera(), x, y);
}

void MnemoUA::sceneSelectionPiece(int x, int y, QVector3D &nearPt, QVector3D &farPt) const
{
    ScenePicker::sceneSelectionPiece(touchCamera(), x, y, nearPt, farPt);
}

void MnemoUA::UpdateSelectionPiece(float x, float y, QMatrix4x4 m, QVector3D &nearPt, QVector3D &farPt) const
{
    ScenePicker::UpdateSelectionPiece(touchCamera(), x, y, m, nearPt, farPt);
}

bool MnemoUA::SurfaceSelected(const Surface &surface, QVector3D p0, QVector3D p1, float &t)
{
    return ScenePicker::SurfaceSelected(surface, p0, p1, t);
}

bool MnemoUA::gestCross(QPointF a, QPointF b, QPointF c, QPointF d, float &t)
{
    return ScenePicker::gestCross(a, b, c, d, t);
}

bool MnemoUA::navGesture(QPointF a, QPointF b)
{
    return m_nav.navGesture(a, b);
}

// A variant that holds no point converts to QPoint(0, 0), and the navigator receives that point.
void MnemoUA::pressed(const QVariant &pos)
{
    m_nav.pressed(pos.toPoint());
}

void MnemoUA::moved(const QVariant &pos)
{
    m_nav.moved(pos.toPoint());
}

void MnemoUA::released(const QVariant &pos)
{
    m_nav.released(pos.toPoint());
}

void MnemoUA::clicked(const QVariant &pos)
{
    m_nav.clicked(pos.toPoint());
}

void MnemoUA::longpressed(const QPoint &pos)
{
    m_nav.longpressed(pos);
}

void MnemoUA::navigateAt(const QPoint &pos)
{
    m_nav.navigateAt(pos);
}

} // namespace Vrel::Glent::Engine
