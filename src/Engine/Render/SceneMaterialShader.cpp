/*
 * Supplies the GLSL program of SceneMaterial and feeds it for each draw. The vertex stage passes
 * the texture coordinate through and derives ndc, which maps that coordinate to -1..1. The
 * fragment stage mixes the scene towards the vignette colour by distance from the centre, scaled
 * by strength. initialize caches the uniform locations. updateState uploads the matrix and opacity
 * only when the render state marks them dirty, and the vignette uniforms only when they differ
 * from the previous material's.
 */
#include "Engine/Render/SceneMaterialShader.h"

#include "Engine/Render/SceneMaterial.h"

#include <QOpenGLShaderProgram>
#include <QSGTexture>

namespace Vrel::Glent::Engine {

void SceneMaterialShader::initialize()
{
    // Each location is looked up once. A name the shaders do not use yields -1, and GL ignores
    // uniform sets at that location.
    m_matrix = program()->uniformLocation("qt_Matrix");
    m_opacity = program()->uniformLocation("qt_Opacity");
    m_color = program()->uniformLocation("vColor");
    m_strength = program()->uniformLocation("vStrength");
}

char const *const *SceneMaterialShader::attributeNames() const
{
    // The order follows TexturedPoint2D's attributes: position at index 0, texture coordinate at
    // index 1. The null entry ends the list.
    static char const *const names[] = {"qt_VertexPosition", "qt_VertexTexCoord", nullptr};
    return names;
}

const char *SceneMaterialShader::vertexShader() const
{
    // ndc is derived from the texture coordinate, not the position, so the ramp is centred on the
    // quad whatever its size. A coordinate of (0.5, 0.5) gives ndc (0, 0), and a corner gives a
    // length of about 1.41.
    return "attribute highp vec4 qt_VertexPosition;\n"
           "attribute highp vec2 qt_VertexTexCoord;\n"
           "uniform highp mat4 qt_Matrix;\n"
           "varying highp vec2 texCoord;\n"
           "varying highp vec2 ndc;\n"
           "void main()\n"
           "{\n"
           "    texCoord = qt_VertexTexCoord;\n"
           "    ndc = qt_VertexTexCoord * 2.0 - 1.0;\n"
           "    gl_Position = qt_Matrix * qt_VertexPosition;\n"
           "}\n";
}

// The ramp is the offscreen vignette's: untouched inside radius 0.5, covering from 1.2 on.
const char *SceneMaterialShader::fragmentShader() const
{
    // The mix factor is a = clamp((length(ndc) - 0.5) / 0.7, 0, 1) * strength. At length 0.85, a =
    // 0.5. At a corner, length 1.414 gives 1.31, so a clamps to 1 and the pixel is pure vignette
    // colour. Alpha is set to 1 before opacity scales all four channels.
    return "uniform sampler2D qt_Texture;\n"
           "uniform lowp float qt_Opacity;\n"
           "uniform lowp vec4 vColor;\n"
           "uniform lowp float vStrength;\n"
           "varying highp vec2 texCoord;\n"
           "varying highp vec2 ndc;\n"
           "void main()\n"
           "{\n"
           "    lowp vec3 scene = texture2D(qt_Texture, texCoord).rgb;\n"
           "    highp float a = clamp((length(ndc) - 0.5) / 0.7, 0.0, 1.0) * vStrength;\n"
           "    gl_FragColor = vec4(mix(scene, vColor.rgb, a), 1.0) * qt_Opacity;\n"
           "}\n";
}

void SceneMaterialShader::updateState(const RenderState &state, QSGMaterial *newMaterial,
                                      QSGMaterial *oldMaterial)
{
    auto *m = static_cast<SceneMaterial *>(newMaterial);
    auto *old = static_cast<SceneMaterial *>(oldMaterial);
    // The matrix and opacity come from the render state and are uploaded only when the renderer
    // marks them changed.
    if (state.isMatrixDirty())
        program()->setUniformValue(m_matrix, state.combinedMatrix());
    if (state.isOpacityDirty())
        program()->setUniformValue(m_opacity, state.opacity());
    // With no previous material, the vignette uniforms are set unconditionally. Otherwise they are
    // set only when the colour or strength differs.
    if (!old || old->vignette() != m->vignette() || old->strength() != m->strength()) {
        program()->setUniformValue(m_color, m->vignette());
        program()->setUniformValue(m_strength, m->strength());
    }
    // The texture is bound on every update because the previous material may have used another
    // one. A null texture leaves whatever was bound.
    if (QSGTexture *t = m->texture())
        t->bind();
}

} // namespace Vrel::Glent::Engine
