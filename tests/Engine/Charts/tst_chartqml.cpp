/*
 * Loads a VrelChart declared in QML through the registered Glent module, using a GlentUI and a
 * QmlGlobal given as context properties. It checks the interval, gestures and axes from the
 * declaration and the plot bounds derived from the UI sizes. It then checks that a graph-type
 * change through Global is saved in the options and replays the reveal.
 */
#include "Engine/Charts/Chart.h"
#include "Engine/Shell/GlentUI.h"
#include "Engine/Shell/QmlGlobal.h"
#include "System/CoreOptions.h"
#include "System/GlentApp.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Vrel::Glent::Engine;
using namespace Vrel::Glent::Engine::Charts;

// The chart as the screens declare it: module "Glent" types, axes given in QML, the plot laid out
// from the UI grid, and the reveal replayed when the user picks another graph type.
class TestChartQml : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // These options live for the whole test, since the final check reads back the graph type that
    // Global.setGraphType stores.
    std::unique_ptr<Vrel::Glent::System::CoreOptions> options;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
        options = std::make_unique<Vrel::Glent::System::CoreOptions>(dir.filePath("glent.conf"));
        // This must run before the component is created, or the Glent import and its types would
        // not resolve.
        Vrel::Glent::System::GlentApp::registerTypes();
    }

    void declaredChart()
    {
        QQmlEngine engine;
        GlentUI ui;
        ui.calculate(1800, 1000);
        QmlGlobal global(nullptr);
        engine.rootContext()->setContextProperty("ui", &ui);
        engine.rootContext()->setContextProperty("Global", &global);
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\n"
                          "import Glent 1.0\n"
                          "Item {\n"
                          "  width: 600; height: 300\n"
                          "  VrelChart {\n"
                          "    objectName: 'graphCtrl'; anchors.fill: parent\n"
                          "    interval: XAxis.Day; useGestures: true; grm: 10; gtm: 4\n"
                          "    xAxis: XAxis { length: 1; hourColor: 'cyan' }\n"
                          "    yAxis: YAxis { length: 2; showInternal: false }\n"
                          "  }\n"
                          "}\n",
                          QUrl("qrc:/chart-check.qml"));
        // root is declared after the engine, ui and global, so it is destroyed before them.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *chart = root->findChild<Chart *>("graphCtrl");
        QVERIFY(chart);
        QCOMPARE(chart->interval(), XAxis::Day);
        // A Day interval gives a window of 86400 s.
        QCOMPARE(chart->grid().viewRange(), 86400.0);
        QVERIFY(chart->useGestures());
        QVERIFY(chart->xAxis() && chart->yAxis());
        QCOMPARE(chart->xAxis()->parent(), chart);
        QCOMPARE(chart->xAxis()->hourColor(), QColor("cyan"));

        // Plot: the value-axis band on the left, the time-axis band below, the margins right and on top.
        const Grid &g = chart->grid();
        QVERIFY(ui.size(2) > 0);
        // The left edge is the value-axis band width from ui.size(2), which must be nonzero for
        // the check to mean anything.
        QCOMPARE(g.left, int(ui.size(2)));
        QCOMPARE(g.top, 4);
        // With gtm: 4 and grm: 10: top is 4, and right is 600 - 10 - 1 = 589. bottom leaves
        // ui.size(1) below it for the time axis.
        QCOMPARE(g.right, 600 - 10 - 1);
        QCOMPARE(g.bottom, 300 - 1 - int(ui.size(1)));

        chart->resizeGraphs(1);
        chart->setData(0,
                       {{QDateTime(QDate(2024, 5, 10), QTime(8, 0)), Value(1, false)},
                        {QDateTime(QDate(2024, 5, 10), QTime(9, 0)), Value(2, false)}},
                       false);
        // Data given with false as the third argument do not start a reveal.
        QVERIFY(!chart->revealing());
        global.setGraphType(1);
        // Changing the graph type through Global restarts the reveal on the chart and stores the
        // type in the options.
        QVERIFY(chart->revealing());
        QCOMPARE(options->graphType(), 1);
        QVERIFY(ChartView::stepType());
    }
};

QTEST_MAIN(TestChartQml)
#include "tst_chartqml.moc"
