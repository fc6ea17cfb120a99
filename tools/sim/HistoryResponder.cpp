/*
 * Produces the simulated temperature history. A process-wide Model, filled from command-line
 * options by apply(), shapes every reply, and sample() gives a repeatable value for any instant.
 * answer() turns a JSON chart request into the reply text: it walks sample times from startTime in
 * stepSize steps and stops at the count, the present, the element limit or the size limit.
 * respond() checks that the command is a STRING and logs the request; unless the model is silent,
 * it then posts the reply to the building's state on the channel after the request's, either at
 * once or after the model's delay.
 */
#include "HistoryResponder.h"

#include "Building.h"
#include "Console.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>

namespace Vrel::Glent::Sim {

using Synchronizer::Value;
using Synchronizer::Variable;

namespace {

constexpr double Pi = 3.14159265358979323846;

// One model is shared by every responder and by the static answer() and sample(); setModel()
// replaces it whole.
HistoryResponder::Model &currentModel()
{
    static HistoryResponder::Model model;
    return model;
}

// Scrambles the bits of a 64-bit value so that neighbouring times give unrelated hashes; the same
// input always gives the same output, which keeps the series repeatable.
quint64 mix(quint64 x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// Writes a sample's UTC time in the model's form: 12:00 UTC becomes 17:30 with +05:30 in Offset
// form, and Local form uses local time with no zone suffix.
QString stamp(const QDateTime &utc, HistoryResponder::Zone zone)
{
    switch (zone) {
    case HistoryResponder::Zone::Offset:
        return utc.toOffsetFromUtc(HistoryResponder::OffsetSeconds).toString(Qt::ISODate);
    case HistoryResponder::Zone::Local:
        return utc.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case HistoryResponder::Zone::Ms:
        return utc.toString(Qt::ISODateWithMs);
    case HistoryResponder::Zone::Utc:
        break;
    }
    // In Utc form, milliseconds appear only when the time has them, so whole-second steps give
    // plain "Z" stamps.
    return utc.time().msec() ? utc.toString(Qt::ISODateWithMs) : utc.toString(Qt::ISODate);
}

} // namespace

void HistoryResponder::setModel(const Model &model)
{
    currentModel() = model;
}

HistoryResponder::Model HistoryResponder::model()
{
    return currentModel();
}

QList<QCommandLineOption> HistoryResponder::options()
{
    return {
        QCommandLineOption(QStringLiteral("history-from"),
                           QStringLiteral("Temperature history: no data before this ISO 8601 time."),
                           QStringLiteral("time")),
        QCommandLineOption(QStringLiteral("history-gaps"),
                           QStringLiteral("Temperature history: about every Nth sample has no value "
                                          "(null or left out)."),
                           QStringLiteral("n")),
        QCommandLineOption(QStringLiteral("history-zone"),
                           QStringLiteral("Temperature history time stamps: utc (default, \"Z\"), offset "
                                          "(+05:30), local (no zone) or ms (UTC with milliseconds)."),
                           QStringLiteral("form")),
        QCommandLineOption(QStringLiteral("history-delay"),
                           QStringLiteral("Temperature history: reply MS milliseconds late."),
                           QStringLiteral("ms")),
        QCommandLineOption(QStringLiteral("history-silent"),
                           QStringLiteral("Temperature history: never reply.")),
    };
}

// Builds a fresh Model from the defaults plus the options that are set, so an option left out
// resets its field; nothing is stored unless every given value is valid.
int HistoryResponder::apply(const QCommandLineParser &parser)
{
    Model m;
    auto fail = [](const QString &text) {
        complain(text);
        return 2;
    };
    if (parser.isSet(QStringLiteral("history-from"))) {
        m.from = QDateTime::fromString(parser.value(QStringLiteral("history-from")), Qt::ISODate);
        if (!m.from.isValid())
            return fail(QStringLiteral("--history-from needs an ISO 8601 date and time"));
    }
    bool ok = true;
    if (parser.isSet(QStringLiteral("history-gaps"))) {
        m.gapEvery = parser.value(QStringLiteral("history-gaps")).toInt(&ok);
        // Values 0 and 1 are refused here; a model with gapEvery below 2 has no gaps at all.
        if (!ok || m.gapEvery < 2 || m.gapEvery > 1000000)
            return fail(QStringLiteral("--history-gaps needs 2 or more"));
    }
    if (parser.isSet(QStringLiteral("history-zone"))) {
        const QString z = parser.value(QStringLiteral("history-zone"));
        if (z == QLatin1String("utc"))
            m.zone = Zone::Utc;
        else if (z == QLatin1String("offset"))
            m.zone = Zone::Offset;
        else if (z == QLatin1String("local"))
            m.zone = Zone::Local;
        else if (z == QLatin1String("ms"))
            m.zone = Zone::Ms;
        else
            return fail(QStringLiteral("--history-zone is utc, offset, local or ms"));
    }
    if (parser.isSet(QStringLiteral("history-delay"))) {
        m.delayMs = parser.value(QStringLiteral("history-delay")).toInt(&ok);
        if (!ok || m.delayMs < 0 || m.delayMs > 3600000)
            return fail(QStringLiteral("--history-delay needs milliseconds (0..3600000)"));
    }
    m.silent = parser.isSet(QStringLiteral("history-silent"));
    setModel(m);
    return 0;
}

// Only the request channels count, 1 of a temperature sensor and 23 of a climate group; the reply
// goes to the next channel.
bool HistoryResponder::isRequest(const Device &device, const Variable &command)
{
    const quint32 channel = command.getId() & 0xFF;
    return (device.kind == Kind::TemperatureSensor && channel == 1) ||
           (device.kind == Kind::Climate && channel == 23);
}

bool HistoryResponder::sample(qint64 msecsSinceEpoch, quint32 &hundredths)
{
    // Both the gap decision and the noise come from one hash of the time, so a given instant
    // always has the same value or the same gap.
    const quint64 hash = mix(quint64(msecsSinceEpoch));
    const int every = currentModel().gapEvery;
    // With gapEvery 10, about one sample in ten falls into a gap.
    if (every > 1 && hash % quint64(every) == 0)
        return false;
    // Fraction of the UTC day, 0 at midnight; for example, 16:00 gives 2/3.
    const double day = double(msecsSinceEpoch % 86400000) / 86400000.0;
    // Coolest at 04:00 UTC, warmest at 16:00 UTC: 19.2 to 23.8 °C, noise of ±0.2 K.
    const double noise = double(int((hash >> 8) % 41) - 20);
    // At 04:00 the cosine is 1, giving 29465 − 230 = 29235 hundredths (19.2 °C); at 16:00 it is
    // −1, giving 29695 (23.8 °C). The noise spans −20..20 hundredths and comes from bits of the
    // hash above its low eight.
    hundredths = quint32(std::lround(29465.0 - 230.0 * std::cos(2.0 * Pi * (day - 4.0 / 24.0)) + noise));
    return true;
}

HistoryResponder::HistoryResponder(Building &building, QObject *parent) : Responder(building, parent) {}

QByteArray HistoryResponder::answer(const QByteArray &request, const QDateTime &now, int &count, QString &error)
{
    // count starts at zero so that an error leaves it at 0. An empty return always means an error,
    // because a valid request yields at least {"values":[]}.
    count = 0;
    const QJsonObject json = QJsonDocument::fromJson(request).object();
    const QDateTime start = QDateTime::fromString(json.value(QLatin1String("startTime")).toString(), Qt::ISODate);
    const double step = json.value(QLatin1String("stepSize")).toDouble(-1);
    const QJsonValue countValue = json.value(QLatin1String("count"));
    if (!start.isValid()) {
        error = QStringLiteral("a chart request needs \"startTime\" in ISO 8601");
        return {};
    }
    // stepSize is in seconds; a missing or non-numeric one reads as −1 and is refused.
    if (!std::isfinite(step) || step < 0.001 || step > 1e9) {
        error = QStringLiteral("a chart request needs \"stepSize\" from 0.001 to 1e9 seconds");
        return {};
    }
    // −1 means no count, so samples run up to now; a count of 0 is treated the same way.
    qint64 wanted = -1;
    if (!countValue.isUndefined()) {
        wanted = countValue.toVariant().toLongLong();
        if (!countValue.isDouble() || wanted < 0) {
            error = QStringLiteral("a chart request's \"count\" is a number of 0 or more");
            return {};
        }
        if (wanted == 0)
            wanted = -1;
    }
    const Model &m = currentModel();
    const qint64 startMs = start.toMSecsSinceEpoch();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const double stepMs = step * 1000.0;
    qint64 k = 0;
    // Skips the positions before the model's from time: with start 00:00, from 00:10 and a step of
    // 300 s, k starts at ceil(600000 / 300000) = 2. A count still counts positions from start, so
    // a count of 5 then yields 3 samples.
    if (m.from.isValid() && m.from.toMSecsSinceEpoch() > startMs)
        k = qint64(std::ceil(double(m.from.toMSecsSinceEpoch() - startMs) / stepMs));
    QByteArray out("{\"values\":[");
    for (;; ++k) {
        if (wanted >= 0 && k >= wanted)
            break;
        // Each time is rounded from k × step rather than summed step by step, so fractional steps
        // do not drift.
        const qint64 t = startMs + qint64(std::llround(double(k) * stepMs));
        // Without a count the series ends at the present. The size check runs before an element is
        // added, so the text can pass MaxReplyBytes by one element.
        if ((wanted < 0 && t > nowMs) || count >= MaxElements || out.size() > MaxReplyBytes)
            break;
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(t, Qt::UTC);
        QByteArray element = "{\"timeStamp\":\"" + stamp(at, m.zone).toLatin1() + '"';
        quint32 avg = 0;
        // A gap is written either as "value":null or with no value at all, chosen by another hash
        // of the time so that the choice is repeatable too.
        if (sample(t, avg))
            element += ",\"value\":{\"avg\":" + QByteArray::number(avg) + '}';
        else if (mix(quint64(t) + 1) % 2)
            element += ",\"value\":null";
        element += '}';
        // A comma goes before every element but the first.
        if (count)
            out += ',';
        out += element;
        ++count;
    }
    out += "]}";
    return out;
}

void HistoryResponder::respond(const Device *device, const Variable &command)
{
    // Anything but a valid STRING is refused before any parsing.
    if (!command.isValid() || !command.getVal().typeIs(Value::STRING)) {
        refuse(command, QStringLiteral("a chart request is a STRING with JSON"));
        return;
    }
    const QString request = command.getVal().GetString();
    int count = 0;
    QString error;
    const QByteArray reply = answer(request.toUtf8(), QDateTime::currentDateTimeUtc(), count, error);
    // An empty reply means answer() found the request bad, and error holds the reason.
    if (reply.isEmpty()) {
        refuse(command, error);
        return;
    }
    // The request is parsed again only for the log line; a missing count prints as 0.
    const QJsonObject json = QJsonDocument::fromJson(request.toUtf8()).object();
    const quint32 channel = command.getId() & 0xFF;
    say(QStringLiteral("HISTORY %1 %2 %3 %4 %5 -> %6")
            .arg(device->id)
            .arg(channel)
            .arg(json.value(QLatin1String("startTime")).toString())
            .arg(json.value(QLatin1String("stepSize")).toDouble())
            .arg(json.value(QLatin1String("count")).toInt())
            .arg(count));
    // A silent model still prints the HISTORY line but posts nothing.
    const Model &m = currentModel();
    if (m.silent)
        return;
    Value value;
    value.SetString(QString::fromUtf8(reply));
    // The reply goes to the channel after the request's, for example 24 for a climate group's
    // channel 23.
    const Variable variable(device->variable(channel + 1), value);
    const QString summary = QStringLiteral("%1 %2 history of %3 samples").arg(device->id).arg(channel + 1).arg(count);
    // Captures the variable and the summary by value, so a delayed post does not depend on this
    // call's locals.
    auto post = [this, variable, summary] { building().state().post(variable, summary); };
    if (m.delayMs > 0)
        after(m.delayMs, post);
    else
        post();
}

} // namespace Vrel::Glent::Sim
