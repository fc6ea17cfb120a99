/*
 * Implements the scene-graph material that combines the node's texture and vignette. A single
 * static type object identifies the material kind, and each material creates a
 * SceneMaterialShader. compare orders materials by texture pointer, then by vignette colour, then
 * by strength, so that equal materials compare as 0.
 */
#include "Engine/Render/SceneMaterial.h"

#include "Engine/Render/SceneMaterialShader.h"

#include <QSGTexture>

namespace Vrel::Glent::Engine {

SceneMaterial::SceneMaterial() = default;

QSGMaterialType *SceneMaterial::type() const
{
    static QSGMaterialType type; // global: the identity of the material kind, one per process
    return &type;
}

QSGMaterialShader *SceneMaterial::createShader() const
{
    return new SceneMaterialShader;
}

int SceneMaterial::compare(const QSGMaterial *other) const
{
    const auto *o = static_cast<const SceneMaterial *>(other);
    // The pointer comparison only gives a stable order. 0 comes back only when texture, colour and
    // strength all match.
    if (m_texture != o->m_texture)
        return m_texture < o->m_texture ? -1 : 1;
    if (m_vignette != o->m_vignette)
        return m_vignette.rgba() < o->m_vignette.rgba() ? -1 : 1;
    if (m_strength != o->m_strength)
        return m_strength < o->m_strength ? -1 : 1;
    return 0;
}

} // namespace Vrel::Glent::Engine
