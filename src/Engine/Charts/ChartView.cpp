/*
 * Drives a history chart: it holds the series, a Grid mapping the time window and value range to
 * plot pixels, and the two axes, and paints one frame at a time in the render thread. setData and
 * setCurrentValue place the window's first visible date, recompute the overall data span and arm
 * fetch thresholds. Scrolling goes through dragFrom and setFVD, and setFVD emits requestData once
 * the window passes a threshold. paint rescales values to the visible data, draws the series with
 * the shader program inside a clip that widens during a reveal, then paints the axes.
 */
#include "Engine/Charts/ChartView.h"

#include "Engine/Charts/GraphShaderProgram.h"
#include "Engine/Render/SkinObjects.h"
#include "System/CoreOptions.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <cfloat>
#include <cmath>

namespace Vrel::Glent::Engine::Charts {

namespace {

// Length of the left-to-right reveal in milliseconds; paint grows the drawn width from zero to the
// full plot over this time.
constexpr qint64 kRevealMs = 500;

} // namespace

ChartView::ChartView(QQuickItem *parent) : ChartFrame(parent)
{
    setAcceptedMouseButtons(Qt::AllButtons);
    if (QObject *skin = skinSettings()) {
        const QVariant c = skin->property("buttonGrayBorderHighLight");
        if (c.canConvert<QColor>())
            m_alignEndColor = c.value<QColor>();
    }
    // m_interval starts as Undefined, so this first call is never skipped and gives the grid its
    // view range.
    setInterval(XAxis::Hour);
}

ChartView::~ChartView()
{
    if (m_program)
        m_program->deleteLater();
    if (m_xAxis)
        m_xAxis->deleteLater();
    if (m_yAxis)
        m_yAxis->deleteLater();
}

bool ChartView::stepType()
{
    const System::CoreOptions *o = System::GetCoreOptions();
    // Graph type 1 in the core options selects steps; no options means straight segments.
    return o && o->graphType() == 1;
}

QObject *ChartView::contextObject(const QString &name) const
{
    const QQmlContext *ctx = qmlContext(this);
    return ctx ? ctx->contextProperty(name).value<QObject *>() : nullptr;
}

double ChartView::cellSize() const
{
    const QObject *ui = contextObject(QStringLiteral("ui"));
    // The QML grid's cell size "c" in logical pixels, scaled to device pixels: 20 at ratio 1.5
    // gives 30.
    return ui ? ui->property("c").toDouble() * devicePixelRatio() : 0.0;
}

int ChartView::cellsToPixels(float cells) const
{
    QObject *ui = contextObject(QStringLiteral("ui"));
    float size = 0.0f;
    // Called from the render thread while the GUI thread waits: a direct call (a queued one cannot
    // return a value, and the grid would lose its axis bands).
    if (!ui || !QMetaObject::invokeMethod(ui, "size", Qt::DirectConnection, Q_RETURN_ARG(float, size),
                                          Q_ARG(float, cells)))
        return 0;
    return int(devicePixelRatio() * size);
}

void ChartView::componentComplete()
{
    ChartFrame::componentComplete();
    // A new graph type replays the reveal in the new shape.
    if (QObject *global = contextObject(QStringLiteral("Global"))) {
        if (global->metaObject()->indexOfSignal("graphTypeChanged()") >= 0)
            connect(global, SIGNAL(graphTypeChanged()), this, SLOT(startExpand()));
    }
    updateGrid();
}

// ---- properties ----

void ChartView::applyRange(XAxis::Interval i)
{
    // The last visible date is read before the range changes, so the window keeps its right edge:
    // the new first date is that date minus the new range. An interval without a positive range
    // only updates the stored interval.
    const QDateTime lvd = m_grid.lvd();
    m_interval = i;
    const double range = XAxis::rangeOf(i);
    if (range <= 0.0)
        return;
    m_grid.setViewRange(range);
    if (lvd.isValid())
        m_grid.setFvd(lvd.addSecs(-qint64(range)));
}

void ChartView::setInterval(XAxis::Interval i)
{
    if (i == m_interval)
        return;
    applyRange(i);
    emit intervalChanged();
    m_graphsReady = false;
    Update();
}

void ChartView::setInterval(XAxis::Interval i, int anchorX)
{
    const int plotW = m_grid.plotW();
    if (i == m_interval || plotW <= 0 || !m_grid.fvd().isValid())
        return;
    // f is the anchor's fraction of the plot width, and the window is rebuilt with the anchor's
    // time at the same fraction. E.g. anchorX 100 at ratio 2 over an 800-pixel plot gives f =
    // 0.25; with fvd 0 and range 3600 s the anchor is 900 s, and a new range of 7200 s puts fvd at
    // 900 − 1800 = −900 s.
    const float f = float(anchorX * devicePixelRatio() / plotW);
    const QDateTime anchor = m_grid.fvd().addSecs(qint64(m_grid.viewRange() * f));
    applyRange(i);
    m_grid.setFvd(anchor.addSecs(-qint64(m_grid.viewRange() * f)));
    // End alignment turns on when the zoomed window reaches or passes the data's end.
    setAlignEnd(m_dateEnd.isValid() && !(m_grid.lvd() < m_dateEnd));
    emit intervalChanged();
    m_graphsReady = false;
    Update();
}

void ChartView::setXAxis(XAxis *a)
{
    // The old axis is freed unless it is set again; the new one is reparented because an axis
    // finds its chart through its parent.
    if (m_xAxis && m_xAxis != a)
        m_xAxis->deleteLater();
    m_xAxis = a;
    if (a && a->parent() != this)
        a->setParent(this);
    emit xAxisChanged();
    Update();
}

void ChartView::setYAxis(YAxis *a)
{
    if (m_yAxis && m_yAxis != a)
        m_yAxis->deleteLater();
    m_yAxis = a;
    if (a && a->parent() != this)
        a->setParent(this);
    emit yAxisChanged();
    Update();
}

void ChartView::setAlignEnd(bool a)
{
    if (a != m_alignEnd) {
        m_alignEnd = a;
        emit alignEndChanged();
        Update();
    }
    // Runs even when the flag is unchanged, so each call while aligned re-snaps the window to end
    // at the last data date.
    if (m_alignEnd && m_dateEnd.isValid())
        setFVD(m_dateEnd.addSecs(-qint64(m_grid.viewRange())));
}

void ChartView::setGrm(int v)
{
    if (v == m_grm)
        return;
    m_grm = v;
    updateGrid();
    emit grmChanged();
    Update();
}

void ChartView::setGtm(int v)
{
    if (v == m_gtm)
        return;
    m_gtm = v;
    updateGrid();
    emit gtmChanged();
    Update();
}

void ChartView::setLineColor(const QColor &c)
{
    if (c == m_lineColor)
        return;
    m_lineColor = c;
    emit lineColorChanged();
    Update();
}

void ChartView::setCurrentColor(const QColor &c)
{
    if (c == m_currentColor)
        return;
    m_currentColor = c;
    emit currentColorChanged();
    Update();
}

void ChartView::setFillGraph(bool f)
{
    if (f == m_fillGraph)
        return;
    m_fillGraph = f;
    emit fillGraphChanged();
    Update();
}

// ---- data ----

bool ChartView::indexOk(int n) const
{
    if (n >= 0 && n < m_graphs.size())
        return true;
    qDebug() << "out of range";
    return false;
}

void ChartView::resizeGraphs(int n)
{
    // All series are replaced by n empty ones, losing their colours and data.
    m_graphs.clear();
    for (int i = 0; i < n; ++i)
        m_graphs.append(QSharedPointer<Graph>::create());
    updateDateRange();
    Update();
}

void ChartView::setLineColor(int graph, const QColor &c)
{
    if (graph >= 0 && graph < m_graphs.size())
        m_graphs[graph]->setLineColor(c);
    Update();
}

void ChartView::setFillColors(int graph, const QColor &top, const QColor &bottom)
{
    if (graph >= 0 && graph < m_graphs.size())
        m_graphs[graph]->setFillColors(top, bottom);
    Update();
}

void ChartView::setData(int nGraph, const SeriesMap &newData)
{
    setData(nGraph, newData, true);
}

void ChartView::setData(int nGraph, const SeriesMap &newData, bool bEraseOld)
{
    if (!indexOk(nGraph))
        return;
    Graph &g = *m_graphs[nGraph];
    const bool held = !g.isEmpty();
    QDateTime candidate = held ? m_grid.fvd() : QDateTime();
    g.build(newData, bEraseOld);
    const qint64 range = qint64(m_grid.viewRange());
    if (g.isEmpty()) {
        candidate = m_grid.fvd(); // nothing to place the window by: it stays
    } else if (m_alignEnd) {
        candidate = g.lastTime().addSecs(-range);
    } else if (held && !newData.isEmpty() && candidate.isValid()) {
        if (candidate < g.firstTime())
            candidate = g.firstTime();
        if (g.lastTime() < candidate.addSecs(range))
            candidate = g.lastTime().addSecs(-range);
    }
    setFVD(candidate);
    // A load of more than one point arms both fetch thresholds two ranges beyond each edge of the
    // window; setFVD checks them.
    if (newData.size() > 1 && m_grid.fvd().isValid()) {
        m_backThreshold = m_grid.fvd().addSecs(-2 * range);
        m_aheadThreshold = m_grid.lvd().addSecs(2 * range);
    }
    if (bEraseOld)
        startExpand();
    m_graphsReady = true;
    updateDateRange();
    Update();
}

void ChartView::setCurrentValue(int nGraph, const QDateTime &t, const Value &v)
{
    if (!indexOk(nGraph))
        return;
    Graph &g = *m_graphs[nGraph];
    g.setCurrentValue(t, v);
    if (m_alignEnd)
        setFVD(g.lastTime().addSecs(-qint64(m_grid.viewRange())));
    m_graphsReady = true;
    updateDateRange();
    Update();
}

void ChartView::updateDateRange()
{
    m_dateStart = QDateTime();
    m_dateEnd = QDateTime();
    // The span is the union of all non-empty series; with none, both dates stay invalid.
    for (const auto &g : qAsConst(m_graphs)) {
        if (g->isEmpty())
            continue;
        if (!m_dateStart.isValid() || g->firstTime() < m_dateStart)
            m_dateStart = g->firstTime();
        if (!m_dateEnd.isValid() || m_dateEnd < g->lastTime())
            m_dateEnd = g->lastTime();
    }
}

void ChartView::startExpand()
{
    m_reveal = true;
    m_revealClock.start();
    Update();
}

// ---- window and navigation ----

void ChartView::setFVD(const QDateTime &t)
{
    if (t == m_grid.fvd())
        return;
    m_grid.setFvd(t);
    emit graphMoved(t, false, m_alignEnd);
    const qint64 range = qint64(m_grid.viewRange());
    if (t.isValid()) {
        // Each threshold fires once and stays cleared until the next load re-arms it. The request
        // covers seven ranges about the edge passed: e.g. range 3600 s, back threshold −7200 and a
        // new start of −7300 ask for −18100 to 7100.
        if (m_backThreshold.isValid() && t < m_backThreshold) {
            const QDateTime a = t.addSecs(-3 * range);
            m_backThreshold = QDateTime();
            emit requestData(a, a.addSecs(7 * range), m_grid.viewRange());
        } else if (m_aheadThreshold.isValid() && m_aheadThreshold < m_grid.lvd()) {
            const QDateTime a = m_grid.lvd().addSecs(-3 * range);
            m_aheadThreshold = QDateTime();
            emit requestData(a, a.addSecs(7 * range), m_grid.viewRange());
        }
    }
    Update();
}

void ChartView::dragFrom(QDateTime &anchorFvd, QPoint &anchorPos, const QPoint &pos)
{
    const int plotW = m_grid.plotW();
    if (plotW <= 0)
        return; // not laid out yet: no pixel-to-time scale
    QDateTime candidate;
    bool align = false;
    if (!m_graphs.isEmpty()) {
        if (!anchorFvd.isValid() || !m_dateStart.isValid())
            return; // series without data: nothing to scroll over
        const qint64 range = qint64(m_grid.viewRange());
        // Dragging left moves the window later. E.g. plot 800 device pixels, ratio 2, range 3600
        // s: a 100-pixel drag left gives dx 200 and moves the start 900 s forward.
        const double dx = (anchorPos.x() - pos.x()) * devicePixelRatio();
        candidate = anchorFvd.addSecs(qint64(m_grid.viewRange() * dx / plotW));
        if (candidate < m_dateStart) {
            candidate = m_dateStart;
            anchorFvd = candidate;
            anchorPos = pos;
        }
        // When the data is shorter than the window both clamps fire and this one wins, leaving the
        // window aligned to the end.
        if (m_dateEnd < candidate.addSecs(range)) {
            candidate = m_dateEnd.addSecs(-range);
            anchorFvd = candidate;
            anchorPos = pos;
            align = true;
        }
    }
    // Any drag position not held at the data's end drops end alignment.
    setFVD(candidate);
    setAlignEnd(align);
}

void ChartView::mousePressEvent(QMouseEvent *e)
{
    m_pressFvd = m_grid.fvd();
    m_pressPos = e->localPos().toPoint();
    e->accept();
}

void ChartView::mouseMoveEvent(QMouseEvent *e)
{
    dragFrom(m_pressFvd, m_pressPos, e->localPos().toPoint());
    e->accept();
}

void ChartView::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
}

// ---- layout and painting ----

void ChartView::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    ChartFrame::geometryChanged(newGeometry, oldGeometry);
    updateGrid();
    Update();
}

void ChartView::updateGrid()
{
    const double r = devicePixelRatio();
    // The texture's size: whole logical pixels times the ratio.
    const int fw = qRound(std::trunc(width()) * r);
    const int fh = qRound(std::trunc(height()) * r);
    if (fw <= 0 || fh <= 0 || !isVisible())
        return;
    // Margins in device pixels: left is the y-axis band, top the top margin, right and bottom the
    // last column and row inside the right margin and x-axis band. E.g. width 400.7 at ratio 2
    // gives fw 800, and grm 5 puts right at 800 − 10 − 1 = 789.
    if (m_yAxis)
        m_grid.left = cellsToPixels(m_yAxis->length());
    m_grid.top = int(r * m_gtm);
    m_grid.right = fw - int(r * m_grm) - 1;
    m_grid.bottom = fh - 1 - (m_xAxis ? cellsToPixels(m_xAxis->length()) : 0);
}

void ChartView::init()
{
    if (!m_program)
        m_program = new GraphShaderProgram;
}

void ChartView::buildLines(const QSharedPointer<Graph> &g)
{
    // One segment per neighbouring pair in the visible index range, reading index j + 1 up to
    // xMax; straight lines take 2 vertices per segment, steps 4 (horizontal to p2's x, then
    // vertical). The buffer only grows, and m_lineCount tells how much of it this frame wrote.
    const int n = qMax(0, g->xMax() - g->xMin());
    const bool step = stepType();
    const int need = (step ? 4 : 2) * n;
    if (m_lines.size() < need)
        m_lines.resize(need);
    m_lineCount = 0;
    const auto &t = g->times();
    const auto &v = g->values();
    for (int j = g->xMin(); j < g->xMax(); ++j) {
        if (!v[j].valid() || !v[j + 1].valid())
            continue;
        const QVector2D p1(m_grid.pointToGrid(t[j], v[j].value()));
        const QVector2D p2(m_grid.pointToGrid(t[j + 1], v[j + 1].value()));
        m_lines[m_lineCount++] = p1;
        if (step) {
            const QVector2D corner(p2.x(), p1.y());
            m_lines[m_lineCount++] = corner;
            m_lines[m_lineCount++] = corner;
        }
        m_lines[m_lineCount++] = p2;
    }
}

void ChartView::buildFill(const QSharedPointer<Graph> &g)
{
    const int n = qMax(0, g->xMax() - g->xMin());
    const bool step = stepType();
    if (m_fill.size() < 6 * n)
        m_fill.resize(6 * n);
    m_fillCount = 0;
    const auto &t = g->times();
    const auto &v = g->values();
    for (int j = g->xMin(); j < g->xMax(); ++j) {
        if (!v[j].valid() || !v[j + 1].valid())
            continue;
        const QPointF p1 = m_grid.pointToGrid(t[j], v[j].value());
        const QPointF p2 = m_grid.pointToGrid(t[j + 1], v[j + 1].value());
        // Each segment becomes two triangles from the fill's base up to the line; the base is the
        // smaller of p1's y and 0, and in step mode the top stays flat at p1's value.
        const float base = float(qMin(p1.y(), 0.0));
        const float x1 = float(p1.x()), y1 = float(p1.y()), x2 = float(p2.x());
        const float y2 = step ? y1 : float(p2.y());
        const QVector2D quad[6] = {{x1, base}, {x1, y1}, {x2, y2}, {x1, base}, {x2, y2}, {x2, base}};
        for (const QVector2D &q : quad)
            m_fill[m_fillCount++] = q;
    }
}

void ChartView::paint(QPainter *painter)
{
    updateGrid();
    // The value range covers only series with data in the window; with none, these extremes reach
    // the grid unchanged.
    double yMin = FLT_MAX;
    double yMax = -FLT_MAX;
    const QDateTime fvd = m_grid.fvd();
    const QDateTime lvd = m_grid.lvd();
    const bool step = stepType();
    for (const auto &g : qAsConst(m_graphs)) {
        g->updateVisible(fvd, lvd, step);
        if (g->hasVisibleData()) {
            yMin = qMin(yMin, g->fMin());
            yMax = qMax(yMax, g->fMax());
        }
    }
    painter->translate(m_grid.left, m_grid.top);
    m_grid.setMinMax(yMin, yMax);

    float k = 1.0f;
    // E.g. 250 ms into the reveal k is 0.5, and both clip and scissor cover half the plot width.
    if (m_reveal)
        k = float(qMin(1.0, m_revealClock.elapsed() / double(kRevealMs)));
    const int plotW = m_grid.plotW();
    const int plotH = m_grid.plotH();
    const QSize frame = frameSize();
    // GL rows count from the texture's bottom: the plot's bottom row is frame height - 1 - bottom.
    const QRect glRect(m_grid.left, frame.height() - 1 - m_grid.bottom, plotW, plotH);
    for (const auto &g : qAsConst(m_graphs)) {
        if (g->isEmpty() || plotW <= 0 || plotH <= 0)
            continue;
        buildLines(g);
        if (m_fillGraph)
            buildFill(g);
        painter->setClipRect(QRect(0, 0, int(plotW * k), plotH + 1));
        if (m_graphsReady)
            paintGraph(painter, g, glRect, k);
        painter->setClipping(false);
    }
    if (m_xAxis && !m_graphs.isEmpty()) {
        m_xAxis->update(m_interval);
        m_xAxis->paint(painter);
    }
    if (m_yAxis)
        m_yAxis->paint(painter);
    if (m_reveal) {
        // An unfinished reveal queues another Update so the next frame advances it; at full width
        // the reveal ends.
        if (k < 1.0f)
            QMetaObject::invokeMethod(this, "Update", Qt::QueuedConnection); // next frame goes on
        else
            m_reveal = false;
    }
}

void ChartView::paintGraph(QPainter *painter, const QSharedPointer<Graph> &g, const QRect &glRect,
                           float reveal)
{
    if (!g->hasVisibleData() || !m_program || !m_program->usable())
        return;
    const double r = devicePixelRatio();
    painter->beginNativePainting();
    QOpenGLFunctions *f = QOpenGLContext::currentContext()->functions();
    m_program->begin(glRect);
    f->glEnable(GL_SCISSOR_TEST);
    // The scissor works in the bottom-up GL rectangle and is narrowed by the reveal fraction like
    // the painter's clip.
    f->glScissor(glRect.left(), glRect.top(), int(glRect.width() * reveal), glRect.height());
    m_program->setScaleData(QVector4D(float(m_grid.timeToX(m_dateStart)), float(m_grid.xScale()),
                                      float(m_grid.yScale()), float(m_grid.yMin())));
    if (m_fillGraph) {
        m_program->setColors(g->fillBottom(), g->fillTop());
        m_program->drawPrimitive(GL_TRIANGLES, m_fill, m_fillCount);
    }
    if (m_lineCount > 0) {
        f->glLineWidth(float(3 * r));
        m_program->setColors(g->lineColor(), g->lineColor());
        m_program->drawPrimitive(GL_LINES, m_lines, m_lineCount);
    }
    m_program->end();
    f->glDisable(GL_SCISSOR_TEST);
    painter->endNativePainting();

    if (!g->hasCurrentVal())
        return;
    const int plotW = m_grid.plotW();
    // The current value gets a dashed line across the plot and a round marker of radius 3 logical
    // pixels centred on the plot's right edge.
    const int y = int(m_grid.valueToPainterY(g->currentVal()));
    QPen dash(m_currentColor);
    dash.setStyle(Qt::DashLine);
    dash.setWidth(1);
    painter->setPen(dash);
    painter->drawLine(0, y, plotW, y);
    // Clipping goes off so the marker's half beyond the revealed width is drawn; paint sets the
    // clip again for the next series.
    painter->setClipping(false);
    const double w = 3 * r;
    painter->setPen(Qt::NoPen);
    // The marker takes the align-end colour while the window follows the data's end.
    painter->setBrush(m_alignEnd ? m_alignEndColor : g->lineColor());
    painter->drawRoundedRect(QRectF(plotW - w, y - w, 2 * w, 2 * w), w, w);
    painter->setBrush(Qt::NoBrush);
}

} // namespace Vrel::Glent::Engine::Charts
