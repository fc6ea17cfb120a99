// The scene item's raw input in a real window: clicks, drags, long presses, pinches and the
// three-finger lock, as they reach the gesture entry points.
#include "Engine/Item/Mnemo.h"
#include "TestEnv.h"

#include <QQuickWindow>
#include <QStandardPaths>
#include <QtTest>

using namespace Vrel::Glent::Engine;

namespace {

// Records what the item hands to the gesture logic.
class Recorder : public Mnemo
{
public:
    // Each entry is "kind x,y" as built by add; init clears it before every test, so first(),
    // last() and contains() see only that test's calls.
    QStringList log;
    // Every override records the point it is handed in place of any gesture handling; the QVariant
    // forms are read back with toPoint().
    void pressed(const QVariant &p) override { add("pressed", p.toPoint()); }
    void moved(const QVariant &p) override { add("moved", p.toPoint()); }
    void released(const QVariant &p) override { add("released", p.toPoint()); }
    void clicked(const QVariant &p) override { add("clicked", p.toPoint()); }
    void longpressed(const QPoint &p) override { add("longpressed", p); }
    void navigateAt(const QPoint &p) override { add("navigateAt", p); }
    // Keeps the first word of each entry in first-seen order with duplicates dropped, e.g.
    // "pressed 1,1", "moved 2,2", "moved 3,3" gives pressed, moved, so tests can check which entry
    // points were reached whatever the count of moves.
    QStringList kinds() const
    {
        QStringList k;
        for (const QString &s : log)
            k << s.section(' ', 0, 0);
        k.removeDuplicates();
        return k;
    }

private:
    // For example add("clicked", QPoint(100, 100)) logs "clicked 100,100", the exact form the
    // tests build with arg() to compare against.
    void add(const char *what, const QPoint &p)
    {
        log << QStringLiteral("%1 %2,%3").arg(QLatin1String(what)).arg(p.x()).arg(p.y());
    }
};

} // namespace

// One window, item and touch device serve every test; they are created once in initTestCase, so
// each test must leave the item with no press, touch or long press pending.
class TestMnemoInput : public QObject
{
    Q_OBJECT

    QQuickWindow *m_window = nullptr;
    Recorder *m_item = nullptr;
    QTouchDevice *m_touch = nullptr;

private slots:
    // The item fills the 400 by 400 window, so window points sent by QTest are item points too;
    // the wait for exposure comes before any test sends events.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_touch = QTest::createTouchDevice();
        m_window = new QQuickWindow;
        m_window->resize(400, 400);
        m_item = new Recorder;
        m_item->setParentItem(m_window->contentItem());
        m_item->setSize(QSizeF(400, 400));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanupTestCase() { delete m_window; }

    void init() { m_item->log.clear(); }

    // Every row presses at 100,100; a twentieth of 400 is 20 px. Sideways 200 px with 10 down, or
    // 5 across with 200 down, is still expected to click; 100 px on both axes is a drag.
    void clickAndDrags_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("click");
        QTest::newRow("tap") << QPoint(100, 100) << true;
        // Beyond 1/20 of the width but not of the height: still a click.
        QTest::newRow("far sideways only") << QPoint(300, 110) << true;
        QTest::newRow("far down only") << QPoint(105, 300) << true;
        QTest::newRow("diagonal drag") << QPoint(200, 200) << false;
    }

    // The last two checks require that a release clears the stored press to -1,-1 and disarms the
    // long press, whether or not it clicked.
    void clickAndDrags()
    {
        QFETCH(QPoint, to);
        QFETCH(bool, click);
        QTest::mousePress(m_window, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(m_window, to);
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, to);
        QCOMPARE(m_item->log.first(), QStringLiteral("pressed 100,100"));
        QCOMPARE(m_item->log.contains(QStringLiteral("clicked %1,%2").arg(to.x()).arg(to.y())), click);
        QCOMPARE(m_item->log.last(), QStringLiteral("released %1,%2").arg(to.x()).arg(to.y()));
        QCOMPARE(m_item->pressPosition(), QPoint(-1, -1));
        QVERIFY(!m_item->longPressArmed());
    }

    // The hold must fire within 2000 ms without any move; touch state 1 while still held, and
    // after release the kinds show no clicked.
    void longPressSuppressesTheClick()
    {
        QTest::mousePress(m_window, Qt::LeftButton, {}, QPoint(50, 60));
        QTRY_VERIFY_WITH_TIMEOUT(m_item->log.contains(QStringLiteral("longpressed 50,60")), 2000);
        QCOMPARE(m_item->touchState(), 1);
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, QPoint(50, 60));
        QCOMPARE(m_item->kinds(), (QStringList{"pressed", "longpressed", "released"}));
    }

    // The fingers start 100 px apart at x 150 and 250; "spread" widens that to 300 and expects
    // navigateAt at the midpoint 200,200, while "small change" widens it only to 120 and expects
    // nothing.
    void pinch_data()
    {
        QTest::addColumn<QPoint>("a2");
        QTest::addColumn<QPoint>("b2");
        QTest::addColumn<QString>("result");
        QTest::newRow("spread") << QPoint(50, 200) << QPoint(350, 200)
                                << QStringLiteral("navigateAt 200,200");
        QTest::newRow("small change") << QPoint(140, 200) << QPoint(260, 200) << QString();
    }

    void pinch()
    {
        QFETCH(QPoint, a2);
        QFETCH(QPoint, b2);
        QFETCH(QString, result);
        QTest::touchEvent(m_window, m_touch).press(0, QPoint(150, 200), m_window);
        QTest::touchEvent(m_window, m_touch)
            .move(0, QPoint(150, 200), m_window)
            .press(1, QPoint(250, 200), m_window);
        // QTRY is needed because the second finger, like touch moves, reaches the item with the
        // next frame.
        QTRY_COMPARE(m_item->touchState(), 2);
        QTest::touchEvent(m_window, m_touch).move(0, a2, m_window).move(1, b2, m_window);
        // An empty result means the pinch must not navigate, so the test waits a frame and then
        // checks that state 2 still holds.
        if (result.isEmpty()) {
            // Touch moves are delivered with the next frame.
            QVERIFY(GlentTest::waitForFrames(m_window));
            QCOMPARE(m_item->touchState(), 2); // keeps being evaluated
            QVERIFY(!m_item->kinds().contains("navigateAt"));
        } else {
            // Touch moves are delivered with the next frame.
            QTRY_COMPARE(m_item->touchState(), 3);
            QVERIFY(m_item->log.contains(result));
        }
        // Lifting both fingers must return the state to 0 at once, and a two-finger gesture must
        // never end in a click.
        QTest::touchEvent(m_window, m_touch).release(0, a2, m_window).release(1, b2, m_window);
        QCOMPARE(m_item->touchState(), 0);
        QVERIFY(!m_item->kinds().contains("clicked"));
    }

    // With three fingers down the state is 3; after that, a move of one finger by about 127 px
    // must add nothing to the log, and the release must not report released.
    void threeFingersLockInputUntilLifted()
    {
        QTest::touchEvent(m_window, m_touch).press(0, QPoint(100, 100), m_window);
        QTest::touchEvent(m_window, m_touch)
            .move(0, QPoint(100, 100), m_window)
            .press(1, QPoint(200, 100), m_window);
        QTest::touchEvent(m_window, m_touch)
            .move(0, QPoint(100, 100), m_window)
            .move(1, QPoint(200, 100), m_window)
            .press(2, QPoint(300, 100), m_window);
        QTRY_COMPARE(m_item->touchState(), 3);
        const int before = m_item->log.size();
        QTest::touchEvent(m_window, m_touch)
            .move(0, QPoint(10, 10), m_window)
            .move(1, QPoint(200, 100), m_window)
            .move(2, QPoint(300, 100), m_window);
        QVERIFY(GlentTest::waitForFrames(m_window)); // moves arrive with the next frame
        // An unchanged log size shows the moves made while locked reached none of the recorded
        // entry points.
        QCOMPARE(m_item->log.size(), before);
        QTest::touchEvent(m_window, m_touch)
            .release(0, QPoint(10, 10), m_window)
            .release(1, QPoint(200, 100), m_window)
            .release(2, QPoint(300, 100), m_window);
        QCOMPARE(m_item->touchState(), 0);
        QVERIFY(!m_item->kinds().contains("released"));
    }
};

QTEST_MAIN(TestMnemoInput)
#include "tst_mnemoinput.moc"
