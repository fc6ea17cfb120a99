#pragma once

#include "Scenario.h"

#include <QString>
#include <QStringList>

namespace Vrel::Glent::Sim {

struct WriterOptions
{
    enum class Split { None, Bytes, Random };
    Split split = Split::None;
    int splitMax = 16;     // largest random segment
    int splitDelayMs = 2;  // pause between segments
    int coalesce = 0;      // packets per write (0: one write per packet)
    quint64 dropAfter = 0; // close after this many packets (0: never)
    quint32 seed = 1;
};

struct SimOptions
{
    QString address = QStringLiteral("127.0.0.1");
    quint16 port = 55555;
    int protocol = 3;
    QString projectFile;
    QString scenario; // file, "-" for standard input, empty for none
    Fault handshakeFault = Fault::None;
    bool acknowledge = true;
    bool echo = false;        // report every command no equipment family owns back on its identifier
    int answerDelayMs = 0;    // the building reports the effect of a command this much later
    int climateTickMs = 1000; // one step of the room temperatures (0: they stand still)
    WriterOptions writer;
};

// Parses the command line. Returns 0 to go on, or the exit code (help printed, or an error).
int parseOptions(const QStringList &arguments, SimOptions &options);

} // namespace Vrel::Glent::Sim
