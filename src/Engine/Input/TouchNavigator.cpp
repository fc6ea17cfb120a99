/*
 * Interprets the press, move, release, click, long-press and navigate reports of the item as scene
 * actions, reading the camera through ITouchView. pressed records the press point, its 3D
 * reference point and the view. moved then drives a held control, tries a swipe onto a lateral
 * navigation surface, or pans. released ends a control hold, animates a pan back, or shows the
 * lines. Navigation triangles are cached per model in screen space and projected again when the
 * project signals a location or aspect change.
 */
#include "Engine/Input/TouchNavigator.h"

#include "Engine/Ani/VGLAspectAni.h"
#include "Engine/Input/ITouchView.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/ISceneControl.h"
#include "Engine/Scene/VrelProject.h"

#include <QVector2D>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Vrel::Glent::Engine {

TouchNavigator::TouchNavigator(ITouchView *view, QObject *parent) : QObject(parent), m_view(view) {}

void TouchNavigator::watchProject(const QSharedPointer<VrelProject> &project)
{
    // Only one project is watched: the earlier project's connections to this object are dropped
    // first. m_watched is a QPointer, so a destroyed project leaves it null and the disconnect is
    // skipped.
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = project.data();
    if (project) {
        connect(project.data(), &VrelProject::curLocChanged, this, &TouchNavigator::refreshNavSurfaces);
        connect(project.data(), &VrelProject::aspectChangeFinished, this,
                &TouchNavigator::refreshNavSurfaces);
    }
}

QVector3D TouchNavigator::refPoint(const QPoint &p) const
{
    return ScenePicker::referencePoint(m_view->touchCamera(), p.x(), p.y());
}

void TouchNavigator::pressed(const QPoint &p)
{
    m_view->touchShowLines(false);
    if (!m_view->touchCamera().project)
        return;
    m_chosen = nullptr;
    // The anchor starts at the press point, and pan measures the elastic distance from it.
    m_pressX = m_lastX = m_anchorX = p.x();
    m_pressY = m_lastY = m_anchorY = p.y();
    m_press3D = refPoint(p);
    // Stored so that clicked can aim at the scene as it was when the finger came down, after a pan
    // has moved the camera.
    m_pressView = m_view->touchCamera().view;
    m_dragging = true;
    m_panned = false;
}

void TouchNavigator::moved(const QPoint &p)
{
    m_lastX = p.x();
    m_lastY = p.y();
    const SceneCamera cam = m_view->touchCamera();
    if (!cam.project)
        return;
    // This is checked before the drag state, because a long press clears m_dragging yet its later
    // moves must still reach the control.
    if (m_selection.control >= 0) {
        // A long press holds a control: the finger now drives it.
        if (auto ctrl = cam.project->control(m_selection.model, m_selection.control))
            ctrl->OnMoved(p);
        return;
    }
    if (!m_dragging)
        return;
    // Nothing happens while both offsets stay within a twentieth of the item size, for example 40
    // by 30 pixels on 800x600. Exceeding either one starts the swipe test or the pan.
    if (std::abs(p.x() - m_pressX) <= cam.width / 20.0f && std::abs(p.y() - m_pressY) <= cam.height / 20.0f)
        return; // dead zone
    const QPointF centre(cam.width / 2.0f, cam.height / 2.0f);
    // The ray runs from the centre away from b, which is opposite to the finger's motion: a finger
    // moving left looks for a surface to the right of centre. The scene pans only when no surface
    // is found.
    if (!navGesture(centre, centre + QPointF(p - QPoint(m_pressX, m_pressY))))
        pan(p);
}

void TouchNavigator::pan(const QPoint &p)
{
    const QSharedPointer<VrelProject> project = m_view->touchCamera().project;
    // The further the finger goes, the less the scene follows: the pan feels elastic.
    QVector2D d(float(p.x() - m_anchorX), float(p.y() - m_anchorY));
    const float len = d.length();
    // The length becomes len^0.7 while the direction is kept. For example, 100 pixels of finger
    // travel move the target about 25 pixels, and 1000 about 126.
    if (len > 0.0f)
        d = d / len * std::pow(len, 0.7f);
    const QPoint target(int(float(m_anchorX) + d.x()), int(float(m_anchorY) + d.y()));

    const QVector3D q = refPoint(target);
    Arrangement arrangement = project->currentArrangement();
    // Moving eye and centre by press3D - q shifts every pick ray by that amount, so the pressed
    // scene point comes back under the target in x and y. z is kept.
    const QVector3D shift(m_press3D.x() - q.x(), m_press3D.y() - q.y(), 0.0f);
    arrangement.aspect.eye += shift;
    arrangement.aspect.center += shift;
    project->setCurrentArrangement(arrangement);
    // The matrix must be refreshed before refPoint reads the camera again, so that press3D is
    // taken under the moved camera.
    m_view->touchUpdateMatrix();

    m_press3D = refPoint(target);
    m_view->touchUpdate();
    m_panned = true;
}

void TouchNavigator::released(const QPoint &)
{
    const QSharedPointer<VrelProject> project = m_view->touchCamera().project;
    if (m_selection.control >= 0) {
        if (project) {
            if (auto ctrl = project->control(m_selection.model, m_selection.control))
                ctrl->OnReleased();
        }
        // The selection is cleared after the release, so later moves no longer reach the control.
        m_selection = noSelection();
    } else if (m_panned) {
        // The pan is always undone: back to the stored view of the location.
        if (project) {
            if (const QSharedPointer<ILocation> loc = project->currentLocation()) {
                // DeleteWhenStopped frees the animation once it finishes; nothing else owns it.
                auto *ani = new Ani::VGLAspectAni();
                ani->setAspects(project->currentArrangement().aspect, loc->getCurrentArrangement().aspect);
                ani->setTarget(project.data());
                ani->start(QAbstractAnimation::DeleteWhenStopped);
            }
        }
        m_panned = false;
    } else {
        m_view->touchShowLines(true);
    }
    // -1 marks that no finger is down.
    m_lastX = m_lastY = -1;
}

void TouchNavigator::clicked(const QPoint &p)
{
    SceneCamera cam = m_view->touchCamera();
    if (!cam.project)
        return;
    // A finger that went out along one axis and came back still clicks; the scene it panned
    // meanwhile springs back at release, so the click is aimed at the scene as it was pressed.
    if (m_panned)
        cam.view = m_pressView;
    // A click more than a hundredth of the item size away from the press is dropped, for example
    // more than 8 pixels on an 800-wide item.
    if (std::abs(p.x() - m_pressX) > cam.width / 100.0f || std::abs(p.y() - m_pressY) > cam.height / 100.0f) {
        m_pressX = m_pressY = -1;
        return;
    }
    // FindSelected wants y from the bottom, hence height - y.
    m_selection = ScenePicker::FindSelected(cam, float(p.x()), cam.height - float(p.y()));
    if (m_selection.control < 0) {
        if (m_selection.target < 0)
            return;
        // No control was hit but a navigation surface was, so the tap moves to that location.
        cam.project->changeLocation(m_selection.target);
    } else {
        m_view->touchPlayTouch();
        // The selection stays: the release that follows goes to the same control.
        if (auto ctrl = cam.project->control(m_selection.model, m_selection.control))
            ctrl->OnClick(m_selection.command);
    }
    m_pressX = m_pressY = -1;
    // Clearing m_dragging stops later moves of this press from panning.
    m_dragging = false;
}

void TouchNavigator::longpressed(const QPoint &p)
{
    const SceneCamera cam = m_view->touchCamera();
    // Unlike clicked, this has no distance check, and FindSelected returns an empty selection
    // without a project.
    m_selection = ScenePicker::FindSelected(cam, float(p.x()), cam.height - float(p.y()));
    if (m_selection.control >= 0 && cam.project) {
        if (auto ctrl = cam.project->control(m_selection.model, m_selection.control))
            ctrl->OnLongClick(m_selection.command, p);
    }
    m_pressX = m_pressY = -1;
    m_dragging = false;
}

void TouchNavigator::navigateAt(const QPoint &p)
{
    const SceneCamera cam = m_view->touchCamera();
    if (!cam.project)
        return;
    const Selection sel = ScenePicker::FindSelected(cam, float(p.x()), cam.height - float(p.y()));
    // Only the target is kept: a control under the fingers was neither clicked nor long-pressed,
    // so later moves and the release must not reach it.
    m_selection = Selection{-1, -1, 0, sel.target};
    if (sel.target >= 0) {
        m_view->touchPlayTouch();
        cam.project->changeLocation(sel.target);
    }
    m_pressX = m_pressY = -1;
    m_dragging = false;
}

void TouchNavigator::UpdateNavSurfaces(int modelId, const QVector<Transition> &transitions)
{
    // m_chosen points into lists that are about to be replaced, so it is reset first.
    m_chosen = nullptr;
    // Stored so that refreshNavSurfaces can project the same transitions again later.
    m_transitions[modelId] = transitions;
    const SceneCamera cam = m_view->touchCamera();
    QVector<navSurf2D> list;
    list.reserve(transitions.size());
    for (const Transition &t : transitions)
        list.append(navSurf2D{t, ScenePicker::navTriangles(cam, modelId, t.target())});
    m_navSurfaces[modelId] = list;
}

void TouchNavigator::clearNavSurfaces()
{
    // Reset for the same reason as in UpdateNavSurfaces: the lists it points into are cleared.
    m_chosen = nullptr;
    m_navSurfaces.clear();
    m_transitions.clear();
}

void TouchNavigator::refreshNavSurfaces()
{
    // The loop iterates over a copy because UpdateNavSurfaces writes m_transitions during the
    // loop.
    const QMap<int, QVector<Transition>> all = m_transitions;
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
        UpdateNavSurfaces(it.key(), it.value());
}

bool TouchNavigator::navGesture(const QPointF &a, const QPointF &b)
{
    const SceneCamera cam = m_view->touchCamera();
    if (!cam.project)
        return false;
    const QSharedPointer<ILocation> loc = cam.project->currentLocation();
    if (!loc)
        return false;
    const Arrangement arrangement = cam.project->currentArrangement();
    // Reset on every call, so after a failed test chosen() reads null.
    m_chosen = nullptr;
    float best = std::numeric_limits<float>::max();
    for (auto mi = loc->models().constBegin(); mi != loc->models().constEnd(); ++mi) {
        auto info = arrangement.models.constFind(mi.key());
        // Models hidden in this arrangement, or without projected triangles, offer no swipe
        // target.
        if (info == arrangement.models.constEnd() || !(info->alpha > 0.0f))
            continue;
        auto list = m_navSurfaces.constFind(mi.key());
        if (list == m_navSurfaces.constEnd())
            continue;
        for (const navSurf2D &entry : *list) {
            // Only transitions flagged lateral count as swipe targets.
            if (!entry.transition.lateral() || entry.triangles.isEmpty())
                continue;
            const QVector<QPointF> &tri = entry.triangles;
            for (int i = 0; i + 2 < tri.size(); i += 3) {
                const QPointF *p = tri.constData() + i;
                float t = 0.0f;
                // The || stops at the first edge crossed, so t comes from that edge rather than
                // from the nearest edge of the triangle.
                if (ScenePicker::gestCross(a, b, p[0], p[1], t) ||
                    ScenePicker::gestCross(a, b, p[1], p[2], t) ||
                    ScenePicker::gestCross(a, b, p[2], p[0], t)) {
                    // The smallest ray parameter over all models wins, which is the surface the
                    // ray from the centre reaches first.
                    if (!m_chosen || t < best) {
                        // This pointer stays valid only until the lists are rebuilt or cleared.
                        m_chosen = &entry;
                        best = t;
                    }
                }
            }
        }
    }
    if (!m_chosen)
        return false;
    const int target = m_chosen->transition.target();
    cam.project->changeLocation(target);
    // The press ends here, so no pan and no spring-back follow for it.
    m_dragging = false;
    m_panned = false;
    return true;
}

} // namespace Vrel::Glent::Engine
