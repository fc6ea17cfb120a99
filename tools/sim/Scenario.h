#pragma once

#include "Synchronizer/Variable.h"

#include <QString>
#include <QVector>

namespace Vrel::Glent::Sim {

// Deliberately broken packets a scenario or an option can send.
enum class Fault { None, BadSignature, BadType, OutOfPhase };
Fault faultFromName(const QString &name, bool *ok);

// One scenario command, already parsed.
struct Step
{
    enum Kind {
        Send,    // one STATE_IND with `variables`
        Delay,   // pause for `count` ms
        Burst,   // `count` INT variables, `perPacket` per STATE_IND, ids from `id` over `span` ids
        Inject,  // send the broken packet `fault`
        Partial, // write only the first `count` bytes of the next packet and hold the rest
        Resume,  // release what `partial` held back
        Raw,     // write `raw` as it is
        Drop,    // close the connection
        Quit,    // end the simulator
        Trigger, // set sensor `id` off (`count` 1) or back to rest (`count` 0)
    };
    Kind kind = Send;
    QVector<Synchronizer::Variable> variables;
    quint64 count = 0;
    quint32 perPacket = 100;
    quint32 id = 0;
    quint32 span = 1;
    Fault fault = Fault::None;
    QByteArray raw;
};

// Parses scenario text line by line. `packet` ... `end` blocks are assembled across lines.
class ScenarioParser
{
public:
    // Parses one line. Returns false with an error text on a bad line. A completed step is
    // appended to `out` (none for comments, blank lines and lines inside a packet block).
    bool parseLine(const QString &line, QVector<Step> &out, QString *error);
    bool insidePacket() const { return m_inPacket; }

private:
    bool m_inPacket = false;
    Step m_packet;
};

// The scenario language, for --help.
QString scenarioHelp();

} // namespace Vrel::Glent::Sim
