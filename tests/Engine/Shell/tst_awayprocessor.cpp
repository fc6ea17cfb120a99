#include "Engine/Shell/AwayProcessor.h"
#include "System/CoreOptions.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

using Vrel::Glent::Engine::AwayProcessor;
using Vrel::Glent::System::CoreOptions;

class TestAwayProcessor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void defaultTimeoutFromSettings()
    {
        CoreOptions options;
        AwayProcessor p;
        QCOMPARE(p.interval(), 300000);
        options.setAwayTimeout(1234);
        AwayProcessor q;
        QCOMPARE(q.interval(), 1234);
    }

    void awayOnceThenBack()
    {
        CoreOptions options;
        AwayProcessor p;
        p.setTimeout(100);
        QSignalSpy away(&p, &AwayProcessor::away);
        QSignalSpy back(&p, &AwayProcessor::back);
        QVERIFY(away.wait(1000));
        QTest::qWait(300); // the timer stopped: no second report
        QCOMPARE(away.count(), 1);
        QCOMPARE(back.count(), 0);
        p.update();
        QCOMPARE(back.count(), 1);
        QVERIFY(!p.isAway());
        p.update(); // already present: no second "back"
        QCOMPARE(back.count(), 1);
        QVERIFY(away.wait(1000)); // counting again
        QCOMPARE(away.count(), 2);
    }

    void lockedNeverAway()
    {
        CoreOptions options;
        AwayProcessor p;
        p.setTimeout(50);
        p.lock(true);
        QSignalSpy away(&p, &AwayProcessor::away);
        QTest::qWait(300);
        QCOMPARE(away.count(), 0);
        p.lock(false);
        QVERIFY(away.wait(1000)); // the timer kept running: the next time-out reports
    }

    // Every holder counts once; the lock lasts until the last holder lets go, in any order, and a
    // holder destroyed while holding lets go by itself.
    void holdersInAnyOrder()
    {
        CoreOptions options;
        AwayProcessor p;
        p.setTimeout(50);
        QSignalSpy away(&p, &AwayProcessor::away);
        auto a = std::make_unique<QObject>();
        QObject b;
        p.hold(a.get());
        p.hold(a.get()); // the same bar twice: still one holder
        p.hold(&b);
        QCOMPARE(p.holders(), 2);
        p.release(a.get()); // the lower bar closes first
        QVERIFY(p.isLocked());
        p.hold(a.get());
        a.reset(); // destroyed while holding
        QCOMPARE(p.holders(), 1);
        QVERIFY(p.isLocked());
        QTest::qWait(300);
        QCOMPARE(away.count(), 0);
        p.release(&b);
        QVERIFY(!p.isLocked());
        QVERIFY(away.wait(1000));
        p.release(&b); // not holding: nothing
        p.hold(nullptr);
        QCOMPARE(p.holders(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAwayProcessor)
#include "tst_awayprocessor.moc"
