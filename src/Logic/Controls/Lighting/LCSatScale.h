#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>

namespace Vrel::Glent::Logic::Controls {

// The saturation scale of the colour bar for the current hue: full saturation at the top, none at
// the bottom (row y has saturation 255 * (height - y) / height), inside a rounded rectangle.
class LCSatScale : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(int hue READ hue WRITE setHue NOTIFY hueChanged)

public:
    explicit LCSatScale(QQuickItem *parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    int hue() const { return m_hue; }

    // The scale's picture (one column repeated across the width) for a hue.
    static QImage scale(const QSize &size, int hue);
    void paint(QPainter *painter) override;

signals:
    void radiusChanged();
    void hueChanged();

public slots:
    void setHue(int hue);
    // The colour at a saturation of this scale: (hue, sat, 255), opaque.
    QColor getColor(int sat) const;

private:
    double m_radius = 0;
    int m_hue = 0;
};

} // namespace Vrel::Glent::Logic::Controls
