/*
 * Shows the scene and decides when it must be redrawn. GUI-side setters record state and set dirty
 * flags, and Update() marks the item changed. updatePaintNode runs while the GUI thread is
 * blocked. It creates the scene-graph node, pushes the dirty pieces into its frame, and records a
 * frame or a clear only when m_changed is set. Label positions are projected with the same view
 * and projection matrices. Each label item added with addLabelLine gets a matching line, and
 * updLines rebuilds those lines.
 */
#include "Engine/Item/MnemoView.h"

#include "Engine/Render/Buffers/GlentFrameBufferBase.h"
#include "Engine/Render/SGMnemoFrame2D.h"
#include "Engine/Render/SGMnemoNode.h"
#include "Engine/Render/SkinObjects.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/ISceneControl.h"
#include "Engine/Scene/VrelProject.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QVariant>
#include <cmath>

namespace Vrel::Glent::Engine {

MnemoView::MnemoView(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick never calls updatePaintNode, so nothing would be drawn.
    setFlag(QQuickItem::ItemHasContents, true);
    // The renderer recreates its frame buffer in the next synchronisation.
    connect(this, &MnemoView::useAAChanged, this, &MnemoView::onUseAAChanged);
    // Reads the initial background colour and marks the skin dirty for the first synchronisation.
    updateSkin();
}

MnemoView::~MnemoView() = default;

float MnemoView::dpr() const
{
    // Before the item is in a window there is no ratio to read, so 1 is used.
    return window() ? float(window()->effectiveDevicePixelRatio()) : 1.0f;
}

void MnemoView::setCtrlsOpacity(float v)
{
    // This is an exact float comparison. Only a different value emits the signal and asks for a
    // redraw.
    if (v == m_ctrlsOpacity)
        return;
    m_ctrlsOpacity = v;
    emit ctrlsOpacityChanged();
    Update();
}

void MnemoView::setViewPort(const QRect &r)
{
    // Only the signal is emitted here. No redraw is requested; the next Update picks the new
    // viewport up.
    if (r == m_viewPort)
        return;
    m_viewPort = r;
    emit viewPortChanged();
}

void MnemoView::setProject(QSharedPointer<VrelProject> project)
{
    // The old project's signals are disconnected first, so a replaced project can no longer move
    // the camera or request redraws.
    if (m_project) {
        disconnect(m_project.data(), &VrelProject::curArrChanged, this, &MnemoView::UpdateMatrix);
        disconnect(m_project.data(), &VrelProject::curLocChanged, this, &MnemoView::currentLocationChanged);
        disconnect(m_project.data(), &VrelProject::navOpacityChanged, this, &MnemoView::Update);
    }
    m_project = project;
    if (m_project) {
        connect(m_project.data(), &VrelProject::curArrChanged, this, &MnemoView::UpdateMatrix);
        connect(m_project.data(), &VrelProject::curLocChanged, this, &MnemoView::currentLocationChanged);
        connect(m_project.data(), &VrelProject::navOpacityChanged, this, &MnemoView::Update);
    }
    // The renderer receives the new project only at the next updatePaintNode, through this flag.
    m_projectDirty = true;
    emit newProject(project);
    if (m_project)
        UpdateMatrix();
    Update();
}

void MnemoView::SetPerspective(float fovy, float aspect, float zNear, float zFar)
{
    m_proj.setToIdentity();
    m_proj.perspective(fovy, aspect, zNear, zFar);
}

void MnemoView::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    const qreal w = newGeometry.width();
    const qreal h = newGeometry.height();
    if (w > 0 && h > 0)
        SetPerspective(45.0f, float(w / h), 10.0f, 90000.0f);
    // For an 800×600 item this gives QRect(0, 0, 799, 599).
    setViewPort(QRect(0, 0, int(w) - 1, int(h) - 1));
    Update();
    // The projection changed: what follows scene points on screen (labels) moves with it.
    emit matrixChanged();
}

void MnemoView::Update()
{
    // updatePaintNode records a frame only when this flag is set. Calling update() alone would
    // synchronise without redrawing the scene.
    m_changed = true;
    update();
}

void MnemoView::UpdateMatrix()
{
    if (m_project) {
        const Aspect a = m_project->currentArrangement().aspect;
        m_view.setToIdentity();
        // The camera looks from the current arrangement's eye to its center with z as up. Without
        // a project the previous view matrix stays.
        m_view.lookAt(a.eye, a.center, QVector3D(0, 0, 1));
    }
    Update();
    emit matrixChanged();
}

void MnemoView::currentLocationChanged()
{
    if (m_project)
        UpdateMatrix();
    Update();
}

QVector3D MnemoView::labelToScreen(uint nModel, uint nLabel)
{
    if (!m_project)
        return QVector3D();
    QVector3D pos;
    if (const QSharedPointer<ModelGeometry> g = m_project->geometry(int(nModel)))
        pos = g->controls.value(nLabel).labelPos;
    const ModelInfo info = m_project->currentArrangement().models.value(int(nModel));
    QMatrix4x4 m;
    m.translate(info.x, info.y, info.z);
    const QVector4D q = m_proj * m_view * m * QVector4D(pos, 1.0f);
    // Perspective divide into normalised device coordinates. A zero w gives the zero vector
    // instead of a division by zero.
    const QVector3D n = q.w() != 0.0f ? q.toVector3D() / q.w() : QVector3D();
    const float w = float(width());
    const float h = float(height());
    // Maps from -1..1 to item pixels, with y flipped because item y grows downwards. On an 800×600
    // item, n = (0, 0) gives (400, 300) and n = (1, 1) gives (800, 0). z stays the normalised
    // depth.
    return QVector3D(w * (n.x() + 1.0f) / 2.0f, h - h * (n.y() + 1.0f) / 2.0f, n.z());
}

bool MnemoView::labelOnScreen(uint nModel, uint nLabel, QPointF *at)
{
    if (!m_project)
        return false;
    QVector3D pos;
    if (const QSharedPointer<ModelGeometry> g = m_project->geometry(int(nModel)))
        pos = g->controls.value(nLabel).labelPos;
    const ModelInfo info = m_project->currentArrangement().models.value(int(nModel));
    QMatrix4x4 m;
    m.translate(info.x, info.y, info.z);
    const QVector4D q = m_proj * m_view * m * QVector4D(pos, 1.0f);
    // The clip w is computed again here because labelToScreen hides it. A point with w ≤ 0 lies
    // behind the eye and would project mirrored.
    if (!(q.w() > 0.0f) || !std::isfinite(q.w()))
        return false;
    const QVector3D p = labelToScreen(nModel, nLabel);
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return false;
    if (at)
        *at = QPointF(p.x(), p.y());
    return true;
}

QVector3D MnemoView::labelToScreen(ISceneControl *ctrl)
{
    if (!ctrl)
        return QVector3D();
    return labelToScreen(uint(ctrl->ModelId()), uint(ctrl->GetID()));
}

void MnemoView::setWireframe(bool on)
{
    m_wireframe = on;
    Update();
}

ISceneControl *MnemoView::labelControl(QQuickItem *item) const
{
    if (!item)
        return nullptr;
    // Label items carry their control in the "ieCtrl" property. An item without it, or with
    // another object type, gives null.
    return qobject_cast<ISceneControl *>(item->property("ieCtrl").value<QObject *>());
}

void MnemoView::addLabelLine(QQuickItem *item)
{
    ISceneControl *ctrl = labelControl(item);
    // m_labelItems and m_lines grow together, so index i of one always matches index i of the
    // other. updLines relies on that pairing.
    if (ctrl && ctrl->hasLabel()) {
        m_labelItems.append(item);
        m_lines.append(QPolygonF());
    }
    Update();
}

void MnemoView::clearLabelLines()
{
    m_labelItems.clear();
    m_lines.clear();
    Update();
}

void MnemoView::showLines(bool show)
{
    m_showLines = show;
    Update();
}

QPolygonF MnemoView::buildLine(const QPoint &anchor, const QPoint &label, float drop, float dpr)
{
    const qreal ax = anchor.x(), ay = anchor.y(), lx = label.x(), ly = label.y();
    QPolygonF line;
    // y grows downwards, so the anchor must lie at least drop pixels above the label. With drop 20
    // and label y 200, an anchor y above 180 gives no line.
    if (ay > ly - qreal(drop))
        return line;
    if (std::abs(ay - ly) >= std::abs(ax - lx)) {
        // Steep case: a 45° segment to the label's column, then straight down. Anchor (100, 50) to
        // label (130, 200) gives (100, 50), (130, 80), (130, 200).
        line << QPointF(ax, ay) << QPointF(lx, ay + std::abs(ax - lx)) << QPointF(lx, ly);
    } else {
        const qreal d = ly - qreal(drop);
        // The knee sits on the anchor's row, at the distance from the label column that makes the
        // segment to (lx, d) 45°. Anchor (100, 50), label (300, 120), drop 20 gives d = 100 and
        // knee (250, 50).
        const QPointF k = lx >= ax ? QPointF(lx - (d - ay), ay) : QPointF(lx + (d - ay), ay);
        line << QPointF(ax, ay) << k << QPointF(lx, d) << QPointF(lx, d) << QPointF(lx, ly);
    }
    // Points are computed in item pixels, and the renderer receives device pixels.
    for (QPointF &p : line)
        p *= qreal(dpr);
    return line;
}

void MnemoView::updLines()
{
    const float ratio = dpr();
    for (int i = 0; i < m_labelItems.size() && i < m_lines.size(); ++i) {
        QQuickItem *item = m_labelItems.at(i);
        ISceneControl *ctrl = labelControl(item);
        if (!ctrl || !ctrl->hasLabel())
            continue;
        // The line is cleared before any check, so a label that is skipped below draws no stale
        // line.
        m_lines[i].clear();
        QQuickItem *parent = item->parentItem();
        QQuickItem *container = parent ? parent->parentItem() : nullptr;
        if (!container)
            continue;
        const qreal x = item->x() + parent->x();
        // x is the label's position in the grandparent container. A label not fully inside the
        // container horizontally gets no line.
        if (!(x > 0 && x + item->width() < container->width()))
            continue;
        const QVector3D a = labelToScreen(ctrl);
        const QPoint anchor(qRound(a.x()), qRound(a.y()));
        // The line ends at the top centre of the label item, in scene coordinates.
        const QPointF lp = item->mapToScene(QPointF(item->width() * 0.5, 0));
        const QPoint label(qRound(lp.x()), qRound(lp.y()));
        m_lines[i] = buildLine(anchor, label, m_drop, ratio);
    }
    Update();
}

void MnemoView::updateSkin()
{
    if (QObject *skin = skinSettings()) {
        const QColor c = skin->property("applicationBackgroundColor").value<QColor>();
        // An invalid or missing colour keeps the previous background.
        if (c.isValid())
            m_background = c;
    }
    m_skinDirty = true;
    Update();
}

void MnemoView::onUseAAChanged()
{
    // The frame buffer is recreated in the next synchronisation, where antialiasing is applied
    // again.
    m_fboDirty = true;
    Update();
}

void MnemoView::releaseResources()
{
    // The scene graph owns the node. After a release the pointer is dropped, and the next node
    // must receive the project and skin again.
    m_node = nullptr;
    m_projectDirty = true;
    m_skinDirty = true;
}

// Render thread, GUI thread blocked: the only place where GUI state reaches the renderer. The
// frame is recorded here and drawn by the node when the window renders.
QSGNode *MnemoView::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<SGMnemoNode *>(old);
    // Without a current GL context no GL work can run here, so the existing node is returned
    // untouched.
    if (!QOpenGLContext::currentContext())
        return node;

    if (!node) {
        node = new SGMnemoNode(window(), dpr());
        m_node = node;
        // The frame lives in the render thread. Queued connections bring its requests back to
        // Update on the GUI thread.
        connect(node->frame(), &SGMnemoFrame3D::fboChanged, this, &MnemoView::Update, Qt::QueuedConnection);
        connect(node->frame(), &SGMnemoFrame3D::redrawWanted, this, &MnemoView::Update, Qt::QueuedConnection);
        m_projectDirty = true;
        m_skinDirty = true;
        m_changed = true;
        // glReady is emitted once for the item's lifetime, even if the node is later recreated.
        if (!m_glReadySent) {
            m_glReadySent = true;
            emit glReady();
        }
    }
    SGMnemoFrame2D *frame = node->frame();
    if (m_fboDirty) {
        m_fboDirty = false;
        frame->changeFBO();
        m_changed = true;
    }
    // A changed sample choice needs a new frame even if nothing else changed.
    if (frame->applySampleChoice())
        m_changed = true;
    if (m_skinDirty) {
        m_skinDirty = false;
        frame->updateSkin();
    }
    if (m_projectDirty) {
        m_projectDirty = false;
        frame->setProject(m_project);
    }
    // The skin, project and wireframe are passed on even when no frame is recorded below.
    frame->setWireframe(m_wireframe);

    // An idle scene stops here: no frame is recorded and the node is not marked dirty.
    if (!m_changed)
        return node;

    node->setRect(boundingRect());
    // A missing or zero-sized frame buffer records nothing. m_changed is still cleared below.
    const bool drawable =
        frame->frameBuffer() && frame->frameBuffer()->width() > 0 && frame->frameBuffer()->height() > 0;
    if (drawable) {
        if (m_project) {
            frame->setCtrlsOpacity(m_ctrlsOpacity);
            frame->setNavOpacity(m_project->navOpacity());
            frame->setArrangement(m_project->currentArrangement());
            const QSharedPointer<ILocation> loc = m_project->currentLocation();
            frame->setOwner(loc ? loc->ownerModel() : -1, loc ? loc->ownerTarget() : -1);
            frame->setViewport(m_viewPort);
            frame->setMatrices(m_view, m_proj);
            frame->setLines(m_lines);
            frame->setShowLines(m_showLines);
            frame->prepare();
            node->schedule(SGMnemoNode::Pending::Frame);
            // The vignette is drawn by the node only when the frame did not already bake it into
            // its texture.
            node->setVignette(frame->vignetteColor(), !frame->vignetteInTexture());
        } else {
            // Without a project the node only clears, and its vignette is never drawn.
            node->schedule(SGMnemoNode::Pending::Clear);
            node->setVignette(frame->vignetteColor(), false);
        }
    }
    node->markDirty(QSGNode::DirtyMaterial);
    m_changed = false;
    return node;
}

} // namespace Vrel::Glent::Engine
