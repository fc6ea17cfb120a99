// glent-sim's lights and lighting groups, driven by the panel's own link (VrexManager) over real
// TCP on the small lit storey of LightingProject.h: what each command changes, what is refused, and
// how the group flags follow every light of every group that holds it.

#include "LightingProject.h"
#include "SimPeer.h"

#include "Logic/Project/Archive/ProjectArchive.h"
#include "Synchronizer/VrexManager.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Vrel::Glent;
using Synchronizer::Value;
using Synchronizer::Variable;
using Synchronizer::VrexManager;
namespace LP = LightingProject;

namespace {

constexpr int WaitMs = 15000;

Value boolean(bool b)
{
    Value v;
    v.SetBool(b);
    return v;
}
Value integer(qint32 n)
{
    Value v;
    v.SetInt(quint32(n));
    return v;
}
Value parts(QVector<int> p)
{
    Value::List list;
    for (int n : p)
        list.append(integer(n));
    Value v;
    v.SetStruct(list);
    return v;
}

} // namespace

class TestSimLighting : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    SimPeer m_sim;
    VrexManager *m_link = nullptr;

    void send(quint32 device, quint32 channel, const Value &value)
    {
        m_link->SendVariable(Variable(device << 8 | channel, value));
    }
    // The STATE lines printed since `from`.
    QStringList states(int from) { return m_sim.linesStarting(QStringLiteral("STATE")).mid(from); }
    int stateCount() { return m_sim.count(QStringLiteral("STATE")); }
    // Sends a command and waits for the STATE lines it causes, up to the last one expected.
    QStringList act(quint32 device, quint32 channel, const Value &value, const QString &last)
    {
        const int before = stateCount();
        const int commands = m_sim.count(QStringLiteral("COMMAND"));
        send(device, channel, value);
        if (!m_sim.waitFor(QStringLiteral("COMMAND"), WaitMs, commands + 1) ||
            !m_sim.waitForLine(last, WaitMs))
            return {QStringLiteral("(timed out)")};
        QStringList out = states(before);
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath("storey.vrp");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Logic::Project::ProjectArchive::pack(LP::bytes()));
        file.close();
        QVERIFY(m_sim.start({QStringLiteral("--project"), path}));
        QVERIFY(m_sim.waitFor(QStringLiteral("building:"), WaitMs));
        QCOMPARE(m_sim.linesStarting(QStringLiteral("building:")).value(0),
                 QStringLiteral("building: 4 devices, 2 groups, 6 simulated (DimmingLight 1, DynamicLight 1, "
                                "Lighting 2, RgbLight 1, SwitchingLight 1), 15 feedback channels"));
        m_link = new VrexManager(VrexManager::PROTOCOL_V3, this, 2000, true);
        QSignalSpy loaded(m_link, &VrexManager::projectLoaded);
        m_link->start(QStringLiteral("127.0.0.1"), m_sim.port());
        QVERIFY(loaded.wait(WaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(m_link->Connected(), WaitMs);
    }

    // Each light kind: on, off and its own command; the groups follow.
    void lights()
    {
        // Dimmer: a position of five is a level in percent; on brings back the last level above 0.
        QCOMPARE(act(LP::Dimming, 3, integer(1), "STATE 101 3 false"),
                 (QStringList{"STATE 12 2 true", "STATE 12 4 25", "STATE 100 3 false", "STATE 101 3 false"}));
        QCOMPARE(act(LP::Dimming, 1, boolean(true), "STATE 101 3 true"),
                 (QStringList{"STATE 12 2 false", "STATE 12 4 0", "STATE 100 3 true", "STATE 101 3 true"}));
        QCOMPARE(act(LP::Dimming, 0, boolean(true), "STATE 101 3 false"),
                 (QStringList{"STATE 12 2 true", "STATE 12 4 25", "STATE 100 3 false", "STATE 101 3 false"}));
        QCOMPARE(act(LP::Dimming, 3, integer(-7), "STATE 12 4 0"),
                 (QStringList{"STATE 12 2 false", "STATE 12 4 0", "STATE 100 3 true", "STATE 101 3 true"}));

        // RGB: a colour in percent, kept to 0..100; off is black; on brings the colour back.
        QCOMPARE(act(LP::Rgb, 3, parts({150, 20, 0}), "STATE 101 3 false"),
                 (QStringList{"STATE 13 2 true", "STATE 13 4 color 100 20 0", "STATE 101 3 false"}));
        QCOMPARE(act(LP::Rgb, 1, boolean(true), "STATE 101 3 true"),
                 (QStringList{"STATE 13 2 false", "STATE 13 4 color 0 0 0", "STATE 101 3 true"}));
        QCOMPARE(act(LP::Rgb, 0, boolean(true), "STATE 13 4 color 100 20 0"),
                 (QStringList{"STATE 13 2 true", "STATE 13 4 color 100 20 0", "STATE 101 3 false"}));

        // Dynamic: scene values; the "off" scene is off; on with no scene played yet is the first lit one.
        QCOMPARE(act(LP::Dynamic, 1, boolean(true), "STATE 14 4 0"),
                 (QStringList{"STATE 14 2 false", "STATE 14 4 0"}));
        QCOMPARE(act(LP::Dynamic, 0, boolean(true), "STATE 14 4 40"),
                 (QStringList{"STATE 14 2 true", "STATE 14 4 40"}));
        QCOMPARE(act(LP::Dynamic, 3, integer(30), "STATE 14 4 30"),
                 (QStringList{"STATE 14 2 true", "STATE 14 4 30"}));
        QCOMPARE(act(LP::Dynamic, 3, integer(0), "STATE 14 4 0"),
                 (QStringList{"STATE 14 2 false", "STATE 14 4 0"}));
        QCOMPARE(act(LP::Dynamic, 0, boolean(true), "STATE 14 4 30"),
                 (QStringList{"STATE 14 2 true", "STATE 14 4 30"}));
    }

    // Groups: all on and all off reach every member and the flags of both groups; stored scenes are
    // matched and recalled.
    void groups()
    {
        QStringList got = act(LP::Room, 0, boolean(true), "STATE 100 2 true");
        QVERIFY2(got.contains("STATE 11 2 true") && got.contains("STATE 12 2 true") &&
                     got.contains("STATE 100 2 true") && got.contains("STATE 101 2 true"),
                 qPrintable(got.join('|')));
        got = act(LP::Storey, 4, boolean(true), "STATE 101 6 true");
        QCOMPARE(got, QStringList{"STATE 101 6 true"});
        got = act(LP::Switching, 1, boolean(true), "STATE 101 6 false");
        QCOMPARE(got, (QStringList{"STATE 11 2 false", "STATE 100 2 false", "STATE 101 2 false",
                                   "STATE 101 6 false"}));
        got = act(LP::Storey, 5, boolean(true), "STATE 101 6 true");
        QVERIFY2(got.contains("STATE 11 2 true") && got.contains("STATE 100 2 true") &&
                     got.contains("STATE 101 2 true"),
                 qPrintable(got.join('|')));
        got = act(LP::Storey, 1, boolean(true), "STATE 101 3 true");
        for (const char *line :
             {"STATE 11 2 false", "STATE 12 2 false", "STATE 13 2 false", "STATE 14 2 false",
              "STATE 100 3 true", "STATE 101 3 true", "STATE 101 6 false"})
            QVERIFY2(got.contains(line), qPrintable(got.join('|') + " lacks " + line));
    }

    // Commands a light or group cannot follow are named on standard error and change nothing.
    void refused_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("channel");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("complaint");
        QTest::newRow("switching level") << LP::Switching << 3 << integer(5)
                                         << "a SwitchingLight takes commands on channels 0 (on) and 1 (off)";
        QTest::newRow("dimmer bool level")
            << LP::Dimming << 3 << boolean(true) << "a DimmingLight expects an INT level on channel 3";
        QTest::newRow("rgb two parts")
            << LP::Rgb << 3 << parts({1, 2}) << "an RgbLight expects a STRUCT of three INT percentages";
        QTest::newRow("dynamic unknown value")
            << LP::Dynamic << 3 << integer(99) << "a DynamicLight expects the INT value of one of its scenes";
        QTest::newRow("light int on") << LP::Dimming << 0 << integer(1) << "a DimmingLight expects BOOL true";
        QTest::newRow("group feedback channel")
            << LP::Room << 2 << boolean(true)
            << "a lighting group takes commands on channels 0, 1, 4, 5, 7 and 8";
        QTest::newRow("group scene not stored")
            << LP::Room << 8 << boolean(true) << "group 100 has no scene 2 stored";
    }
    void refused()
    {
        QFETCH(int, device);
        QFETCH(int, channel);
        QFETCH(Value, value);
        QFETCH(QString, complaint);
        const int before = stateCount();
        send(quint32(device), quint32(channel), value);
        QVERIFY(m_sim.waitForError(complaint));
        // Nothing changed: the next state line is that of the command after it.
        send(LP::Switching, 0, boolean(true));
        send(LP::Switching, 1, boolean(true));
        QVERIFY(m_sim.waitForLine(QStringLiteral("STATE 11 2 false")));
        QTRY_VERIFY_WITH_TIMEOUT(states(before).contains("STATE 11 2 false"), WaitMs);
        QVERIFY2(states(before).first() == QStringLiteral("STATE 11 2 true"),
                 qPrintable(states(before).join('|')));
    }
};

QTEST_GUILESS_MAIN(TestSimLighting)
#include "tst_simlighting.moc"
