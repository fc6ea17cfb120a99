// The blink manager on a controlled clock: the slow wave of lights and mechanics, the alternation
// of sensor types once per second, and registration bookkeeping.
#include "Logic/Controls/BlinkControl.h"
#include "Logic/Controls/BlinkManager.h"

#include <QtTest>

using namespace Vrel::Glent::Logic::Controls;

namespace {

class Probe : public BlinkControl
{
public:
    explicit Probe(Type t) : BlinkControl(t) {}
    void blink() override
    {
        ++calls;
        last = getBlinkValue();
    }
    int calls = 0;
    float last = -1.0f;
};

} // namespace

class TestBlinkManager : public QObject
{
    Q_OBJECT

    BlinkManager *mgr() { return BlinkManager::get(); }

private slots:
    void init() { mgr()->reset(); }

    void lightsFollowTheSlowWave_data()
    {
        QTest::addColumn<qint64>("t");
        QTest::addColumn<float>("value");
        QTest::newRow("start floors at 0.1") << qint64(0) << 0.1f;
        QTest::newRow("quarter") << qint64(500) << 0.5f;
        QTest::newRow("peak") << qint64(1000) << 1.0f;
        QTest::newRow("falling") << qint64(1500) << 0.5f;
        QTest::newRow("near the end") << qint64(1980) << 0.1f;
        QTest::newRow("next period") << qint64(2500) << 0.5f;
    }

    void lightsFollowTheSlowWave()
    {
        QFETCH(qint64, t);
        QFETCH(float, value);
        Probe a(BlinkControl::LIGHTS), b(BlinkControl::MECHANICS);
        a.BlinkOn();
        b.BlinkOn();
        const int before = mgr()->currentAlternatingType();
        mgr()->blinkAt(t);
        QCOMPARE(a.calls, 1);
        QCOMPARE(b.calls, 1);
        QVERIFY(qAbs(a.last - value) < 1e-4f);
        QCOMPARE(b.last, a.last);
        // Only lights blinking: the alternation does not move.
        mgr()->blinkAt(t + 1000);
        QCOMPARE(mgr()->currentAlternatingType(), before);
        a.BlinkOff();
        b.BlinkOff();
    }

    void sensorTypesTakeTurnsEverySecond()
    {
        Probe fire(BlinkControl::FIRE_SENSOR), leak(BlinkControl::LEAKAGE_SENSOR),
            light(BlinkControl::LIGHTS);
        fire.BlinkOn();
        leak.BlinkOn();
        light.BlinkOn();
        QCOMPARE(mgr()->currentAlternatingType(), int(BlinkControl::LEAKAGE_SENSOR));

        // Second 0: leakage pulses (rises over 250 ms), fire keeps its value.
        for (qint64 t = 0; t < 1000; t += 40)
            mgr()->blinkAt(t);
        QCOMPARE(fire.calls, 0);
        QCOMPARE(leak.calls, 25);
        QCOMPARE(light.calls, 25);

        // The phase wraps: fire's turn; leakage keeps the last value it got.
        const float leakLast = leak.last;
        mgr()->blinkAt(1100); // 100 ms into the pulse: 0.4
        QCOMPARE(mgr()->currentAlternatingType(), int(BlinkControl::FIRE_SENSOR));
        QCOMPARE(fire.calls, 1);
        QVERIFY(qAbs(fire.last - 0.4f) < 1e-4f);
        QCOMPARE(leak.calls, 25);
        QCOMPARE(leak.getBlinkValue(), leakLast);
        mgr()->blinkAt(1250); // peak
        QVERIFY(qAbs(fire.last - 1.0f) < 1e-4f);
        mgr()->blinkAt(1900); // 0.1333 on the way down
        QVERIFY(qAbs(fire.last - 0.13333334f) < 1e-4f);
        mgr()->blinkAt(1960); // below 0.1: off
        QCOMPARE(fire.last, 0.0f);

        // Next wrap: back to leakage (intruder has no control, it is skipped).
        mgr()->blinkAt(2010);
        QCOMPARE(mgr()->currentAlternatingType(), int(BlinkControl::LEAKAGE_SENSOR));
        fire.BlinkOff();
        leak.BlinkOff();
        light.BlinkOff();
    }

    void registration()
    {
        Probe fire(BlinkControl::FIRE_SENSOR);
        QVERIFY(!mgr()->running());
        fire.BlinkOn();
        fire.BlinkOn(); // already blinking: not added twice
        QCOMPARE(mgr()->count(), 1);
        QVERIFY(mgr()->running());
        fire.BlinkOff();
        QCOMPARE(mgr()->count(), 0);
        QVERIFY(!mgr()->running());
        QCOMPARE(fire.getBlinkValue(), 0.0f);

        // A destroyed control leaves the manager.
        {
            Probe gone(BlinkControl::LIGHTS);
            gone.SetBlink(true);
            QCOMPARE(mgr()->count(), 1);
        }
        QCOMPARE(mgr()->count(), 0);
        mgr()->blinkAt(40);
    }

    void timerDrivesTicks()
    {
        Probe light(BlinkControl::LIGHTS);
        light.BlinkOn();
        QTRY_VERIFY_WITH_TIMEOUT(light.calls >= 3, 2000);
        light.BlinkOff();
    }
};

QTEST_MAIN(TestBlinkManager)
#include "tst_blinkmanager.moc"
