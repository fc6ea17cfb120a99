#pragma once

#include "Responder.h"

#include <QDateTime>
#include <QString>

class QCommandLineOption;
class QCommandLineParser;

namespace Vrel::Glent::Sim {

// The controller's temperature history: answers a chart request (a STRING command with the JSON
// {"startTime", "stepSize", "count"?} on channel 1 of a temperature sensor or 23 of a climate group)
// on the next channel with {"values": [{"timeStamp", "value": {"avg"}}, ...]}: samples at startTime +
// k × stepSize, count of them, or up to now without a count.
//
// The series depends only on the absolute time of a sample (a daily cycle between about 19 and 24 °C
// plus a small noise hashed from the time), so overlapping pages agree and a test can compute every
// value. A reply holds at most MaxElements samples and stays below the link's string limit. Each
// request is printed as "HISTORY DEVICE CHANNEL START STEP COUNT -> N".
class HistoryResponder : public Responder
{
    Q_OBJECT

public:
    enum class Zone { Utc, Offset, Local, Ms };

    struct Model
    {
        QDateTime from;        // no data before this time (null: the history has no beginning)
        int gapEvery = 0;      // every Nth sample (by its time) has no value: 0 none
        Zone zone = Zone::Utc; // how time stamps are written
        int delayMs = 0;       // reply this much later
        bool silent = false;   // never reply
    };
    static constexpr int MaxElements = 200000;
    // Replies stop growing before this size (the link refuses strings of 16 MiB).
    static constexpr int MaxReplyBytes = 15 * 1024 * 1024;
    // The offset of Zone::Offset time stamps.
    static constexpr int OffsetSeconds = 5 * 3600 + 1800;

    static void setModel(const Model &model);
    static Model model();
    // The command-line options of the history and their effect on the model; apply() returns 0, or
    // 2 after complaining about a bad value.
    static QList<QCommandLineOption> options();
    static int apply(const QCommandLineParser &parser);

    // A chart request of a temperature sensor or a climate group.
    static bool isRequest(const Device &device, const Synchronizer::Variable &command);
    // The sample at a time, in hundredths of a kelvin; false for a gap.
    static bool sample(qint64 msecsSinceEpoch, quint32 &hundredths);

    HistoryResponder(Building &building, QObject *parent);

    void respond(const Device *device, const Synchronizer::Variable &command) override;

    // The reply text for a request (the number of samples in `count`), or an empty text and the
    // reason in `error`.
    static QByteArray answer(const QByteArray &request, const QDateTime &now, int &count, QString &error);
};

} // namespace Vrel::Glent::Sim
