/*
 * Paints the hue strip by building a full-size image in strip() and using it as the brush of a
 * rounded rectangle, so the corners clip the colours; paint() rebuilds the image on every repaint.
 */
#include "Logic/Controls/Lighting/LCRainbow.h"

#include <QPainter>

namespace Vrel::Glent::Logic::Controls {

LCRainbow::LCRainbow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setRenderTarget(QQuickPaintedItem::Image);
    setAntialiasing(true);
}

void LCRainbow::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

QImage LCRainbow::strip(const QSize &size)
{
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width();
    for (int x = 0; x < w; ++x) {
        // The hue grows with the column: at width 200, column 50 gets hue int(90.0) = 90, and
        // every row of that column shares its colour.
        const QRgb c = QColor::fromHsv(int(360.0 * x / w) % 360, 255, 255).rgb();
        for (int y = 0; y < size.height(); ++y)
            image.setPixel(x, y, c);
    }
    return image;
}

void LCRainbow::paint(QPainter *painter)
{
    const QSize size{int(width()), int(height())};
    const QImage image = strip(size);
    // A zero-sized item yields a null image, and nothing is drawn.
    if (image.isNull())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(image));
    painter->drawRoundedRect(QRectF(0, 0, size.width(), size.height()), m_radius, m_radius);
}

} // namespace Vrel::Glent::Logic::Controls
