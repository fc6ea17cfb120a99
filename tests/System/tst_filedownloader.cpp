// FileDownloader against real HTTP servers on loopback.

#include "HttpPeer.h"

#include "System/FileDownloader.h"
#include "System/ProjectLimits.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Vrel::Glent::FileDownloader;

// Runs FileDownloader against HttpPeer servers on loopback. m_http serves m_dir and is shared by
// every test; some cases start a peer of their own.
class TestFileDownloader : public QObject
{
    Q_OBJECT

private slots:
    // project.vrp is 70004 bytes, a 4-byte head plus 70000 'x'. The large-body and ordering cases
    // depend on that size.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeFile("project.vrp", QByteArray("TF07") + QByteArray(70000, 'x'));
        writeFile("empty.vrp", QByteArray());
        writeFile("late-ok-1.vrp", QByteArray("late one"));
        // Must succeed before any test builds a URL from base().
        QVERIFY(m_http.serve(m_dir.path()));
    }

    // A single downloader is reused, and each ok.wait waits for a new downloaded() signal.
    void fetches()
    {
        FileDownloader d;
        QSignalSpy ok(&d, &FileDownloader::downloaded);
        QSignalSpy failed(&d, &FileDownloader::error);
        d.download(QUrl(m_http.base() + "/project.vrp"));
        QVERIFY(ok.wait(10000));
        // getDownloadedData holds the body of the last request that finished.
        QCOMPARE(d.getDownloadedData(), QByteArray("TF07") + QByteArray(70000, 'x'));
        QCOMPARE(failed.count(), 0);

        // An empty body is a success with empty data.
        d.download(QUrl(m_http.base() + "/empty.vrp"));
        QVERIFY(ok.wait(10000));
        QVERIFY(d.getDownloadedData().isEmpty());
        QCOMPARE(failed.count(), 0);
    }

    // Two requests in flight on one downloader. Each must end with exactly one signal, so the sum
    // of both spies reaches 2.
    void concurrent()
    {
        FileDownloader d;
        QSignalSpy ok(&d, &FileDownloader::downloaded);
        QSignalSpy failed(&d, &FileDownloader::error);
        d.download(QUrl(m_http.base() + "/project.vrp"));
        d.download(QUrl(m_http.base() + "/missing.vrp"));
        QTRY_COMPARE_WITH_TIMEOUT(ok.count() + failed.count(), 2, 10000);
        QCOMPARE(ok.count(), 1);
        QCOMPARE(failed.count(), 1);
    }

    // Each failure gives exactly one error() and no downloaded(), with data left empty.
    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("404") << "404"
                             << "server replied: File not found";
        QTest::newRow("refused") << "refused"
                                 << "Connection refused";
        QTest::newRow("stalled") << "stalled"
                                 << "timed out";
        QTest::newRow("too large") << "large"
                                   << "larger than 1000 bytes";
    }
    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        // Started only in the stalled row, and destroyed with the row.
        HttpPeer stalled;
        FileDownloader d;
        // 800 ms, so the stalled row fails long before the 10 s wait expires.
        d.setTimeout(800);
        QUrl url(m_http.base() + "/missing.vrp");
        if (kind == "refused") {
            // freePort supplies a port nobody listens on, so the connection is refused.
            url = QUrl(QStringLiteral("http://127.0.0.1:%1/x.vrp").arg(GlentTest::freePort()));
        } else if (kind == "stalled") {
            QVERIFY(stalled.stall());
            url = QUrl(stalled.base() + "/storage/abc.vrp");
        } else if (kind == "large") {
            // 1000 bytes is below project.vrp's 70004, so the download must fail.
            d.setMaxSize(1000);
            url = QUrl(m_http.base() + "/project.vrp");
        }
        QSignalSpy ok(&d, &FileDownloader::downloaded);
        QSignalSpy failed(&d, &FileDownloader::error);
        d.download(url);
        QVERIFY(failed.wait(10000));
        // Gives any duplicate or late signal time to arrive before the counts are checked.
        QTest::qWait(100);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(ok.count(), 0);
        // The first argument of error() is the message text, matched by substring.
        QVERIFY2(failed.at(0).at(0).toString().contains(text), qPrintable(failed.at(0).at(0).toString()));
        QVERIFY(d.getDownloadedData().isEmpty());
    }

    // Every end names its request: a slow first request and a quick second one end in the order of
    // the server, each with its own number and bytes.
    void resultsNameTheirRequest()
    {
        HttpPeer late;
        QVERIFY(late.serveWithLateReplies(m_dir.path(), 2));
        FileDownloader d;
        QSignalSpy ok(&d, &FileDownloader::downloaded);
        QSignalSpy failed(&d, &FileDownloader::error);
        // download returns an id that is nonzero and different for each request; downloaded()
        // carries it as its first argument.
        const quint64 slow = d.download(QUrl(late.base() + "/late-ok-1.vrp"));
        // Waiting for HELD ensures the slow request reached the server before the quick one is
        // sent, so the server alone decides the order of the replies.
        QVERIFY(!late.waitForLine(QRegularExpression("^HELD /late-ok-1.vrp$")).isEmpty());
        const quint64 quick = d.download(QUrl(late.base() + "/project.vrp"));
        QVERIFY(slow != 0 && quick != 0 && slow != quick);

        QVERIFY(ok.wait(10000));
        QCOMPARE(ok.at(0).at(0).toULongLong(), quick);
        // 70004 bytes, as written in initTestCase.
        QCOMPARE(d.getDownloadedData().size(), 70004);
        QVERIFY(ok.wait(10000));
        QCOMPARE(ok.at(1).at(0).toULongLong(), slow);
        QCOMPARE(d.getDownloadedData(), QByteArray("late one"));
        QCOMPARE(failed.count(), 0);
        // running() counts requests still in flight; it must be 0 once both have ended.
        QCOMPARE(d.running(), 0);
    }

    // An aborted request hangs up on the server and never reports, neither as an error nor as data.
    void abortedRequestReportsNothing()
    {
        HttpPeer late;
        QVERIFY(late.serveWithLateReplies(m_dir.path(), 3));
        FileDownloader d;
        QSignalSpy ok(&d, &FileDownloader::downloaded);
        QSignalSpy failed(&d, &FileDownloader::error);
        const quint64 held = d.download(QUrl(late.base() + "/late-404-1.vrp"));
        QVERIFY(!late.waitForLine(QRegularExpression("^HELD /late-404-1.vrp$")).isEmpty());
        d.abort(held);
        // CLOSED rather than LATE: the downloader hung up before the held reply could be sent.
        QCOMPARE(late.waitForLine(QRegularExpression("^(CLOSED|LATE) /late-404-1.vrp$")),
                 QStringLiteral("CLOSED /late-404-1.vrp"));

        // A later request ends first in line: nothing of the aborted one came before it.
        const quint64 next = d.download(QUrl(late.base() + "/project.vrp"));
        QVERIFY(ok.wait(10000));
        QCOMPARE(ok.count(), 1);
        QCOMPARE(ok.at(0).at(0).toULongLong(), next);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(d.running(), 0);
        // Aborting a finished id and an id never issued are only exercised here; no signal or
        // check follows.
        d.abort(next); // finished: nothing to do
        d.abort(12345);
    }

    // A body announced larger than the project limit is refused from its header, long before the
    // transfer could time out, and the connection is dropped.
    void announcedSizeOverTheLimit()
    {
        HttpPeer late;
        QVERIFY(late.serveWithLateReplies(m_dir.path(), 1, Vrel::Glent::System::MaxProjectSize + 1));
        FileDownloader d;
        // Two minutes, so an error within the 10 s wait can only come from the announced size, not
        // from a timeout.
        d.setTimeout(120000);
        QSignalSpy ok(&d, &FileDownloader::downloaded);
        QSignalSpy failed(&d, &FileDownloader::error);
        d.download(QUrl(late.base() + "/huge"));
        QVERIFY(failed.wait(10000));
        QVERIFY2(failed.at(0).at(0).toString().contains(
                     QStringLiteral("larger than %1 bytes").arg(Vrel::Glent::System::MaxProjectSize)),
                 qPrintable(failed.at(0).at(0).toString()));
        // CLOSED shows that the downloader dropped the connection after refusing the size.
        QVERIFY(!late.waitForLine(QRegularExpression("^CLOSED /huge$")).isEmpty());
        QCOMPARE(ok.count(), 0);
        QVERIFY(d.getDownloadedData().isEmpty());
    }

private:
    void writeFile(const char *name, const QByteArray &bytes)
    {
        QFile f(m_dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Declared before m_http, so the directory is created before the server and removed after it.
    QTemporaryDir m_dir;
    HttpPeer m_http;
};

QTEST_MAIN(TestFileDownloader)
#include "tst_filedownloader.moc"
