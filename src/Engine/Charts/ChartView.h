#pragma once

#include "Engine/Charts/ChartFrame.h"
#include "Engine/Charts/Graph.h"
#include "Engine/Charts/Grid.h"
#include "Engine/Charts/XAxis.h"
#include "Engine/Charts/YAxis.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QSharedPointer>
#include <QVector2D>
#include <QVector>

namespace Vrel::Glent::Engine::Charts {

class GraphShaderProgram;

// A history chart: its series, the time window and its navigation by mouse, and the painting of one
// frame (series by GL, axes and labels by QPainter) into the item's texture.
class ChartView : public ChartFrame
{
    Q_OBJECT
    Q_PROPERTY(Vrel::Glent::Engine::Charts::XAxis::Interval interval READ interval WRITE setInterval NOTIFY
                   intervalChanged)
    Q_PROPERTY(Vrel::Glent::Engine::Charts::XAxis *xAxis READ xAxis WRITE setXAxis NOTIFY xAxisChanged)
    Q_PROPERTY(Vrel::Glent::Engine::Charts::YAxis *yAxis READ yAxis WRITE setYAxis NOTIFY yAxisChanged)
    Q_PROPERTY(bool alignEnd READ alignEnd WRITE setAlignEnd NOTIFY alignEndChanged)
    Q_PROPERTY(int grm READ grm WRITE setGrm NOTIFY grmChanged)
    Q_PROPERTY(int gtm READ gtm WRITE setGtm NOTIFY gtmChanged)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY lineColorChanged)
    Q_PROPERTY(QColor currentColor READ currentColor WRITE setCurrentColor NOTIFY currentColorChanged)
    Q_PROPERTY(bool fillGraph READ fillGraph WRITE setFillGraph NOTIFY fillGraphChanged)
public:
    explicit ChartView(QQuickItem *parent = nullptr);
    ~ChartView() override;

    XAxis::Interval interval() const { return m_interval; }
    void setInterval(XAxis::Interval i);
    // Zoom about a point anchorX logical pixels right of the plot's left edge: the time there stays.
    void setInterval(XAxis::Interval i, int anchorX);
    XAxis *xAxis() const { return m_xAxis; }
    void setXAxis(XAxis *a);
    YAxis *yAxis() const { return m_yAxis; }
    void setYAxis(YAxis *a);
    bool alignEnd() const { return m_alignEnd; }
    void setAlignEnd(bool a);
    int grm() const { return m_grm; }
    void setGrm(int v);
    int gtm() const { return m_gtm; }
    void setGtm(int v);
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &c);
    QColor currentColor() const { return m_currentColor; }
    void setCurrentColor(const QColor &c);
    bool fillGraph() const { return m_fillGraph; }
    void setFillGraph(bool f);

    void resizeGraphs(int n);
    void setLineColor(int graph, const QColor &c);
    void setFillColors(int graph, const QColor &top, const QColor &bottom);
    const QVector<QSharedPointer<Graph>> &graphs() const { return m_graphs; }
    const Grid &grid() const { return m_grid; }
    QColor alignEndColor() const { return m_alignEndColor; }
    double yMin() const { return m_grid.yMin(); }
    double yMax() const { return m_grid.yMax(); }
    double dateToX(const QDateTime &t) const { return m_grid.timeToX(t); }
    void setFVD(const QDateTime &t);
    void updateDateRange();
    QDateTime dateStart() const { return m_dateStart; }
    QDateTime dateEnd() const { return m_dateEnd; }
    bool graphsReady() const { return m_graphsReady; }
    // The left-to-right reveal of the series is playing.
    bool revealing() const { return m_reveal; }
    // Each value holds until the next sample (the user's graph type), else straight segments.
    static bool stepType();

    // Plot layout from the item's size; kept when the item has no size or is hidden.
    void updateGrid();
    // One GUI cell in device pixels (0 without the UI grid "ui" in the QML context).
    double cellSize() const;
    // A band of the given size in GUI cells, in whole device pixels (0 without the UI grid).
    int cellsToPixels(float cells) const;

    // Drag from an anchor (first visible date and position when the drag began) to pos, clamped to the
    // data. A clamp moves the anchor to the clamped window and pos, so the data follows the finger
    // again at once when it turns back.
    void dragFrom(QDateTime &anchorFvd, QPoint &anchorPos, const QPoint &pos);

    // Series geometry in plot pixels (render side of a frame; also usable without GL).
    void buildLines(const QSharedPointer<Graph> &g);
    void buildFill(const QSharedPointer<Graph> &g);
    const QVector<QVector2D> &lineVertices() const { return m_lines; }
    int lineCount() const { return m_lineCount; }
    const QVector<QVector2D> &fillVertices() const { return m_fill; }
    int fillCount() const { return m_fillCount; }

public slots:
    void setData(int nGraph, const Vrel::Glent::Engine::Charts::SeriesMap &newData, bool bEraseOld);
    void setData(int nGraph, const Vrel::Glent::Engine::Charts::SeriesMap &newData);
    void setCurrentValue(int nGraph, const QDateTime &t, const Vrel::Glent::Engine::Charts::Value &v);
    void startExpand();

signals:
    void intervalChanged();
    void xAxisChanged();
    void yAxisChanged();
    void alignEndChanged();
    void grmChanged();
    void gtmChanged();
    void lineColorChanged();
    void currentColorChanged();
    void fillGraphChanged();
    void graphMoved(const QDateTime &fvd, bool, bool alignEnd);
    void requestData(const QDateTime &from, const QDateTime &to, double viewRange);

protected:
    void componentComplete() override;
    void init() override;
    void paint(QPainter *painter) override;
    void paintGraph(QPainter *painter, const QSharedPointer<Graph> &g, const QRect &glRect, float reveal);
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool indexOk(int n) const;
    QObject *contextObject(const QString &name) const;
    void applyRange(XAxis::Interval i);

private:
    QVector<QSharedPointer<Graph>> m_graphs;
    Grid m_grid;
    XAxis::Interval m_interval = XAxis::Undefined;
    bool m_alignEnd = true;
    QDateTime m_dateStart;
    QDateTime m_dateEnd;
    QDateTime m_backThreshold;
    QDateTime m_aheadThreshold;
    QDateTime m_pressFvd;
    QPoint m_pressPos;
    bool m_reveal = false;
    QElapsedTimer m_revealClock;
    bool m_graphsReady = false;
    QPointer<XAxis> m_xAxis;
    QPointer<YAxis> m_yAxis;
    int m_grm = 0;
    int m_gtm = 0;
    QColor m_lineColor;
    QColor m_currentColor;
    QColor m_alignEndColor;
    bool m_fillGraph = true;

    QVector<QVector2D> m_lines;
    int m_lineCount = 0;
    QVector<QVector2D> m_fill;
    int m_fillCount = 0;
    GraphShaderProgram *m_program = nullptr;
};

} // namespace Vrel::Glent::Engine::Charts
