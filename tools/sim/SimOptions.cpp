/*
 * Turns the simulator's command line into a SimOptions, starting from the defaults already in the
 * struct it is given. QCommandLineParser recognises the options declared here plus those
 * HistoryResponder adds. Each value is then checked in turn and copied into the struct. The first
 * bad one is reported through complain() and stops parsing with exit code 2, while --help ends
 * parsing with -1 before any value is checked. When every check passes, HistoryResponder::apply
 * reads its own options, and its result becomes the return value.
 */
#include "SimOptions.h"

#include "Console.h"
#include "IntercomCalls.h"
#include "HistoryResponder.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QHostAddress>
#include <cstdio>

namespace Vrel::Glent::Sim {

namespace {

// Head of the --help output. Nothing here is parsed, so it has to be kept in step by hand with the
// behaviour it describes.
const char *const Description = R"(Building-controller simulator for Glent.

Listens for a panel on TCP and speaks the controller side of the link: answers
INIT with INIT_ACK (carrying the project file given, if any), plays a scenario
of state indications, prints every COMMAND it receives ("COMMAND DEVICE CHANNEL
VALUE") and acknowledges it with COMMAND_ACK. Events are printed one per line
on standard output; the first line is "listening on ADDRESS:PORT".

With --project it is a virtual building: it reads the project's devices, keeps
the state of every feedback channel of the kinds it simulates (fans, heated
floors, scenarios: channel 0 off, 1 on, 2 state; climate groups with their
temperature sensors and thermoregulators) for as long as it runs, sends
the whole state right after each INIT_ACK, follows the panel's commands and
prints each change it makes as "STATE DEVICE CHANNEL VALUE". Scenario set lines
on those channels change the kept state too.

Point the panel at it with ProjectType=server, ProjectServerHost and
ProjectServerPort in glent.conf.)";

// Accepts an unsigned number of at most max. Base 0 lets the prefix choose the base, so "0x1F"
// reads as 31 and "010" as 8. Empty or non-numeric text fails, and so does a number above max:
// "70000" against 65535 parses but fails. out is written even on failure, so callers must not use
// it then.
bool toNumber(const QString &text, quint64 max, quint64 &out)
{
    bool ok = false;
    out = text.toULongLong(&ok, 0);
    return ok && out <= max;
}

} // namespace

int parseOptions(const QStringList &arguments, SimOptions &options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help, with the scenario language."));
    // The default value comes from the options struct passed in, not from the text of this help
    // line.
    const QCommandLineOption address(QStringLiteral("address"),
                                     QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                     QStringLiteral("ip"), options.address);
    const QCommandLineOption port({QStringLiteral("p"), QStringLiteral("port")},
                                  QStringLiteral("Port to listen on (default 55555; 0 picks a free one)."),
                                  QStringLiteral("port"), QString::number(options.port));
    const QCommandLineOption protocol(QStringLiteral("protocol"),
                                      QStringLiteral("Link version: 3 (controller, default) or 2 (bare "
                                                     "variable batches, no handshake, as the intercom "
                                                     "companion service speaks)."),
                                      QStringLiteral("2|3"), QStringLiteral("3"));
    const QCommandLineOption project(QStringLiteral("project"),
                                     QStringLiteral("Project file (zip archive or bare project) sent in "
                                                    "INIT_ACK and simulated; read again for every client. "
                                                    "Without it INIT_ACK carries no project."),
                                     QStringLiteral("file"));
    const QCommandLineOption scenario({QStringLiteral("s"), QStringLiteral("scenario")},
                                      QStringLiteral("Scenario file, or - to read commands from standard "
                                                     "input as they are typed."),
                                      QStringLiteral("file"));
    const QCommandLineOption split(QStringLiteral("split"),
                                   QStringLiteral("Fault: write every packet in single bytes, or in random "
                                                  "segments of 1..MAX bytes (default 16)."),
                                   QStringLiteral("bytes|random[:MAX]"));
    const QCommandLineOption splitDelay(QStringLiteral("split-delay"),
                                        QStringLiteral("Pause between split segments (default 2 ms)."),
                                        QStringLiteral("ms"), QStringLiteral("2"));
    const QCommandLineOption coalesce(QStringLiteral("coalesce"),
                                      QStringLiteral("Fault: write N packets at once, in one segment."),
                                      QStringLiteral("n"));
    const QCommandLineOption dropAfter(QStringLiteral("drop-after"),
                                       QStringLiteral("Fault: close the connection after N packets sent "
                                                      "(INIT_ACK included)."),
                                       QStringLiteral("n"));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("Fault: answer INIT with a broken packet instead of "
                                                  "INIT_ACK: bad-signature (INIT_ACK signed \"VRXX\"), "
                                                  "bad-type (type 9) or out-of-phase (a STATE_IND)."),
                                   QStringLiteral("kind"));
    const QCommandLineOption echo(QStringLiteral("echo"),
                                  QStringLiteral("Confirm every COMMAND that no simulated device owns with a "
                                                 "STATE_IND carrying the same identifier and value."));
    const QCommandLineOption answerDelay(QStringLiteral("answer-delay"),
                                         QStringLiteral("Report the effect of each command MS milliseconds "
                                                        "late, as a slow controller would (default 0)."),
                                         QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption noAck(QStringLiteral("no-ack"), QStringLiteral("Send no COMMAND_ACK."));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the random segment sizes and of the room "
                                                 "temperatures (default 1)."),
                                  QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption climateTick(QStringLiteral("climate-tick"),
                                         QStringLiteral("One step of the room temperatures every MS "
                                                        "milliseconds (default 1000; 0 holds them still)."),
                                         QStringLiteral("ms"), QStringLiteral("1000"));
    parser.addOptions({help, address, port, protocol, project, scenario, split, splitDelay, coalesce,
                       dropAfter, fault, echo, answerDelay, noAck, seed, climateTick});
    // Added before parse() so the parser knows these names; HistoryResponder::apply reads their
    // values at the end.
    parser.addOptions(HistoryResponder::options());
    if (!parser.parse(arguments)) {
        complain(parser.errorText());
        return 2;
    }
    if (parser.isSet(help)) {
        // The parser's own help comes first, then the scenario language and the intercom commands,
        // written as UTF-8 straight to standard output. -1 is not 0, so the caller does not go on.
        const QByteArray text = (parser.helpText() + QLatin1Char('\n') + scenarioHelp() + IntercomCalls::help()).toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return -1;
    }
    // Positional arguments have no meaning; the first one is named in the error.
    if (!parser.positionalArguments().isEmpty()) {
        complain(
            QStringLiteral("unexpected argument %1 (see --help)").arg(parser.positionalArguments().first()));
        return 2;
    }

    // Lets every check below report through complain() and yield exit code 2 in one statement.
    auto fail = [](const QString &text) {
        complain(text);
        return 2;
    };
    // Scratch value shared by every numeric check; each toNumber call overwrites it.
    quint64 n = 0;
    options.address = parser.value(address);
    // QHostAddress takes only literal IPv4 or IPv6 text, so a host name such as localhost gives a
    // null address and is refused.
    if (QHostAddress(options.address).isNull())
        return fail(QStringLiteral("--address needs an IP address"));
    // 0 is accepted; the listening socket then gets a free port, which the server prints.
    if (!toNumber(parser.value(port), 65535, n))
        return fail(QStringLiteral("--port needs 0..65535"));
    options.port = quint16(n);
    // Compared as text, unlike the numeric options, so "03" or "0x3" are refused.
    if (parser.value(protocol) == QLatin1String("2"))
        options.protocol = 2;
    else if (parser.value(protocol) == QLatin1String("3"))
        options.protocol = 3;
    else
        return fail(QStringLiteral("--protocol is 2 or 3"));
    if (parser.isSet(project)) {
        options.projectFile = parser.value(project);
        // Only readability is checked now. The file is read again when the server starts listening
        // and at every INIT, so it may still fail later.
        if (!QFileInfo(options.projectFile).isReadable())
            return fail(QStringLiteral("cannot read project file %1").arg(options.projectFile));
    }
    options.scenario = parser.value(scenario);
    if (parser.isSet(split)) {
        const QString mode = parser.value(split);
        if (mode == QLatin1String("bytes")) {
            options.writer.split = WriterOptions::Split::Bytes;
        } else if (mode.startsWith(QLatin1String("random"))) {
            options.writer.split = WriterOptions::Split::Random;
            // "random" is six characters, so anything longer must go on with ':' and a count from
            // 1 to 1048576. For example, "random:64" sets splitMax to 64, "randomly" and
            // "random:0" fail, and bare "random" keeps the default 16.
            if (mode.size() > 6) {
                if (mode.at(6) != QLatin1Char(':') || !toNumber(mode.mid(7), 1 << 20, n) || n == 0)
                    return fail(QStringLiteral("--split random:MAX needs MAX of 1 or more"));
                options.writer.splitMax = int(n);
            }
        } else {
            return fail(QStringLiteral("--split is bytes or random[:MAX]"));
        }
    }
    // Always read, since the option has the default "2"; at most one minute.
    if (!toNumber(parser.value(splitDelay), 60000, n))
        return fail(QStringLiteral("--split-delay needs milliseconds"));
    options.writer.splitDelayMs = int(n);
    if (parser.isSet(coalesce)) {
        // Values below 2 are refused; the field's own 0 means one write per packet.
        if (!toNumber(parser.value(coalesce), 1000000, n) || n < 2)
            return fail(QStringLiteral("--coalesce needs 2 or more"));
        options.writer.coalesce = int(n);
    }
    if (parser.isSet(dropAfter)) {
        // The bound is the largest quint64, so only non-numeric text or 0 fails.
        if (!toNumber(parser.value(dropAfter), ~quint64(0), n) || n == 0)
            return fail(QStringLiteral("--drop-after needs 1 or more"));
        options.writer.dropAfter = n;
    }
    if (parser.isSet(fault)) {
        bool ok = false;
        // The protocol was parsed above, so the version check below sees its final value. Only a
        // fault other than None is refused on protocol 2.
        options.handshakeFault = faultFromName(parser.value(fault), &ok);
        if (!ok)
            return fail(QStringLiteral("--fault is bad-signature, bad-type or out-of-phase"));
        if (options.protocol == 2 && options.handshakeFault != Fault::None)
            return fail(QStringLiteral("--fault needs protocol 3 (version 2 has no handshake)"));
    }
    options.acknowledge = !parser.isSet(noAck);
    options.echo = parser.isSet(echo);
    // Up to one hour, so int(n) cannot overflow.
    if (!toNumber(parser.value(answerDelay), 3600000, n))
        return fail(QStringLiteral("--answer-delay needs milliseconds (0..3600000)"));
    options.answerDelayMs = int(n);
    // The bound keeps the quint32 cast lossless.
    if (!toNumber(parser.value(seed), 0xFFFFFFFFu, n))
        return fail(QStringLiteral("--seed needs a number"));
    options.writer.seed = quint32(n);
    if (!toNumber(parser.value(climateTick), 3600000, n))
        return fail(QStringLiteral("--climate-tick needs milliseconds (0..3600000)"));
    options.climateTickMs = int(n);
    // HistoryResponder's options are applied last, and its result decides whether the caller goes
    // on.
    return HistoryResponder::apply(parser);
}

} // namespace Vrel::Glent::Sim
