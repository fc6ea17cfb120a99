// Doors, turnstiles, the access group and the card presented at a door. They have no controller
// channels; the card text is personal and external, so the tests also hold what never reaches the
// log and what never becomes a path.

#include "Engine/Scene/Control.h"
#include "Logic/Controls/Access/DoorControl.h"
#include "Logic/Controls/Access/PoolControl.h"
#include "Logic/Controls/Access/TurnstileControl.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Engineries/Access/AccessObject.h"
#include "Logic/Engineries/Access/CardInfo.h"
#include "Logic/Engineries/Access/DoorObject.h"
#include "Logic/Engineries/Access/TurnstileObject.h"
#include "Logic/EquipmentKinds.h"
#include "Logic/Project/Records/Data.h"
#include "Logic/Project/Records/EngineryTypes.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace Vrel::Glent;
using namespace Vrel::Glent::Logic::Engineries::Access;
using Logic::Engineries::IEngineeringObject;
using Synchronizer::VrexManager;

namespace {

// Lines caught by capture. It is a function-local static because qInstallMessageHandler takes a
// plain function with no object to hold them. Each cardInfoSet row clears it before Set, so rows
// never see each other's lines.
QStringList &logged()
{
    static QStringList lines;
    return lines;
}

// Message handler that keeps only the message text, dropping type and context, so rows can compare
// exact lines.
void capture(QtMsgType, const QMessageLogContext &, const QString &text)
{
    logged().append(text);
}

} // namespace

// Every slot starts in loopback mode unless it turns it off; cleanup turns it back on after each
// slot.
class TestAccessObjects : public QObject
{
    Q_OBJECT

    System::CoreOptions *m_options = nullptr;

private slots:
    void initTestCase()
    {
        // Test mode is enabled before the options object exists, so any settings it writes go to
        // the test locations rather than the user's.
        QStandardPaths::setTestModeEnabled(true);
        // Parented to the test object, so it lives for the whole run and is shared by doorPass and
        // cleanup.
        m_options = new System::CoreOptions(this);
    }

    // doorPass turns loopback off in its controller row; restoring it after every slot keeps later
    // slots in loopback.
    void cleanup() { m_options->setLoopback(true); }

    // Six fields fill the card; the first word sets the status (anything else: unknown, with the
    // fixed line); any other count changes nothing. Only the fixed line is ever logged.
    void cardInfoSet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("faultLine");
        QTest::addColumn<QStringList>("fields"); // first, last, middle, id, picture
        const QStringList ann{"Ann", "Lee", "Marie", "0042", "pic.png"};
        // The three recognised words give statuses 0, 1 and 2; a card that has never been set also
        // reports 2.
        QTest::newRow("valid") << "VALID#Ann#Lee#Marie#0042#pic.png" << true << 0 << false << ann;
        QTest::newRow("invalid") << "INVALID#Ann#Lee#Marie#0042#pic.png" << true << 1 << false << ann;
        QTest::newRow("unknown") << "UNKNOWN#Ann#Lee#Marie#0042#pic.png" << true << 2 << false << ann;
        // An unrecognised word still fills the card but logs the fixed line. Matching is
        // case-sensitive, so the lower-case word in the next row is treated the same way.
        QTest::newRow("other word") << "MAYBE#Ann#Lee#Marie#0042#pic.png" << true << 2 << true << ann;
        QTest::newRow("lower case word") << "valid#Ann#Lee#Marie#0042#pic.png" << true << 2 << true << ann;
        // Five and seven fields are both refused: only a split into exactly six parts is taken,
        // and nothing is emitted.
        QTest::newRow("five fields") << "VALID#Ann#Lee#Marie#0042" << false << 2 << true << QStringList();
        QTest::newRow("seven fields")
            << "VALID#Ann#Lee#Marie#0042#pic.png#x" << false << 2 << true << QStringList();
        // An empty text splits into one empty part, so it is refused like any other wrong count.
        QTest::newRow("empty text") << "" << false << 2 << true << QStringList();
        // Five separators give six parts: VALID and five empty strings. The count alone decides,
        // so a card with empty names is still taken with status 0.
        QTest::newRow("empty fields")
            << "VALID#####" << true << 0 << false << QStringList{"", "", "", "", ""};
        // The expected list is made by splitting on spaces, which works only because none of these
        // fields holds a space.
        QTest::newRow("non-ASCII") << QString::fromUtf8("VALID#Åsa#Ørn#Ζωή#№7#фото.png") << true << 0 << false
                                   << QString::fromUtf8("Åsa Ørn Ζωή №7 фото.png").split(' ');
        // A picture holding a folder or a backslash is taken as empty while the other fields are
        // kept, so the card text never becomes a file path.
        QTest::newRow("picture with a folder") << "VALID#Ann#Lee#Marie#0042#../../etc/passwd" << true << 0
                                               << false << QStringList{"Ann", "Lee", "Marie", "0042", ""};
        QTest::newRow("picture with a backslash") << "VALID#Ann#Lee#Marie#0042#a\\b.png" << true << 0 << false
                                                  << QStringList{"Ann", "Lee", "Marie", "0042", ""};
        // The prefix VALID#Ann#Lee#Marie#0042# is 25 characters, so the whole text is
        // MaxTextLength + 25 long, past the limit, and it is refused outright.
        QTest::newRow("too long") << "VALID#Ann#Lee#Marie#0042#" + QString(CardInfo::MaxTextLength, 'x')
                                  << false << 2 << true << QStringList();
    }

    void cardInfoSet()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(int, status);
        QFETCH(bool, faultLine);
        QFETCH(QStringList, fields);
        CardInfo card;
        // A fresh card reports status 2 before any Set, the same as the unknown word.
        QCOMPARE(card.status(), 2);
        QSignalSpy changed(&card, &CardInfo::cardInfoChanged);
        logged().clear();
        // The handler is installed only around Set and restored before any QCOMPARE. This keeps
        // test output out of logged(), so only Set's own messages are compared.
        QtMessageHandler previous = qInstallMessageHandler(capture);
        card.Set(text);
        qInstallMessageHandler(previous);
        // cardInfoChanged fires once for an accepted text and never for a refused one.
        QCOMPARE(changed.count(), taken ? 1 : 0);
        QCOMPARE(card.status(), status);
        QCOMPARE(logged(), faultLine ? QStringList{"Undefined card info format string"} : QStringList());
        if (taken) {
            QCOMPARE((QStringList{card.firstName(), card.lastName(), card.middleName(), card.id(),
                                  card.picture()}),
                     fields);
            // The same values are also read through the meta-object properties, as a QML binding
            // would see them.
            QCOMPARE(card.property("FirstName").toString(), fields[0]);
            QCOMPARE(card.property("Status").toInt(), status);
        } else {
            // A refused text leaves a fresh card's name, id and picture empty.
            QVERIFY(card.firstName().isEmpty() && card.id().isEmpty() && card.picture().isEmpty());
        }
    }

    // A rejected text leaves an earlier card as it was.
    void cardKeepsItsDataOnBadText()
    {
        CardInfo card;
        card.Set(QStringLiteral("INVALID#Bob#Roe#J#7#bob.jpg"));
        // ignoreMessage expects the fixed line from the next Set and keeps it out of the output;
        // the slot fails if the line is never logged.
        QTest::ignoreMessage(QtDebugMsg, "Undefined card info format string");
        // Only two fields, so the text is refused and the INVALID card from the previous Set stays
        // as it was.
        card.Set(QStringLiteral("VALID#x"));
        QCOMPARE(card.status(), 1);
        QCOMPARE(card.firstName(), QStringLiteral("Bob"));
        QCOMPARE(card.picture(), QStringLiteral("bob.jpg"));
    }

    // A door opens on a pass only in loopback mode (LoopbackPass too: nothing shows a door open that
    // nothing opened); the close event shuts it. Blocking does nothing.
    void doorPass_data()
    {
        QTest::addColumn<bool>("loopback");
        QTest::newRow("loopback") << true;
        QTest::newRow("controller") << false;
    }

    void doorPass()
    {
        QFETCH(bool, loopback);
        // Restored to loopback by cleanup after this row.
        m_options->setLoopback(loopback);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        // The seven values become the door's unused ids, which are read back below.
        DoorObject door(23001, QStringLiteral("Gate"), link, {1, 2, 3, 4, 5, 6, 7});
        QCOMPARE(door.engineryType(), 23);
        QCOMPARE(door.group(), int(IEngineeringObject::ACCESS));
        // The door registers nothing with the link: it has no controller channels.
        QCOMPARE(link.registeredCount(), 0);
        QVERIFY(door.isValid() && door.closed());
        // The entry card starts at status 2, like a fresh CardInfo.
        QCOMPARE(door.entryCard()->status(), 2);
        // Index 6 holds the seventh value passed to the constructor.
        QCOMPARE(door.unusedIds()[6], 7u);
        QSignalSpy changed(&door, &DoorObject::changed);
        door.Pass();
        // In loopback a pass opens the door; with a controller it stays closed until the
        // controller acts.
        QCOMPARE(door.closed(), !loopback);
        door.CloseEventCallback();
        QVERIFY(door.closed());
        door.LoopbackPass();
        QCOMPARE(door.closed(), !loopback);
        // Block and Unblock leave the door as LoopbackPass left it, in both modes.
        door.Block();
        door.Unblock();
        QCOMPARE(door.closed(), !loopback);
        // In loopback, the opening by Pass, the close event and the opening by LoopbackPass give
        // 3. With a controller only the close event emits, so 1, even though the door was already
        // closed.
        QCOMPARE(changed.count(), loopback ? 3 : 1);

        // The door's control: green while closed, orange while open.
        Engine::Control scene;
        scene.surfaces.insert(QStringLiteral("D"), Engine::Surface());
        // getControl is called with an empty argument. The scene must already hold surface D,
        // which Awake paints.
        auto control = door.getControl({});
        control->setControl(&scene);
        control->Awake();
        // At Awake the door is still open from LoopbackPass in loopback, so it shows the open
        // color. With a controller it is closed and shows green.
        QCOMPARE(scene.surface(QStringLiteral("D"))->fillColor,
                 loopback ? Logic::Controls::DOOR_RED2 : Logic::Controls::DOOR_GREEN);
        // The close event repaints the control at once, so both modes end green.
        door.CloseEventCallback();
        QCOMPARE(scene.surface(QStringLiteral("D"))->fillColor, Logic::Controls::DOOR_GREEN);
    }

    // Turnstiles start open and unblocked, passing does nothing; the access group has no control.
    void turnstileAndGroup()
    {
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        TurnstileObject turnstile(24001, QStringLiteral("Hall"), link);
        QCOMPARE(turnstile.engineryType(), 24);
        QCOMPARE(turnstile.group(), int(IEngineeringObject::ACCESS));
        QVERIFY(turnstile.entryOpen() && turnstile.exitOpen());
        QVERIFY(!turnstile.entryBlocked() && !turnstile.exitBlocked());
        // Passing and blocking have no effect on a turnstile: it stays open and unblocked.
        turnstile.Pass();
        turnstile.Block();
        QVERIFY(!turnstile.entryBlocked());
        Engine::Control scene;
        // Surfaces G and Z must both exist before Awake, which paints them.
        scene.surfaces.insert(QStringLiteral("G"), Engine::Surface());
        scene.surfaces.insert(QStringLiteral("Z"), Engine::Surface());
        auto control = turnstile.getControl({});
        control->setControl(&scene);
        control->Awake();
        QCOMPARE(scene.surface(QStringLiteral("G"))->fillColor, Logic::Controls::TURNSTILE_GATE_GREEN);
        QCOMPARE(scene.surface(QStringLiteral("Z"))->fillColor, Logic::Controls::TURNSTILE_GREEN);

        AccessObject group(25001, QStringLiteral("Access"), link);
        QCOMPARE(group.engineryType(), 25);
        QCOMPARE(group.group(), int(IEngineeringObject::ACCESS));
        // The group returns a null control.
        QVERIFY(group.getControl({}).isNull());

        // A PoolControl is built directly on the group instead, over a scene holding surfaces F, Z
        // and C.
        Logic::Controls::Access::PoolControl pool(&group);
        Engine::Control water;
        for (const char *name : {"F", "Z", "C"})
            water.surfaces.insert(QString::fromLatin1(name), Engine::Surface());
        pool.setControl(&water);
        pool.Awake();
        QCOMPARE(water.surface(QStringLiteral("F"))->fillColor, Logic::Controls::POOL_CONTROL_FRAME);
        QCOMPARE(water.surface(QStringLiteral("Z"))->fillColor, Logic::Controls::POOL_CONTROL_ZONE);
        // Surface C is left fully transparent.
        QCOMPARE(water.surface(QStringLiteral("C"))->fillColor.alpha(), 0);
    }

    // A project names doors and turnstiles by their type texts, and the registries make them.
    void projectMakesDoorsAndTurnstiles()
    {
        using Logic::Project::EngineryTypes;
        QCOMPARE(EngineryTypes::codeOf(QStringLiteral("Door")), qint32(EngineryTypes::Door));
        QCOMPARE(EngineryTypes::codeOf(QStringLiteral("Turnstile")), qint32(EngineryTypes::Turnstile));
        QCOMPARE(EngineryTypes::codeOf(QStringLiteral("Access")), qint32(EngineryTypes::Access));
        QCOMPARE(EngineryTypes::nameOf(23), QStringLiteral("Door"));
        // The equipment kinds are registered before the Engineries are built from the records
        // below.
        Logic::registerEquipmentKinds();
        QVERIFY(Logic::registeredEquipmentFamilies().contains(QStringLiteral("Access")));
        Logic::Project::Data data;
        // Each record carries only an id, a type text and a name.
        for (const auto &kind : {std::make_pair(23001, "Door"), std::make_pair(24001, "Turnstile")}) {
            auto r = std::make_shared<Logic::Project::EngineryData>();
            r->id = kind.first;
            r->type = QString::fromLatin1(kind.second);
            r->name = QStringLiteral("Gate");
            data.engineries.push_back(r);
        }
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        // The same link fills both link parameters.
        Logic::Data::Engineries engineries(data, link, link);
        QCOMPARE(int(engineries.objects().size()), 2);
        // qobject_cast yields null unless the record became a DoorObject, which QVERIFY then
        // reports.
        auto *door = qobject_cast<DoorObject *>(engineries.get(23001).data());
        QVERIFY(door);
        QCOMPARE(door->name(), QStringLiteral("Gate"));
        QVERIFY(door->closed());
        QVERIFY(qobject_cast<TurnstileObject *>(engineries.get(24001).data()));
    }
};

// These tests need no GUI application.
QTEST_GUILESS_MAIN(TestAccessObjects)
#include "tst_accessobjects.moc"
