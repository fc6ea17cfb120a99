#pragma once

#include "Engine/Render/SGMnemoFrame3D.h"

#include <QPolygonF>
#include <QVector>

namespace Vrel::Glent::Engine {

// The 3D pass plus the 2D lines that tie camera pictures to their cameras in the scene.
class SGMnemoFrame2D : public SGMnemoFrame3D
{
    Q_OBJECT
public:
    explicit SGMnemoFrame2D(float dpr = 1.0f);

    void clearLines() { m_lines.clear(); }
    void setLines(const QVector<QPolygonF> &lines) { m_lines = lines; }
    const QVector<QPolygonF> &lines() const { return m_lines; }
    void setShowLines(bool show) { m_showLines = show; }
    bool showLines() const { return m_showLines; }

    // Binds the buffer, draws the recorded scene and the lines, releases (resolving multisampling).
    void render() override;
    // Also reads the width of the lines from the UI metrics.
    void prepare() override;

public slots:
    void updateSkin() override;

private:
    void DrawLines();

    QColor m_beam;
    float m_lineScale = 12.0f;
    bool m_showLines = true;
    QVector<QPolygonF> m_lines;
};

} // namespace Vrel::Glent::Engine
