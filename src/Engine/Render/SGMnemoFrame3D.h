#pragma once

#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Render/Buffers/FBOFactory.h"
#include "Engine/Render/DrawOp.h"
#include "Engine/Render/MatrixStack.h"
#include "Engine/Render/MnemoProgram.h"
#include "Engine/Scene/Arrangement.h"

#include <QColor>
#include <QMap>
#include <QMatrix4x4>
#include <QRect>
#include <QSGTexture>
#include <QSharedPointer>
#include <QVector>
#include <memory>

namespace Vrel::Glent::Engine {

class GlentFrameBufferBase;
class VrelProject;

// The 3D pass: draws the current arrangement into the offscreen buffer and is the texture the
// scene graph shows. Lives and draws in the render thread. A frame is made in two steps:
// prepare() reads the models (the GUI thread waits in the scene-graph synchronisation) and
// records the draws; render() replays them into the buffer (the render phase, the GUI thread
// running again). Nothing render() reads belongs to the GUI side.
class SGMnemoFrame3D : public QSGTexture
{
    Q_OBJECT
public:
    // Needs a current context. dpr: device pixels per logical pixel.
    explicit SGMnemoFrame3D(float dpr = 1.0f);
    ~SGMnemoFrame3D() override;

    // QSGTexture
    int textureId() const override;
    QSize textureSize() const override;
    bool hasAlphaChannel() const override { return false; }
    bool hasMipmaps() const override { return false; }
    void bind() override;

    // w, h in logical pixels.
    void resize(unsigned w, unsigned h);
    void setViewport(const QRect &r);
    void clear();
    // Records the frame from the state set below and the models (synchronisation).
    virtual void prepare();
    // Draws the recorded frame into the bound buffer (render phase).
    virtual void render();
    // Both at once.
    void Draw()
    {
        prepare();
        render();
    }

    // State of the next frame, copied in during the synchronisation.
    void setArrangement(const Arrangement &a) { m_arrangement = a; }
    void setNavOpacity(float v) { m_navOpacity = v; }
    void setCtrlsOpacity(float v) { m_ctrlsOpacity = v; }
    void setOwner(int model, int target)
    {
        m_ownerModel = model;
        m_ownerTarget = target;
    }
    void setMatrices(const QMatrix4x4 &view, const QMatrix4x4 &proj)
    {
        m_view = view;
        m_proj = proj;
    }
    bool wireframe() const { return m_wireframe; }
    GlentFrameBufferBase *frameBuffer() const { return m_fbo.get(); }
    // Replaces the frame buffer with a new one of the kind useAA asks for (changeFBO uses the
    // antialiasing setting) and emits fboChanged().
    void createFBO(bool useAA);
    const FBOFactory &factory() const { return m_factory; }
    QRect viewport() const { return QRect(QPoint(m_x0, m_y0), QPoint(m_x1, m_y1)); }

    // Software GL may draw a multisampled frame too slowly. The first frame drawn into a new
    // multisampled buffer is timed; when it takes longer than this budget (milliseconds; default
    // what 30 frames per second allow; 0 or less: never), the buffer is replaced by one with fewer
    // samples, or none, and the log says so. Turning antialiasing off and on starts over.
    static void setSampleBudgetMs(double ms);
    static double sampleBudgetMs();
    // Render phase: whether the frame about to be drawn is to be timed (then render(), glFinish(),
    // frameTimed()).
    bool wantsTiming() const;
    void frameTimed(double ms);
    // Synchronisation: puts the sample count chosen by frameTimed() into effect; true when the
    // buffer was replaced.
    bool applySampleChoice();
    QColor backgroundColor() const { return m_background; }
    QColor vignetteColor() const { return m_vignetting; }
    // Whether the recorded frame has the vignette drawn into the texture (the scene graph then
    // shows the texture as it is) or leaves it to the scene graph.
    bool vignetteInTexture() const { return m_vignetteInTexture; }
    float dpr() const { return m_dpr; }

signals:
    void modelsReady();
    void fboChanged();
    // A frame is needed to go on (the sample count was chosen).
    void redrawWanted();

public slots:
    // Recreates the frame buffer with the current antialiasing setting.
    void changeFBO();
    void setProject(QSharedPointer<VrelProject> project);
    virtual void updateSkin();
    void setWireframe(bool on) { m_wireframe = on; }

protected:
    void InitLight();
    void DrawModel(int id);
    void DrawConstructions(const ModelGeometry &g, float modelAlpha, bool opaque);
    void DrawSurface(const Surface &s, float factor);
    void DrawSurface(const Surface &s, const QColor &fill, float factor);
    // The current matrix of the stack as the model matrix of the draws that follow.
    void recordModel();
    // Each model is drawn over the ones before it: the depth buffer is cleared where the model may
    // draw and an earlier one drew since the last clear (the first model clears it all).
    void recordDepthClear(const ModelGeometry &g, const ModelInfo &info);
    // Where on the buffer the model's box (and its markers) may draw; the whole viewport when
    // that cannot be told (the box reaches behind the eye, is not finite or is a point).
    QRect screenRect(const ModelGeometry &g, const ModelInfo &info) const;
    void replay();
    bool useAA() const;

    FBOFactory m_factory;
    QColor m_background, m_vignetting, m_constrEdge, m_navSurface;
    MatrixStack m_stack;
    bool m_wireframe = false;
    QMap<int, QSharedPointer<ModelGeometry>> m_geometries;
    float m_contourWidth = 1.0f;
    int m_x0 = 0, m_y0 = 0, m_x1 = -1, m_y1 = -1;
    Arrangement m_arrangement;
    float m_navOpacity = 1.0f;
    float m_ctrlsOpacity = 1.0f;
    QColor m_lightAmbient, m_lightDiffuse;
    QVector3D m_lightDir;
    QMatrix4x4 m_facing;
    MnemoProgram m_program;
    std::unique_ptr<GlentFrameBufferBase> m_fbo;
    int m_ownerModel = -1;
    int m_ownerTarget = -1;
    QMatrix4x4 m_view, m_proj;
    float m_dpr = 1.0f;
    // This frame's uploads of the built-in marker signs.
    Surface m_markers[3];
    // The recorded frame.
    QVector<DrawOp> m_ops;
    QVector<QMatrix4x4> m_models;
    bool m_sceneRecorded = false;
    // Where models drew since the last depth clear of this frame (null: no clear yet).
    QRect m_depthDirty;
    // Whether render() blends the vignette into the texture; otherwise the scene graph blends it
    // when it shows the texture, in the same pass (see vignetteInTexture()).
    bool m_vignetteInTexture = true;
    // How far a marker sign reaches from its label point.
    float m_markerReach = 0.0f;
    // The sample choice: time the next frame; the count chosen (-1: none pending) and why.
    bool m_timeNextFrame = false;
    int m_chosenSamples = -1;
    int m_timedSamples = 0;
    double m_timedMs = 0;
};

} // namespace Vrel::Glent::Engine
