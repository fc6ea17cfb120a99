// Reading the time stamps of a history reply into local time: for every form and zone, and across
// both changes of daylight saving time of a year, the result is the one QDateTime's own ISO reading
// and conversion to local time give (same instant, same wall-clock date and time, same validity).

#include "Logic/Engineries/Charts/StampReader.h"

#include <QtTest>
#include <ctime>

using Vrel::Glent::Logic::Engineries::StampReader;

class TestStampReader : public QObject
{
    Q_OBJECT

    static void compareWithGeneral(StampReader &reader, const QString &text)
    {
        const QDateTime general = QDateTime::fromString(text, Qt::ISODate);
        const QDateTime expected = general.isValid() ? general.toLocalTime() : general;
        const QDateTime read = reader.local(text);
        QVERIFY2(read.isValid() == expected.isValid(), qPrintable(text));
        if (!expected.isValid())
            return;
        QVERIFY2(read.timeSpec() == Qt::LocalTime, qPrintable(text));
        QVERIFY2(read.toMSecsSinceEpoch() == expected.toMSecsSinceEpoch(), qPrintable(text));
        QVERIFY2(read.date() == expected.date() && read.time() == expected.time(),
                 qPrintable(text + " read " + read.toString(Qt::ISODateWithMs) + " expected " +
                            expected.toString(Qt::ISODateWithMs)));
    }

private slots:
    void forms_data()
    {
        QTest::addColumn<QString>("text");
        const char *rows[] = {
            "2024-03-04T10:00:00Z", "2024-03-04T10:00:00.300Z", "2024-03-04T15:30:00+05:30",
            "2024-03-04T01:30:00-09:30", "2024-12-31T23:59:59.999-00:00", "2024-02-29T12:00:00Z",
            "1969-12-31T23:59:59.500Z", "2038-01-19T03:14:08Z", "2024-03-04T10:00:00", // local, no zone
            "2024-03-04T10:00:00.3Z", "2024-03-04T10:00:00+0530", "2024-03-04T24:00:00Z",
            "2024-03-04T10:00Z", "2024-03-04t10:00:00z", "2023-02-29T10:00:00Z", "2024-13-04T10:00:00Z",
            "2024-03-04T10:60:00Z", "2024-03-04T10:00:00+24:00", "2024-03-04T10:00:00+14:59",
            "2024-03-04T10:00:00+15:00", "0000-01-01T00:00:00Z", "2024-03-04T10:00:00Q",
            "2024-03-04 10:00:00Z", "2024-03-04T1a:00:00Z", "yesterday", "", "2024-03-04T10:00:00.12aZ"};
        for (const char *row : rows)
            QTest::newRow(row) << QString::fromLatin1(row);
    }

    void forms()
    {
        QFETCH(QString, text);
        StampReader reader;
        compareWithGeneral(reader, text);
        StampReader warm; // a reader that has held an offset already
        compareWithGeneral(warm, QStringLiteral("2024-06-01T00:00:00Z"));
        compareWithGeneral(warm, text);
    }

    // One reader over a year in 7-minute steps, and in 1-minute steps around both changes.
    void yearAcrossChanges()
    {
        StampReader reader;
        const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
        for (qint64 t = 0; t < 366LL * 24 * 3600; t += 7 * 60)
            compareWithGeneral(reader, start.addSecs(t).toString(Qt::ISODate));
        for (const QDateTime &change : {QDateTime(QDate(2024, 3, 31), QTime(1, 0), Qt::UTC),
                                       QDateTime(QDate(2024, 10, 27), QTime(1, 0), Qt::UTC)}) {
            StampReader near;
            for (qint64 m = -3000; m <= 3000; ++m) {
                const QDateTime at = change.addSecs(60 * m);
                compareWithGeneral(near, at.toString(Qt::ISODate));
                compareWithGeneral(near, at.toOffsetFromUtc(-5 * 3600).toString(Qt::ISODate));
            }
        }
    }
};

int main(int argc, char **argv)
{
    // Local time with daylight saving, before anything reads it.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    TestStampReader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stampreader.moc"
