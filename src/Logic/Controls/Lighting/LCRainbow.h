#pragma once

#include <QImage>
#include <QQuickPaintedItem>

namespace Vrel::Glent::Logic::Controls {

// The hue strip of the colour bar: every column x shows the hue 360 * x / width at full saturation
// and value, inside a rounded rectangle of corner `radius`.
class LCRainbow : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit LCRainbow(QQuickItem *parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);

    // The strip's picture at a size (one row repeated), as paint() fills it.
    static QImage strip(const QSize &size);
    void paint(QPainter *painter) override;

signals:
    void radiusChanged();

private:
    double m_radius = 0;
};

} // namespace Vrel::Glent::Logic::Controls
