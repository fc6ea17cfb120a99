// The coordinator with real sources: temporary files, Python's http.server as the cloud store (and
// a stalled server), glent-sim delivering the project in INIT_ACK. The root view is the real one with
// main.qml, so messages reach the real message dialog.

#include "AppTestMain.h"
#include "HttpPeer.h"
#include "SampleProject.h"
#include "SimPeer.h"

#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Data/Locations.h"
#include "Logic/Logic.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/ProjectPreload.h"
#include "System/CoreOptions.h"
#include "System/GlentApp.h"
#include "System/ProjectLimits.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace Glent = Vrel::Glent;
using Vrel::Glent::Engine::QmlGlobal;
using Vrel::Glent::Engine::VrelView;
using Coordinator = Vrel::Glent::Logic::Logic;
namespace P = Vrel::Glent::Logic::Project;

namespace {

QByteArray bareProject(qint32 projectId)
{
    P::Data data = SampleProject::make();
    data.projectId = projectId;
    return P::ProjectWriter::write(data, 7);
}

QByteArray zippedProject(qint32 projectId)
{
    return P::ProjectArchive::pack(bareProject(projectId));
}

const char *const Failed = "Failed to load project";
const char *const Loaded = "Project successfully loaded";

} // namespace

class TestLogic : public QObject
{
    Q_OBJECT

private:
    QmlGlobal *global() { return m_view->global(); }
    QString message() { return m_view->msgDlg()->property("message").toString(); }
    void clearMessage() { m_view->msgDlg()->setProperty("message", QString()); }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Waits until a load ended after `before` ends had been counted; true when the last one
    // succeeded. (Sources that cannot be read fail at once, inside the call that switched to them.)
    static bool waitLoad(QSignalSpy &spy, int before, int timeoutMs = 20000)
    {
        if (!QTest::qWaitFor([&] { return spy.count() > before; }, timeoutMs))
            return false;
        return spy.last().at(0).toBool();
    }
    // The same for the coordinator under test, counting from the last arm().
    void arm() { m_mark = m_loads->count(); }
    bool loaded(int timeoutMs = 20000) { return waitLoad(*m_loads, m_mark, timeoutMs); }
    // Closes the failure message: the first built-in demo is requested and is what gets shown, as a
    // new project (the one shown before may have been the demo too).
    void closeFailure()
    {
        const auto before = m_logic->locations();
        arm();
        emit m_view->messageClosed();
        QCOMPARE(global()->projectType(), QStringLiteral("embedded"));
        QCOMPARE(global()->projectEmbedded(), QStringLiteral("://Embedded/Project1"));
        QVERIFY(loaded());
        QVERIFY(m_logic->locations() != before);
        QCOMPARE(m_view->project(), m_logic->locations().staticCast<Glent::Engine::VrelProject>());
        QCOMPARE(shownProjectId(), m_demoId);
    }

    int shownProjectId() { return m_logic->locations() ? m_logic->locations()->projectId() : -1; }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The coordinator's debug lines are asserted on; they are off unless enabled.
        QLoggingCategory::setFilterRules(QStringLiteral("glent.project.debug=true"));
        QVERIFY(m_dir.isValid());

        // The identifier of the first built-in demo, read here on its own: the fallback must show it.
        QFile demo(QStringLiteral("://Embedded/Project1"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        P::ProjectArchive::Result demoArchive = P::ProjectArchive::extract(demo.readAll());
        QCOMPARE(demoArchive.status, P::ProjectArchive::Status::Extracted);
        P::Data demoData;
        P::Loader demoLoader(demoArchive.bytes);
        demoData.load(demoLoader);
        m_demoId = demoData.projectId;
        QVERIFY(m_demoId != 501 && m_demoId != 502);
        m_options = new Glent::System::CoreOptions(this);
        Glent::System::GlentApp::registerTypes();
        m_view = new VrelView(this);
        m_view->load(QUrl(QStringLiteral("qrc:/main.qml")));
        QVERIFY(m_view->msgDlg());
        QFile::remove(Coordinator::getCloudCache());

        // First start: a file project; the first success shows no message.
        global()->setProjectFile(writeFile("first.vrp", zippedProject(501)));
        global()->saveSettings();
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("^Project parsed on the loader thread in \\d+ ms"));
        m_logic = new Coordinator(m_view, this);
        m_loads = new QSignalSpy(m_logic, &Coordinator::loadFinished);
        QVERIFY(loaded());
        QCOMPARE(shownProjectId(), 501);
        QCOMPARE(message(), QString());
        QVERIFY(m_options->loopback());
        QCOMPARE(m_view->project(), m_logic->locations().staticCast<Glent::Engine::VrelProject>());
        QCOMPARE(m_logic->locations()->locations().size(), 2);
        QCOMPARE(m_logic->locations()->geometries().size(), 2);
        QCOMPARE(m_logic->getPin(), QStringLiteral("2580"));
    }

    // A bare tagged project (no archive) loads after the old-format line; a later success says so.
    void bareProjectAndSecondLoadMessage()
    {
        QTest::ignoreMessage(QtDebugMsg, "Failed to read as archive, trying old format");
        arm();
        global()->setProjectFile(writeFile("bare.vrp", bareProject(502)));
        QVERIFY(loaded());
        QCOMPARE(shownProjectId(), 502);
        QCOMPARE(message(), QString::fromLatin1(Loaded));
    }

    // Broken sources end in the failure message; closing it loads the first built-in demo. A file
    // that cannot be read at all (missing, no regular file, over the size limit) is refused with the
    // reason under the message, without blocking on it or reading it.
    void brokenSources_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // the file's content, or <kind> of a special source
        QTest::addColumn<QString>("reason");   // a debug line of the way down, or empty
        QTest::addColumn<QString>("detail");   // the line under the failure message, or empty
        const QString notRegular = QStringLiteral("\" is not a regular file");
        QTest::newRow("garbage") << QByteArray("not a project at all") << "Wrong project version"
                                 << QString();
        QTest::newRow("empty file") << QByteArray() << "Wrong version size" << QString();
        QTest::newRow("archive without member")
            << P::ProjectArchive::pack(bareProject(7), nullptr, "other.vrp") << "Wrong project version"
            << QString();
        QTest::newRow("truncated archive") << zippedProject(7).left(60) << QString() << QString();
        QTest::newRow("truncated project") << bareProject(7).left(300) << QString() << QString();
        QTest::newRow("missing file") << QByteArray("<missing>") << QString() << "No such file or directory";
        QTest::newRow("directory") << QByteArray("<directory>") << QString() << notRegular;
        QTest::newRow("fifo without writer") << QByteArray("<fifo>") << QString() << notRegular;
        QTest::newRow("device") << QByteArray("<device>") << QString() << notRegular;
        QTest::newRow("over the size limit")
            << QByteArray("<oversized>") << QString()
            << QStringLiteral("\" is %1 bytes, more than the limit of %2 bytes")
                   .arg(Glent::System::MaxProjectSize + 1)
                   .arg(Glent::System::MaxProjectSize);
    }
    void brokenSources()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QFETCH(QString, detail);
        if (!reason.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(reason));
        QString path;
        if (bytes == "<missing>") {
            path = m_dir.filePath("nowhere.vrp");
        } else if (bytes == "<directory>") {
            path = m_dir.filePath("a-folder.vrp");
            QVERIFY(QDir().mkpath(path));
        } else if (bytes == "<fifo>") {
            path = m_dir.filePath("pipe.vrp");
            QFile::remove(path);
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (bytes == "<device>") {
            path = QStringLiteral("/dev/zero");
        } else if (bytes == "<oversized>") {
            // Sparse: no disk space and nothing read, as long as the size is checked first.
            path = m_dir.filePath("huge.vrp");
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(huge.resize(Glent::System::MaxProjectSize + 1));
        } else {
            path = writeFile("broken.vrp", bytes);
        }
        const int shown = shownProjectId();
        clearMessage();
        arm();
        global()->setProjectFile(path);
        QVERIFY(!loaded());
        QCOMPARE(m_loads->count(), m_mark + 1);
        if (detail.isEmpty()) {
            QCOMPARE(message(), QString::fromLatin1(Failed));
        } else {
            QVERIFY2(message().startsWith(QString::fromLatin1(Failed) + QLatin1Char('\n')),
                     qPrintable(message()));
            QVERIFY2(message().contains(QLatin1Char('"') + path + QLatin1Char('"')), qPrintable(message()));
            QVERIFY2(message().endsWith(detail), qPrintable(message()));
        }
        QCOMPARE(shownProjectId(), shown); // the project shown before stays until a new one is ready
        closeFailure();
    }

    // Loads requested while the loader runs wait; only the latest runs after it.
    void loadsQueue()
    {
        QSignalSpy loads(m_logic, &Coordinator::loadFinished);
        QTest::ignoreMessage(QtDebugMsg, "Project load queued behind the running one");
        QTest::ignoreMessage(QtDebugMsg, "Project load queued behind the running one");
        m_logic->projectLoaded(zippedProject(601));
        QVERIFY(m_logic->isLoading());
        m_logic->projectLoaded(zippedProject(602));
        m_logic->projectLoaded(zippedProject(603));
        QVERIFY(QTest::qWaitFor([&] { return !m_logic->isLoading() && loads.count() > 0; }, 20000));
        QTest::qWait(200);
        QCOMPARE(loads.count(), 1);
        QVERIFY(loads.at(0).at(0).toBool());
        QCOMPARE(shownProjectId(), 603);
    }

    // Cloud: the cache serves when allowed and never otherwise; errors show the server's text.
    void cloudSource()
    {
        HttpPeer http;
        const QString root = m_dir.filePath("store");
        const QByteArray served = zippedProject(4201);
        QVERIFY(!writeFile("store/storage/proj-42.vrp", served).isEmpty());
        QVERIFY(http.serve(root));
        m_options->setValue(Coordinator::CloudStorageKey, http.base());
        QCOMPARE(Coordinator::getCloudURL("proj-42"), QUrl(http.base() + "/storage/proj-42.vrp"));

        // A settings change never uses the cache: it downloads and refreshes the cache.
        QFile::remove(Coordinator::getCloudCache());
        QDir().mkpath(QFileInfo(Coordinator::getCloudCache()).absolutePath());
        QFile stale(Coordinator::getCloudCache());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(zippedProject(4299));
        stale.close();
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\d+ bytes downloaded and saved in cache$"));
        arm();
        global()->setProjectCloud("proj-42");
        QVERIFY(loaded());
        QCOMPARE(shownProjectId(), 4201);
        QCOMPARE(http.requests(), QStringList{"GET /storage/proj-42.vrp HTTP/1.1"});
        QFile cache(Coordinator::getCloudCache());
        QVERIFY(cache.open(QIODevice::ReadOnly));
        QCOMPARE(cache.readAll(), served);
        cache.close();
        // The cached project holds the alarm PIN: only its owner may read it (the stale file the
        // test wrote was readable by others).
        QCOMPARE(QFile::permissions(Coordinator::getCloudCache()) &
                     (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                      QFileDevice::WriteOther),
                 QFileDevice::Permissions());

        // At start the cache serves, without the network (the server is gone).
        http.stop();
        global()->saveSettings();
        {
            Coordinator second(m_view);
            QSignalSpy secondLoads(&second, &Coordinator::loadFinished);
            QVERIFY(waitLoad(secondLoads, 0));
            QCOMPARE(second.locations()->projectId(), 4201);
        }

        // The server's own error text is shown, then the first demo loads; the cache is kept.
        HttpPeer again;
        QVERIFY(again.serve(root));
        m_options->setValue(Coordinator::CloudStorageKey, again.base());
        clearMessage();
        arm();
        global()->setProjectCloud("proj-404");
        QVERIFY(!loaded());
        QVERIFY2(message().contains("server replied: File not found"), qPrintable(message()));
        QVERIFY(cache.open(QIODevice::ReadOnly));
        QCOMPARE(cache.readAll(), served);
        cache.close();
        closeFailure();
    }

    // Identifiers other than letters, digits and dashes never reach the network.
    void cloudIdentifierChecked_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("path") << "../../admin/secret";
        QTest::newRow("query") << "abc?x=1";
        QTest::newRow("host") << "@evil.example/x";
        QTest::newRow("space") << "a b";
        QTest::newRow("empty") << "";
        QTest::newRow("fragment") << "abc#1";
    }
    void cloudIdentifierChecked()
    {
        QFETCH(QString, id);
        HttpPeer http;
        QVERIFY(http.serve(m_dir.path()));
        m_options->setValue(Coordinator::CloudStorageKey, http.base());
        QVERIFY(Coordinator::getCloudURL(id).isEmpty());
        clearMessage();
        arm();
        global()->setProjectCloud(id);
        QVERIFY(!loaded(5000));
        QCOMPARE(message(), QString::fromLatin1(Failed));
        QTest::qWait(300);
        QCOMPARE(http.requests(), QStringList());
        closeFailure();
    }

    // A store that accepts and never answers ends in a timeout message instead of a loading
    // indicator for ever.
    void cloudStalls()
    {
        HttpPeer stalled;
        QVERIFY(stalled.stall());
        m_options->setValue(Coordinator::CloudStorageKey, stalled.base());
        m_logic->downloader().setTimeout(700);
        clearMessage();
        arm();
        global()->setProjectCloud("slow-1");
        QVERIFY(!loaded(10000));
        QVERIFY2(message().contains("timed out"), qPrintable(message()));
        m_logic->downloader().setTimeout(Glent::FileDownloader::DefaultTimeoutMs);
        closeFailure();
    }

    // A newer cloud setting supersedes the download of the one before: the store sees the old
    // request hang up, and what it would have answered late (an error or another project) neither
    // replaces nor throws away the project of the newer setting.
    void cloudDownloadSuperseded_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("late 404") << "late-404-1";
        QTest::newRow("late project") << "late-ok-1";
    }
    void cloudDownloadSuperseded()
    {
        QFETCH(QString, first);
        const QString root = m_dir.filePath("store");
        QVERIFY(!writeFile("store/storage/proj-42.vrp", zippedProject(4201)).isEmpty());
        QVERIFY(!writeFile("store/storage/late-ok-1.vrp", zippedProject(4301)).isEmpty());
        HttpPeer http;
        QVERIFY(http.serveWithLateReplies(root, 3));
        m_options->setValue(Coordinator::CloudStorageKey, http.base());
        const QString firstPath = QRegularExpression::escape("/storage/" + first + ".vrp");

        clearMessage();
        arm();
        global()->setProjectCloud(first);
        QVERIFY(!http.waitForLine(QRegularExpression("^HELD " + firstPath + "$")).isEmpty());
        global()->setProjectCloud("proj-42");
        QVERIFY(loaded());
        QCOMPARE(shownProjectId(), 4201);
        QCOMPARE(http.waitForLine(QRegularExpression("^(CLOSED|LATE) " + firstPath + "$")),
                 "CLOSED /storage/" + first + ".vrp");
        QCOMPARE(m_loads->count(), m_mark + 1);
        QCOMPARE(message(), QString::fromLatin1(Loaded));
        QCOMPARE(shownProjectId(), 4201);
    }

    // A cloud cache that is no regular file (here a FIFO nobody writes) is passed over at start
    // without blocking: the project is downloaded and the cache becomes a file again.
    void cloudCacheNotAFile()
    {
        const QString root = m_dir.filePath("store");
        const QByteArray served = zippedProject(4201);
        QVERIFY(!writeFile("store/storage/proj-42.vrp", served).isEmpty());
        HttpPeer http;
        QVERIFY(http.serve(root));
        m_options->setValue(Coordinator::CloudStorageKey, http.base());
        arm();
        global()->setProjectCloud("proj-42");
        QVERIFY(loaded());
        global()->saveSettings();

        const QString cache = Coordinator::getCloudCache();
        QVERIFY(QFile::remove(cache));
        QCOMPARE(::mkfifo(QFile::encodeName(cache).constData(), 0600), 0);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Project file \".*\" is not a regular file$"));
        {
            Coordinator second(m_view);
            QSignalSpy secondLoads(&second, &Coordinator::loadFinished);
            QVERIFY(waitLoad(secondLoads, 0));
            QCOMPARE(second.locations()->projectId(), 4201);
        }
        QCOMPARE(http.requests(),
                 QStringList({"GET /storage/proj-42.vrp HTTP/1.1", "GET /storage/proj-42.vrp HTTP/1.1"}));
        QVERIFY(QFileInfo(cache).isFile());
        QFile file(cache);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), served);
    }

    // The controller delivers the project in INIT_ACK with loopback off; switching back to a file
    // turns loopback on, stops the link and keeps the old link alive until its objects are gone.
    void serverSource()
    {
        const QString archive = writeFile("server.vrp", zippedProject(777));
        SimPeer sim;
        QVERIFY(sim.start({QStringLiteral("--project"), archive}));
        arm();
        global()->setProjectServer(QStringLiteral("127.0.0.1"), sim.port(), QString());
        QVERIFY(!m_options->loopback());
        QVERIFY(loaded());
        QCOMPARE(shownProjectId(), 777);
        QVERIFY(sim.waitForLine(QStringLiteral("INIT_ACK project=")));
        QWeakPointer<Glent::Synchronizer::VrexManager> serverLink = m_logic->controller();
        QTRY_VERIFY(serverLink.toStrongRef()->Connected());

        arm();
        global()->setProjectFile(writeFile("after.vrp", zippedProject(778)));
        QVERIFY(m_options->loopback());
        QVERIFY(serverLink); // the objects shown still hold it
        QVERIFY(!serverLink.toStrongRef()->Connected());
        QVERIFY(sim.waitForLine(QStringLiteral("client disconnected")));
        QVERIFY(loaded());
        QCOMPARE(shownProjectId(), 778);
        QVERIFY(!serverLink); // released with the objects
        QVERIFY(!m_logic->controller()->Connected());
        QCOMPARE(m_logic->controller()->connectionState(), 0);
    }

    // Away in loopback mode: demo steps run until the user is back.
    void awayRunsDemo()
    {
        QVERIFY(m_options->loopback());
        m_logic->userAway();
        QVERIFY(m_logic->demoRunning());
        m_logic->userBack();
        QVERIFY(!m_logic->demoRunning());
        m_options->setLoopback(false);
        m_logic->userAway();
        QVERIFY(!m_logic->demoRunning());
        m_options->setLoopback(true);
    }

    // A coordinator started with the project read ahead: when its first load reads the same file it
    // takes the result over, shows the same project and reports a broken one the same way; a read of
    // another file is dropped and the settings' project is read and shown.
    void readAheadAtStart_data()
    {
        QTest::addColumn<QByteArray>("settingsFile"); // the project the settings name
        QTest::addColumn<QByteArray>("readAhead");    // what was read ahead: the same file, or another
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("shownId"); // -1: the load fails
        QTest::newRow("same file") << zippedProject(701) << QByteArray() << true << 701;
        QTest::newRow("same file, broken")
            << QByteArray("not a project at all") << QByteArray() << true << -1;
        QTest::newRow("another file") << zippedProject(703) << zippedProject(702) << false << 703;
    }
    void readAheadAtStart()
    {
        QFETCH(QByteArray, settingsFile);
        QFETCH(QByteArray, readAhead);
        QFETCH(bool, taken);
        QFETCH(int, shownId);
        delete m_loads;
        delete m_logic;
        m_logic = nullptr;
        const QString path =
            writeFile(QStringLiteral("start-%1.vrp").arg(QTest::currentDataTag()), settingsFile);
        global()->setProjectFile(path);
        QCOMPARE(Glent::Logic::ProjectPreload::startupSource(*global()), path);
        const QString aheadPath = readAhead.isEmpty() ? path : writeFile("elsewhere.vrp", readAhead);
        if (shownId < 0)
            QTest::ignoreMessage(QtDebugMsg, "Wrong project version");
        if (taken)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Project read ahead at start taken over"));
        auto preload = QSharedPointer<Glent::Logic::ProjectPreload>::create(aheadPath);
        QPointer<Glent::Logic::ProjectPreload> watch(preload.data());
        clearMessage();
        m_logic = new Coordinator(m_view, QString(), std::move(preload), this);
        m_loads = new QSignalSpy(m_logic, &Coordinator::loadFinished);
        arm();
        QCOMPARE(loaded(), shownId >= 0);
        QCOMPARE(m_loads->count(), 1);
        if (shownId < 0) {
            QCOMPARE(message(), QString::fromLatin1(Failed));
            closeFailure();
            return;
        }
        QCOMPARE(shownProjectId(), shownId);
        QCOMPARE(message(), QString()); // the first success of a coordinator shows no message
        QCOMPARE(m_view->project(), m_logic->locations().staticCast<Glent::Engine::VrelProject>());
        QCOMPARE(m_logic->locations()->locations().size(), 2);
        QCOMPARE(m_logic->locations()->geometries().size(), 2);
        // Nothing of the read ahead is kept once the project is shown (a dropped one once it ended).
        QTRY_VERIFY_WITH_TIMEOUT(!watch, 20000);
    }

    void cleanupTestCase()
    {
        delete m_loads;
        delete m_logic;
        m_logic = nullptr;
    }

private:
    QTemporaryDir m_dir;
    Glent::System::CoreOptions *m_options = nullptr;
    VrelView *m_view = nullptr;
    Coordinator *m_logic = nullptr;
    QSignalSpy *m_loads = nullptr;
    int m_mark = 0;
    qint32 m_demoId = -1;
};

GLENT_APP_TEST_MAIN(QApplication, TestLogic)

#include "tst_logic.moc"
