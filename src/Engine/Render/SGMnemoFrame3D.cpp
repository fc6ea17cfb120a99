/*
 * Draws the arranged models into an offscreen buffer, which the scene graph shows as a texture.
 * prepare() walks the visible models. It pushes their matrices on m_stack and records each model
 * matrix in m_models. Each draw or depth clear becomes a DrawOp in m_ops, which refers to its
 * matrix by index. render() clears the buffer and sets the camera matrices, and replay() issues
 * the ops, changing GL state only where it differs from the op before. The buffer is replaced by
 * createFBO() or by applySampleChoice(), after frameTimed() found a multisampled frame over
 * budget.
 */
#include "Engine/Render/SGMnemoFrame3D.h"

#include "Engine/Geometry/MarkerMeshes.h"
#include "Engine/Render/Buffers/GlentFrameBufferBase.h"
#include "Engine/Render/IRenderOptions.h"
#include "Engine/Render/RenderLog.h"
#include "Engine/Render/SkinObjects.h"
#include "Engine/Scene/VrelProject.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QVariant>
#include <atomic>
#include <cmath>

namespace Vrel::Glent::Engine {

namespace {

QOpenGLFunctions *gl()
{
    return QOpenGLContext::currentContext()->functions();
}

// A stored QColor is returned as is; other types only when QVariant converts them; otherwise the
// colour is invalid.
QColor skinColor(QObject *skin, const char *key)
{
    if (!skin)
        return QColor();
    const QVariant v = skin->property(key);
    if (v.userType() == QMetaType::QColor)
        return v.value<QColor>();
    return v.canConvert<QColor>() ? v.value<QColor>() : QColor();
}

// c with its alpha scaled by k (0..1 after clamping); an invalid colour stays invalid.
QColor scaledAlpha(QColor c, float k)
{
    // For example, alpha 0.8 with k 0.5 gives 0.4, and with k 2 gives 1.6, which is clamped to 1.
    if (c.isValid())
        c.setAlphaF(qBound(0.0, c.alphaF() * double(k), 1.0));
    return c;
}

bool visible(const QColor &c)
{
    return c.isValid() && c.alpha() != 0;
}

// global: set by the application or a tool on the GUI thread, read on the render thread
std::atomic<double> s_sampleBudgetMs{1000.0 / 30.0};

} // namespace

SGMnemoFrame3D::SGMnemoFrame3D(float dpr) : m_dpr(dpr > 0 ? dpr : 1.0f)
{
    // Each marker is copied and its batches rebuilt by init(). m_markerReach ends as the farthest
    // vertex from the origin over all markers: a vertex at (3, 4, 0) gives 5.
    for (int i = 0; i < MARKER_COUNT; ++i) {
        if (const Surface *m = markerSurface(i)) {
            m_markers[i] = *m;
            m_markers[i].subSurfaces.clear(); // our own batches in this context
            m_markers[i].init();
            for (const Vertex &v : qAsConst(m_markers[i].vertices))
                m_markerReach = qMax(m_markerReach, QVector3D(v.x, v.y, v.z).length());
        }
    }
    m_contourWidth = Surface::defaultContourWidth();
    if (QObject *ui = UISettings()) {
        bool ok = false;
        const float glw = ui->property("glw").toFloat(&ok);
        if (ok && glw > 0)
            m_contourWidth = glw;
    }
    // If Init fails, the program stays unlinked, prepare() records nothing and render() only
    // clears to black.
    m_program.Init();
    InitLight();
    changeFBO();
}

SGMnemoFrame3D::~SGMnemoFrame3D()
{
    if (QOpenGLContext::currentContext()) {
        for (Surface &m : m_markers)
            m.release();
    }
}

void SGMnemoFrame3D::InitLight()
{
    m_lightAmbient = QColor(77, 77, 77, 77);
    m_lightDiffuse = QColor(255, 255, 255, 255);
    m_lightDir = QVector3D(-0.5f, -0.7f, 1.0f).normalized();
    // The light values are kept either way; they reach the uniforms only on a linked program.
    if (!m_program.isLinked())
        return;
    m_program.bind();
    m_program.SetLightAmbient(m_lightAmbient);
    m_program.SetLightDiffuse(m_lightDiffuse);
    m_program.SetLightDir(m_lightDir);
    m_program.release();
}

int SGMnemoFrame3D::textureId() const
{
    return m_fbo ? int(m_fbo->texture()) : 0;
}

QSize SGMnemoFrame3D::textureSize() const
{
    return m_fbo ? QSize(m_fbo->width(), m_fbo->height()) : QSize();
}

void SGMnemoFrame3D::bind()
{
    gl()->glBindTexture(GL_TEXTURE_2D, GLuint(textureId()));
}

bool SGMnemoFrame3D::useAA() const
{
    const IRenderOptions *options = IRenderOptions::get();
    return options && options->useAA();
}

void SGMnemoFrame3D::changeFBO()
{
    createFBO(useAA());
}

void SGMnemoFrame3D::createFBO(bool aa)
{
    // The old buffer goes before the new one is made. A multisampled buffer has its first frame
    // timed, and any pending sample choice is dropped.
    m_fbo.reset();
    m_fbo.reset(m_factory.createFBO(aa));
    m_timeNextFrame = aa;
    m_chosenSamples = -1;
    emit fboChanged();
}

void SGMnemoFrame3D::setSampleBudgetMs(double ms)
{
    s_sampleBudgetMs.store(ms);
}

double SGMnemoFrame3D::sampleBudgetMs()
{
    return s_sampleBudgetMs.load();
}

bool SGMnemoFrame3D::wantsTiming() const
{
    // Timing is wanted only when a recorded scene will be drawn into a multisampled buffer and the
    // budget is above 0.
    return m_timeNextFrame && m_sceneRecorded && !m_ops.isEmpty() && m_fbo && m_fbo->samples() > 0 &&
           sampleBudgetMs() > 0;
}

void SGMnemoFrame3D::frameTimed(double ms)
{
    // Only one timing per buffer: the flag clears whatever the result. Over budget, more than 2
    // samples step to 2, and 2 or fewer step to none. For example, 8 samples taking 50 ms against
    // 33.3 ms choose 2.
    m_timeNextFrame = false;
    if (!m_fbo || ms <= sampleBudgetMs())
        return;
    m_timedMs = ms;
    m_timedSamples = m_fbo->samples();
    m_chosenSamples = m_timedSamples > 2 ? 2 : 0;
    emit redrawWanted();
}

bool SGMnemoFrame3D::applySampleChoice()
{
    if (m_chosenSamples < 0)
        return false;
    const int asked = m_chosenSamples;
    m_chosenSamples = -1;
    // The old size sizes the new buffer; with no buffer both are 0 and no resize happens.
    const int w = m_fbo ? m_fbo->width() : 0;
    const int h = m_fbo ? m_fbo->height() : 0;
    m_fbo.reset();
    // The multisampled buffer is kept only with fewer samples than were timed: timed 4 and given 4
    // falls back to no multisampling.
    if (asked > 0) {
        m_fbo.reset(m_factory.createFBO(true, asked));
        if (w > 0 && h > 0)
            m_fbo->resize(unsigned(w), unsigned(h));
        // The GL may give more than asked (software GL gives its one count): then none.
        if (m_fbo->samples() <= 0 || m_fbo->samples() >= m_timedSamples)
            m_fbo.reset();
    }
    if (!m_fbo) {
        m_fbo.reset(m_factory.createFBO(false));
        if (w > 0 && h > 0)
            m_fbo->resize(unsigned(w), unsigned(h));
    }
    // This allows a chain: 8 samples over budget go to 2, which is timed again and may go to none.
    const int now = m_fbo->samples();
    // A buffer that still multisamples is timed again.
    m_timeNextFrame = now > 0;
    const QString next =
        now > 0 ? QStringLiteral("with %1 samples").arg(now) : QStringLiteral("without multisampling");
    qCInfo(lcRender).noquote() << QStringLiteral(
                                      "Antialiasing: a frame took %1 ms with %2 samples, more than "
                                      "the %3 ms of the frame rate aimed at; drawing %4 from now on")
                                      .arg(m_timedMs, 0, 'f', 1)
                                      .arg(m_timedSamples)
                                      .arg(sampleBudgetMs(), 0, 'f', 1)
                                      .arg(next);
    emit fboChanged();
    return true;
}

void SGMnemoFrame3D::setProject(QSharedPointer<VrelProject> project)
{
    if (!project)
        return;
    const QMap<int, QSharedPointer<ModelGeometry>> next = project->geometries();
    // Buffers of geometries the new project no longer holds go now, while our context is current.
    for (auto it = m_geometries.cbegin(); it != m_geometries.cend(); ++it) {
        if (it.value() && !next.values().contains(it.value()))
            it.value()->release();
    }
    m_geometries = next;
    for (const QSharedPointer<ModelGeometry> &g : qAsConst(m_geometries)) {
        if (g)
            g->init();
    }
}

void SGMnemoFrame3D::updateSkin()
{
    QObject *skin = skinSettings();
    m_background = skinColor(skin, "applicationBackgroundColor");
    m_vignetting = skinColor(skin, "applicationVignettingColor");
    m_constrEdge = skinColor(skin, "constractionEdgeColor");
    m_navSurface = skinColor(skin, "navSurfaceColor");
}

void SGMnemoFrame3D::resize(unsigned w, unsigned h)
{
    if (!m_fbo)
        return;
    // Logical pixels become device pixels, rounded: 101 at dpr 1.5 is 151.5, which rounds to 152.
    const unsigned dw = unsigned(std::lround(float(w) * m_dpr));
    const unsigned dh = unsigned(std::lround(float(h) * m_dpr));
    if (int(dw) != m_fbo->width() || int(dh) != m_fbo->height())
        m_fbo->resize(dw, dh);
}

void SGMnemoFrame3D::setViewport(const QRect &r)
{
    // Inclusive device-pixel corners: r at (10, 20) sized 100x50 with dpr 2 gives x 20..219 and y
    // 40..139.
    m_x0 = int(float(r.left()) * m_dpr);
    m_y0 = int(float(r.top()) * m_dpr);
    m_x1 = int(float(r.right() - r.left() + 1) * m_dpr) + m_x0 - 1;
    m_y1 = int(float(r.bottom() - r.top() + 1) * m_dpr) + m_y0 - 1;
}

void SGMnemoFrame3D::clear()
{
    if (!m_fbo)
        return;
    m_fbo->bind();
    gl()->glClearColor(0, 0, 0, 1);
    gl()->glClear(GL_COLOR_BUFFER_BIT);
    m_fbo->release();
}

void SGMnemoFrame3D::prepare()
{
    m_ops.clear();
    m_models.clear();
    m_depthDirty = QRect();
    // Markers lie in the X-Z plane; turn them about the vertical to face the camera.
    const Aspect &a = m_arrangement.aspect;
    // Heading of the eye-to-centre direction in the X-Y plane, in degrees (57.29578 per radian),
    // plus 90. Looking along +X turns 90 degrees and along +Y 180. Looking straight down gives a
    // null direction and no turn.
    const QVector3D d = QVector3D(a.center.x() - a.eye.x(), a.center.y() - a.eye.y(), 0).normalized();
    m_facing.setToIdentity();
    if (!d.isNull())
        m_facing.rotate(float(std::atan(d.y() / d.x()) * 57.29578 + 90.0), 0, 0, 1);

    m_sceneRecorded = !m_geometries.isEmpty() && m_program.isLinked();
    if (!m_sceneRecorded)
        return;
    // An owner that is absent from the arrangement or fully transparent counts as none this frame;
    // it is restored afterwards.
    const int savedOwner = m_ownerModel;
    if (m_ownerModel >= 0) {
        const auto it = m_arrangement.models.constFind(m_ownerModel);
        if (it == m_arrangement.models.cend() || it->alpha == 0.0f)
            m_ownerModel = -1;
    }
    // QMap goes by ascending id, so higher ids draw later, over lower ones.
    for (auto it = m_arrangement.models.cbegin(); it != m_arrangement.models.cend(); ++it) {
        if (it->alpha > 0.0f)
            DrawModel(it.key());
    }
    m_ownerModel = savedOwner;
}

void SGMnemoFrame3D::render()
{
    QOpenGLFunctions *f = gl();
    f->glViewport(m_x0, m_y0, m_x1 - m_x0 + 1, m_y1 - m_y0 + 1);
    // GL_BLEND itself is switched per op by SetSurfaceColor.
    f->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (m_sceneRecorded) {
        f->glClearColor(float(m_background.redF()), float(m_background.greenF()), float(m_background.blueF()),
                        float(m_background.alphaF()));
        f->glClear(GL_COLOR_BUFFER_BIT);
        m_program.bind();
        m_program.SetProj(m_proj);
        m_program.SetView(m_view);
        // Depth writes must be on for replay's depth clears, since glClear skips masked depth.
        f->glDepthMask(GL_TRUE);
        f->glEnable(GL_DEPTH_TEST);
        replay();
        f->glDisable(GL_DEPTH_TEST);
        f->glDepthMask(GL_TRUE);
        m_program.release();
    } else {
        f->glClearColor(0, 0, 0, 1);
        f->glClear(GL_COLOR_BUFFER_BIT);
    }
    if (m_fbo && m_vignetteInTexture)
        m_fbo->DrawShadow(m_vignetting);
    f->glDisable(GL_BLEND);
}

void SGMnemoFrame3D::replay()
{
    QOpenGLFunctions *f = gl();
    // GL state as this loop last set it; culling starts off and is left off.
    SubSurface *bound = nullptr;
    int model = -1;
    bool cull = false;
    for (const DrawOp &op : qAsConst(m_ops)) {
        if (!op.sub) {
            // An op without a batch is a depth clear: a null rectangle clears everything, any
            // other rectangle clears through the scissor.
            if (op.clearRect.isNull()) {
                f->glClear(GL_DEPTH_BUFFER_BIT);
            } else {
                f->glEnable(GL_SCISSOR_TEST);
                f->glScissor(op.clearRect.x(), op.clearRect.y(), op.clearRect.width(), op.clearRect.height());
                f->glClear(GL_DEPTH_BUFFER_BIT);
                f->glDisable(GL_SCISSOR_TEST);
            }
            continue;
        }
        if (op.model != model && op.model >= 0 && op.model < m_models.size()) {
            model = op.model;
            m_program.setModel(m_models.at(model));
        }
        if (op.cull != cull) {
            cull = op.cull;
            if (cull)
                f->glEnable(GL_CULL_FACE);
            else
                f->glDisable(GL_CULL_FACE);
        }
        if (op.sub.data() != bound) {
            if (bound) {
                m_program.releaseModelAttributes();
                bound->release();
            }
            bound = op.sub.data();
            bound->bind();
            m_program.bindModelAttributes();
        }
        m_program.SetSurfaceColor(op.color);
        m_program.useLight(op.lit);
        f->glDepthMask(op.depthWrite ? GL_TRUE : GL_FALSE);
        // Index buffers hold the triangle indices first and the line indices after them. With
        // triCount 300, the lines start 600 bytes in.
        if (op.lineWidth > 0.0f) {
            f->glLineWidth(op.lineWidth);
            f->glDrawElements(GL_LINES, bound->lineCount, GL_UNSIGNED_SHORT,
                              reinterpret_cast<const void *>(quintptr(2 * bound->triCount)));
        } else {
            f->glDrawElements(GL_TRIANGLES, bound->triCount, GL_UNSIGNED_SHORT, nullptr);
        }
    }
    if (bound) {
        m_program.releaseModelAttributes();
        bound->release();
    }
    if (cull)
        f->glDisable(GL_CULL_FACE);
    f->glDepthMask(GL_TRUE);
}

void SGMnemoFrame3D::recordModel()
{
    m_models.append(m_stack.current());
}

QRect SGMnemoFrame3D::screenRect(const ModelGeometry &g, const ModelInfo &info) const
{
    const QRect all(m_x0, m_y0, m_x1 - m_x0 + 1, m_y1 - m_y0 + 1);
    QVector3D lo = g.boxMin(), hi = g.boxMax();
    // A point-sized box has no extent to project, so the whole viewport is used.
    if (lo == hi)
        return all;
    // Each marker DrawModel draws widens the box by m_markerReach around its label point.
    for (const Control &c : g.controls) {
        if (c.isVisible() && c.marker >= 0 && c.marker < MARKER_COUNT && visible(c.shared)) {
            const QVector3D r(m_markerReach, m_markerReach, m_markerReach);
            lo = QVector3D(qMin(lo.x(), c.labelPos.x() - r.x()), qMin(lo.y(), c.labelPos.y() - r.y()),
                           qMin(lo.z(), c.labelPos.z() - r.z()));
            hi = QVector3D(qMax(hi.x(), c.labelPos.x() + r.x()), qMax(hi.y(), c.labelPos.y() + r.y()),
                           qMax(hi.z(), c.labelPos.z() + r.z()));
        }
    }
    const QVector3D offset(info.x, info.y, info.z);
    const QMatrix4x4 m = m_proj * m_view;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    // The bits of i pick the corner: i = 5 (binary 101) takes hi.x, lo.y and hi.z.
    for (int i = 0; i < 8; ++i) {
        const QVector3D p(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
        const QVector4D q = m * QVector4D(p + offset, 1.0f);
        // A corner at or behind the eye, or a non-finite result, makes the projection unusable.
        if (!(q.w() > 1e-3f) || !std::isfinite(q.x()) || !std::isfinite(q.y()) || !std::isfinite(q.w()))
            return all;
        const double nx = double(q.x()) / double(q.w()), ny = double(q.y()) / double(q.w());
        x0 = qMin(x0, nx);
        x1 = qMax(x1, nx);
        y0 = qMin(y0, ny);
        y1 = qMax(y1, ny);
    }
    // In pixels of the viewport, widened by the widest line and a pixel of rounding each side.
    const double w = all.width(), h = all.height();
    // Contour width 1.5 at dpr 2 gives ceil(3) + 2 = 5 pixels on each side.
    const double margin = std::ceil(double(qMax(m_contourWidth, m_dpr * m_contourWidth))) + 2.0;
    // NDC -1 maps to m_x0 and NDC 1 to m_x0 + w; clamping keeps the int conversion in range.
    const double left = qBound(-1e6, m_x0 + (x0 + 1.0) * 0.5 * w - margin, 1e6);
    const double right = qBound(-1e6, m_x0 + (x1 + 1.0) * 0.5 * w + margin, 1e6);
    const double bottom = qBound(-1e6, m_y0 + (y0 + 1.0) * 0.5 * h - margin, 1e6);
    const double top = qBound(-1e6, m_y0 + (y1 + 1.0) * 0.5 * h + margin, 1e6);
    const QRect r(QPoint(int(std::floor(left)), int(std::floor(bottom))),
                  QPoint(int(std::ceil(right)), int(std::ceil(top))));
    return r.intersected(all);
}

void SGMnemoFrame3D::recordDepthClear(const ModelGeometry &g, const ModelInfo &info)
{
    const QRect all(m_x0, m_y0, m_x1 - m_x0 + 1, m_y1 - m_y0 + 1);
    const QRect drawn = screenRect(g, info);
    if (drawn.isEmpty())
        return; // nothing of it reaches the buffer
    DrawOp clear;
    // The first model's op keeps a null rectangle, which replay() takes as a full depth clear.
    if (m_depthDirty.isNull()) {
        m_depthDirty = drawn; // the first clear: all of the buffer
    } else {
        // Dirty (0,0 100x100) and drawn (50,50 100x100) clear (50,50 50x50), and dirty grows to
        // (0,0 150x150). No overlap records no clear, and an overlap equal to the viewport clears
        // it all.
        const QRect needed = m_depthDirty.intersected(drawn);
        m_depthDirty = m_depthDirty.united(drawn);
        if (needed.isEmpty())
            return;
        if (needed != all)
            clear.clearRect = needed;
    }
    m_ops.append(clear);
}

void SGMnemoFrame3D::DrawModel(int id)
{
    const QSharedPointer<ModelGeometry> g = m_geometries.value(id);
    if (!g)
        return; // draws nothing, so needs no clear
    const ModelInfo info = m_arrangement.models.value(id);
    recordDepthClear(*g, info);
    m_stack.push();
    m_stack.translate(info.x, info.y, info.z);
    recordModel();

    // Opaque constructions go first and transparent ones last, after controls and markers.
    DrawConstructions(*g, info.alpha, true);

    QColor nav = m_navSurface;
    // Scaling by 254 keeps the alpha below 255 before ctrlsOpacity applies: opacity 1 gives 254
    // and 0.5 gives 127.
    if (nav.isValid())
        nav.setAlpha(int(m_navOpacity * 254.0f));
    // With an owner, only the owner model draws its target surface, and only if it is flat.
    if (m_ownerModel < 0) {
        for (const Surface &s : qAsConst(g->navSurfaces)) {
            if (s.enabled && s.flat)
                DrawSurface(s, nav, 1.0f);
        }
    } else if (m_ownerModel == id && m_ownerTarget >= 0) {
        const auto it = g->navSurfaces.constFind(unsigned(m_ownerTarget));
        if (it != g->navSurfaces.cend() && it->flat)
            DrawSurface(*it, nav, 1.0f);
    }

    for (unsigned cid : qAsConst(g->activeControls)) {
        const auto it = g->controls.constFind(cid);
        if (it == g->controls.cend() || !it->isVisible())
            continue;
        for (const Surface &s : it->surfaces)
            DrawSurface(s, it->alpha);
    }

    for (const Control &c : qAsConst(g->controls)) {
        if (!c.isVisible() || c.marker < 0 || c.marker >= MARKER_COUNT || !visible(c.shared))
            continue;
        // The marker's matrix is recorded for its ops; after the pop, the model matrix is recorded
        // again for the ops that follow.
        m_stack.push();
        m_stack.translate(c.labelPos);
        m_stack.mult(m_facing);
        recordModel();
        DrawSurface(m_markers[c.marker], c.shared, c.alpha);
        m_stack.pop();
        recordModel();
    }

    DrawConstructions(*g, info.alpha, false);
    m_stack.pop();
}

void SGMnemoFrame3D::DrawSurface(const Surface &s, float factor)
{
    DrawSurface(s, s.fillColor, factor);
}

void SGMnemoFrame3D::DrawSurface(const Surface &s, const QColor &fill, float factor)
{
    // With factor 0.5 and m_ctrlsOpacity 0.8, both alphas are scaled by 0.4.
    const float k = factor * m_ctrlsOpacity;
    const QColor c = scaledAlpha(fill, k);
    const QColor contour = scaledAlpha(s.contourColor, k);
    bool depthWrite = true; // what the lines of a batch find: the last triangles' choice
    for (const QSharedPointer<SubSurface> &sub : s.subSurfaces) {
        if (!sub || !sub->vbuf.isCreated())
            continue;
        DrawOp op;
        op.sub = sub;
        op.model = m_models.size() - 1;
        if (visible(c) && sub->triCount > 0) {
            depthWrite = s.depthWrite;
            op.color = c;
            op.lit = s.lit;
            op.depthWrite = depthWrite;
            m_ops.append(op);
        }
        // A contour is unlit, at the logical contour width, and writes depth as the surface's last
        // triangles did.
        if (sub->lineCount > 0 && visible(contour)) {
            op.color = contour;
            op.lit = false;
            op.depthWrite = depthWrite;
            op.lineWidth = m_contourWidth;
            m_ops.append(op);
        }
    }
}

void SGMnemoFrame3D::DrawConstructions(const ModelGeometry &g, float modelAlpha, bool opaque)
{
    QColor edge = m_constrEdge;
    // The model alpha, clamped to 0..1, replaces the skin's edge alpha.
    if (edge.isValid())
        edge.setAlphaF(qBound(0.0f, modelAlpha, 1.0f));
    for (const Surface &s : g.constructions) {
        QColor c = scaledAlpha(s.fillColor, modelAlpha);
        // A wireframe fill has alpha 1 of 255: visible but never opaque, so it draws only in the
        // transparent pass.
        if (m_wireframe)
            c.setRgb(0, 0, 0, 1);
        // At model alpha 1, a fill of alpha 255 goes in the opaque pass; at 0.5 it goes in the
        // transparent one.
        if (!visible(c) || (c.alpha() == 255) != opaque)
            continue;
        for (const QSharedPointer<SubSurface> &sub : s.subSurfaces) {
            if (!sub || !sub->vbuf.isCreated())
                continue;
            DrawOp op;
            op.sub = sub;
            op.model = m_models.size() - 1;
            op.cull = true;
            if (sub->triCount > 0) {
                op.color = c;
                m_ops.append(op);
            }
            if (sub->lineCount > 0 && visible(edge)) {
                op.color = edge;
                op.lit = false;
                op.lineWidth = m_dpr * m_contourWidth;
                m_ops.append(op);
            }
        }
    }
}

} // namespace Vrel::Glent::Engine
