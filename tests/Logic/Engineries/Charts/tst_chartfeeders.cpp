// The chart feeders: the history reply parser as a table of malformed and edge-case elements, the
// loopback sample series, and the feeders against the real simulator (glent-sim over TCP): what a
// request carries, older pages that never overlap, the end of the history, an empty history, a
// request owed while the link is down, and a reply of 200,000 elements.

#include "SimPeer.h"

#include "Engine/Charts/Chart.h"
#include "Logic/Engineries/Charts/ChartDataSource.h"
#include "Logic/Engineries/Charts/ChartFeeders.h"
#include "Logic/Engineries/Charts/HistoryReply.h"
#include "Logic/Engineries/Charts/SampleSeries.h"
#include "Logic/Engineries/Charts/TmpSODataSource.h"
#include "Logic/Engineries/Climate/TemperatureSensorObject.h"
#include "Logic/Project/Archive/ProjectArchive.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/Data.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace Vrel::Glent;
using Engine::Charts::Chart;
using Engine::Charts::SeriesMap;
using Engine::Charts::Value;
using Engine::Charts::XAxis;
using Logic::Engineries::ChartDataSource;
using Logic::Engineries::HistoryReply;
using Logic::Engineries::SampleSeries;
using Logic::Engineries::Climate::TemperatureSensorObject;
using Synchronizer::VrexManager;
namespace Project = Logic::Project;

namespace {

constexpr qint32 Sensor = 11;
constexpr int Wait = 30000;

Project::EngineryData sensorRecord()
{
    Project::EngineryData r;
    r.id = Sensor;
    r.type = QStringLiteral("TemperatureSensor");
    r.name = QStringLiteral("Hall");
    return r;
}

QByteArray sensorArchive()
{
    Project::Data p;
    p.formatNumber = 7;
    p.formatVersion = QStringLiteral("3.0");
    p.projectId = 77;
    p.engineries = {std::make_shared<Project::EngineryData>(sensorRecord())};
    return Project::ProjectArchive::pack(Project::ProjectWriter::write(p, p.formatNumber));
}

// "HISTORY 11 1 START STEP COUNT -> N" split into its parts.
struct HistoryLine
{
    QDateTime start;
    QString startText;
    double step = 0;
    int count = 0;
    int replied = 0;
};

HistoryLine historyLine(const QString &line)
{
    HistoryLine h;
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() < 8)
        return h;
    h.startText = parts.at(3);
    h.start = QDateTime::fromString(h.startText, Qt::ISODate);
    h.step = parts.at(4).toDouble();
    h.count = parts.at(5).toInt();
    h.replied = parts.at(7).toInt();
    return h;
}

// What a chart's series holds: a merge may leave several entries at one time.
using Series = QMultiMap<QDateTime, Value>;

bool hasDuplicateTimes(const Series &map)
{
    return map.uniqueKeys().size() != map.size();
}

} // namespace

class TestChartFeeders : public QObject
{
    Q_OBJECT

    System::CoreOptions *m_options = nullptr;
    QTemporaryDir m_dir;
    QString m_project;

    // A simulator with the sensor's project, a link to it, the sensor and a 1000-pixel chart.
    struct Rig
    {
        SimPeer sim;
        std::unique_ptr<VrexManager> link;
        QSharedPointer<TemperatureSensorObject> sensor;
        Chart chart;
        ChartDataSource *feeder = nullptr;
        int histories() { return sim.count(QStringLiteral("HISTORY ")); }
        HistoryLine last() { return historyLine(sim.linesStarting(QStringLiteral("HISTORY ")).last()); }
        Series data() const
        {
            return chart.graphs().isEmpty() ? Series() : chart.graphs().first()->data();
        }
    };

    bool startRig(Rig &rig, const QStringList &simOptions, bool linkUp = true, int width = 1000)
    {
        if (!rig.sim.start(QStringList{"--project", m_project, "--climate-tick", "0"} + simOptions))
            return false;
        rig.link = std::make_unique<VrexManager>(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        rig.link->start(QStringLiteral("127.0.0.1"), rig.sim.port());
        // The objects come after the handshake, as after a project load; the sensor's reading comes
        // in and changes no more (the climate stands still).
        if (!QTest::qWaitFor([&] { return rig.link->Connected(); }, Wait))
            return false;
        rig.sensor = QSharedPointer<TemperatureSensorObject>::create(sensorRecord(), *rig.link);
        if (!QTest::qWaitFor([&] { return rig.sensor->isValid(); }, Wait))
            return false;
        rig.chart.setWidth(width);
        rig.chart.setHeight(300);
        rig.chart.setInterval(XAxis::Hour);
        rig.feeder = Logic::Engineries::chartFeeder(rig.sensor.data());
        if (!rig.feeder)
            return false;
        if (!linkUp)
            rig.feeder->vrexStateChanged(false);
        rig.feeder->setChart(&rig.chart);
        return true;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_options = new System::CoreOptions(this);
        m_options->setLoopback(false);
        QVERIFY(m_dir.isValid());
        m_project = m_dir.filePath("sensor.vrp");
        QFile file(m_project);
        const QByteArray bytes = sensorArchive();
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    void init() { m_options->setLoopback(false); }

    // Reply elements one at a time: what becomes a point, a gap, or is skipped.
    void replyElements_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<double>("celsius"); // NaN: a gap
        const double gap = qQNaN();
        QTest::newRow("avg 29815 is 25 °C") << R"({"timeStamp":"2024-03-04T10:00:00Z","value":{"avg":29815}})" << 1 << 0 << 25.0;
        QTest::newRow("min and max ignored") << R"({"timeStamp":"2024-03-04T10:00:00Z","value":{"avg":29315,"min":1,"max":"x"}})" << 1 << 0 << 20.0;
        QTest::newRow("fraction truncated") << R"({"timeStamp":"2024-03-04T10:00:00Z","value":{"avg":29815.99}})" << 1 << 0 << 25.0;
        QTest::newRow("value null is a gap") << R"({"timeStamp":"2024-03-04T10:00:00Z","value":null})" << 1 << 0 << gap;
        QTest::newRow("value absent is a gap") << R"({"timeStamp":"2024-03-04T10:00:00Z"})" << 1 << 0 << gap;
        QTest::newRow("negative avg is a gap") << R"({"timeStamp":"2024-03-04T10:00:00Z","value":{"avg":-1}})" << 1 << 0 << gap;
        QTest::newRow("avg past 32 bits is a gap") << R"({"timeStamp":"2024-03-04T10:00:00Z","value":{"avg":4294967296}})" << 1 << 0 << gap;
        QTest::newRow("huge avg is a gap") << R"({"timeStamp":"2024-03-04T10:00:00Z","value":{"avg":1e300}})" << 1 << 0 << gap;
        QTest::newRow("not an object") << R"(17)" << 0 << 1 << gap;
        QTest::newRow("array element") << R"([1,2])" << 0 << 1 << gap;
        QTest::newRow("no time stamp") << R"({"value":{"avg":29815}})" << 0 << 1 << gap;
        QTest::newRow("time stamp a number") << R"({"timeStamp":5,"value":{"avg":29815}})" << 0 << 1 << gap;
        QTest::newRow("time stamp not a date") << R"({"timeStamp":"yesterday","value":{"avg":29815}})" << 0 << 1 << gap;
        QTest::newRow("avg a text") << R"({"timeStamp":"2024-03-04T10:00:00Z","value":{"avg":"29815"}})" << 0 << 1 << gap;
        QTest::newRow("avg missing") << R"({"timeStamp":"2024-03-04T10:00:00Z","value":{"min":1}})" << 0 << 1 << gap;
        QTest::newRow("value a number") << R"({"timeStamp":"2024-03-04T10:00:00Z","value":29815})" << 0 << 1 << gap;
    }

    void replyElements()
    {
        QFETCH(QString, element);
        QFETCH(int, points);
        QFETCH(int, skipped);
        QFETCH(double, celsius);
        const QByteArray json = "{\"values\":[" + element.toUtf8() + "]}";
        const HistoryReply reply = HistoryReply::parse(QJsonDocument::fromJson(json).object());
        QVERIFY(reply.ok);
        QCOMPARE(reply.points.size(), points);
        QCOMPARE(reply.skipped, skipped);
        QCOMPARE(reply.summary().isEmpty(), skipped == 0);
        if (points) {
            const Value v = reply.points.first();
            QCOMPARE(v.valid(), !std::isnan(celsius));
            if (v.valid())
                QVERIFY(std::abs(v.value() - celsius) < 1e-9);
            QCOMPARE(reply.points.firstKey().timeSpec(), Qt::LocalTime);
            QCOMPARE(reply.points.firstKey().toUTC(), QDateTime(QDate(2024, 3, 4), QTime(10, 0), Qt::UTC));
        }
    }

    // The reply as a whole: its shape, zones, repeated times and the element cap.
    void replyShape()
    {
        QVERIFY(!HistoryReply::parse(QJsonObject{{"values", 3}}).ok);
        QVERIFY(!HistoryReply::parse(QJsonObject{}).ok);
        QVERIFY(HistoryReply::parse(QJsonObject{{"values", QJsonArray()}}).points.isEmpty());

        const QByteArray zones = R"({"values":[
            {"timeStamp":"2024-03-04T10:00:00Z","value":{"avg":29315}},
            {"timeStamp":"2024-03-04T15:30:00+05:30","value":{"avg":29415}},
            {"timeStamp":"2024-03-04T10:00:00.300Z","value":{"avg":29515}},
            {"timeStamp":"2024-03-04T10:00:00Z","value":{"avg":30315}}]})";
        const HistoryReply reply = HistoryReply::parse(QJsonDocument::fromJson(zones).object());
        // The same instant twice (in two zones, and written twice): the first one is kept.
        QCOMPARE(reply.points.size(), 2);
        QCOMPARE(reply.points.first().value(), 20.0);
        QCOMPARE(reply.points.firstKey().msecsTo(reply.points.lastKey()), qint64(300));

        QJsonArray many;
        for (int i = 0; i < HistoryReply::MaxElements + 5; ++i)
            many.append(QJsonObject{{"timeStamp", QDateTime::fromSecsSinceEpoch(1700000000 + i, Qt::UTC).toString(Qt::ISODate)}});
        const HistoryReply capped = HistoryReply::parse(QJsonObject{{"values", many}});
        QVERIFY(capped.truncated);
        QCOMPARE(capped.points.size(), HistoryReply::MaxElements);
        QVERIFY(capped.summary().contains("not read"));
    }

    // The built-in series, and laying it end to end: no repeated times, ends now, reaches the
    // window start, and stays finite and bounded for a chart without width or a series of one sample.
    void sampleSeries()
    {
        const QVector<SampleSeries::Sample> &series = SampleSeries::builtIn();
        QVERIFY2(series.size() > 900 && series.size() < 1100, qPrintable(QString::number(series.size())));
        QVERIFY(-series.first().offsetMs > 20LL * 86400 * 1000);
        for (int i = 1; i < series.size(); ++i)
            QVERIFY(series.at(i).offsetMs > series.at(i - 1).offsetMs);

        const QDateTime now(QDate(2024, 10, 27), QTime(12, 0)); // a day with a clock change in Europe
        const QDateTime start = now.addDays(-60);
        const SeriesMap map = SampleSeries::lay(series, now, start, 3600.0);
        QCOMPARE(map.lastKey(), now);
        QVERIFY(map.firstKey() <= start);
        // About one sample an hour (a little more where two copies meet).
        QVERIFY2(map.size() > 60 * 24 / 2 && map.size() < 60 * 24 + 10, qPrintable(QString::number(map.size())));

        // Steps of no length, of a whole year, not a number; a series of one sample.
        for (double step : {0.0, 31536000.0, qQNaN(), -5.0}) {
            const SeriesMap m = SampleSeries::lay(series, now, now.addYears(-5), step);
            QVERIFY(!m.isEmpty() && m.size() <= SampleSeries::MaxPoints);
        }
        const QVector<SampleSeries::Sample> one{series.last()};
        const SeriesMap single = SampleSeries::lay(one, now, now.addDays(-1), 60.0);
        QVERIFY(!single.isEmpty() && single.size() <= SampleSeries::MaxPoints);
        QVERIFY(SampleSeries::lay({}, now, now.addDays(-1), 60.0).isEmpty());
    }

    // Loopback: the chart gets the made-up history at once, ending now, in phase 4.
    void loopbackHistory()
    {
        m_options->setLoopback(true);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        auto sensor = QSharedPointer<TemperatureSensorObject>::create(sensorRecord(), link);
        Chart chart;
        chart.setWidth(0); // before its first layout
        chart.setInterval(XAxis::Year);
        ChartDataSource *feeder = Logic::Engineries::chartFeeder(sensor.data());
        QVERIFY(feeder);
        QCOMPARE(Logic::Engineries::chartFeeder(sensor.data()), feeder);
        QSignalSpy requests(feeder, &ChartDataSource::chartRequest);
        feeder->setChart(&chart);
        QCOMPARE(feeder->phase(), 4);
        QCOMPARE(requests.count(), 0);
        QCOMPARE(chart.graphs().size(), 1);
        const Series data = chart.graphs().first()->data();
        QVERIFY(data.size() > 10);
        QVERIFY(data.lastKey().secsTo(QDateTime::currentDateTime()) < 60);
        QVERIFY(data.firstKey().daysTo(QDateTime::currentDateTime()) >= 5 * 365 - 1);
        feeder->setChart(nullptr);
        QCOMPARE(chart.graphs().size(), 0);
    }

    // The first request: UTC start four ranges before now, seconds per pixel, no count; the reply
    // fills the chart with the live point added; an older page starts where the shown data ends,
    // so nothing is shown twice.
    void requestAndPages()
    {
        Rig rig;
        QVERIFY(startRig(rig, {}));
        QVERIFY(rig.sim.waitFor("HISTORY ", Wait));
        const HistoryLine first = rig.last();
        QVERIFY2(first.startText.endsWith('Z'), qPrintable(first.startText));
        QVERIFY(std::abs(first.start.secsTo(QDateTime::currentDateTimeUtc()) - 4 * 14400) < 120);
        QCOMPARE(first.step, 14.4);
        QCOMPARE(first.count, 0);
        QVERIFY(first.replied > 3000);
        QTRY_COMPARE_WITH_TIMEOUT(rig.feeder->phase(), 3, Wait);
        const Series shown = rig.data();
        QCOMPARE(shown.size(), first.replied + 1); // and the live point
        QVERIFY(!hasDuplicateTimes(shown));
        const QDateTime earliest = rig.feeder->earliest();
        QCOMPARE(earliest, shown.firstKey());
        QCOMPARE(earliest.timeSpec(), Qt::LocalTime);

        // Scroll back to the oldest data: the older page ends before it.
        rig.chart.setAlignEnd(false);
        rig.chart.setFVD(earliest);
        QVERIFY(rig.sim.waitFor("HISTORY ", Wait, 2));
        const HistoryLine page = rig.last();
        QVERIFY(page.count > 0);
        QVERIFY(page.start.addMSecs(qint64((page.count - 1) * page.step * 1000)) < earliest);
        QTRY_COMPARE_WITH_TIMEOUT(rig.feeder->phase(), 3, Wait);
        const Series merged = rig.data();
        QVERIFY(!hasDuplicateTimes(merged));
        // Every sample of the page lies before the data shown, and the data shown is all still there
        // (the live point may have moved on meanwhile).
        int older = 0;
        for (auto it = merged.begin(); it != merged.end() && it.key() < earliest; ++it)
            ++older;
        QCOMPARE(older, page.replied);
        QVERIFY(merged.size() - older >= shown.size());
        QVERIFY(rig.feeder->earliest() < earliest);
        QCOMPARE(rig.feeder->earliest(), merged.firstKey());
        // The pages agree where they meet: the series belongs to the time, not to the request.
        const double a = merged.value(earliest).value();
        QVERIFY(a > 15 && a < 30);
    }

    // The history begins at --history-from: the page that finds nothing older ends the paging.
    void endOfHistory()
    {
        Rig rig;
        const QDateTime from = QDateTime::currentDateTimeUtc().addSecs(-30 * 3600);
        QVERIFY(startRig(rig, {"--history-from", from.toString(Qt::ISODate)}));
        QTRY_COMPARE_WITH_TIMEOUT(rig.feeder->phase(), 3, Wait);
        QVERIFY(rig.feeder->earliest() >= from.toLocalTime());
        int asked = rig.histories();
        rig.chart.setAlignEnd(false);
        rig.chart.setFVD(rig.feeder->earliest());
        QVERIFY(rig.sim.waitFor("HISTORY ", Wait, asked + 1));
        QTRY_VERIFY_WITH_TIMEOUT(rig.feeder->phase() == 4 || rig.feeder->phase() == 3, Wait);
        // Keep scrolling back until the controller has nothing older.
        for (int i = 0; i < 5 && rig.feeder->phase() != 4; ++i) {
            asked = rig.histories();
            rig.chart.setFVD(rig.feeder->earliest().addSecs(-1));
            QVERIFY(rig.sim.waitFor("HISTORY ", Wait, asked + 1));
            QTRY_VERIFY_WITH_TIMEOUT(rig.feeder->phase() != 2, Wait);
        }
        QCOMPARE(rig.feeder->phase(), 4);
        QCOMPARE(rig.last().replied, 0);
        // Nothing more is asked however far back the chart goes.
        QSignalSpy requests(rig.feeder, &ChartDataSource::chartRequest);
        rig.feeder->chartMoved(rig.feeder->earliest().addDays(-30), false, false);
        QCOMPARE(requests.count(), 0);
        QVERIFY(!hasDuplicateTimes(rig.data()));
    }

    // No history at all: the live point still shows.
    void emptyHistory()
    {
        Rig rig;
        const QDateTime future = QDateTime::currentDateTimeUtc().addDays(30);
        QVERIFY(startRig(rig, {"--history-from", future.toString(Qt::ISODate)}));
        QVERIFY(rig.sim.waitFor("HISTORY ", Wait));
        QCOMPARE(rig.last().replied, 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.feeder->phase(), 4, Wait);
        QTRY_COMPARE_WITH_TIMEOUT(rig.data().size(), 1, Wait);
        QVERIFY(rig.data().lastKey().secsTo(QDateTime::currentDateTime()) < 60);
    }

    // A chart shown while the link is down: its request is owed and goes out, once, when the link
    // reports it is back.
    void requestWhileLinkDown()
    {
        Rig rig;
        QVERIFY(startRig(rig, {}, false));
        rig.feeder->setChart(nullptr);
        QSignalSpy requests(rig.feeder, &ChartDataSource::chartRequest);
        rig.feeder->setChart(&rig.chart);
        QCOMPARE(rig.feeder->phase(), 1);
        QCOMPARE(requests.count(), 0);
        rig.feeder->vrexStateChanged(true);
        QVERIFY(rig.sim.waitFor("HISTORY ", Wait));
        QCOMPARE(requests.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(rig.feeder->phase(), 3, Wait);
        QCOMPARE(rig.histories(), 1);
        QVERIFY(rig.data().size() > 1000);
    }

    // Malformed elements in a real reply: skipped with one log line, the rest shown, gaps kept.
    void malformedReply()
    {
        Rig rig;
        QVERIFY(startRig(rig, {"--history-silent"}));
        QVERIFY(rig.sim.waitFor("HISTORY ", Wait));
        QCOMPARE(rig.feeder->phase(), 1);
        const QDateTime t(QDate(2024, 3, 4), QTime(10, 0), Qt::UTC);
        auto at = [&t](int minutes) { return t.addSecs(minutes * 60).toString(Qt::ISODate); };
        const QString reply = QStringLiteral(R"({"values":[
            {"timeStamp":"%1","value":{"avg":29315}}, 7, {"timeStamp":"soon","value":{"avg":29315}},
            {"timeStamp":"%2","value":null}, {"timeStamp":"%3","value":{"avg":-400}},
            {"timeStamp":"%4","value":{"avg":"hot"}}, {"timeStamp":"%5","value":{"avg":29415}}]})")
                                  .arg(at(0), at(10), at(20), at(30), at(40));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("History reply: 3 malformed element\\(s\\) skipped, first element 1: not an object"));
        QString quoted = reply.simplified();
        quoted.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("\""), QLatin1String("\\\""));
        rig.sim.send(QStringLiteral("set %1 2 string \"%2\"").arg(Sensor).arg(quoted));
        QTRY_COMPARE_WITH_TIMEOUT(rig.feeder->phase(), 3, Wait);
        const Series data = rig.data();
        QCOMPARE(data.size(), 5); // four elements and the live point
        QCOMPARE(data.value(t.toLocalTime()).value(), 20.0);
        QVERIFY(!data.value(t.addSecs(600).toLocalTime()).valid());
        QVERIFY(!data.value(t.addSecs(1200).toLocalTime()).valid());
        QVERIFY(std::abs(data.value(t.addSecs(2400).toLocalTime()).value() - 21.0) < 1e-9);
    }

    // A reply of 200,000 elements (12 MB) arrives whole and is shown without a repeated time.
    void largeReply()
    {
        Rig rig;
        // 57,600 s asked at 0.288 s a sample.
        QVERIFY(startRig(rig, {"--history-zone", "ms"}, true, 50000));
        QVERIFY(rig.sim.waitFor("HISTORY ", Wait));
        QCOMPARE(rig.last().replied, HistoryReply::MaxElements);
        QTRY_COMPARE_WITH_TIMEOUT(rig.feeder->phase(), 3, 120000);
        const Series data = rig.data();
        QCOMPARE(data.size(), HistoryReply::MaxElements + 1);
        QVERIFY(!hasDuplicateTimes(data));
    }
};

QTEST_MAIN(TestChartFeeders)
#include "tst_chartfeeders.moc"
