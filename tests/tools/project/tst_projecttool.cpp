// The project tool glent-project, run as a real process on real files.
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "SampleProject.h"
#include "TestEnv.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Vrel::Glent::Logic::Project;

namespace {

// Result of one tool run: exit code plus everything the process wrote to standard output and
// standard error.
struct Run
{
    // Stays -1 when the process does not finish within 60 seconds or ends abnormally, so any
    // comparison against a real exit code then fails.
    int status = -1;
    QString out;
    QString err;
};

// Starts the built glent-project binary with the given arguments and blocks until it exits; output
// is read only after exit, so a timed-out run leaves out and err empty.
Run tool(const QStringList &args)
{
    QProcess p;
    p.start(GlentTest::binPath("glent-project"), args);
    Run r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// QVERIFY inside this helper returns only from the helper: the failure is recorded, but the
// calling test runs on.
void save(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An unreadable or missing file yields an empty array, so a comparison against real content fails
// rather than aborting.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestProjectTool : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Paths of the sample project, written once in initTestCase as bare bytes and as an archive of
    // those same bytes; later tests only read them.
    QString m_bare, m_archive;

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFile::exists(GlentTest::binPath("glent-project")));
        m_bare = path("sample.vrp");
        m_archive = path("sample.zip");
        // Format 7 here is what info and dump are expected to report as "format 7".
        const QByteArray bare = ProjectWriter::write(SampleProject::make(), 7);
        save(m_bare, bare);
        save(m_archive, ProjectArchive::pack(bare));
    }

    // Exit 0 for help, 64 for every usage error: no command, an unknown command, info without a
    // file, and dump without --json.
    void help()
    {
        const Run r = tool({"--help"});
        QCOMPARE(r.status, 0);
        for (const char *word : {"info FILE", "pack", "unpack", "dump --json", "Exit status"})
            QVERIFY2(r.out.contains(QLatin1String(word)), word);
        QCOMPARE(tool({"info", "--help"}).status, 0);
        QVERIFY(tool({"info", "--help"}).out.contains("never printed"));
        QCOMPARE(tool({}).status, 64);
        QCOMPARE(tool({"frobnicate"}).status, 64);
        QCOMPARE(tool({"info"}).status, 64);
        QCOMPARE(tool({"dump", m_bare}).status, 64);
    }

    // Each info check runs on both the bare file and the archive, which hold the same project
    // bytes.
    void info_data()
    {
        QTest::addColumn<bool>("archive");
        QTest::newRow("bare") << false;
        QTest::newRow("archive") << true;
    }
    void info()
    {
        QFETCH(bool, archive);
        const Run r = tool({"info", archive ? m_archive : m_bare});
        QCOMPARE(r.status, 0);
        QVERIFY(r.err.isEmpty());
        for (const char *text :
             {"Version: TF07 (format 7)", "project id: 4242", "access PIN: set (not shown)",
              "Engineries: 11 records", "Models: 2 records", "SwitchingLight: 1", "Blind: 1",
              "2 Climate in location 2: 3 members; temperature, "
              "thermoregulator, fan",
              "1 \"House\" [0]: 2 views, 1 model, 2 pieces of equipment", "    2 \"Kitchen\"",
              "10: 8 vertices, 4 triangles", "total: 16 vertices, 8 triangles", "Problems: none"})
            QVERIFY2(r.out.contains(QString::fromUtf8(text)), text);
        QVERIFY(r.out.contains(archive ? "project archive" : "bare project"));
        // The PIN that dump --show-secrets prints below must never appear in plain info output.
        QVERIFY(!r.out.contains("2580"));
    }

    // Each of the seven edits breaks exactly one reference, so the report counts seven problems;
    // the file still parses, hence exit 1 rather than 2.
    void infoReportsProblems()
    {
        Data p = SampleProject::make();
        p.groups[0]->members.push_back(9999);
        p.locations[0]->models[0]->controls[0]->objectId = 9998;
        p.locations[1]->models[0]->transitions[0]->target = 77;
        p.locations[0]->arrangements[1]->widgets[0]->objectId = 9997;
        p.models[0]->labels[0]->controlId = 9996;
        // 500 lies past the model's 8 vertices, giving "first: 500".
        p.models[1]->indices[0] = 500;
        // With 12 indices, a surface of 600 from index 0 runs past the end.
        p.models[1]->surfaces[0]->count = 600;
        // Written at format 6, so info is also exercised on the older format.
        save(path("broken-refs.vrp"), ProjectWriter::write(p, 6));
        const Run r = tool({"info", path("broken-refs.vrp")});
        QCOMPARE(r.status, 1);
        for (const char *text :
             {"member 9999 is no engineering object", "control of 9998, no engineering object",
              "transition to 77, no location", "shows 9997, no engineering object",
              "label of 9996, no engineering object", "1 indices point past the 8 vertices (first: 500)",
              "surface 1 covers indices 0..600 of 12", "Problems (7):"})
            QVERIFY2(r.out.contains(QLatin1String(text)), text);
    }

    // Each row fails at a different stage: a body cut short by 3 bytes, no bytes at all, a wrong
    // four-byte tag with an intact body, and an archive whose single member has another name.
    void infoOnBrokenFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray bare = ProjectWriter::write(SampleProject::make(), 7);
        QTest::newRow("truncated") << bare.left(bare.size() - 3) << "Error block size";
        QTest::newRow("empty") << QByteArray() << "Wrong version size";
        QTest::newRow("old tag") << QByteArray("TF03") + bare.mid(4) << "Wrong project version";
        QTest::newRow("archive without member") << ProjectArchive::pack(bare, nullptr, "other.vrp")
                                                << "The archive holds no \"quillo-project.vrp\"";
    }
    void infoOnBrokenFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        save(path("broken.vrp"), bytes);
        const Run r = tool({"info", path("broken.vrp")});
        // Unreadable input exits 2, names the cause on standard error and prints no report; a
        // missing file exits the same way.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(tool({"info", path("does-not-exist.vrp")}).status, 2);
    }

    void refusesOversizedFiles()
    {
        // A sparse file far beyond any project is refused before it is read.
        QFile huge(path("huge.vrp"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // One byte over the archive size cap, made sparse by resize so the test does not write
        // that much data.
        QVERIFY(huge.resize(ProjectArchive::DefaultSizeCap + 1));
        huge.close();
        const Run r = tool({"info", path("huge.vrp")});
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains("more than the limit"), qPrintable(r.err));
        // Removed at once so the large file does not linger until the temporary directory is
        // dropped.
        QFile::remove(path("huge.vrp"));
    }

    void packAndUnpack()
    {
        QCOMPARE(tool({"pack", m_bare, path("packed.zip")}).status, 0);
        // The packed file is checked with the library's own extractor, not with the tool, so a
        // fault shared by pack and unpack would still show.
        const auto extracted = ProjectArchive::extract(readAll(path("packed.zip")));
        QCOMPARE(int(extracted.status), int(ProjectArchive::Status::Extracted));
        QCOMPARE(extracted.bytes, readAll(m_bare));
        QCOMPARE(tool({"unpack", path("packed.zip"), path("unpacked.vrp")}).status, 0);
        QCOMPARE(readAll(path("unpacked.vrp")), readAll(m_bare));

        // Refusals leave nothing behind.
        save(path("cut.vrp"), readAll(m_bare).left(100));
        const Run broken = tool({"pack", path("cut.vrp"), path("cut.zip")});
        QCOMPARE(broken.status, 2);
        QVERIFY(broken.err.contains("Error block size"));
        QVERIFY(!QFile::exists(path("cut.zip")));
        // This forced pack creates cut.zip, which the unpack steps below rely on.
        QCOMPARE(tool({"pack", "--no-check", path("cut.vrp"), path("cut.zip")}).status, 0);
        // An archive given to pack, or a bare file given to unpack, is refused with exit 2.
        QCOMPARE(tool({"pack", m_archive, path("twice.zip")}).status, 2);
        QCOMPARE(tool({"unpack", m_bare, path("x.vrp")}).status, 2);
        QVERIFY(!QFile::exists(path("x.vrp")));
        QCOMPARE(tool({"unpack", path("cut.zip"), path("y.vrp")}).status, 2);
        // Unpacking the truncated content succeeds only with --no-check.
        QCOMPARE(tool({"unpack", "--no-check", path("cut.zip"), path("y.vrp")}).status, 0);
    }

    void dumpJson()
    {
        const Run r = tool({"dump", "--json", m_archive});
        QCOMPARE(r.status, 0);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        QVERIFY2(!doc.isNull(), qPrintable(error.errorString()));
        const QJsonObject root = doc.object();
        QCOMPARE(root["format"].toInt(), 7);
        // Without --show-secrets the PIN is masked as "***" and other secrets are left out.
        QCOMPARE(root["header"].toObject()["pin"].toString(), QString("***"));
        QCOMPARE(root["engineries"].toArray().size(), 11);
        QCOMPARE(root["models"].toArray()[0].toObject()["vertices"].toArray().size(), 8);
        QVERIFY(!r.out.contains("hunter2"));
        const Run secrets = tool({"dump", "--json", "--show-secrets", m_bare});
        QVERIFY(secrets.out.contains("\"pin\": \"2580\""));
        QVERIFY(secrets.out.contains("hunter2"));
        // The same project, bare or packed, dumps the same.
        QCOMPARE(tool({"dump", "--json", m_bare}).out, r.out);
        // --no-geometry turns vertex and index arrays into counts (8 and 12 for the second model),
        // while surfaces stay an array.
        const Run brief = tool({"dump", "--json", "--no-geometry", m_bare});
        QCOMPARE(brief.status, 0);
        const QJsonObject model =
            QJsonDocument::fromJson(brief.out.toUtf8()).object()["models"].toArray()[1].toObject();
        QCOMPARE(model["vertices"].toInt(), 8);
        QCOMPARE(model["indices"].toInt(), 12);
        QCOMPARE(model["surfaces"].toArray().size(), 1);
        // Ten bytes are too few to parse, so dump fails with exit 2 as info does.
        save(path("cut2.vrp"), readAll(m_bare).left(10));
        QCOMPARE(tool({"dump", "--json", path("cut2.vrp")}).status, 2);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestProjectTool)
#include "tst_projecttool.moc"
