// Starts the real program as a user would and reads what it logs.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "TestEnv.h"

class TestStartup : public QObject
{
    Q_OBJECT

private:
    QProcessEnvironment environment(const QTemporaryDir &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        return env;
    }

    static bool waitForText(QProcess &p, QByteArray &log, const QByteArray &text, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!log.contains(text) && t.elapsed() < ms && p.state() == QProcess::Running) {
            p.waitForReadyRead(100);
            log += p.readAllStandardError() + p.readAllStandardOutput();
        }
        return log.contains(text);
    }

    static void stop(QProcess &p)
    {
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(5000);
        }
    }

private slots:
    // On the virtual display: the first frame is drawn and no QML error or warning is logged.
    void startsCleanly()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest runs under xvfb-run)");
        QTemporaryDir home;
        QProcess p;
        p.setProcessEnvironment(environment(home));
        p.start(GlentTest::binPath("glent"), {});
        QVERIFY(p.waitForStarted());
        QByteArray log;
        QVERIFY2(waitForText(p, log, "GlentApp: scene ready", 20000), log.constData());
        QTest::qWait(1500); // let the first animations run
        log += p.readAllStandardError() + p.readAllStandardOutput();
        QCOMPARE(p.state(), QProcess::Running);
        stop(p);
        for (const QByteArray &line : log.split('\n')) {
            QVERIFY2(!line.contains("qrc:/"), line.constData());
            QVERIFY2(!line.contains("Error"), line.constData());
            QVERIFY2(!line.contains("Warning"), line.constData());
        }
        QVERIFY(QFileInfo::exists(home.filePath("config/glent.conf")) == false); // nothing changed yet
    }

    // Without OpenGL the program says so and keeps running instead of aborting.
    void survivesMissingOpenGL()
    {
        QTemporaryDir home;
        QProcessEnvironment env = environment(home);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("QT_QUICK_BACKEND");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(GlentTest::binPath("glent"), {});
        QVERIFY(p.waitForStarted());
        QByteArray log;
        QVERIFY2(waitForText(p, log, "GlentApp initialisation finished", 20000), log.constData());
        QTest::qWait(1500);
        log += p.readAllStandardError() + p.readAllStandardOutput();
        QVERIFY2(p.state() == QProcess::Running, log.constData());
        if (!log.contains("GlentApp: scene ready")) // a software GL may still be found
            QVERIFY2(log.contains("the scene cannot be drawn"), log.constData());
        stop(p);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
