/*
 * Paints the saturation column for the current hue the same way as the hue strip. scale() builds
 * the image and paint() uses it as the brush of a rounded rectangle; a change of hue or radius
 * schedules a repaint.
 */
#include "Logic/Controls/Lighting/LCSatScale.h"

#include <QPainter>

namespace Vrel::Glent::Logic::Controls {

LCSatScale::LCSatScale(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setRenderTarget(QQuickPaintedItem::Image);
    setAntialiasing(true);
}

void LCSatScale::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void LCSatScale::setHue(int hue)
{
    // Clamped before the comparison, so setting 400 after 359 stores 359 once and emits nothing
    // the second time.
    hue = qBound(0, hue, 359);
    if (m_hue == hue)
        return;
    m_hue = hue;
    emit hueChanged();
    update();
}

QColor LCSatScale::getColor(int sat) const
{
    return QColor::fromHsv(m_hue, qBound(0, sat, 255), 255, 255);
}

QImage LCSatScale::scale(const QSize &size, int hue)
{
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    QImage image(size, QImage::Format_RGB32);
    const int h = size.height();
    for (int y = 0; y < h; ++y) {
        // Saturation falls row by row: at height 100, row 0 gets 255 and row 99 gets int(2.55) =
        // 2.
        const QRgb c = QColor::fromHsv(qBound(0, hue, 359), int(255.0 * (h - y) / h), 255).rgb();
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, c);
    }
    return image;
}

void LCSatScale::paint(QPainter *painter)
{
    const QSize size{int(width()), int(height())};
    const QImage image = scale(size, m_hue);
    if (image.isNull())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(image));
    painter->drawRoundedRect(QRectF(0, 0, size.width(), size.height()), m_radius, m_radius);
}

} // namespace Vrel::Glent::Logic::Controls
