// The scene controls of curtains, shutters and blinds on their own: state colours and blinking, the
// life cycle, and the commands of taps and pad directions against glent-sim over a real link. The
// pad itself, the flick and the hold are tested in the application window (tst_mechanics_window).

#include "SimPeer.h"

#include "Engine/Scene/Control.h"
#include "Logic/Controls/BlinkManager.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Controls/Mechanics/BlindControl.h"
#include "Logic/Controls/Mechanics/CurtainControl.h"
#include "Logic/Controls/Mechanics/ShutterControl.h"
#include "Logic/Engineries/Mechanics/BlindObject.h"
#include "Logic/Engineries/Mechanics/CurtainObject.h"
#include "Logic/Engineries/Mechanics/ShutterObject.h"
#include "Logic/Project/Records/EngineryData.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QStandardPaths>
#include <QtTest>
#include <memory>

using namespace Vrel::Glent;
using namespace Vrel::Glent::Logic::Controls;
using namespace Vrel::Glent::Logic::Engineries::Mechanics;
using Logic::Controls::Mechanics::BlindControl;
using Logic::Controls::Mechanics::CurtainControl;
using Logic::Controls::Mechanics::MechControl;
using Logic::Controls::Mechanics::ShutterControl;
using Synchronizer::Value;
using Synchronizer::VrexManager;

namespace {

Logic::Project::EngineryData record(qint32 id, const char *type)
{
    Logic::Project::EngineryData r;
    r.id = id;
    r.type = QString::fromLatin1(type);
    r.name = QString::fromLatin1(type);
    return r;
}

Value boolean(bool on)
{
    Value v;
    v.SetBool(on);
    return v;
}

// A motor of one kind with its control placed on a scene record with the three surfaces.
struct Placed
{
    std::unique_ptr<MechObject> object;
    QSharedPointer<MechControl> control;
    Engine::Control scene;

    Placed(const QString &kind, VrexManager &link)
    {
        for (const char *name : {"F", "R", "C"})
            scene.surfaces.insert(QString::fromLatin1(name), Engine::Surface());
        if (kind == QLatin1String("Blind")) {
            object = std::make_unique<BlindObject>(record(5, "Blind"), link);
        } else if (kind == QLatin1String("Shutter")) {
            object = std::make_unique<ShutterObject>(record(5, "Shutter"), link);
        } else {
            object = std::make_unique<CurtainObject>(record(5, "Curtain"), link);
        }
        control = object->getControl({}).dynamicCast<MechControl>();
        control->setControl(&scene);
        control->initSurfaces(true);
        control->Awake();
    }
    ~Placed() { control.reset(); }

    Engine::Surface &surface(const char *name) { return *scene.surface(QString::fromLatin1(name)); }
    // Every state channel of the kind reported valid and false.
    void allKnown()
    {
        for (unsigned index : {1u, 2u, 4u, 5u, 7u, 11u, 12u, 14u, 15u, 17u})
            object->processVariable(index, true, boolean(false));
        Value angle;
        angle.SetInt(0);
        object->processVariable(19, true, angle);
    }
};

} // namespace

class TestMechControls : public QObject
{
    Q_OBJECT

    System::CoreOptions *m_options = nullptr;
    std::unique_ptr<VrexManager> m_link;

    VrexManager &link()
    {
        m_link = std::make_unique<VrexManager>(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        return *m_link;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_options = new System::CoreOptions(this);
        m_options->setLoopback(false);
        resetControlsColors();
        // An intermediate roll is told apart from a closed one by the skin colour's own alpha.
        CURTAIN_CONTROL_ROLL.setAlpha(128);
        SHUTTER_CONTROL_ROLL.setAlpha(128);
        BLIND_CONTROL_ROLL.setAlpha(128);
    }

    void cleanupTestCase() { resetControlsColors(); }

    void cleanup()
    {
        m_link.reset();
        BlinkManager::get()->reset();
    }

    // The roll: transparent when opened, opaque when closed, the skin's alpha in between, the blink
    // value while running; frame and click area in their colours; everything invisible while the
    // object is not valid.
    void colours_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<unsigned>("reported"); // a state channel reported true
        QTest::addColumn<int>("rollAlpha");     // -1: the blink value
        QTest::addColumn<bool>("blinking");
        for (const char *kind : {"Curtain", "Shutter", "Blind"}) {
            const QString k = QString::fromLatin1(kind);
            QTest::newRow(qPrintable(k + ", opened")) << k << true << 2u << 0 << false;
            QTest::newRow(qPrintable(k + ", closed")) << k << true << 5u << 255 << false;
            QTest::newRow(qPrintable(k + ", part way")) << k << true << 7u << 128 << false;
            QTest::newRow(qPrintable(k + ", closing")) << k << true << 4u << -1 << true;
            QTest::newRow(qPrintable(k + ", opening")) << k << true << 1u << -1 << true;
            QTest::newRow(qPrintable(k + ", invalid")) << k << false << 5u << 0 << false;
        }
        QTest::newRow("Blind, rotating towards plus") << "Blind" << true << 14u << -1 << true;
        QTest::newRow("Blind, rotating towards minus") << "Blind" << true << 11u << -1 << true;
    }

    void colours()
    {
        QFETCH(QString, kind);
        QFETCH(bool, valid);
        QFETCH(unsigned, reported);
        QFETCH(int, rollAlpha);
        QFETCH(bool, blinking);
        Placed p(kind, link());
        p.allKnown();
        if (kind == QLatin1String("Curtain"))
            p.object->processVariable(2, true, boolean(false)); // a curtain starts opened
        p.object->processVariable(reported, true, boolean(true));
        if (!valid)
            p.object->processVariable(7, false, Value());
        QCOMPARE(p.object->isValid(), valid);
        QCOMPARE(p.control->blinking(), blinking);
        QCOMPARE(BlinkManager::get()->count(), blinking ? 1 : 0);
        if (blinking) {
            p.control->setBlinkValue(0.4f);
            p.control->blink();
            rollAlpha = qRound(0.4 * 255);
        }
        const QColor frame = kind == QLatin1String("Blind")     ? BLIND_CONTROL_FRAME
                             : kind == QLatin1String("Shutter") ? SHUTTER_CONTROL_FRAME
                                                                : CURTAIN_CONTROL_FRAME;
        if (valid) {
            QCOMPARE(p.surface("F").fillColor, frame);
            QCOMPARE(p.surface("R").fillColor.alpha(), rollAlpha);
            QCOMPARE(p.surface("R").fillColor.rgb(), frame.rgb()); // the roll has the frame's hue here
            QCOMPARE(p.surface("C").fillColor.alpha(), 0);
        } else {
            for (const char *s : {"F", "R", "C"})
                QCOMPARE(p.surface(s).fillColor.alpha(), 0);
        }
        // Surfaces are touchable with their parts: frame 0, roll 3, click area 2.
        QCOMPARE(p.surface("F").command, 0);
        QCOMPARE(p.surface("R").command, 3);
        QCOMPARE(p.surface("C").command, 2);

        // The motor stops: the blinking ends.
        for (unsigned index : {1u, 4u, 11u, 14u})
            p.object->processVariable(index, true, boolean(false));
        QVERIFY(!p.control->blinking());
        QCOMPARE(BlinkManager::get()->count(), 0);
    }

    // A control put to sleep while its motor runs stops blinking; woken up, it blinks again.
    void sleepStopsBlinking()
    {
        Placed p(QStringLiteral("Shutter"), link());
        p.allKnown();
        p.object->processVariable(4, true, boolean(true));
        QCOMPARE(BlinkManager::get()->count(), 1);
        p.control->Sleep();
        QCOMPARE(BlinkManager::get()->count(), 0);
        QVERIFY(!p.control->blinking());
        p.object->processVariable(9, true, boolean(true)); // asleep: not followed
        QCOMPARE(BlinkManager::get()->count(), 0);
        p.control->Awake();
        QCOMPARE(BlinkManager::get()->count(), 1);
        p.control.reset();
        QCOMPARE(BlinkManager::get()->count(), 0);
    }

    // A tap on any part stops the motor (a blind: travel, then slats); pad directions send their
    // commands once each, a repeated direction sends nothing new, an unknown one nothing at all.
    void tapsAndDirections_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("modes"); // -1..-3: a tap on part 0, 2 or 3
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("curtain tap on the roll")
            << "Curtain" << QList<int>{-3} << QStringList{"COMMAND 5 6 true"};
        QTest::newRow("shutter tap on the frame")
            << "Shutter" << QList<int>{-1} << QStringList{"COMMAND 5 6 true"};
        QTest::newRow("shutter tap on the click area")
            << "Shutter" << QList<int>{-2} << QStringList{"COMMAND 5 6 true"};
        QTest::newRow("blind tap") << "Blind" << QList<int>{-3}
                                   << QStringList{"COMMAND 5 6 true", "COMMAND 5 16 true"};
        QTest::newRow("curtain close, repeated, then open")
            << "Curtain" << QList<int>{2, 2, 2, 1} << QStringList{"COMMAND 5 3 true", "COMMAND 5 0 true"};
        QTest::newRow("shutter close then stop")
            << "Shutter" << QList<int>{2, 0} << QStringList{"COMMAND 5 3 true", "COMMAND 5 6 true"};
        QTest::newRow("curtain ignores rotation")
            << "Curtain" << QList<int>{3, 4, 2} << QStringList{"COMMAND 5 3 true"};
        QTest::newRow("blind rotates")
            << "Blind" << QList<int>{3, 4} << QStringList{"COMMAND 5 10 true", "COMMAND 5 13 true"};
        QTest::newRow("blind unknown direction")
            << "Blind" << QList<int>{7, 1} << QStringList{"COMMAND 5 0 true"};
    }

    void tapsAndDirections()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, modes);
        QFETCH(QStringList, commands);
        SimPeer sim;
        QVERIFY(sim.start());
        VrexManager &l = link();
        l.start(QStringLiteral("127.0.0.1"), sim.port());
        Placed p(kind, l);
        QTRY_VERIFY(l.Connected());
        for (int mode : modes) {
            if (mode < 0) {
                p.control->OnClick(QList<int>{0, 2, 3}[-mode - 1]);
                continue;
            }
            if (mode > 4 || (kind != QLatin1String("Blind") && mode > 2))
                QTest::ignoreMessage(
                    QtDebugMsg,
                    qPrintable(QStringLiteral("MechControl: unknown pad direction %1").arg(mode)));
            p.control->newMode(mode);
        }
        QVERIFY2(sim.waitFor(QStringLiteral("COMMAND"), 10000, commands.size()),
                 qPrintable(sim.lines().join('|')));
        QCOMPARE(sim.linesStarting(QStringLiteral("COMMAND")), commands);
    }

    // Without a root view nothing opens: the long press, the moves and the release do nothing.
    void longPressWithoutAViewOpensNothing()
    {
        Placed p(QStringLiteral("Blind"), link());
        p.allKnown();
        p.control->OnLongClick(3, QPoint(10, 10));
        QVERIFY(!p.control->bar());
        p.control->OnMoved(QPoint(10, 200));
        p.control->OnReleased();
        QVERIFY(!p.control->bar());
    }
};

QTEST_MAIN(TestMechControls)
#include "tst_mechcontrols.moc"
