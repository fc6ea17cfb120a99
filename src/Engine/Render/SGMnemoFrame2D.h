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

    // Binds the buffer, draws the scene and the lines, releases (resolving multisampling).
    void Draw() override;

public slots:
    void updateSkin() override;

private:
    void DrawLines();

    QColor m_beam;
    bool m_showLines = true;
    QVector<QPolygonF> m_lines;
};

} // namespace Vrel::Glent::Engine
