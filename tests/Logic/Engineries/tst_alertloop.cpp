// The demo alert loop: one sensor at rest that may go off is set off per period while the loop
// works, only in loopback mode; stopping puts every sensor back to rest; a destroyed sensor leaves
// the pool.

#include "Logic/Engineries/Alarm/AlertLoop.h"
#include "Logic/Engineries/Alarm/IAlert.h"
#include "System/CoreOptions.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>
#include <vector>

using Vrel::Glent::Logic::Engineries::AlertLoop;
using Vrel::Glent::Logic::Engineries::IAlert;
using Vrel::Glent::System::CoreOptions;

namespace {

// A sensor of the pool: may go off unless `armedOnly` and not armed.
class Sensor : public IAlert
{
public:
    explicit Sensor(bool mayGoOff = true) : m_mayGoOff(mayGoOff) {}
    bool isTriggered() override { return triggered; }
    bool isActivated() override { return m_mayGoOff; }
    void activate(bool on) override
    {
        triggered = on;
        ++calls;
    }
    bool triggered = false;
    int calls = 0;

private:
    bool m_mayGoOff;
};

} // namespace

class TestAlertLoop : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CoreOptions> options;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        options = std::make_unique<CoreOptions>();
    }

    void init()
    {
        options->setLoopback(true);
        AlertLoop::getPool()->clearAlertLoop();
        AlertLoop::getPool()->setInterval(50);
    }

    // Each period sets off one more sensor among those at rest that may go off, until none is left.
    void setsOffOneSensorPerPeriod()
    {
        AlertLoop *loop = AlertLoop::getPool();
        std::vector<std::unique_ptr<Sensor>> sensors;
        for (int i = 0; i < 3; ++i)
            sensors.push_back(std::make_unique<Sensor>());
        sensors.push_back(std::make_unique<Sensor>(false)); // an unguarded intrusion sensor
        for (auto &s : sensors)
            loop->addAlertObject(s.get());
        loop->addAlertObject(sensors.front().get()); // once only
        QCOMPARE(loop->poolSize(), 4);

        auto triggered = [&sensors] {
            int n = 0;
            for (auto &s : sensors)
                n += s->triggered ? 1 : 0;
            return n;
        };
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^AlertLoop start:"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^AlertLoop start:"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^AlertLoop start:"));
        QSignalSpy working(loop, &AlertLoop::workingChanged);
        loop->startAlertLoop();
        QVERIFY(loop->isWorking());
        QCOMPARE(working.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(triggered(), 3, 10000);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(sensors[i]->calls, 1); // each set off once, never twice
        QVERIFY(!sensors[3]->triggered);

        QTest::ignoreMessage(QtDebugMsg, "AlertLoop stop all");
        loop->stopAlertLoop();
        QVERIFY(!loop->isWorking());
        QCOMPARE(working.count(), 2);
        QCOMPARE(triggered(), 0);

        loop->removeAlertObject(sensors.back().get());
        QCOMPARE(loop->poolSize(), 3);
        loop->clearAlertLoop();
        QCOMPARE(loop->poolSize(), 0);
    }

    // Outside loopback mode (a real controller) the demo loop neither starts nor stops anything.
    void onlyInLoopback()
    {
        AlertLoop *loop = AlertLoop::getPool();
        Sensor sensor;
        loop->addAlertObject(&sensor);
        options->setLoopback(false);
        loop->startAlertLoop();
        QVERIFY(!loop->isWorking());
        options->setLoopback(true);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^AlertLoop start:"));
        loop->startAlertLoop();
        QTRY_VERIFY_WITH_TIMEOUT(sensor.triggered, 10000);
        options->setLoopback(false);
        loop->stopAlertLoop();
        QVERIFY(loop->isWorking());
        QVERIFY(sensor.triggered);
        // A new project always stops it, whatever the mode.
        loop->clearAlertLoop();
        QVERIFY(!loop->isWorking());
        QCOMPARE(loop->poolSize(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAlertLoop)
#include "tst_alertloop.moc"
