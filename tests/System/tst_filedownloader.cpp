// FileDownloader against real HTTP servers on loopback.

#include "HttpPeer.h"

#include "System/FileDownloader.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Vrel::Glent::FileDownloader;

class TestFileDownloader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeFile("project.vrp", QByteArray("TF07") + QByteArray(70000, 'x'));
        writeFile("empty.vrp", QByteArray());
        QVERIFY(m_http.serve(m_dir.path()));
    }

    void fetches()
    {
        FileDownloader d;
        QSignalSpy ok(&d, &FileDownloader::downloaded);
        QSignalSpy failed(&d, &FileDownloader::error);
        d.download(QUrl(m_http.base() + "/project.vrp"));
        QVERIFY(ok.wait(10000));
        QCOMPARE(d.getDownloadedData(), QByteArray("TF07") + QByteArray(70000, 'x'));
        QCOMPARE(failed.count(), 0);

        // An empty body is a success with empty data.
        d.download(QUrl(m_http.base() + "/empty.vrp"));
        QVERIFY(ok.wait(10000));
        QVERIFY(d.getDownloadedData().isEmpty());
        QCOMPARE(failed.count(), 0);
    }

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
        QTest::newRow("404") << "404" << "server replied: File not found";
        QTest::newRow("refused") << "refused" << "Connection refused";
        QTest::newRow("stalled") << "stalled" << "timed out";
        QTest::newRow("too large") << "large" << "larger than 1000 bytes";
    }
    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        HttpPeer stalled;
        FileDownloader d;
        d.setTimeout(800);
        QUrl url(m_http.base() + "/missing.vrp");
        if (kind == "refused") {
            url = QUrl(QStringLiteral("http://127.0.0.1:%1/x.vrp").arg(GlentTest::freePort()));
        } else if (kind == "stalled") {
            QVERIFY(stalled.stall());
            url = QUrl(stalled.base() + "/storage/abc.vrp");
        } else if (kind == "large") {
            d.setMaxSize(1000);
            url = QUrl(m_http.base() + "/project.vrp");
        }
        QSignalSpy ok(&d, &FileDownloader::downloaded);
        QSignalSpy failed(&d, &FileDownloader::error);
        d.download(url);
        QVERIFY(failed.wait(10000));
        QTest::qWait(100);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(ok.count(), 0);
        QVERIFY2(failed.at(0).at(0).toString().contains(text), qPrintable(failed.at(0).at(0).toString()));
        QVERIFY(d.getDownloadedData().isEmpty());
    }

private:
    void writeFile(const char *name, const QByteArray &bytes)
    {
        QFile f(m_dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir m_dir;
    HttpPeer m_http;
};

QTEST_MAIN(TestFileDownloader)
#include "tst_filedownloader.moc"
