// The sound player against the real OpenAL Soft, its output going to a WAV file instead of a sound
// card, and the sound-file reader on hand-made files.
#include "Media/Audio/VrelAudio.h"
#include "Media/Audio/WavReader.h"
#include "TestEnv.h"

#include <AL/al.h>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cmath>

using namespace Vrel::Glent::Media;

namespace {

// Writes the value low byte first into a two-byte array, the byte order of every WAV header field.
QByteArray le16(quint16 v)
{
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// Builds a format chunk with format tag 1, two channels, 44100 Hz, byte rate 44100 × 4 = 176400
// and block align 4 for two 16-bit channels. Each unit of extra appends one zero byte and grows
// the size field, so extra 2 gives an 18-byte body.
QByteArray formatChunk(int extra)
{
    QByteArray fmt = le16(1) + le16(2) + le32(44100) + le32(44100 * 4) + le16(4) + le16(16);
    fmt += QByteArray(extra, '\0');
    return "fmt " + le32(quint32(fmt.size())) + fmt;
}

// The RIFF size counts the four "WAVE" bytes plus the body, hence the +4. For example, a 24-byte
// format chunk plus a 408-byte data chunk gives 436.
QByteArray riff(const QByteArray &body)
{
    return "RIFF" + le32(quint32(body.size() + 4)) + "WAVE" + body;
}

// RMS (0..1) of the 16-bit samples in the data chunk of a WAV file, walking its chunks.
double rmsOfWav(const QByteArray &file)
{
    // Skips the 12-byte RIFF header: the id, the size and "WAVE".
    int pos = 12;
    // Reads a chunk only while a whole 8-byte id and size header is still in the file.
    while (pos + 8 <= file.size()) {
        const QByteArray id = file.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + pos + 4);
        if (id == "data") {
            // Clamps the stated size to the bytes actually present, then halves it to count 16-bit
            // samples. A stated 1000 with 400 bytes present gives 200 samples, and an odd last
            // byte is dropped.
            const int count = int(qMin<qint64>(size, file.size() - pos - 8)) / 2;
            const auto *s = reinterpret_cast<const qint16 *>(file.constData() + pos + 8);
            double sum = 0;
            for (int i = 0; i < count; ++i)
                sum += double(s[i]) * s[i];
            // An empty data chunk yields 0 instead of dividing by zero. Dividing by 32768 maps
            // full scale to 1.
            return count ? std::sqrt(sum / count) / 32768.0 : 0;
        }
        // Chunks are padded to an even length, so a chunk of size 3 advances the position by 8 + 3
        // + 1 = 12.
        pos += 8 + int(size) + int(size & 1);
    }
    // Returns -1 when there is no data chunk, which keeps it apart from silence (0). The rms > 0.1
    // check fails in both cases.
    return -1;
}

} // namespace

class TestVrelAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsHeaders_data();
    void readsHeaders();
    void sampleFormats_data();
    void sampleFormats();
    void shippedSoundsAreMadeByTheScript();
    void loopingSoundsFollowTheirOwners();
    void heldAlarmSurvivesTheRestart();

private:
    // Holds the configuration file and the wave output for the whole run. m_output is the file
    // that the OpenAL Soft wave driver writes to.
    QTemporaryDir m_dir;
    QString m_output;
};

void TestVrelAudio::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // OpenAL Soft reads its configuration once, at the first device opened by the process.
    m_output = m_dir.filePath("out.wav");
    // The configuration picks the wave driver with 16-bit stereo at 44100 Hz into m_output. That
    // matches the format the later checks of the output file assume.
    const QString conf = m_dir.filePath("alsoft.conf");
    QFile f(conf);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[general]\ndrivers = wave\nsample-type = int16\nfrequency = 44100\nchannels = stereo\n"
            "[wave]\nfile = " +
            m_output.toUtf8() + "\n");
    f.close();
    // Must be set before any VrelAudio::init in this process, which is why it is done in
    // initTestCase.
    qputenv("ALSOFT_CONF", conf.toUtf8());
    // Removes any driver override from the environment so that it cannot replace the wave driver
    // chosen in the file.
    qunsetenv("ALSOFT_DRIVERS");
}

void TestVrelAudio::readsHeaders_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("samples");

    // 400 bytes of PCM. The samples column expects 400, so sound.samples is compared against the
    // byte length.
    const QByteArray pcm(400, '\x11');
    const QByteArray data = "data" + le32(400) + pcm;
    QTest::newRow("16-byte format") << riff(formatChunk(0) + data) << QString() << 400;
    QTest::newRow("18-byte format") << riff(formatChunk(2) + data) << QString() << 400;
    // The expected error shows the reader takes the chunk right after the format chunk as the data
    // header, so a LIST chunk there is refused.
    QTest::newRow("list chunk before data")
        << riff(formatChunk(0) + "LIST" + le32(4) + "INFO" + data) << "invalid data header" << 0;
    // Keeps everything after the first four bytes and puts "RIFX" in place of "RIFF".
    QTest::newRow("not riff") << QByteArray("RIFX") + riff(formatChunk(0) + data).mid(4)
                              << "Invalid RIFF or WAVE Header" << 0;
    QTest::newRow("not wave") << riff(formatChunk(0) + data).replace("WAVE", "AVI ")
                              << "Invalid RIFF or WAVE Header" << 0;
    QTest::newRow("no format chunk") << riff(data + data + data) << "invalid wave format" << 0;
    QTest::newRow("empty") << QByteArray() << "Invalid RIFF or WAVE Header" << 0;
    // 30 bytes leave the 12-byte RIFF header, the 8-byte format header and only 10 of the 16 body
    // bytes.
    QTest::newRow("cut in the format") << riff(formatChunk(0)).left(30) << "invalid wave format" << 0;
    // A complete 18-byte format chunk with nothing after it, so the file ends where the data
    // header should start.
    QTest::newRow("cut before data") << riff(formatChunk(2)) << "invalid data header" << 0;
    // The stated size is far beyond the file: only what is there is taken, nothing more allocated.
    QTest::newRow("data size beyond the file")
        << riff(formatChunk(0) + "data" + le32(0xFFFFFFF0u) + pcm) << QString() << 400;
    QTest::newRow("data shorter than stated")
        << riff(formatChunk(0) + "data" + le32(1000) + pcm) << QString() << 400;
}

void TestVrelAudio::readsHeaders()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(int, samples);
    WavSound sound;
    QString got;
    // parse must return true exactly when no error is expected, and the error text must match,
    // empty on success.
    QCOMPARE(WavReader::parse(bytes, sound, got), error.isEmpty());
    QCOMPARE(got, error);
    if (error.isEmpty()) {
        QCOMPARE(sound.samples.size(), samples);
        QCOMPARE(int(sound.channels), 2);
        QCOMPARE(int(sound.sampleRate), 44100);
        QCOMPARE(int(sound.bitsPerSample), 16);
    }
}

void TestVrelAudio::sampleFormats_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("format");
    QTest::newRow("mono 16") << 1 << 16 << AL_FORMAT_MONO16;
    QTest::newRow("mono 8") << 1 << 8 << AL_FORMAT_MONO8;
    QTest::newRow("mono 24 as 8") << 1 << 24 << AL_FORMAT_MONO8;
    QTest::newRow("stereo 8") << 2 << 8 << AL_FORMAT_STEREO8;
    QTest::newRow("stereo 16") << 2 << 16 << AL_FORMAT_STEREO16;
    QTest::newRow("stereo 24") << 2 << 24 << 0;
    QTest::newRow("three channels") << 3 << 16 << 0;
}

void TestVrelAudio::sampleFormats()
{
    QFETCH(int, channels);
    QFETCH(int, bits);
    QFETCH(int, format);
    // formatFor returns 0 for a combination it cannot play. Per the table, 24-bit mono falls back
    // to an 8-bit format while 24-bit stereo and three channels are refused.
    QCOMPARE(VrelAudio::formatFor(channels, bits), format);
}

void TestVrelAudio::shippedSoundsAreMadeByTheScript()
{
    QTemporaryDir made;
    QProcess script;
    // Regenerates the sounds into a temporary directory, giving the script up to 120 seconds.
    script.start("python3", {GlentTest::sourcePath("tools/sounds/make_sounds.py"), made.path()});
    QVERIFY(script.waitForFinished(120000));
    QCOMPARE(script.exitCode(), 0);
    for (const char *name : {"ed_alarm_light_hard.wav", "ed_domofon.wav", "touch3.wav", "confirm.wav"}) {
        QFile shipped(QStringLiteral(":/Sound/") + name);
        QFile fresh(made.filePath(name));
        QVERIFY2(shipped.open(QIODevice::ReadOnly), name);
        QVERIFY2(fresh.open(QIODevice::ReadOnly), name);
        const QByteArray bytes = shipped.readAll();
        // The files in the :/Sound/ resources must be byte-identical to what the script produces
        // now.
        QVERIFY2(bytes == fresh.readAll(), name);
        WavSound sound;
        QString error;
        QVERIFY2(WavReader::parse(bytes, sound, error), qPrintable(error));
        QCOMPARE(VrelAudio::formatFor(sound.channels, sound.bitsPerSample), AL_FORMAT_STEREO16);
        QCOMPARE(int(sound.sampleRate), 44100);
    }
}

void TestVrelAudio::loopingSoundsFollowTheirOwners()
{
    VrelAudio audio;
    // Opens the device through the wave driver configured in initTestCase.
    QVERIFY2(audio.init(), "the file output of OpenAL Soft could not be opened");
    // Each of the four tracks must have loaded handles; the failure message names the file of the
    // track that did not.
    for (int n = 0; n < 4; ++n)
        QVERIFY2(audio.track(n).handles.has_value(), qPrintable(audio.track(n).file));

    QObject first, second;
    audio.playAlarm(&first);
    // Two different owners now hold the alarm.
    audio.playAlarm(&second);
    QTRY_VERIFY_WITH_TIMEOUT(audio.isPlaying(VrelAudio::Alarm), 10000);

    // The same owner again does not start the sound over.
    QTRY_VERIFY_WITH_TIMEOUT(audio.playingOffset(VrelAudio::Alarm) > 0.1, 10000);
    // After the two waits the offset is past 0.1 s and below 1.0 s, so a rewind to zero by the
    // next call would show as a smaller offset.
    QTRY_VERIFY_WITH_TIMEOUT(audio.playingOffset(VrelAudio::Alarm) < 1.0, 10000);
    const double before = audio.playingOffset(VrelAudio::Alarm);
    audio.playAlarm(&first);
    QVERIFY(audio.playingOffset(VrelAudio::Alarm) >= before);

    // One of two acknowledged: still sounding; both: silent.
    audio.stopAlarm(&first);
    QVERIFY(audio.isPlaying(VrelAudio::Alarm));
    // The alarm stops only once its last owner has been released.
    audio.stopAlarm(&second);
    QVERIFY(!audio.isPlaying(VrelAudio::Alarm));

    // An owner destroyed while it holds the ring lets go of it.
    auto *phone = new QObject;
    audio.playDoorphone(phone);
    QVERIFY(audio.isPlaying(VrelAudio::Doorphone));
    // Deleting the owner alone must silence the track and empty its owner list, with no stop call.
    delete phone;
    QVERIFY(!audio.isPlaying(VrelAudio::Doorphone));
    QVERIFY(audio.track(VrelAudio::Doorphone).owners.isEmpty());

    // One-shot sounds play without owners and stop on their own.
    audio.playConfirm();
    QVERIFY(audio.isPlaying(VrelAudio::Confirm));
    // Waits up to 10 s for the one-shot sound to end by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!audio.isPlaying(VrelAudio::Confirm), 10000);
}

void TestVrelAudio::heldAlarmSurvivesTheRestart()
{
    {
        VrelAudio audio;
        QVERIFY(audio.init());
        QObject sensor;
        audio.playAlarm(&sensor);
        QVERIFY(audio.isPlaying(VrelAudio::Alarm));

        // Called through the meta-object, so restart must be a slot or invokable; invokeMethod
        // returns false otherwise.
        QVERIFY(QMetaObject::invokeMethod(&audio, "restart"));
        QVERIFY(audio.isOpen());
        QVERIFY2(audio.isPlaying(VrelAudio::Alarm), "a running alarm went silent on the restart");
        // The offset keeps advancing past 0.5 s after the restart, so the alarm really plays on
        // the reopened device.
        QTRY_VERIFY_WITH_TIMEOUT(audio.playingOffset(VrelAudio::Alarm) > 0.5, 10000);

        // And it can still be acknowledged afterwards.
        audio.stopAlarm(&sensor);
        QVERIFY(!audio.isPlaying(VrelAudio::Alarm));
    } // closing the device completes the output file

    // What the reopened output wrote is the alarm, not silence.
    QFile out(m_output);
    QVERIFY(out.open(QIODevice::ReadOnly));
    // The device is closed by now, so the file is complete. Its RMS must exceed 0.1, whereas
    // silence gives 0 and a missing data chunk gives -1.
    const double rms = rmsOfWav(out.readAll());
    QVERIFY2(rms > 0.1, qPrintable(QString::number(rms)));
}

QTEST_GUILESS_MAIN(TestVrelAudio)
#include "tst_vrelaudio.moc"
