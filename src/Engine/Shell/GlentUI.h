#pragma once

#include <QObject>

namespace Vrel::Glent::Engine {

// Screen grid published to QML as "ui": the short side holds 18 square cells with gaps between them;
// the long side (always treated as horizontal) holds as many columns as fit, centred by the margins.
class GlentUI : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float c READ c NOTIFY changed)
    Q_PROPERTY(float i READ i NOTIFY changed)
    Q_PROPERTY(float fsb READ fsb NOTIFY changed)
    Q_PROPERTY(float fsm READ fsm NOTIFY changed)
    Q_PROPERTY(float fsn READ fsn NOTIFY changed)
    Q_PROPERTY(float fss READ fss NOTIFY changed)
    Q_PROPERTY(float fst READ fst NOTIFY changed)

public:
    explicit GlentUI(QObject *parent = nullptr);

    float c() const { return m_cell; }
    float i() const { return m_gap; }
    float fsb() const { return m_cell; }
    float fsm() const { return 0.75f * m_cell; }
    float fsn() const { return 0.5f * m_cell; }
    float fss() const { return m_cell / 3.0f; }
    float fst() const { return 0.25f * m_cell; }

    Q_INVOKABLE int columns() const { return m_columns; }
    Q_INVOKABLE int rows() const { return m_rows; }
    Q_INVOKABLE float hMargin() const { return m_hMargin; }
    Q_INVOKABLE float vMargin() const { return m_vMargin; }

    Q_INVOKABLE void calculate(int w, int h);
    Q_INVOKABLE float size(float n) const;
    Q_INVOKABLE float offset(int n) const;
    Q_INVOKABLE float xOffset(int n) const;
    Q_INVOKABLE float yOffset(int n) const;
    Q_INVOKABLE float dpr() const { return 1.0f; }

signals:
    void changed();

private:
    float m_cell = 0;
    float m_gap = 0;
    int m_columns = 0;
    int m_rows = 18;
    float m_hMargin = 0;
    float m_vMargin = 0;
};

} // namespace Vrel::Glent::Engine
