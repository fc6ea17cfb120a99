/*
 * Opens the history chart for a source in a "GraphBar" expand bar whenever the view announces
 * graphRequested, and closes it when a location change begins. Once the bar has opened, the
 * source's chart feeder is pointed at the bar's "graphCtrl" chart. When the bar closes, the feeder
 * gets its former chart back and the bar is handed to the view for release. Only one bar exists at
 * a time.
 */
#include "Logic/Bars/GraphBarOpener.h"

#include "Engine/Charts/Chart.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Engineries/Charts/ChartDataSource.h"
#include "Logic/Engineries/Charts/ChartFeeders.h"

#include <QDebug>

namespace Vrel::Glent::Logic::Bars {

GraphBarOpener::GraphBarOpener(Engine::VrelView *view, QObject *parent) : QObject(parent), m_view(view)
{
    if (!view)
        return;
    connect(view, &Engine::VrelView::graphRequested, this, &GraphBarOpener::open);
    if (view->global())
        connect(view->global(), &Engine::QmlGlobal::beginLocChange, this, &GraphBarOpener::close);
}

GraphBarOpener::~GraphBarOpener() = default;

Engine::ExpandBar *GraphBarOpener::bar() const
{
    return m_bar;
}

void GraphBarOpener::open(QObject *source)
{
    // A request while a bar is open or still closing is ignored.
    if (m_bar || !m_view)
        return;
    if (!Engineries::chartFeeder(source)) {
        qDebug() << "No history chart for" << source;
        return;
    }
    Engine::ExpandBar *bar = m_view->createExpandBar(QStringLiteral("GraphBar"));
    if (!bar)
        return;
    m_bar = bar;
    m_source = source;
    connect(bar, SIGNAL(opened()), this, SLOT(graphOpened()));
    connect(bar, SIGNAL(closed()), this, SLOT(graphClosed()));
    bar->open();
}

void GraphBarOpener::close()
{
    if (m_bar)
        m_bar->close();
}

void GraphBarOpener::graphOpened()
{
    Engineries::ChartDataSource *feeder = Engineries::chartFeeder(m_source);
    auto *chart = m_bar ? m_bar->findChild<Engine::Charts::Chart *>(QStringLiteral("graphCtrl")) : nullptr;
    if (!feeder || !chart)
        return;
    // The feeder's former chart is kept so graphClosed can hand the data back to it.
    if (feeder->chart() != chart) {
        m_previous = qobject_cast<Engine::Charts::Chart *>(feeder->chart());
        feeder->setChart(chart);
    }
}

void GraphBarOpener::graphClosed()
{
    Engine::ExpandBar *bar = m_bar;
    m_bar = nullptr;
    if (Engineries::ChartDataSource *feeder = m_source ? Engineries::chartFeeder(m_source) : nullptr) {
        auto *chart = bar ? bar->findChild<Engine::Charts::Chart *>(QStringLiteral("graphCtrl")) : nullptr;
        // Restores only when the feeder still feeds this bar's chart, or the chart is gone, so a
        // feeder moved elsewhere meanwhile is left alone.
        if (!chart || feeder->chart() == chart)
            feeder->setChart(m_previous);
    }
    m_previous = nullptr;
    m_source = nullptr;
    if (!bar)
        return;
    disconnect(bar, nullptr, this, nullptr);
    if (m_view)
        m_view->releaseBar(bar);
    else
        bar->deleteLater();
}

} // namespace Vrel::Glent::Logic::Bars
