/*
 * Checks CoreOptions, the settings object behind glent.conf, with QStandardPaths in test mode so
 * the file lands in a test config directory instead of the user's. init() deletes that file before
 * every test, so each case starts from the built-in defaults. Setters are checked in two ways: a
 * separate QSettings on the same path reads what reached the disk, and a fresh CoreOptions reads
 * it back. Further cases cover unchanged values and their signals, unparsable numbers, the file's
 * permission bits, keeping the password out of the log, how GetCoreOptions picks an instance, and
 * the names the meta-object must expose.
 */
#include "System/CoreOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using Vrel::Glent::System::CoreOptions;
using Vrel::Glent::System::GetCoreOptions;

namespace {

// Messages collected by capture while it is the installed handler; the password test clears it
// before installing.
QStringList g_log;

// Drops the type and context and keeps only the formatted text, which is all the password check
// searches.
void capture(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    g_log << msg;
}

// The 0600 mode. It serves both as the bits a private file must have and as the base for widening
// the file.
QFileDevice::Permissions ownerOnly()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

// Every group and other bit. Masking a private file's permissions with this must give an empty
// set.
QFileDevice::Permissions othersMask()
{
    return QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
           QFileDevice::WriteOther | QFileDevice::ExeOther;
}

// Writes the given bytes exactly, truncating any old content, so a test can plant INI text that
// CoreOptions never wrote.
void writeRaw(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

} // namespace

class TestCoreOptions : public QObject
{
    Q_OBJECT

private:
    // Where CoreOptions is expected to keep glent.conf; computed once for all tests.
    QString m_path;

private slots:
    void initTestCase()
    {
        // Test mode must be on before writableLocation is asked, or m_path would name the user's
        // real configuration.
        QStandardPaths::setTestModeEnabled(true);
        m_path =
            QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)).filePath("glent.conf");
    }

    // Runs before every test function and every data row, so no case sees a file left by another.
    void init() { QFile::remove(m_path); }

    void defaultsWhenFileMissing()
    {
        CoreOptions o;
        QCOMPARE(o.fileName(), m_path);
        QCOMPARE(o.Lang(), QString("en"));
        QCOMPARE(o.Skin(), QString("qrc:/Skins/DefaultData.qml"));
        QCOMPARE(o.ProjectType(), QString("embedded"));
        QCOMPARE(o.useAA(), false);
        QCOMPARE(o.showCursor(), CoreOptions::CURSOR_VISIBLE);
        QCOMPARE(o.ProjectServerHost(), CoreOptions::defaultServerHost());
        QVERIFY(QHostAddress(o.ProjectServerHost()).isInSubnet(QHostAddress("192.168.0.0"), 16));
        QCOMPARE(o.ProjectServerPort(), 55555u);
        QCOMPARE(o.ProjectServerPassword(), QString());
        QCOMPARE(o.ProjectFile(), QString());
        QCOMPARE(o.EmbeddedProject(), QString("://Embedded/Project1"));
        QCOMPARE(o.ProjectCloud(), QString("0000-0000-0000"));
        QCOMPARE(o.graphType(), 0);
        QCOMPARE(o.PanelIndex(), -2);
        QCOMPARE(o.loopback(), true);
        QCOMPARE(o.MSAA3D(), 2);
        QCOMPARE(o.AwayTimeout(), 300000u);
        QCOMPARE(o.AwayStepTimeout(), 2500u);
        QCOMPARE(o.TempDemoUpdate(), 1000u);
        QCOMPARE(o.Version(), QString("2.9.0"));
        QVERIFY(o.Label().endsWith(" - GLENT"));
        QCOMPARE(o.Package().count('.'), 4);
        // Constructing the object and calling every getter must leave the disk untouched.
        QVERIFY(!QFile::exists(m_path)); // reading creates nothing
    }

    // Each setter writes its own key through to the file, which a fresh instance reads back.
    void writeThrough_data()
    {
        // key is the INI key; fileText is both the text handed to the setter and the text expected
        // in the file.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("fileText");
        QTest::newRow("Language") << "Language"
                                  << "ru";
        QTest::newRow("Skin") << "Skin"
                              << "qrc:/Skins/WhiteData.qml";
        QTest::newRow("ProjectType") << "ProjectType"
                                     << "server";
        QTest::newRow("ProjectServerHost") << "ProjectServerHost"
                                           << "10.0.0.7";
        QTest::newRow("ProjectServerPort") << "ProjectServerPort"
                                           << "4242";
        QTest::newRow("ProjectFile") << "ProjectFile"
                                     << "/tmp/a b.vrp";
        QTest::newRow("EmbeddedProject") << "EmbeddedProject"
                                         << "://Embedded/Project2";
        QTest::newRow("ProjectCloudUrl") << "ProjectCloudUrl"
                                         << "1234-5678-9012";
        QTest::newRow("GraphType") << "GraphType"
                                   << "3";
        QTest::newRow("Video/ShowCursor") << "Video/ShowCursor"
                                          << "1";
        QTest::newRow("useAA") << "useAA"
                               << "true";
        QTest::newRow("PanelIndex") << "PanelIndex"
                                    << "5";
    }

    void writeThrough()
    {
        QFETCH(QString, key);
        QFETCH(QString, fileText);
        {
            // Scoped, so the checks after the block see the file once this instance is destroyed.
            CoreOptions o;
            if (key == "Language")
                o.setLang(fileText);
            else if (key == "Skin")
                o.setSkin(fileText);
            else if (key == "ProjectType")
                o.setProjectType(fileText);
            else if (key == "ProjectServerHost")
                o.setProjectServerHost(fileText);
            else if (key == "ProjectServerPort")
                o.setProjectServerPort(fileText.toUInt());
            else if (key == "ProjectFile")
                o.setProjectFile(fileText);
            else if (key == "EmbeddedProject")
                o.setEmbeddedProject(fileText);
            else if (key == "ProjectCloudUrl")
                o.setProjectCloud(fileText);
            else if (key == "GraphType")
                o.setGraphType(fileText.toInt());
            else if (key == "Video/ShowCursor")
                o.setShowCursor(CoreOptions::CURSOR_CFG(fileText.toInt()));
            else if (key == "useAA")
                o.setUseAA(true);
            else if (key == "PanelIndex")
                o.setPanelIndex(fileText.toInt());
            // Flushed at once (PanelIndex is left to the settings object's own timing)
            if (key != "PanelIndex") {
                // A separate QSettings reads the disk, not o's cached view, so a match proves the
                // value was already written.
                QSettings raw(m_path, QSettings::IniFormat);
                QCOMPARE(raw.value(key).toString(), fileText);
            }
        }
        // By here o is destroyed, so the PanelIndex row must have reached the file as well.
        QSettings raw(m_path, QSettings::IniFormat);
        QCOMPARE(raw.value(key).toString(), fileText);
        // Exactly one key: setting one option writes none of the defaults alongside it.
        QCOMPARE(raw.allKeys(), QStringList{key});
        // Even a file without a password must carry no group or other bits.
        QCOMPARE(QFile::permissions(m_path) & othersMask(), QFileDevice::Permissions());

        CoreOptions back;
        // Each getter's value is compared as text. A bool true gives "true", showCursor cast to
        // int gives "1", and port 4242 gives "4242".
        const QVariant read = key == "Language"            ? QVariant(back.Lang())
                              : key == "Skin"              ? QVariant(back.Skin())
                              : key == "ProjectType"       ? QVariant(back.ProjectType())
                              : key == "ProjectServerHost" ? QVariant(back.ProjectServerHost())
                              : key == "ProjectServerPort" ? QVariant(back.ProjectServerPort())
                              : key == "ProjectFile"       ? QVariant(back.ProjectFile())
                              : key == "EmbeddedProject"   ? QVariant(back.EmbeddedProject())
                              : key == "ProjectCloudUrl"   ? QVariant(back.ProjectCloud())
                              : key == "GraphType"         ? QVariant(back.graphType())
                              : key == "Video/ShowCursor"  ? QVariant(int(back.showCursor()))
                              : key == "useAA"             ? QVariant(back.useAA())
                                                           : QVariant(back.PanelIndex());
        QCOMPARE(read.toString(), fileText);
    }

    // Every setter here gets its current default value. Nothing may be written and
    // panelIndexChanged may not fire. After that, only a real change of PanelIndex emits, once.
    void equalValueWritesNothing()
    {
        CoreOptions o;
        QSignalSpy panel(&o, &CoreOptions::panelIndexChanged);
        o.setLang("en");
        o.setSkin("qrc:/Skins/DefaultData.qml");
        o.setProjectServerPort(55555);
        o.setUseAA(false);
        o.setShowCursor(CoreOptions::CURSOR_VISIBLE);
        o.setPanelIndex(-2);
        // sync forces out anything pending, so a missing file afterwards means nothing was queued.
        o.sync();
        QVERIFY(!QFile::exists(m_path));
        QCOMPARE(panel.count(), 0);

        o.setPanelIndex(3);
        QCOMPARE(panel.count(), 1);
        o.setPanelIndex(3);
        QCOMPARE(panel.count(), 1);
    }

    // loopback is the exception: it emits on every call, changed or not, so three calls give three
    // signals. Its value is readable through the "loopback" property and is never written to the
    // file.
    void loopbackAlwaysEmits()
    {
        CoreOptions o;
        QSignalSpy spy(&o, &CoreOptions::loopbackChanged);
        o.setLoopback(true);
        o.setLoopback(true);
        o.setLoopback(false);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(o.loopback(), false);
        QCOMPARE(o.property("loopback").toBool(), false);
        QVERIFY(!QFile::exists(m_path)); // in memory only
    }

    void nonNumericReadsZero_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("letters") << QByteArray("ProjectServerPort=abc\nPanelIndex=xyz\n");
        QTest::newRow("empty") << QByteArray("ProjectServerPort=\nPanelIndex=\n");
        QTest::newRow("mixed") << QByteArray("ProjectServerPort=12ab\nPanelIndex=-3x\n");
    }

    // Every row must read 0 for both keys, not the defaults 55555 and -2. A partly numeric value
    // such as "12ab" or "-3x" also gives 0.
    void nonNumericReadsZero()
    {
        QFETCH(QByteArray, text);
        // The [General] group is where IniFormat keeps keys that have no group of their own.
        writeRaw(m_path, "[General]\n" + text);
        CoreOptions o;
        QCOMPARE(o.ProjectServerPort(), 0u);
        QCOMPARE(o.PanelIndex(), 0);
    }

    // The file holds the controller password: it is created 0600, an existing wider file is narrowed,
    // and the password never reaches the log.
    void fileIsPrivateAndPasswordNotLogged()
    {
        // A distinctive string, so any log line that contains it is easy to detect.
        const QString secret = QStringLiteral("s3cr3t-Pa55");
        g_log.clear();
        // The previous handler is saved so it can be restored before the log is inspected.
        const auto previous = qInstallMessageHandler(capture);
        {
            CoreOptions o;
            o.setProjectServerPassword(secret);
            // The file exists right after the password is set, so the setter wrote it at once, and
            // its mode must already be private.
            QCOMPARE(QFile::permissions(m_path) & othersMask(), QFileDevice::Permissions());
            QCOMPARE(QFile::permissions(m_path) & ownerOnly(), ownerOnly());
            o.setProjectServerHost("10.1.2.3"); // a rewrite keeps the mode
            QCOMPARE(QFile::permissions(m_path) & othersMask(), QFileDevice::Permissions());
        }
        // Widened to 0644 from outside CoreOptions, to see that merely constructing a new instance
        // narrows it again.
        QVERIFY(QFile::setPermissions(m_path, ownerOnly() | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        {
            CoreOptions o;
            QCOMPARE(o.ProjectServerPassword(), secret);
            QCOMPARE(QFile::permissions(m_path) & othersMask(), QFileDevice::Permissions());
        }
        qInstallMessageHandler(previous);
        // A non-empty log shows capture was really installed, so the following absence check means
        // something.
        QVERIFY(!g_log.isEmpty()); // the path line was logged
        QVERIFY(g_log.join('\n').contains("glent.conf path:"));
        // Each line is checked on its own so that a failure prints the offending line.
        for (const QString &line : qAsConst(g_log))
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }

    // GetCoreOptions returns the most recently constructed instance that is still alive. Once all
    // are destroyed, instance() is null. The next call warns and creates a fallback, which later
    // calls return without creating another.
    void getCoreOptionsFindsLiveInstance()
    {
        {
            CoreOptions first;
            QCOMPARE(GetCoreOptions(), &first);
            {
                CoreOptions second;
                QCOMPARE(GetCoreOptions(), &second);
            }
            QCOMPARE(GetCoreOptions(), &first);
        }
        QCOMPARE(CoreOptions::instance(), nullptr);
        QTest::ignoreMessage(QtWarningMsg,
                             "GetCoreOptions: no settings object was created; using the user's glent.conf");
        CoreOptions *fallback = GetCoreOptions();
        QVERIFY(fallback);
        QCOMPARE(GetCoreOptions(), fallback);
        // The fallback reads the defaults, because init() removed the file.
        QCOMPARE(fallback->Lang(), QString("en"));
    }

    // Signals and the slot are found by their normalized signatures. CURSOR_CFG must be registered
    // with 0, 1 and 2, the integers the file stores; for example Video/ShowCursor=1 is
    // CURSOR_HIDDEN.
    void metaObjectContract()
    {
        const QMetaObject &mo = CoreOptions::staticMetaObject;
        QVERIFY(mo.indexOfSignal("volChanged()") >= 0);
        QVERIFY(mo.indexOfSignal("muteChanged()") >= 0);
        QVERIFY(mo.indexOfSlot("Sync()") >= 0);
        const QMetaEnum e = mo.enumerator(mo.indexOfEnumerator("CURSOR_CFG"));
        QCOMPARE(e.keyToValue("CURSOR_UNDEFINED"), 0);
        QCOMPARE(e.keyToValue("CURSOR_HIDDEN"), 1);
        QCOMPARE(e.keyToValue("CURSOR_VISIBLE"), 2);
    }
};

// Creates a QCoreApplication only; these tests need no GUI.
QTEST_GUILESS_MAIN(TestCoreOptions)
#include "tst_coreoptions.moc"
