// Away mode in the real main screen: no input for the time-out reports "away" once, a touch brings
// "back"; open centre bars keep the panel present whatever order they close in, and a bar destroyed
// while open lets go.

#include "AppTestMain.h"
#include "Engine/Shell/AwayProcessor.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/VrelView.h"
#include "System/GlentApp.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace Vrel::Glent::Engine;
using Vrel::Glent::System::GlentApp;

namespace {

constexpr int TimeoutMs = 1000;

} // namespace

class TestAwayLock : public QObject
{
    Q_OBJECT

private:
    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    AwayProcessor *away() { return view()->awayProcessor(); }
    QTouchDevice *touch = nullptr;

    ExpandBar *openBar(const char *file)
    {
        ExpandBar *bar = view()->createExpandBar(QString::fromLatin1(file));
        if (bar)
            bar->open();
        return bar;
    }
    // A bar holds the lock once its opening animation has run.
    void closeAndWait(ExpandBar *bar)
    {
        QSignalSpy closed(bar, SIGNAL(closed()));
        bar->close();
        QVERIFY(closed.wait(10000));
    }

private slots:
    void initTestCase()
    {
        touch = QTest::createTouchDevice();
        QVERIFY(view());
        QVERIFY(QTest::qWaitForWindowExposed(view()->window()));
        QTRY_VERIFY_WITH_TIMEOUT(view()->project(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(away()->holders(), 0, 10000);
        away()->setTimeout(TimeoutMs);
    }

    void init() { away()->update(); }

    // Nobody touches the panel: away once; a touch: back, and the count starts again.
    void awayThenTouchBack()
    {
        QSignalSpy wentAway(away(), &AwayProcessor::away);
        QSignalSpy cameBack(away(), &AwayProcessor::back);
        QVERIFY(wentAway.wait(10000));
        QVERIFY(away()->isAway());
        const QPoint p(view()->window()->width() / 2, view()->window()->height() / 3);
        QTest::touchEvent(view()->window(), touch).press(0, p, view()->window());
        QTest::touchEvent(view()->window(), touch).release(0, p, view()->window());
        QTRY_COMPARE_WITH_TIMEOUT(cameBack.count(), 1, 10000);
        QVERIFY(!away()->isAway());
        QCOMPARE(wentAway.count(), 1);
        QVERIFY(wentAway.wait(10000)); // counting again
        QCOMPARE(wentAway.count(), 2);
        QCOMPARE(cameBack.count(), 1);
    }

    // Two bars, the lower one closed first: the panel stays present until the upper one closes too.
    void stackedBarsClosedOutOfOrder()
    {
        QSignalSpy wentAway(away(), &AwayProcessor::away);
        QPointer<ExpandBar> lower = openBar("PreferencesBar");
        QVERIFY(lower);
        QTRY_COMPARE_WITH_TIMEOUT(away()->holders(), 1, 10000);
        QPointer<ExpandBar> upper = openBar("MsgDialog");
        QVERIFY(upper);
        QTRY_COMPARE_WITH_TIMEOUT(away()->holders(), 2, 10000);
        closeAndWait(lower);
        QCOMPARE(away()->holders(), 1);
        QVERIFY(away()->isLocked());
        // Several time-outs pass while the upper bar is open.
        QTest::qWait(3 * TimeoutMs);
        QCOMPARE(wentAway.count(), 0);
        closeAndWait(upper);
        QCOMPARE(away()->holders(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(wentAway.count(), 1, 10000);
        view()->releaseBar(lower.data());
        view()->releaseBar(upper.data());
        QTRY_VERIFY_WITH_TIMEOUT(!lower && !upper, 10000);
    }

    // A bar destroyed while open (its owner went away) does not keep the panel present for ever.
    void barDestroyedWhileOpen()
    {
        QSignalSpy wentAway(away(), &AwayProcessor::away);
        QPointer<ExpandBar> bar = openBar("PreferencesBar");
        QVERIFY(bar);
        QTRY_COMPARE_WITH_TIMEOUT(away()->holders(), 1, 10000);
        delete bar.data();
        QCOMPARE(away()->holders(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(wentAway.count(), 1, 10000);
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestAwayLock)
#include "tst_awaylock.moc"
