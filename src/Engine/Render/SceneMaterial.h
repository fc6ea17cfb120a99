#pragma once

#include <QColor>
#include <QSGMaterial>

class QSGTexture;

namespace Vrel::Glent::Engine {

// How the scene graph shows the scene's offscreen texture: opaque, with the radial vignette
// blended over it in the same pass (strength 1), or as it is when the vignette is already in the
// texture (strength 0). Render thread.
class SceneMaterial : public QSGMaterial
{
public:
    SceneMaterial();

    QSGMaterialType *type() const override;
    QSGMaterialShader *createShader() const override;
    int compare(const QSGMaterial *other) const override;

    void setTexture(QSGTexture *texture) { m_texture = texture; }
    QSGTexture *texture() const { return m_texture; }
    void setVignette(const QColor &color, float strength)
    {
        m_vignette = color;
        m_strength = strength;
    }
    QColor vignette() const { return m_vignette; }
    float strength() const { return m_strength; }

private:
    QSGTexture *m_texture = nullptr;
    QColor m_vignette;
    float m_strength = 0.0f;
};

} // namespace Vrel::Glent::Engine
