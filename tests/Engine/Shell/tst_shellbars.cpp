#include "AppTestMain.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Engineries/IEngineeringObject.h"
#include "System/GlentApp.h"

#include <QDateTime>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

#include "TestEnv.h"

using namespace Vrel::Glent::Engine;
using Vrel::Glent::Logic::Engineries::IEngineeringObject;
using Vrel::Glent::System::GlentApp;

namespace {

// The owner of an event line as the security family makes it: it counts its acknowledgements.
class AlarmOwner : public IEngineeringObject
{
    Q_OBJECT
public:
    using IEngineeringObject::IEngineeringObject;
    int acknowledged = 0;
public slots:
    void kavitate() override { ++acknowledged; }
};

} // namespace

// The bars around the scene in the real main screen: navigation with back, the events journal with
// its acknowledge control, door-bar placement, demo messages, and the life of centre bars.
class TestShellBars : public QObject
{
    Q_OBJECT

private:
    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    QQuickWindow *window() { return view()->window(); }
    QQuickItem *item(const char *name)
    {
        if (QQuickItem *found = window()->findChild<QQuickItem *>(QString::fromLatin1(name)))
            return found;
        return window()->contentItem()->findChild<QQuickItem *>(QString::fromLatin1(name));
    }
    void tap(QQuickItem *target, QPointF local = QPointF(-1, -1))
    {
        if (local.x() < 0)
            local = QPointF(target->width() / 2, target->height() / 2);
        const QPoint p = target->mapToScene(local).toPoint();
        QTest::touchEvent(window(), m_touch).press(0, p, window());
        QTest::touchEvent(window(), m_touch).release(0, p, window());
        GlentTest::waitForFrames(window(), 2);
    }
    void waitSettled(int location)
    {
        QTRY_COMPARE_WITH_TIMEOUT(view()->project()->currentId(), location, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(view()->project()->navOpacity(), 1.0f, 10000);
    }
    // Items under root by the item tree (list delegates have no object parent).
    static void collect(QQuickItem *root, const QString &name, QList<QQuickItem *> &out)
    {
        for (QQuickItem *child : root->childItems()) {
            if (name.isEmpty() || child->objectName() == name)
                out << child;
            collect(child, name, out);
        }
    }
    static QList<QQuickItem *> itemsUnder(QQuickItem *root, const QString &name = QString())
    {
        QList<QQuickItem *> out;
        collect(root, name, out);
        return out;
    }
    QList<QQuickItem *> lines()
    {
        QList<QQuickItem *> result;
        for (QQuickItem *i : itemsUnder(item("EventsBar"), "eventLine"))
            if (i->isVisible() && i->parentItem())
                result << i;
        std::sort(result.begin(), result.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return result;
    }
    QStringList lineTexts(QQuickItem *line)
    {
        QStringList texts;
        for (QQuickItem *t : itemsUnder(line))
            if (t->metaObject()->indexOfProperty("textFormat") >= 0)
                texts << t->property("text").toString();
        return texts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(view());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY_WITH_TIMEOUT(view()->project(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), 10000);
        waitSettled(view()->project()->rootId());
        m_touch = QTest::createTouchDevice();
        QVERIFY(view()->navigationBar());
        QVERIFY(item("EventsBar"));
        QVERIFY(item("demoText"));
        QVERIFY(item("DoorBarsContainer"));
    }

    // Into a location and back again with the navigation bar; the window's back key does the same
    // unless a centre bar is open, which it closes instead.
    void navigationBack()
    {
        QSharedPointer<VrelProject> project = view()->project();
        const int root = project->rootId();
        int child = -1;
        for (auto it = project->locations().cbegin(); it != project->locations().cend(); ++it)
            if (it.key() != root && !it.value()->arrangements().isEmpty() && child < 0)
                child = it.key();
        QVERIFY2(child >= 0, "the demo has a location below its root");
        const QVariantList path = project->get(child)->subLocations();
        const int parent = path.size() < 2 ? root : path.at(path.size() - 2).toInt();

        project->changeLocation(child);
        waitSettled(child);
        // The path is shown, the shown location last.
        const QVariantList nodes = view()->navigationBar()->property("nodes").toList();
        QVERIFY(!nodes.isEmpty());
        QCOMPARE(nodes.last().toInt(), child);

        tap(view()->navigationBar()->findChild<QQuickItem *>("backButton"));
        waitSettled(parent);

        project->changeLocation(child);
        waitSettled(child);
        ExpandBar *bar = view()->createExpandBar("MsgDialog");
        QVERIFY(bar);
        QPointer<ExpandBar> guard(bar);
        QSignalSpy opened(bar, SIGNAL(opened()));
        bar->open();
        QVERIFY(opened.wait(10000));
        QSignalSpy closed(bar, SIGNAL(closed()));
        QMetaObject::invokeMethod(window(), "backPressed");
        QVERIFY(closed.wait(10000));
        QCOMPARE(project->currentId(), child); // the back key closed the bar and stayed
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        QMetaObject::invokeMethod(window(), "backPressed");
        waitSettled(parent);

        // Home goes to the root from anywhere.
        project->changeLocation(child);
        waitSettled(child);
        tap(view()->navigationBar()->findChild<QQuickItem *>("homeButton"));
        waitSettled(root);
    }

    // An event line: its acknowledge control acknowledges its owner once, a tap on the line shows the
    // owner; lines move to the top on a new event, leave on delMessage, and clear acknowledges all.
    void eventLines()
    {
        QQuickItem *events = item("EventsBar");
        AlarmOwner fire(0x2201, "Kitchen smoke sensor");
        AlarmOwner water(0x2202, "<b>Bath</b> <img src=\"http://127.0.0.1:1/x.png\">");
        QVERIFY(!events->isVisible());

        view()->addMessage(&fire, "barEventsEngineryFireSensorEventTriggered", QDateTime::currentDateTime());
        QTRY_COMPARE_WITH_TIMEOUT(lines().size(), 1, 10000);
        QVERIFY(events->isVisible());
        QVERIFY(lineTexts(lines().at(0)).contains("Kitchen smoke sensor"));
        QVERIFY(lineTexts(lines().at(0)).contains("Sensor is triggered"));

        QQuickItem *ack = itemsUnder(lines().at(0), "ackButton").value(0);
        QVERIFY(ack);
        tap(ack);
        QTRY_COMPARE_WITH_TIMEOUT(fire.acknowledged, 1, 10000);
        tap(ack); // acknowledged already: the control is off
        QCOMPARE(fire.acknowledged, 1);

        QSignalSpy show(view(), SIGNAL(showEngObj(uint)));
        tap(lines().at(0), QPointF(lines().at(0)->width() / 4, lines().at(0)->height() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(show.count(), 1, 10000);
        QCOMPARE(show.at(0).at(0).toUInt(), 0x2201u);
        QCOMPARE(fire.acknowledged, 1);

        // Names from the project are shown as they are written, never as markup.
        view()->addMessage(&water, "barEventsEngineryLeakageSensorEventTriggered",
                           QDateTime::currentDateTime());
        QTRY_COMPARE_WITH_TIMEOUT(lines().size(), 2, 10000);
        QVERIFY(lineTexts(lines().at(0)).contains(water.name()));
        for (QQuickItem *t : itemsUnder(lines().at(0)))
            if (t->metaObject()->indexOfProperty("textFormat") >= 0)
                QCOMPARE(t->property("textFormat").toInt(), 0); // Text.PlainText

        // A new event of the first object brings its line back to the top.
        view()->addMessage(&fire, "barEventsEngineryFireSensorEventTriggered", QDateTime::currentDateTime());
        QTRY_VERIFY_WITH_TIMEOUT(lineTexts(lines().at(0)).contains("Kitchen smoke sensor"), 10000);
        QCOMPARE(lines().size(), 2);

        // Texts follow the language pack.
        QmlGlobal *global = QmlGlobal::instance();
        global->setDevMode(true);
        global->setShowKeys(true);
        QTRY_VERIFY_WITH_TIMEOUT(
            lineTexts(lines().at(0)).contains("barEventsEngineryFireSensorEventTriggered"), 10000);
        global->setDevMode(false);
        QTRY_VERIFY_WITH_TIMEOUT(lineTexts(lines().at(0)).contains("Sensor is triggered"), 10000);

        view()->delMessage(&water);
        QTRY_COMPARE_WITH_TIMEOUT(lines().size(), 1, 10000);
        view()->clearMessages();
        QTRY_COMPARE_WITH_TIMEOUT(lines().size(), 0, 10000);
        QCOMPARE(fire.acknowledged, 2);
        QCOMPARE(water.acknowledged, 0); // its line had gone before
        QVERIFY(!events->isVisible());
    }

    // Where a door bar goes for an event at a point of a 1000 x 600 container, the bar 360 x 150.
    void doorBarPlacement_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("barX");
        QTest::addColumn<int>("barY");
        QTest::newRow("room everywhere: right, above") << 300 << 300 << 1 << 300 << 150;
        QTest::newRow("near the top: right, below") << 300 << 100 << 0 << 300 << 100;
        QTest::newRow("near the right: left, above") << 900 << 300 << 3 << 540 << 150;
        QTest::newRow("upper-right corner: left, below") << 950 << 40 << 2 << 590 << 40;
    }

    void doorBarPlacement()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, mode);
        QFETCH(int, barX);
        QFETCH(int, barY);
        QQuickItem *container = item("DoorBarsContainer");
        QVariant result;
        QVERIFY(QMetaObject::invokeMethod(container, "placement", Q_RETURN_ARG(QVariant, result),
                                          Q_ARG(QVariant, x), Q_ARG(QVariant, y), Q_ARG(QVariant, 360),
                                          Q_ARG(QVariant, 150), Q_ARG(QVariant, 1000)));
        const QVariantMap p = result.toMap();
        QCOMPARE(p.value("mode").toInt(), mode);
        QCOMPARE(p.value("x").toInt(), barX);
        QCOMPARE(p.value("y").toInt(), barY);
    }

    // The view's demo switch shows the mode's text.
    void demoMessages()
    {
        QQuickItem *demo = item("demoText");
        view()->showDemo(true);
        QCOMPARE(demo->property("shownText").toString(), QString("Demo mode"));
        QTRY_VERIFY_WITH_TIMEOUT(!demo->property("running").toBool(), 10000);
        view()->showDemo(false);
        QCOMPARE(demo->property("shownText").toString(), QString("Normal mode"));
    }

    // Texts from the project in centre bars are shown as written: a message and a caption with
    // markup (and a remote picture) stay plain text.
    void centreBarTextsPlain()
    {
        const QString markup = QStringLiteral("<b>Gate</b> <img src=\"http://127.0.0.1:1/x.png\">");
        ExpandBar *bar = view()->createExpandBar("MsgDialog");
        QVERIFY(bar);
        QPointer<ExpandBar> guard(bar);
        bar->setProperty("caption", markup);
        bar->setProperty("message", markup);
        int shown = 0;
        for (QQuickItem *t : itemsUnder(bar)) {
            if (t->metaObject()->indexOfProperty("textFormat") < 0 || t->property("text").toString() != markup)
                continue;
            ++shown;
            QCOMPARE(t->property("textFormat").toInt(), 0); // Text.PlainText
        }
        QCOMPARE(shown, 2);
        view()->releaseBar(bar);
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
    }

    // Closing a centre bar releases it: fifty openings and closings leave as many items as before.
    void centreBarsReleasedWhenClosed()
    {
        QQuickItem *container = view()->centerBarContainer();
        const int containerBefore = container->childItems().size();
        const int itemsBefore = window()->findChildren<QQuickItem *>().size();
        for (int i = 0; i < 50; ++i) {
            ExpandBar *bar = view()->createExpandBar("MsgDialog");
            QVERIFY(bar);
            QPointer<ExpandBar> guard(bar);
            QSignalSpy opened(bar, SIGNAL(opened()));
            bar->open();
            QVERIFY2(opened.wait(10000), qPrintable(QString("cycle %1").arg(i)));
            bar->close();
            QTRY_VERIFY2_WITH_TIMEOUT(!guard, qPrintable(QString("cycle %1").arg(i)), 10000);
        }
        QCOMPARE(container->childItems().size(), containerBefore);
        QCOMPARE(window()->findChildren<QQuickItem *>().size(), itemsBefore);
        QVERIFY(!QmlGlobal::instance()->cExpBar());
    }

    // A bar that a closing handler opens again is kept; the view's own loading indicator is kept.
    void reopenedBarKept()
    {
        ExpandBar *bar = view()->createExpandBar("MsgDialog");
        QVERIFY(bar);
        QPointer<ExpandBar> guard(bar);
        int reopened = 0;
        connect(bar, SIGNAL(closed()), bar, SLOT(open()));
        QObject counter;
        connect(bar, &ExpandBar::visibleChanged, &counter, [&] {
            if (guard && guard->isVisible())
                ++reopened;
        });
        QSignalSpy opened(bar, SIGNAL(opened()));
        bar->open();
        QVERIFY(opened.wait(10000));
        bar->close();
        QVERIFY(opened.wait(10000)); // open again after closing
        QVERIFY(guard);
        QCOMPARE(reopened, 2);
        disconnect(bar, SIGNAL(closed()), bar, SLOT(open()));
        bar->close();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);

        ExpandBar *progress = view()->progressBar();
        QVERIFY(progress);
        QPointer<ExpandBar> progressGuard(progress);
        QSignalSpy progressClosed(progress, SIGNAL(closed()));
        view()->showProgressbar(true);
        view()->showProgressbar(false);
        QVERIFY(progressClosed.wait(10000));
        QSignalSpy progressOpened(progress, SIGNAL(opened()));
        view()->showProgressbar(true); // still there to open again
        QVERIFY(progressOpened.wait(10000));
        view()->showProgressbar(false);
        QVERIFY(progressClosed.wait(10000));
        QVERIFY(progressGuard);
    }

private:
    QTouchDevice *m_touch = nullptr;
};

GLENT_APP_TEST_MAIN(GlentApp, TestShellBars)
#include "tst_shellbars.moc"
