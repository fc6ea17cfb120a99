/*
 * Paints 2D polylines over the 3D pass, into the same frame buffer. prepare() runs the base
 * recording, then decides whether the vignette goes into the texture before the lines and reads
 * their width. render() binds the buffer, replays the 3D frame, paints the lines with QPainter and
 * releases the buffer.
 */
#include "Engine/Render/SGMnemoFrame2D.h"

#include "Engine/Render/Buffers/GlentFrameBufferBase.h"
#include "Engine/Render/SkinObjects.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QVariant>

namespace Vrel::Glent::Engine {

SGMnemoFrame2D::SGMnemoFrame2D(float dpr) : SGMnemoFrame3D(dpr)
{
    updateSkin();
}

void SGMnemoFrame2D::updateSkin()
{
    SGMnemoFrame3D::updateSkin();
    // Reset first, so a skin without the property leaves it invalid and the lines fall back to
    // white; a set colour is made opaque.
    m_beam = QColor();
    if (QObject *skin = skinSettings()) {
        const QVariant v = skin->property("engineryCameraBeamColor");
        if (v.canConvert<QColor>())
            m_beam = v.value<QColor>();
    }
    if (m_beam.isValid())
        m_beam.setAlpha(255);
}

void SGMnemoFrame2D::render()
{
    if (!m_fbo)
        return;
    m_fbo->bind();
    SGMnemoFrame3D::render();
    if (m_showLines && !m_lines.isEmpty())
        DrawLines();
    m_fbo->release();
}

void SGMnemoFrame2D::prepare()
{
    SGMnemoFrame3D::prepare();
    // The lines go over the vignette: with lines, it is drawn into the texture before them.
    m_vignetteInTexture = m_showLines && !m_lines.isEmpty();
    // Without a usable "sf" the scale stays 12, giving a pen 12/3 = 4 pixels wide.
    m_lineScale = 12.0f;
    if (QObject *ui = UISettings()) {
        bool ok = false;
        const float v = ui->property("sf").toFloat(&ok);
        if (ok)
            m_lineScale = v;
    }
}

void SGMnemoFrame2D::DrawLines()
{
    const float sf = m_lineScale;
    {
        // The painter lives in this block, so it has finished painting before the buffer is bound
        // again below.
        QOpenGLPaintDevice device(QSize(m_fbo->width(), m_fbo->height()));
        QPainter p(&device);
        QPen pen(m_beam.isValid() ? m_beam : QColor(Qt::white));
        pen.setWidthF(qreal(sf) / 3.0);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setRenderHint(QPainter::Antialiasing, true);
        for (const QPolygonF &line : qAsConst(m_lines)) {
            // A polyline of a single point is skipped.
            if (line.size() > 1)
                p.drawPolyline(line);
        }
    }
    // The painter leaves its own state; draw on into our buffer.
    m_fbo->bind();
}

} // namespace Vrel::Glent::Engine
