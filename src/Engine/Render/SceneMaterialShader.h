#pragma once

#include <QSGMaterialShader>

namespace Vrel::Glent::Engine {

// The shader of SceneMaterial: the texture, mirrored by the node's texture coordinates, with the
// vignette of the scene's offscreen pass (the same radial ramp over the whole texture).
class SceneMaterialShader : public QSGMaterialShader
{
public:
    void updateState(const RenderState &state, QSGMaterial *newMaterial, QSGMaterial *oldMaterial) override;
    char const *const *attributeNames() const override;

protected:
    void initialize() override;
    const char *vertexShader() const override;
    const char *fragmentShader() const override;

private:
    int m_matrix = -1;
    int m_opacity = -1;
    int m_color = -1;
    int m_strength = -1;
};

} // namespace Vrel::Glent::Engine
