// Door phones, panels and the intercom link on their own: the call-state transitions with their
// event lines and ring (a real sound player on OpenAL Soft's silent output), the variables of the
// intercom service, the bounds of the selected panel, and the registration as glent-sim (playing the
// intercom service, --protocol 2) receives it over TCP for each panel selection.
#include "Logic/Engineries/IObjectHost.h"
#include "Logic/Engineries/Intercom/DoorPhoneObject.h"
#include "Logic/Engineries/Intercom/IntercomDirectory.h"
#include "Logic/Engineries/Intercom/PanelObject.h"
#include "Logic/Project/Records/DoorPhone.h"
#include "Logic/Project/Records/Panel.h"
#include "Media/Audio/VrelAudio.h"
#include "SimPeer.h"
#include "Synchronizer/SipVrexManager.h"
#include "System/CoreOptions.h"

#include <QtTest>

#include <memory>

using namespace Vrel::Glent;
using Logic::Engineries::DoorPhoneObject;
using Logic::Engineries::IntercomDirectory;
using Logic::Engineries::PanelObject;
using Synchronizer::SipVrexManager;
using Synchronizer::Value;
using Synchronizer::Variable;
using Synchronizer::VrexManager;
namespace P = Logic::Project;

namespace {

// The event lines an object posts, and the sound player.
class Host : public Logic::Engineries::IObjectHost
{
public:
    // Each posted line is kept with a + prefix and each removal as a bare -, so a row's expected
    // list reads as posts and removals in order.
    void addMessage(Logic::Engineries::IEngineeringObject *, const QString &text, const QDateTime &) override
    {
        lines.append(QStringLiteral("+") + text);
    }
    void delMessage(Logic::Engineries::IEngineeringObject *) override { lines.append(QStringLiteral("-")); }
    void requestRedraw() override {}
    // Hands the objects the test's sound player, so the ring can be observed.
    Media::VrelAudioBase *audio() override { return player; }

    QStringList lines;
    Media::VrelAudio *player = nullptr;
};

// Builds a door phone record. When unlock is given, it adds one DTMF entry keyed Unlock with that
// value, which unlockCmd later returns.
P::DoorPhone doorPhoneRecord(qint32 id, const char *name, const char *unlock = nullptr)
{
    P::DoorPhone r;
    r.id = id;
    r.type = QStringLiteral("DoorPhone");
    r.name = QString::fromLatin1(name);
    if (unlock) {
        auto dtmf = std::make_shared<P::DoorPhone::Dtmf>();
        dtmf->key = QStringLiteral("Unlock");
        dtmf->value = QString::fromLatin1(unlock);
        r.dtmf.push_back(dtmf);
    }
    return r;
}

// Builds a panel record named "Panel <id>" with a SIP address and password; that name reappears in
// the doorphones list of a REGISTER line.
P::Panel panelRecord(qint32 id, const char *address, const char *password)
{
    P::Panel r;
    r.id = id;
    r.type = QStringLiteral("Panel");
    r.name = QStringLiteral("Panel %1").arg(id);
    r.sip = std::make_shared<P::Panel::Sip>();
    r.sip->sipAddress = QString::fromLatin1(address);
    r.sip->sipPassword = QString::fromLatin1(password);
    return r;
}

Variable var(quint32 id, const Value &v)
{
    return Variable(id, v);
}
Value boolean(bool b)
{
    Value v;
    v.SetBool(b);
    return v;
}
Value integer(int i)
{
    Value v;
    // SetInt takes an unsigned value.
    v.SetInt(unsigned(i));
    return v;
}
Value text(const char *s)
{
    Value v;
    v.SetString(QString::fromLatin1(s));
    return v;
}

} // namespace

class TestIntercomObjects : public QObject
{
    Q_OBJECT

    Media::VrelAudio m_audio;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Selects OpenAL Soft's null driver before init, so the player starts without a sound
        // device.
        qputenv("ALSOFT_DRIVERS", "null");
        QVERIFY(m_audio.init());
    }

    // (state before, new state) -> event lines, ring after, stateChanged emitted.
    void callStates_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("ringing");
        QTest::addColumn<int>("notified");
        // Event line texts as Host records them, + prefix included.
        const QString call = QStringLiteral("+barEventsEngineryDoorPhoneEventIncomingCall");
        const QString missed = QStringLiteral("+barEventsEngineryDoorPhoneEventMissedCall");
        // -1 means no state has been set yet: a fresh phone reports -1.
        QTest::newRow("unknown to ringing") << -1 << 1 << QStringList{call} << true << 1;
        // Setting the same state again posts nothing and emits nothing, and the ring goes on.
        QTest::newRow("ringing again") << 1 << 1 << QStringList{} << true << 0;
        // Answering removes the incoming-call line (the bare -) and stops the ring.
        QTest::newRow("answered") << 1 << 3 << QStringList{QStringLiteral("-")} << false << 1;
        QTest::newRow("caller gave up") << 1 << 0 << QStringList{missed} << false << 1;
        QTest::newRow("connected to idle") << 3 << 0 << QStringList{} << false << 1;
        QTest::newRow("idle to ringing") << 0 << 1 << QStringList{call} << true << 1;
    }
    void callStates()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, lines);
        QFETCH(bool, ringing);
        QFETCH(int, notified);
        VrexManager link(VrexManager::PROTOCOL_V2, nullptr, 10000, true);
        Host host;
        host.player = &m_audio;
        DoorPhoneObject phone(doorPhoneRecord(20, "Gate"), nullptr, link);
        phone.setHost(&host);
        // State 3 is prepared by ringing first and then answering, the order a call takes.
        if (from == 3) {
            phone.setState(1);
            phone.setState(3);
        } else if (from >= 0) {
            phone.setState(from);
        }
        // Lines from the setup are dropped, so only the transition under test is compared.
        host.lines.clear();
        QSignalSpy changed(&phone, &DoorPhoneObject::stateChanged);
        phone.setState(to);
        QCOMPARE(host.lines, lines);
        QCOMPARE(changed.count(), notified);
        QCOMPARE(phone.getState(), to);
        // QTRY polls, because the player's state may settle after setState returns.
        QTRY_COMPARE(m_audio.isPlaying(Media::VrelAudio::Doorphone), ringing);
    }

    void destroyedWhileRingingStopsTheRing()
    {
        VrexManager link(VrexManager::PROTOCOL_V2, nullptr, 10000, true);
        Host host;
        host.player = &m_audio;
        {
            DoorPhoneObject phone(doorPhoneRecord(20, "Gate"), nullptr, link);
            phone.setHost(&host);
            phone.setState(1);
            QTRY_VERIFY(m_audio.isPlaying(Media::VrelAudio::Doorphone));
            // While the phone exists, the pool holds it and the link reports 2 registrations.
            QCOMPARE(DoorPhoneObject::pool().size(), size_t(1));
            QCOMPARE(link.registeredCount(), 2);
        }
        // Destroying the phone stops the ring, takes it out of the pool and drops its
        // registrations.
        QTRY_VERIFY(!m_audio.isPlaying(Media::VrelAudio::Doorphone));
        QCOMPARE(DoorPhoneObject::pool().size(), size_t(0));
        QCOMPARE(link.registeredCount(), 0);
    }

    // What the service sends: (identifier, value, valid) -> state, caller, speaker muted.
    void serviceVariables_data()
    {
        QTest::addColumn<quint32>("id");
        QTest::addColumn<Value>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("speakerMuted");
        // Identifiers are 256 times the phone id plus an index. For phone 20, 5120 carries the
        // caller, 5121 the call state, and 5129 is not handled by the phone.
        QTest::newRow("incoming call") << quint32(20 * 256 + 0) << text("Courier") << true << 1 << false;
        // An incoming-call value that is not a string changes nothing, and the state stays -1.
        QTest::newRow("incoming call, no caller") << quint32(20 * 256 + 0) << integer(5) << true << -1 << false;
        QTest::newRow("incoming call, invalid") << quint32(20 * 256 + 0) << text("x") << false << -1 << false;
        QTest::newRow("call state 3") << quint32(20 * 256 + 1) << integer(3) << true << 3 << false;
        QTest::newRow("call state of another type") << quint32(20 * 256 + 1) << text("3") << true << -1 << false;
        // Identifier 1007 mutes the speaker only for a valid boolean value.
        QTest::newRow("speaker muted") << quint32(1007) << boolean(true) << true << -1 << true;
        QTest::newRow("speaker muted, wrong type") << quint32(1007) << integer(1) << true << -1 << false;
        QTest::newRow("speaker muted, invalid") << quint32(1007) << boolean(true) << false << -1 << false;
        QTest::newRow("another identifier") << quint32(20 * 256 + 9) << integer(1) << true << -1 << false;
    }
    void serviceVariables()
    {
        QFETCH(quint32, id);
        QFETCH(Value, value);
        QFETCH(bool, valid);
        QFETCH(int, state);
        QFETCH(bool, speakerMuted);
        VrexManager link(VrexManager::PROTOCOL_V2, nullptr, 10000, true);
        DoorPhoneObject phone(doorPhoneRecord(20, "Gate"), nullptr, link);
        Variable v = var(id, value);
        // Clearing the attributes is how this test marks a variable invalid; the phone then
        // ignores it.
        if (!valid)
            v.setAttributes(0);
        phone.ProcessVariable(v);
        QCOMPARE(phone.getState(), state);
        QCOMPARE(phone.speakerMuted(), speakerMuted);
        // On state 1 the string value becomes the caller.
        if (state == 1)
            QCOMPARE(phone.caller(), QStringLiteral("Courier"));
    }

    void doorPhoneWithoutCamera()
    {
        VrexManager link(VrexManager::PROTOCOL_V2, nullptr, 10000, true);
        DoorPhoneObject phone(doorPhoneRecord(20, "Gate", "#1"), nullptr, link);
        // A record without video gives an empty video URL and codec; the unlock command is the
        // DTMF value given.
        QCOMPARE(phone.videoUrl(), QString());
        QCOMPARE(phone.videoCodec(), QString());
        QCOMPARE(phone.unlockCmd(), QStringLiteral("#1"));
        QCOMPARE(phone.sipAddres(), QString());
    }

    // The selected panel is looked up only within the panels there are.
    void currentPanelStaysInBounds_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("panel");
        // With the two panels made here, any index outside 0 and 1 gives no current panel, checked
        // as 0.
        QTest::newRow("default -2") << -2 << 0;
        QTest::newRow("-1") << -1 << 0;
        QTest::newRow("first") << 0 << 31;
        QTest::newRow("last") << 1 << 32;
        QTest::newRow("one beyond") << 2 << 0;
        QTest::newRow("far beyond") << 99 << 0;
    }
    void currentPanelStaysInBounds()
    {
        QFETCH(int, index);
        QFETCH(int, panel);
        VrexManager link(VrexManager::PROTOCOL_V2, nullptr, 10000, true);
        PanelObject a(panelRecord(31, "sip:a@h", "pa"), link), b(panelRecord(32, "sip:b@h", "pb"), link);
        // The index is static and outlives this slot; registration sets its own before use.
        PanelObject::setCurrentPanelIndex(index);
        PanelObject *current = PanelObject::CurrentPanel();
        QCOMPARE(current ? int(current->devId()) : 0, panel);
        // Both panels join the static poll when they are constructed.
        QCOMPARE(PanelObject::PanelPoll().size(), size_t(2));
    }

    // The registration as the service receives it, for each selection of the panel; a change of the
    // selection registers again at once.
    void registration_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::newRow("no panel selected")
            << -2 << QStringLiteral("REGISTER panel=\"\" password=none client=");
        QTest::newRow("first panel")
            << 0 << QStringLiteral("REGISTER panel=\"sip:a@h\" password=*** (9 characters)");
        QTest::newRow("beyond the panels") << 2 << QStringLiteral("REGISTER panel=\"\" password=none");
    }
    void registration()
    {
        QFETCH(int, index);
        QFETCH(QString, line);
        SimPeer sim;
        // The simulator plays the intercom service on protocol 2.
        QVERIFY(sim.start({QStringLiteral("--protocol"), QStringLiteral("2")}));
        // The simulator's port goes into the options before the link is created and reconnected.
        GetCoreOptions()->setValue(QLatin1String(SipVrexManager::PortKey), sim.port());
        // The selection is set before the objects are built, so the first REGISTER already
        // reflects it.
        PanelObject::setCurrentPanelIndex(index);
        SipVrexManager link;
        IntercomDirectory directory;
        link.setDirectory(&directory);
        PanelObject a(panelRecord(31, "sip:a@h", "secret-pa"), link), b(panelRecord(32, "sip:b@h", "pb"), link);
        DoorPhoneObject gate(doorPhoneRecord(20, "Gate"), nullptr, link);
        link.reconnect();
        QVERIFY(sim.waitFor(QStringLiteral("REGISTER"), 15000));
        const QString got = sim.linesStarting(QStringLiteral("REGISTER")).first();
        QVERIFY2(got.startsWith(line), qPrintable(got));
        // No part of the password may reach the wire.
        QVERIFY2(!got.contains(QStringLiteral("secret")), qPrintable(got));
        // The panel itself is left out; with no panel selected no door phone is registered.
        const QString phones = index == 0 ? QStringLiteral("doorphones=[\"Panel 32\"@\"\" \"Gate\"@\"\"]")
                                          : QStringLiteral("doorphones=[]");
        QVERIFY2(got.endsWith(phones), qPrintable(got));

        // Changing the selection sends a second REGISTER without another reconnect.
        PanelObject::setCurrentPanelIndex(1);
        // The extra argument waits for the second REGISTER line.
        QVERIFY(sim.waitFor(QStringLiteral("REGISTER"), 15000, 2));
        const QString again = sim.linesStarting(QStringLiteral("REGISTER")).at(1);
        QVERIFY2(again.contains(QStringLiteral("panel=\"sip:b@h\"")), qPrintable(again));
        QVERIFY2(again.endsWith(QStringLiteral("doorphones=[\"Panel 31\"@\"\" \"Gate\"@\"\"]")), qPrintable(again));
        // directory is declared after link, so it is destroyed first; the link's pointer to it is
        // cleared before that happens.
        link.setDirectory(nullptr);
        link.shutDown();
    }
};

QTEST_MAIN(TestIntercomObjects)
#include "tst_intercomobjects.moc"
