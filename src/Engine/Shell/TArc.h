#pragma once

#include <QColor>
#include <QLineF>
#include <QQuickPaintedItem>

namespace Vrel::Glent::Engine {

// A corner bracket: two lines along two edges of the item meeting in one corner, drawn 3 px wide in
// `color`. `mode` picks the corner: 0 lower-left, 1 upper-left, 2 lower-right, 3 upper-right. The
// lines are laid out from the size the item has when the mode is set.
class TArc : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit TArc(QQuickItem *parent = nullptr);

    int mode() const { return m_mode; }
    void setMode(int mode);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QLineF first() const { return m_first; }
    QLineF second() const { return m_second; }

    void paint(QPainter *painter) override;

signals:
    void modeChanged();
    void colorChanged();

private:
    int m_mode = 0;
    QColor m_color = Qt::white;
    QLineF m_first;
    QLineF m_second;
};

} // namespace Vrel::Glent::Engine
