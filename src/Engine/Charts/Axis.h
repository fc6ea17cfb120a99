#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

namespace Vrel::Glent::Engine::Charts {

class ChartView;

// Common part of the time and value axes: fonts, colour and the band size in UI cells. The axis's
// chart is its parent object.
class Axis : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor NOTIFY fontColorChanged)
    Q_PROPERTY(float length READ length WRITE setLength NOTIFY lengthChanged)
public:
    explicit Axis(QObject *parent = nullptr);

    // The stored font with its pixel size in device pixels.
    QFont font() const;
    void setFont(const QFont &f);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &c);
    float length() const { return m_length; }
    void setLength(float l);

    ChartView *chart() const;
    // Asks the chart for a repaint.
    void updateChart();

signals:
    void fontChanged();
    void fontColorChanged();
    void lengthChanged();

protected:
    double devicePixelRatio() const;

private:
    QFont m_font;
    QColor m_fontColor;
    float m_length = 0.0f;
};

} // namespace Vrel::Glent::Engine::Charts
