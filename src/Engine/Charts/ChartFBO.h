#pragma once

#include "Engine/Render/Buffers/Fbo.h"

#include <QSGTexture>
#include <memory>

namespace Vrel::Glent::Engine::Charts {

// The chart's offscreen texture: a frame buffer without depth that the chart paints into and the
// scene graph shows. Render thread only.
class ChartFBO : public QSGTexture
{
    Q_OBJECT
public:
    ChartFBO();
    ~ChartFBO() override;

    int textureId() const override;
    QSize textureSize() const override;
    bool hasAlphaChannel() const override { return true; }
    bool hasMipmaps() const override { return false; }
    void bind() override;

    void createFBO(const QSize &size);
    // Device-pixel size of a logical size; the buffer is recreated only when it changes.
    void setTextureSize(const QSizeF &logical, qreal dpr);
    void bindFBO();
    void unbindFBO();
    // How often the buffer was (re)allocated.
    int allocations() const { return m_allocations; }

private:
    std::unique_ptr<Fbo> m_fbo; // made after the frame-buffer entry points are resolved
    int m_allocations = 0;
};

} // namespace Vrel::Glent::Engine::Charts
