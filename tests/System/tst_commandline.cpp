// The program's own options, read before any application object exists; the toolkit's options pass
// through untouched, everything else unusable is refused with a message.
#include "System/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Vrel::Glent::System::CommandLine;

Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The parsed choices as one line, with the scratch folder and the working folder written as
    // $TMP and $CWD, so a row states all of them at once.
    QString describe(const CommandLine &cl) const
    {
        QStringList parts;
        if (!cl.projectFile().isEmpty())
            parts << "project=" + cl.projectFile();
        if (cl.demo())
            parts << QString("demo=%1 (%2)").arg(cl.demo()).arg(cl.demoResource());
        if (cl.windowed())
            parts << QString("windowed=%1x%2").arg(cl.windowSize().width()).arg(cl.windowSize().height());
        if (!cl.screenshotPath().isEmpty())
            parts << "shot=" + cl.screenshotPath();
        if (cl.quitAfterFirstFrame())
            parts << "quit";
        if (cl.link().isValid())
            parts << "link=" + cl.link().toString();
        parts << "toolkit=" + cl.toolkitArguments().join(' ');
        // The scratch folder is replaced before the working folder, so a scratch folder that lies
        // inside the working folder still reads as $TMP rather than a $CWD path.
        return parts.join(' ').replace(m_dir.path(), "$TMP").replace(QDir::currentPath(), "$CWD");
    }

private slots:
    void initTestCase()
    {
        // The scratch folder can fail to be created, and every row that names $TMP depends on it.
        QVERIFY(m_dir.isValid());
        QFile building(m_dir.filePath("building.vrp"));
        // building.vrp gives the rows that need an existing project file something to point at,
        // while none.vrp is left absent on purpose.
        QVERIFY(building.open(QIODevice::WriteOnly));
        building.write("PK");
        building.close();
        // The empty folder backs the "project is a folder" and "screenshot onto a folder"
        // refusals.
        QVERIFY(QDir(m_dir.path()).mkdir("folder"));
    }

    void parses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");

        // With no arguments the toolkit list still holds the program name, so every expected line
        // ends with at least "toolkit=glent".
        QTest::newRow("nothing") << QStringList{} << "toolkit=glent";
        // The demo number picks an embedded resource, so 3 gives ://Embedded/Project3.
        QTest::newRow("demo") << QStringList{"--demo", "3"} << "demo=3 (://Embedded/Project3) toolkit=glent";
        QTest::newRow("demo attached")
            << QStringList{"--demo=5"} << "demo=5 (://Embedded/Project5) toolkit=glent";
        QTest::newRow("project file")
            << QStringList{"--project", "$TMP/building.vrp"} << "project=$TMP/building.vrp toolkit=glent";
        // Without a size, windowed mode falls back to 1280x800.
        QTest::newRow("windowed, default size")
            << QStringList{"--windowed"} << "windowed=1280x800 toolkit=glent";
        QTest::newRow("windowed with size")
            << QStringList{"--windowed", "800x600"} << "windowed=800x600 toolkit=glent";
        // An upper-case X is accepted as the separator, and describe prints the size back with a
        // lower-case x.
        QTest::newRow("windowed attached size")
            << QStringList{"--windowed=1024X768"} << "windowed=1024x768 toolkit=glent";
        // A size after --windowed is optional, and an argument that begins with a dash is not
        // taken as the size, so --demo 2 is still read as its own option; describe lists demo
        // before windowed whatever the argument order.
        QTest::newRow("windowed, next is an option")
            << QStringList{"--windowed", "--demo", "2"}
            << "demo=2 (://Embedded/Project2) windowed=1280x800 toolkit=glent";
        // A relative screenshot path is made absolute against the working folder, so shot.png
        // becomes $CWD/shot.png.
        QTest::newRow("screenshot, relative")
            << QStringList{"--screenshot", "shot.png"} << "shot=$CWD/shot.png toolkit=glent";
        QTest::newRow("quit after first frame")
            << QStringList{"--quit-after-first-frame"} << "quit toolkit=glent";
        // A bare argument with the quillo scheme becomes the project link, while any other scheme
        // is refused as an unexpected argument.
        QTest::newRow("project link") << QStringList{"quillo://vcloud.example.net/id/1234"}
                                      << "link=quillo://vcloud.example.net/id/1234 toolkit=glent";
        // Toolkit options keep their relative order and their values (offscreen, :5), in both
        // attached and separate forms, while the program's own --demo 2 is taken out from between
        // them.
        QTest::newRow("toolkit options keep their order")
            << QStringList{"-platform",
                           "offscreen",
                           "--demo",
                           "2",
                           "-reverse",
                           "--style=fusion",
                           "-qmljsdebugger=port:1234",
                           "--display",
                           ":5"}
            << "demo=2 (://Embedded/Project2) toolkit=glent -platform offscreen -reverse --style=fusion "
               "-qmljsdebugger=port:1234 --display :5";
    }

    void parses()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        // The rows name $TMP so that the data does not depend on where the scratch folder was
        // made; the real path is substituted here before parsing.
        for (QString &a : args)
            a.replace("$TMP", m_dir.path());
        // parse expects the full argument list, program name first, which is why "glent" is
        // prepended.
        const CommandLine cl = CommandLine::parse(QStringList{"glent"} + args);
        // The parser's error text is printed if a row that should run is refused.
        QVERIFY2(cl.action() == CommandLine::Action::Run, qPrintable(cl.error()));
        QCOMPARE(describe(cl), expected);
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::newRow("--help") << QStringList{"--help"} << CommandLine::Action::Help;
        // A help request still wins when it comes after otherwise valid options.
        QTest::newRow("-h after options") << QStringList{"--demo", "2", "-h"} << CommandLine::Action::Help;
        QTest::newRow("--version") << QStringList{"--version"} << CommandLine::Action::Version;
        QTest::newRow("-v") << QStringList{"-v"} << CommandLine::Action::Version;
    }

    void helpAndVersion()
    {
        QFETCH(QStringList, args);
        QFETCH(CommandLine::Action, action);
        QCOMPARE(CommandLine::parse(QStringList{"glent"} + args).action(), action);
        // Every option of the program is explained.
        const QString help = CommandLine::helpText();
        // Each option must be named in the help text together with its value placeholder, such as
        // FILE or [WxH].
        for (const char *option : {"--help", "--version", "--project FILE", "--demo N", "--windowed [WxH]",
                                   "--screenshot PATH", "--quit-after-first-frame"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        QVERIFY(CommandLine::versionText().startsWith("glent 2.9.0"));
    }

    // Each refusal names what is wrong with the argument.
    void refuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "unknown option --bogus";
        // The program's own options need two dashes; -demo is not a toolkit option either, so it
        // is refused as unknown.
        QTest::newRow("own option with one dash") << QStringList{"-demo", "2"} << "unknown option -demo";
        // Demo numbers run from 1 to 5, so 0 and 6 are both refused.
        QTest::newRow("demo 0") << QStringList{"--demo", "0"} << "not a demo building number (1 to 5)";
        QTest::newRow("demo 6") << QStringList{"--demo", "6"} << "\"6\" is not a demo building number";
        QTest::newRow("demo text") << QStringList{"--demo", "two"} << "\"two\" is not a demo building";
        QTest::newRow("demo without value") << QStringList{"--demo"} << "option --demo needs a value";
        QTest::newRow("missing project")
            << QStringList{"--project", "$TMP/none.vrp"} << "no such file: $TMP/none.vrp";
        QTest::newRow("project is a folder")
            << QStringList{"--project", "$TMP/folder"} << "not a file: $TMP/folder";
        QTest::newRow("project and demo")
            << QStringList{"--project", "$TMP/building.vrp", "--demo", "1"} << "cannot be used together";
        QTest::newRow("link and demo")
            << QStringList{"quillo://vcloud.example.net/id/1", "--demo", "1"} << "cannot be combined";
        QTest::newRow("two links") << QStringList{"quillo://a/1", "quillo://b/2"}
                                   << "more than one project link";
        QTest::newRow("stray word") << QStringList{"building.vrp"} << "unexpected argument \"building.vrp\"";
        QTest::newRow("other scheme") << QStringList{"http://example.net/p"} << "unexpected argument";
        // Each window dimension must lie between 64 and 16384, so 10 is too small and 99999 too
        // large.
        QTest::newRow("window too small") << QStringList{"--windowed", "10x10"} << "between 64 and 16384";
        QTest::newRow("window too large") << QStringList{"--windowed=99999x600"} << "between 64 and 16384";
        QTest::newRow("window size not a size") << QStringList{"--windowed=big"} << "\"big\" is not a size";
        // The screenshot's parent folder must already exist; it is not created.
        QTest::newRow("screenshot into a missing folder")
            << QStringList{"--screenshot", "$TMP/no/shot.png"} << "no such folder: $TMP/no";
        QTest::newRow("screenshot onto a folder")
            << QStringList{"--screenshot", "$TMP/folder"} << "is a folder";
        QTest::newRow("quit with a value") << QStringList{"--quit-after-first-frame=1"} << "takes no value";
        // Toolkit options that take a value are checked for one too, not just passed through.
        QTest::newRow("toolkit option without value")
            << QStringList{"-platform"} << "option -platform needs a value";
    }

    void refuses()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        for (QString &a : args)
            a.replace("$TMP", m_dir.path());
        const CommandLine cl = CommandLine::parse(QStringList{"glent"} + args);
        QCOMPARE(cl.action(), CommandLine::Action::Error);
        // The real scratch path in the message is turned back into $TMP so that it can be matched
        // against the row.
        const QString error = QString(cl.error()).replace(m_dir.path(), "$TMP");
        // Only a containment check is made, so each row states just the part of the message that
        // names the fault.
        QVERIFY2(error.contains(message), qPrintable(error));
    }
};

// No application object is built, so parsing is tested in the same state as at program start.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
