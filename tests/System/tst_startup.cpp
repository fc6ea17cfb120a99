// Starts the real program as a user would, with its command line, and reads what it prints and logs.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "HttpPeer.h"
#include "TestEnv.h"

class TestStartup : public QObject
{
    Q_OBJECT

private:
    // A private home for one run; the settings file lives in home/config.
    static QProcessEnvironment environment(const QTemporaryDir &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.remove("QT_QPA_PLATFORM");
        env.remove("QT_QUICK_BACKEND");
        // The runs are followed by the project loading lines ("Project shown: ..."), debug only.
        env.insert("QT_LOGGING_RULES", "glent.project.debug=true");
        return env;
    }

    // The same without any display: what must work on a bare console.
    static QProcessEnvironment consoleEnvironment(const QTemporaryDir &home)
    {
        QProcessEnvironment env = environment(home);
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        return env;
    }

    struct Run
    {
        int exitCode = -1;
        QProcess::ExitStatus status = QProcess::CrashExit;
        QByteArray out; // standard output (with the error stream mixed in, in merged runs)
        QByteArray err; // standard error of separate runs
        QByteArray log; // both
    };

    // Where glent can draw: the display of the test, or else a virtual one of its own (xvfb-run).
    // Null when there is neither.
    static QStringList displayPrefix()
    {
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            return {};
        const QString xvfbRun = QStandardPaths::findExecutable("xvfb-run");
        if (xvfbRun.isEmpty())
            return {QString()};
        return {xvfbRun, "-a", "-s", "-screen 0 1920x1080x24 -nolisten tcp"};
    }

    static void requireDisplay()
    {
        const QStringList prefix = displayPrefix();
        if (prefix.size() == 1)
            GLENT_NEEDS_GL("no X display and no xvfb-run to make one");
    }

    // Runs glent to its end (at most timeoutMs; then it is stopped and the run fails). Merged runs
    // keep the order of printed and logged lines. onDisplay runs it where it can draw.
    static Run run(const QStringList &args, const QProcessEnvironment &env, int timeoutMs,
                   QProcess::ProcessChannelMode mode = QProcess::MergedChannels, bool onDisplay = false)
    {
        return runCommand(QStringList{GlentTest::binPath("glent")} + args, env, timeoutMs, mode, onDisplay);
    }

    // The same for any command (program first).
    static Run runCommand(const QStringList &command, const QProcessEnvironment &env, int timeoutMs,
                          QProcess::ProcessChannelMode mode, bool onDisplay)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(mode);
        const QStringList full = (onDisplay ? displayPrefix() : QStringList()) + command;
        p.start(full.first(), full.mid(1));
        Run r;
        if (!p.waitForStarted(10000))
            return r;
        QElapsedTimer clock;
        clock.start();
        auto collect = [&] {
            r.out += p.readAllStandardOutput();
            r.err += p.readAllStandardError();
            r.log = r.out + r.err;
        };
        while (p.state() != QProcess::NotRunning && clock.elapsed() < timeoutMs) {
            p.waitForReadyRead(200);
            collect();
        }
        if (p.state() != QProcess::NotRunning) {
            p.terminate(); // lets xvfb-run stop its server and glent
            if (!p.waitForFinished(10000)) {
                p.kill();
                p.waitForFinished(10000);
            }
            collect();
            r.log += "\n[killed after " + QByteArray::number(timeoutMs) + " ms]";
            return r;
        }
        collect();
        r.exitCode = p.exitCode();
        r.status = p.exitStatus();
        return r;
    }

    // The "Project shown: ..." line of a run's log, without the category in front of it.
    static QByteArray projectShownLine(const QByteArray &log)
    {
        for (const QByteArray &line : log.split('\n')) {
            const int at = line.indexOf("Project shown:");
            if (at >= 0)
                return line.mid(at).trimmed();
        }
        return {};
    }

    static QString builtDemo(int n)
    {
        return QDir(GlentTest::binPath("..")).filePath(QStringLiteral("Embedded/Project%1").arg(n));
    }

private slots:
    void helpAndVersionNeedNoDisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("--help") << QStringList{"--help"} << "Usage: glent [options]";
        QTest::newRow("-h") << QStringList{"-h"} << "--quit-after-first-frame";
        QTest::newRow("--version") << QStringList{"--version"} << "glent 2.9.0";
    }

    void helpAndVersionNeedNoDisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QTemporaryDir home;
        const Run r = run(args, consoleEnvironment(home), 30000, QProcess::SeparateChannels);
        QCOMPARE(r.status, QProcess::NormalExit);
        QVERIFY2(r.exitCode == 0, r.log.constData());
        QVERIFY2(r.out.contains(expected.toUtf8()), r.out.constData());
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QVERIFY(!QFileInfo::exists(home.filePath("config/glent.conf")));
    }

    void badArgumentsExit64_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option")
            << QStringList{"--frobnicate"} << "glent: unknown option --frobnicate";
        QTest::newRow("bad demo number")
            << QStringList{"--demo", "9"} << "glent: --demo: \"9\" is not a demo";
        QTest::newRow("missing project file") << QStringList{"--project", "/nonexistent/building.vrp"}
                                              << "no such file: /nonexistent/building.vrp";
        QTest::newRow("stray argument") << QStringList{"building"} << "unexpected argument \"building\"";
    }

    // Refused before anything else starts: no display needed, a message, status 64.
    void badArgumentsExit64()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir home;
        const Run r = run(args, consoleEnvironment(home), 30000, QProcess::SeparateChannels);
        QCOMPARE(r.status, QProcess::NormalExit);
        QVERIFY2(r.exitCode == 64, r.log.constData());
        QVERIFY2(r.err.contains(message.toUtf8()), r.log.constData());
        QVERIFY2(r.err.contains("glent --help"), r.log.constData());
        QVERIFY2(r.out.isEmpty(), r.out.constData());
    }

    // The first frame is drawn on the virtual display; the time it took is printed and the program
    // ends by itself with status 0.
    void quitsAfterTheFirstFrame()
    {
        requireDisplay();
        QTemporaryDir home;
        const Run r = run({"--windowed", "--quit-after-first-frame"}, environment(home), 120000,
                          QProcess::MergedChannels, true);
        QCOMPARE(r.status, QProcess::NormalExit);
        QVERIFY2(r.exitCode == 0, r.log.constData());
        const QRegularExpressionMatch m =
            QRegularExpression("glent: first frame drawn (\\d+) ms after process start\n").match(r.out);
        QVERIFY2(m.hasMatch(), r.log.constData());
        const int ms = m.captured(1).toInt();
        QVERIFY2(ms > 0 && ms < 120000, r.out.constData());
        QCOMPARE(r.out.count("first frame drawn"), 1);
    }

    // The start-up log names every phase once, in order, with the time since the process started
    // and the resident size; the project is read while main.qml is created, not after the scene.
    void startupPhasesAreLogged()
    {
        requireDisplay();
        QTemporaryDir home;
        QProcessEnvironment env = environment(home);
        env.insert("QT_LOGGING_RULES", "glent.startup.info=true");
        const Run r =
            run({"--windowed", "640x480", "--screenshot", home.filePath("s.png"), "--quit-after-first-frame"},
                env, 120000, QProcess::MergedChannels, true);
        QVERIFY2(r.exitCode == 0, r.log.constData());
        const QRegularExpression line("glent\\.startup: (.+?) at (\\d+) ms, resident (\\d+) kB");
        QStringList phases;
        QList<int> times;
        auto it = line.globalMatch(QString::fromUtf8(r.log));
        while (it.hasNext()) {
            const auto m = it.next();
            phases << m.captured(1);
            times << m.captured(2).toInt();
            QVERIFY2(m.captured(3).toInt() > 0, qPrintable(m.captured(0)));
        }
        const QStringList expected{"main",
                                   "application object",
                                   "root view (skin, language, settings screens compiled)",
                                   "project read started",
                                   "project read",
                                   "main.qml created",
                                   "first frame",
                                   "scene ready",
                                   "project shown",
                                   "first project frame"};
        for (const QString &phase : expected)
            QVERIFY2(phases.count(phase) == 1, qPrintable(phase + " in:\n" + phases.join('\n')));
        // Logged where they happen: the GUI thread's phases in their order, the loader's read between
        // the root view and the end of main.qml, the project's frame last.
        const auto at = [&](const char *phase) { return phases.indexOf(QString::fromLatin1(phase)); };
        QVERIFY(at("main") < at("application object"));
        QVERIFY(at("application object") < at("root view (skin, language, settings screens compiled)"));
        QVERIFY(at("root view (skin, language, settings screens compiled)") < at("project read started"));
        QVERIFY(at("project read started") < at("main.qml created"));
        QVERIFY(at("main.qml created") < at("first frame"));
        QVERIFY(at("project read") < at("project shown"));
        QVERIFY(at("scene ready") < at("project shown"));
        QVERIFY(at("project shown") < at("first project frame"));
        QVERIFY(times.at(at("first project frame")) >= times.at(at("main")));
        QVERIFY(r.log.contains("geometry held"));
    }

    // The screenshot holds the window at its size, once the first project is drawn; nothing on the
    // way logs a QML error or warning, and the settings file is not created.
    void screenshotOfTheFirstProjectAndACleanLog()
    {
        requireDisplay();
        QTemporaryDir home;
        const QString shot = home.filePath("shot.png");
        const Run r = run({"--windowed", "800x600", "--screenshot", shot, "--quit-after-first-frame"},
                          environment(home), 120000, QProcess::MergedChannels, true);
        QCOMPARE(r.status, QProcess::NormalExit);
        QVERIFY2(r.exitCode == 0, r.log.constData());
        QVERIFY2(r.out.contains(("glent: screenshot saved to " + shot + "\n").toUtf8()), r.log.constData());
        // The picture comes after the project was shown.
        const int shown = r.log.indexOf("Project shown:");
        QVERIFY2(shown >= 0, r.log.constData());
        QVERIFY(r.log.indexOf("glent: screenshot saved") > shown);

        QImage img(shot);
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), QSize(800, 600));
        // A drawn building, not an empty window: many colours.
        QSet<QRgb> colours;
        for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4)
                colours.insert(img.pixel(x, y));
        QVERIFY2(colours.size() > 50, qPrintable(QString::number(colours.size())));

        for (const QByteArray &line : r.log.split('\n')) {
            QVERIFY2(!line.contains("qrc:/"), line.constData());
            QVERIFY2(!line.contains("Error"), line.constData());
            QVERIFY2(!line.contains("Warning"), line.constData());
        }
        QVERIFY(!QFileInfo::exists(home.filePath("config/glent.conf")));
    }

    // --demo, --project and a project link (as the desktop passes it) choose the project of this run;
    // the settings file stays byte for byte.
    void projectFromTheCommandLineLeavesTheSettingsAlone()
    {
        requireDisplay();
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(home.filePath("config")));
        QVERIFY(QDir().mkpath(home.filePath("store/storage")));
        QVERIFY(QFile::copy(builtDemo(2), home.filePath("store/storage/1234-5678.vrp")));
        HttpPeer store;
        QVERIFY(store.serve(home.filePath("store")));
        const QString conf = home.filePath("config/glent.conf");
        const QByteArray settings =
            "[General]\nCloudStorage=http://127.0.0.1:" + QByteArray::number(store.port()) +
            "\nEmbeddedProject=://Embedded/Project1\nLanguage=en\nProjectType=embedded\n";
        {
            QFile f(conf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(settings);
        }
        const QString copy = home.filePath("my building.vrp");
        QVERIFY2(QFile::copy(builtDemo(2), copy), qPrintable(builtDemo(2)));

        // Each run ends once its project is drawn and pictured.
        auto shownWith = [&](const QStringList &args, const QByteArray &source) {
            const Run r = run(args + QStringList{"--windowed", "--screenshot", home.filePath("s.png"),
                                                 "--quit-after-first-frame"},
                              environment(home), 120000, QProcess::MergedChannels, true);
            const QByteArray line = projectShownLine(r.log);
            if (r.exitCode != 0 || !r.log.contains("Project source: \"" + source + "\"") || line.isEmpty())
                qWarning().noquote() << "glent" << args.join(' ') << "gave:\n" << r.log;
            return r.exitCode == 0 && r.log.contains("Project source: \"" + source + "\"") ? line
                                                                                           : QByteArray();
        };
        const QByteArray fromSettings = shownWith({}, "embedded");
        const QByteArray demo2 = shownWith({"--demo", "2"}, "embedded");
        const QByteArray file2 = shownWith({"--project", copy}, "file");
        const QByteArray cloud2 = shownWith({"quillo://vcloud.example.net/id/1234-5678"}, "cloud");
        QVERIFY(!fromSettings.isEmpty());
        QVERIFY(!demo2.isEmpty());
        QVERIFY(!file2.isEmpty());
        QVERIFY(!cloud2.isEmpty());
        // Demo 2 from the resources, from a file and from the store is one building; the settings'
        // one differs.
        QCOMPARE(file2, demo2);
        QCOMPARE(cloud2, demo2);
        QVERIFY2(demo2 != fromSettings, demo2.constData());

        QFile f(conf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), settings);
    }

    // The toolkit's own options reach it: without DISPLAY in its environment glent draws on the
    // display named by -display (a swallowed option would leave it without any display).
    void toolkitOptionsReachTheToolkit()
    {
        requireDisplay();
        QTemporaryDir home;
        const QString script =
            QStringLiteral("d=$DISPLAY; unset DISPLAY; exec \"$0\" -display \"$d\" "
                           "--windowed 640x480 -qwindowtitle Test --quit-after-first-frame");
        const Run r = runCommand({"/bin/sh", "-c", script, GlentTest::binPath("glent")}, environment(home),
                                 120000, QProcess::MergedChannels, true);
        QCOMPARE(r.status, QProcess::NormalExit);
        QVERIFY2(r.exitCode == 0, r.log.constData());
        QVERIFY2(r.out.contains("glent: first frame drawn"), r.log.constData());
    }

    // Without OpenGL the program says so and keeps running instead of aborting.
    void survivesMissingOpenGL()
    {
        QTemporaryDir home;
        QProcessEnvironment env = environment(home);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(GlentTest::binPath("glent"), {});
        QVERIFY(p.waitForStarted());
        QByteArray log;
        QElapsedTimer t;
        t.start();
        while (!log.contains("GlentApp initialisation finished") && t.elapsed() < 30000 &&
               p.state() == QProcess::Running) {
            p.waitForReadyRead(100);
            log += p.readAll();
        }
        QVERIFY2(log.contains("GlentApp initialisation finished"), log.constData());
        // Either the scene reports it cannot be drawn, or a software GL was found after all; in
        // both cases the program keeps running.
        const auto settled = [&log] {
            return log.contains("GlentApp: scene ready") || log.contains("the scene cannot be drawn");
        };
        while (!settled() && t.elapsed() < 60000 && p.state() == QProcess::Running) {
            p.waitForReadyRead(100);
            log += p.readAll();
        }
        QVERIFY2(settled(), log.constData());
        QVERIFY2(p.state() == QProcess::Running, log.constData());
        p.terminate();
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished(10000);
        }
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
