// The rules of camera streams that need no stream: which addresses are opened, which demuxer a codec
// name forces, where a picture is drawn, when a blocking call gives up, which text a status shows,
// and that credentials never reach the log.
#include "Media/Video/DecoderPolicy.h"
#include "Media/Video/StreamAddress.h"
#include "Media/Video/VDecStatus.h"
#include "Media/Video/VideoGeometry.h"

#include <QtTest>

using namespace Vrel::Glent::Media;

class TestVideoRules : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("rtsp") << "rtsp://127.0.0.1:8554/camera1" << true;
        QTest::newRow("rtsp with credentials") << "rtsp://admin:secret@10.0.0.5/live" << true;
        QTest::newRow("rtsps") << "rtsps://cam.example.net/stream" << true;
        QTest::newRow("http") << "http://192.168.1.20/mjpg/video.mjpg" << true;
        QTest::newRow("https upper case scheme") << "HTTPS://cam.example.net/x" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("plain path") << "/etc/passwd" << false;
        QTest::newRow("relative path") << "video.mjpg" << false;
        QTest::newRow("concat") << "concat:/etc/passwd|/etc/hosts" << false;
        QTest::newRow("subfile") << "subfile,,start,0,end,100,,:/etc/passwd" << false;
        QTest::newRow("data") << "data:image/jpeg;base64,AAAA" << false;
        QTest::newRow("ftp") << "ftp://example.net/cam" << false;
        QTest::newRow("no host") << "rtsp:///camera1" << false;
        QTest::newRow("space") << "rtsp://127.0.0.1/cam era" << false;
        QTest::newRow("newline") << "rtsp://127.0.0.1/cam\nfile:///etc/passwd" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("too long") << "rtsp://h/" + QString(StreamAddress::MaxLength, 'a') << false;
    }

    void addresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        QString reason;
        QCOMPARE(StreamAddress::accepted(url, &reason), accepted);
        QCOMPARE(reason.isEmpty(), accepted);
    }

    void demuxers_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("demuxer");
        const QString http = "http://127.0.0.1/cam";
        QTest::newRow("Mxpeg") << http << "Mxpeg"
                               << "mxg";
        QTest::newRow("mxpeg is not Mxpeg") << http << "mxpeg"
                                            << "";
        QTest::newRow("MJPEG") << http << "MJPEG"
                               << "mjpeg";
        QTest::newRow("mjpeg") << http << "mjpeg"
                               << "mjpeg";
        QTest::newRow("MjPeG") << http << "MjPeG"
                               << "mjpeg";
        QTest::newRow("H264 probes") << http << "H264"
                                     << "";
        QTest::newRow("Auto probes") << http << "Auto"
                                     << "";
        QTest::newRow("empty probes") << http << ""
                                      << "";
        QTest::newRow("RTSP keeps its demuxer") << "rtsp://127.0.0.1/cam"
                                                << "MJPEG"
                                                << "";
        QTest::newRow("RTSP Mxpeg") << "rtsp://127.0.0.1/cam"
                                    << "Mxpeg"
                                    << "";
    }

    void demuxers()
    {
        QFETCH(QString, url);
        QFETCH(QString, codec);
        QFETCH(QString, demuxer);
        QCOMPARE(QString::fromLatin1(StreamAddress::demuxerFor(url, codec)), demuxer);
    }

    void credentialsNeverLogged_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("logged");
        QTest::newRow("rtsp") << QByteArray("rtsp://admin:secret@10.0.0.5:554/live: Connection refused")
                              << QByteArray("rtsp://***@10.0.0.5:554/live: Connection refused");
        QTest::newRow("two addresses") << QByteArray("http://u:p@a/x -> https://v:q@b/y")
                                       << QByteArray("http://***@a/x -> https://***@b/y");
        QTest::newRow("no credentials")
            << QByteArray("tcp://127.0.0.1:8554 failed") << QByteArray("tcp://127.0.0.1:8554 failed");
    }

    void credentialsNeverLogged()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, logged);
        QCOMPARE(StreamAddress::redactLine(line), logged);
        QCOMPARE(StreamAddress::redacted("rtsp://admin:secret@10.0.0.5/live"),
                 QString("rtsp://10.0.0.5/live"));
    }

    void letterbox_data()
    {
        QTest::addColumn<QSizeF>("item");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRectF>("rect");
        QTest::newRow("640x480 in 800x800")
            << QSizeF(800, 800) << QSize(640, 480) << QRectF(0, 100, 800, 600);
        QTest::newRow("pillar-boxed") << QSizeF(1000, 480) << QSize(640, 480) << QRectF(180, 0, 640, 480);
        QTest::newRow("exact fit") << QSizeF(320, 240) << QSize(640, 480) << QRectF(0, 0, 320, 240);
        QTest::newRow("sizes truncated") << QSizeF(100, 100) << QSize(3, 2) << QRectF(0, 17, 100, 66);
        QTest::newRow("1x1 picture") << QSizeF(300, 200) << QSize(1, 1) << QRectF(50, 0, 200, 200);
        QTest::newRow("empty item") << QSizeF(0, 0) << QSize(640, 480) << QRectF();
        QTest::newRow("no picture") << QSizeF(800, 600) << QSize(0, 0) << QRectF();
    }

    void letterbox()
    {
        QFETCH(QSizeF, item);
        QFETCH(QSize, frame);
        QFETCH(QRectF, rect);
        QCOMPARE(VideoGeometry::letterbox(item, frame), rect);
    }

    void pictureSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("VGA") << 640 << 480 << true;
        QTest::newRow("4K") << 3840 << 2160 << true;
        QTest::newRow("zero") << 0 << 480 << false;
        QTest::newRow("negative") << -640 << 480 << false;
        QTest::newRow("side too long") << 8193 << 16 << false;
        QTest::newRow("area too large") << 8192 << 8192 << false;
        QTest::newRow("overflowing product") << 65535 << 65535 << false;
    }

    void pictureSizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, acceptable);
        QCOMPARE(VideoGeometry::acceptable(width, height), acceptable);
    }

    void interruptDecision_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<bool>("aborted");
        QTest::addColumn<bool>("interrupt");
        QTest::newRow("playing, fresh") << int(VDEC_PLAYING) << qint64(100) << false << false;
        QTest::newRow("playing, at the limit") << int(VDEC_PLAYING) << qint64(10000) << false << false;
        QTest::newRow("playing, stalled") << int(VDEC_PLAYING) << qint64(10001) << false << true;
        QTest::newRow("opening, stalled") << int(VDEC_OPENING) << qint64(10001) << false << true;
        QTest::newRow("opening, fresh") << int(VDEC_OPENING) << qint64(5) << false << false;
        QTest::newRow("stopped, fresh") << int(VDEC_STOPPED) << qint64(0) << true << true;
        QTest::newRow("opening, torn down") << int(VDEC_OPENING) << qint64(0) << true << true;
        QTest::newRow("error, long ago") << int(VDEC_ERROR_URL) << qint64(60000) << false << false;
    }

    void interruptDecision()
    {
        QFETCH(int, status);
        QFETCH(qint64, elapsed);
        QFETCH(bool, aborted);
        QFETCH(bool, interrupt);
        QCOMPARE(DecoderPolicy::interrupt(status, elapsed, aborted), interrupt);
    }

    void statusTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("key");
        QTest::newRow("stopped") << int(VDEC_STOPPED) << "";
        QTest::newRow("opening") << int(VDEC_OPENING) << "controlCameraStatusOpening";
        QTest::newRow("url") << int(VDEC_ERROR_URL) << "controlCameraStatusErrorUrl";
        QTest::newRow("codec") << int(VDEC_ERROR_CODEC) << "controlCameraStatusErrorCodec";
        QTest::newRow("stream") << int(VDEC_ERROR_STREAM) << "controlCameraStatusErrorStream";
        QTest::newRow("internal") << int(VDEC_ERROR_INTERNAL) << "controlCameraStatusErrorInternal";
        QTest::newRow("corrupted") << int(VDEC_ERROR_CORRUPTED) << "controlCameraStatusErrorCorrupted";
        QTest::newRow("playing") << int(VDEC_PLAYING) << "";
        QTest::newRow("out of range") << 42 << "";
    }

    void statusTexts()
    {
        QFETCH(int, status);
        QFETCH(QString, key);
        QCOMPARE(QString::fromLatin1(vdecStatusTextKey(status)), key);
    }
};

QTEST_GUILESS_MAIN(TestVideoRules)
#include "tst_videorules.moc"
