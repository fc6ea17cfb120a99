/*
 * Shows an object's temperature chart on a dashboard tile. attach builds the tile and points the
 * object's chart feeder at the tile's "graphCtrl" chart. detach takes the feeder away only if it
 * still feeds that chart. A tap asks the view for the full-screen graph of the same object.
 */
#include "Logic/Gadjets/ChartWidget.h"

#include "Engine/Charts/Chart.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Charts/ChartDataSource.h"
#include "Logic/Engineries/Charts/ChartFeeders.h"
#include "Logic/Engineries/IEngineeringObject.h"

#include <QQuickItem>

namespace Vrel::Glent::Logic::Gadjets {

ChartWidget::ChartWidget(QObject *parent) : Widget(parent)
{
    // Group is 2, the climate group.
    setGroup(Group);
    setUrl(QUrl(QStringLiteral("qrc:/Widgets/ChartWidget.qml")));
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::registerKind()
{
    Data::Locations::makers().widgets.insert(
        QStringLiteral("TemperatureSensor"), [](Data::Locations::ObjectPtr object) {
            auto widget = QSharedPointer<ChartWidget>::create();
            widget->setEngObj(object.data());
            return widget.staticCast<Widget>();
        });
}

QQuickItem *ChartWidget::attach()
{
    QQuickItem *tile = Widget::attach();
    showChart();
    return tile;
}

void ChartWidget::showChart()
{
    // Runs only when attach produced a tile and an object is bound.
    if (!m_tile || !m_engObj)
        return;
    m_tile->setProperty("title", title());
    auto *chart = m_tile->findChild<Engine::Charts::Chart *>(QStringLiteral("graphCtrl"));
    // Objects without a feeder give an empty chart.
    if (Engineries::ChartDataSource *feeder = Engineries::chartFeeder(m_engObj))
        feeder->setChart(chart);
}

void ChartWidget::detach()
{
    if (m_tile && m_engObj) {
        Engineries::ChartDataSource *feeder = Engineries::chartFeeder(m_engObj);
        auto *chart = m_tile->findChild<Engine::Charts::Chart *>(QStringLiteral("graphCtrl"));
        // While the full-screen graph holds the feed, the feeder points elsewhere and is left
        // alone.
        if (feeder && chart && feeder->chart() == chart)
            feeder->setChart(nullptr);
    }
    Widget::detach();
}

void ChartWidget::clicked()
{
    // Only emits the view's signal; the view opens the graph bar for this object.
    if (m_view && m_engObj)
        emit m_view->graphRequested(m_engObj);
}

} // namespace Vrel::Glent::Logic::Gadjets
