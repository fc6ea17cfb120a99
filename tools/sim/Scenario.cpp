/*
 * Turns scenario text into Steps. tokenize() splits a line into words, and Reader walks those
 * words with a cursor, reading bounded numbers, identifiers and typed values.
 * ScenarioParser::parseLine dispatches on the first word. Reader keeps only the first error text,
 * so the earliest fault on a line is the one reported. An open packet block is carried between
 * calls in m_inPacket and m_packet, so lines must reach one parser in order.
 */
#include "Scenario.h"

#include "IntercomCalls.h"

#include <QDateTime>
#include <cmath>

namespace Vrel::Glent::Sim {

using Synchronizer::Value;
using Synchronizer::Variable;

namespace {

// quoted marks text that came from double quotes, so a quoted } is not mistaken for the end of a
// struct.
struct Token
{
    QString text;
    bool quoted = false;
};

// Splits a line into words; commas separate like spaces, braces are words of their own, double
// quotes group text (with \" \\ \n \t escapes) and an unquoted # starts a comment.
bool tokenize(const QString &line, QVector<Token> &tokens, QString *error)
{
    int i = 0;
    const int n = line.size();
    while (i < n) {
        const QChar c = line.at(i);
        // Commas are skipped like spaces, so "color 100,50,0" yields the same words as "color 100
        // 50 0".
        if (c.isSpace() || c == QLatin1Char(',')) {
            ++i;
        } else if (c == QLatin1Char('#')) {
            // # ends the line only outside quotes; inside quoted text the inner loop takes it as
            // an ordinary character.
            break;
        } else if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
            tokens.append({QString(c), false});
            ++i;
        } else if (c == QLatin1Char('"')) {
            QString text;
            ++i;
            bool closed = false;
            while (i < n) {
                QChar d = line.at(i++);
                if (d == QLatin1Char('"')) {
                    closed = true;
                    break;
                }
                // A backslash takes the next character literally unless it is n or t. A backslash
                // as the last character is kept as itself, and the missing closing quote then
                // fails the line.
                if (d == QLatin1Char('\\') && i < n) {
                    d = line.at(i++);
                    if (d == QLatin1Char('n'))
                        d = QLatin1Char('\n');
                    else if (d == QLatin1Char('t'))
                        d = QLatin1Char('\t');
                }
                text.append(d);
            }
            // An opening quote with no closing one fails the whole line instead of taking the rest
            // as text.
            if (!closed) {
                *error = QStringLiteral("unterminated quoted text");
                return false;
            }
            tokens.append({text, true});
        } else {
            // A bare word runs until a space, comma or brace, so a # or a quote inside it stays
            // part of the word.
            const int start = i;
            while (i < n && !line.at(i).isSpace() && line.at(i) != QLatin1Char(',') &&
                   line.at(i) != QLatin1Char('{') && line.at(i) != QLatin1Char('}'))
                ++i;
            tokens.append({line.mid(start, i - start), false});
        }
    }
    return true;
}

// Cursor over one line's tokens. Each method returns false after setting the shared error text,
// and callers stop at the first false.
class Reader
{
public:
    Reader(const QVector<Token> &tokens, QString *error) : m_tokens(tokens), m_error(error) {}

    bool atEnd() const { return m_pos >= m_tokens.size(); }
    bool fail(const QString &text)
    {
        // Only the first message is kept, so a failing struct element is not overwritten by a
        // later, more general complaint.
        if (m_error->isEmpty())
            *m_error = text;
        return false;
    }
    bool word(QString &out, const char *what)
    {
        if (atEnd())
            return fail(QStringLiteral("missing %1").arg(QLatin1String(what)));
        out = m_tokens.at(m_pos++).text;
        return true;
    }
    // Base 0 lets toULongLong accept decimal, 0x hex or a leading 0 for octal. A value above max,
    // such as channel 256 with max 255, fails with the allowed range in the text.
    bool number(quint64 &out, quint64 max, const char *what)
    {
        QString text;
        if (!word(text, what))
            return false;
        bool ok = false;
        out = text.toULongLong(&ok, 0);
        if (!ok || out > max)
            return fail(QStringLiteral("bad %1 \"%2\" (0..%3)").arg(QLatin1String(what), text).arg(max));
        return true;
    }
    bool identifier(quint32 &id)
    {
        quint64 device = 0, channel = 0;
        if (!number(device, 0xFFFFFF, "device") || !number(channel, 255, "channel"))
            return false;
        // Packs DEVICE*256+CHANNEL: device 3, channel 239 gives 3<<8|239 = 1007. The bounds
        // 0xFFFFFF and 255 keep the result within 32 bits.
        id = quint32(device << 8 | channel);
        return true;
    }
    // A whole 32-bit identifier, for variables that are not DEVICE*256+CHANNEL.
    bool rawIdentifier(quint32 &id)
    {
        quint64 raw = 0;
        // Any value up to 0xFFFFFFFF is taken as it is, so setraw 1007 addresses the same variable
        // as set 3 239.
        if (!number(raw, 0xFFFFFFFFu, "identifier"))
            return false;
        id = quint32(raw);
        return true;
    }
    bool value(Value &out, int depth = 0);
    bool finished()
    {
        // Called after the last expected argument, so trailing words such as a fourth colour
        // component fail the line instead of being ignored.
        if (!atEnd())
            return fail(QStringLiteral("unexpected \"%1\"").arg(m_tokens.at(m_pos).text));
        return true;
    }

private:
    const QVector<Token> &m_tokens;
    QString *m_error;
    int m_pos = 0;
};

// Reads a type word, then its payload. Type names are case-insensitive; the payload keeps its
// case, except for booleans.
bool Reader::value(Value &out, int depth)
{
    QString type;
    if (!word(type, "value type"))
        return false;
    type = type.toLower();
    QString text;
    bool ok = false;
    if (type == QLatin1String("null")) {
        out = Value();
    } else if (type == QLatin1String("int")) {
        if (!word(text, "integer"))
            return false;
        const qint64 v = text.toLongLong(&ok, 0);
        // Both the signed and the unsigned 32-bit ranges are accepted; -1 and 4294967295 both
        // store 0xFFFFFFFF after the cast.
        if (!ok || v < -2147483648LL || v > 4294967295LL)
            return fail(QStringLiteral("bad integer \"%1\"").arg(text));
        out.SetInt(quint32(v));
    } else if (type == QLatin1String("bool")) {
        if (!word(text, "boolean"))
            return false;
        text = text.toLower();
        // Comparison happens after lowercasing, so TRUE, On and 1 all give true.
        if (text == QLatin1String("true") || text == QLatin1String("on") || text == QLatin1String("1"))
            out.SetBool(true);
        else if (text == QLatin1String("false") || text == QLatin1String("off") || text == QLatin1String("0"))
            out.SetBool(false);
        else
            return fail(QStringLiteral("bad boolean \"%1\"").arg(text));
    } else if (type == QLatin1String("double")) {
        if (!word(text, "number"))
            return false;
        const double v = text.toDouble(&ok);
        if (!ok)
            return fail(QStringLiteral("bad number \"%1\"").arg(text));
        out.SetDouble(v);
    } else if (type == QLatin1String("celsius")) {
        if (!word(text, "temperature"))
            return false;
        const double v = text.toDouble(&ok);
        if (!ok || v < -273.15 || v > 1000)
            return fail(QStringLiteral("bad temperature \"%1\"").arg(text));
        // Hundredths of a kelvin, rounded: 21.5 gives (21.5 + 273.15) * 100 = 29465. The -273.15
        // lower bound keeps the value from going negative before the unsigned cast.
        out.SetInt(quint32(std::lround((v + 273.15) * 100.0)));
    } else if (type == QLatin1String("string")) {
        if (!word(text, "text"))
            return false;
        out.SetString(text);
    } else if (type == QLatin1String("blob")) {
        if (!word(text, "hex bytes"))
            return false;
        const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
        // fromHex skips characters it cannot read, so the round trip through toHex rejects odd
        // lengths, separators and non-hex characters; upper-case input passes because the
        // comparison lowercases it.
        if (bytes.toHex() != text.toLower().toLatin1())
            return fail(QStringLiteral("bad hex bytes \"%1\"").arg(text));
        out.SetBlob(bytes);
    } else if (type == QLatin1String("datetime")) {
        if (!word(text, "date-time"))
            return false;
        // "now" takes the current time; anything else must parse as ISO date-time with optional
        // milliseconds.
        const QDateTime dt = text == QLatin1String("now") ? QDateTime::currentDateTime()
                                                          : QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!dt.isValid())
            return fail(QStringLiteral("bad date-time \"%1\" (YYYY-MM-DDTHH:MM:SS[.zzz] or now)").arg(text));
        // Converted to local time, so a value given with an offset or Z is shifted before it is
        // stored.
        out.SetDateTime(dt.toLocalTime());
    } else if (type == QLatin1String("color")) {
        // Three integers from 0 to 100 become INT elements, so color 100 50 0 is a STRUCT of 100,
        // 50 and 0.
        Value::List rgb;
        for (int i = 0; i < 3; ++i) {
            quint64 percent = 0;
            if (!number(percent, 100, "colour percentage"))
                return false;
            Value v;
            v.SetInt(quint32(percent));
            rgb.append(v);
        }
        out.SetStruct(rgb);
    } else if (type == QLatin1String("struct")) {
        // depth counts enclosing struct levels; the cap of 64 bounds the recursion through
        // value().
        if (depth >= 64)
            return fail(QStringLiteral("structs nested too deeply"));
        if (!word(text, "{") || text != QLatin1String("{"))
            return fail(QStringLiteral("struct needs { ... }"));
        Value::List list;
        for (;;) {
            if (atEnd())
                return fail(QStringLiteral("missing } of struct"));
            // Only an unquoted } closes the struct; a quoted one is read as the next element's
            // type word and fails as an unknown type.
            if (m_tokens.at(m_pos).text == QLatin1String("}") && !m_tokens.at(m_pos).quoted) {
                ++m_pos;
                break;
            }
            Value element;
            if (!value(element, depth + 1))
                return false;
            list.append(element);
        }
        out.SetStruct(list);
    } else {
        return fail(QStringLiteral("unknown value type \"%1\"").arg(type));
    }
    return true;
}

} // namespace

// An unknown name returns Fault::None with *ok false, so callers recognise failure by ok, not by
// the result.
Fault faultFromName(const QString &name, bool *ok)
{
    *ok = true;
    if (name == QLatin1String("bad-signature"))
        return Fault::BadSignature;
    if (name == QLatin1String("bad-type"))
        return Fault::BadType;
    if (name == QLatin1String("out-of-phase"))
        return Fault::OutOfPhase;
    *ok = false;
    return Fault::None;
}

bool ScenarioParser::parseLine(const QString &line, QVector<Step> &out, QString *error)
{
    QVector<Token> tokens;
    // Cleared first because Reader::fail only fills an empty error; otherwise a message left from
    // an earlier line would hide this line's fault.
    error->clear();
    if (!tokenize(line, tokens, error))
        return false;
    // Blank and comment-only lines produce no step and leave an open packet block untouched.
    if (tokens.isEmpty())
        return true;
    Reader r(tokens, error);
    QString command;
    // This cannot fail, because tokens is not empty here.
    r.word(command, "command");
    command = command.toLower();

    // setraw and invalidraw read one 32-bit identifier, while set and invalid read DEVICE CHANNEL.
    // The set forms then read a value; the invalid forms never call setVal.
    const bool raw = command == QLatin1String("setraw") || command == QLatin1String("invalidraw");
    if (raw || command == QLatin1String("set") || command == QLatin1String("invalid")) {
        Variable variable;
        quint32 id = 0;
        if (!(raw ? r.rawIdentifier(id) : r.identifier(id)))
            return false;
        variable.setId(id);
        // startsWith matches both set and setraw.
        if (command.startsWith(QLatin1String("set"))) {
            Value value;
            if (!r.value(value))
                return false;
            variable.setVal(value);
        }
        if (!r.finished())
            return false;
        // Inside a packet block the variable joins m_packet and nothing is output until end.
        // Outside a block it becomes a one-variable Send step at once.
        if (m_inPacket) {
            m_packet.variables.append(variable);
        } else {
            Step step;
            step.variables.append(variable);
            out.append(step);
        }
        return true;
    }
    // Inside a block every command except variable lines and end is refused, including intercom
    // commands, delay and a second packet, so blocks never nest.
    if (m_inPacket && command != QLatin1String("end")) {
        *error = QStringLiteral("only set, setraw, invalid, invalidraw and end belong inside a packet block");
        return false;
    }
    // IntercomCalls::parse receives the text of every later token, quoted or not, and does its own
    // checking; Reader is not used for these commands.
    if (IntercomCalls::knows(command)) {
        QStringList args;
        for (int i = 1; i < tokens.size(); ++i)
            args << tokens.at(i).text;
        Step call;
        if (!IntercomCalls::parse(command, args, call, error))
            return false;
        out.append(call);
        return true;
    }
    Step step;
    if (command == QLatin1String("packet")) {
        if (!r.finished())
            return false;
        m_inPacket = true;
        // Opening a block resets m_packet to a default Step, whose kind is Send.
        m_packet = Step();
        return true;
    }
    if (command == QLatin1String("end")) {
        if (!m_inPacket) {
            *error = QStringLiteral("end without packet");
            return false;
        }
        if (!r.finished())
            return false;
        m_inPacket = false;
        // The assembled step is appended as a whole. An empty block still yields a Send step with
        // no variables.
        out.append(m_packet);
        return true;
    }
    if (command == QLatin1String("delay") || command == QLatin1String("sleep")) {
        step.kind = Step::Delay;
        // The limit of 86400000 ms is one day.
        if (!r.number(step.count, 86400000, "milliseconds"))
            return false;
    } else if (command == QLatin1String("burst")) {
        step.kind = Step::Burst;
        // The defaults match the help text. The optional arguments are positional: PER must come
        // before DEVICE CHANNEL, and SPAN needs DEVICE CHANNEL before it. A DEVICE without a
        // CHANNEL fails as a missing channel.
        quint64 per = 100, device = 1, channel = 0, span = 1;
        if (!r.number(step.count, 1000000000, "count"))
            return false;
        if (!r.atEnd() && !r.number(per, 100000, "variables per packet"))
            return false;
        if (!r.atEnd() && (!r.number(device, 0xFFFFFF, "device") || !r.number(channel, 255, "channel")))
            return false;
        if (!r.atEnd() && !r.number(span, 1u << 24, "span"))
            return false;
        // A count of zero is allowed, but zero per packet or a span of zero is refused.
        if (per == 0 || span == 0) {
            *error = QStringLiteral("burst needs at least one variable per packet and one identifier");
            return false;
        }
        step.perPacket = quint32(per);
        // burst 1000 100 50 0 10 starts at 50<<8 = 12800, and its span of 10 covers 12800 to
        // 12809.
        step.id = quint32(device << 8 | channel);
        step.span = quint32(span);
    } else if (command == QLatin1String("fault")) {
        step.kind = Step::Inject;
        QString name;
        if (!r.word(name, "fault kind"))
            return false;
        bool ok = false;
        // Any text that faultFromName does not know fails the line with the list of valid names.
        step.fault = faultFromName(name, &ok);
        if (!ok) {
            *error = QStringLiteral("unknown fault \"%1\" (bad-signature, bad-type, out-of-phase)").arg(name);
            return false;
        }
    } else if (command == QLatin1String("partial")) {
        step.kind = Step::Partial;
        // The byte count is capped at 1<<30.
        if (!r.number(step.count, 1u << 30, "byte count"))
            return false;
    } else if (command == QLatin1String("resume")) {
        step.kind = Step::Resume;
    } else if (command == QLatin1String("raw")) {
        step.kind = Step::Raw;
        QString hex;
        // All remaining words are joined, so raw 01 02 and raw 0102 give the same bytes. The empty
        // check refuses raw with no words, and the round trip refuses odd totals and non-hex
        // characters.
        while (!r.atEnd()) {
            QString part;
            // This cannot fail, because the loop checks atEnd first.
            r.word(part, "hex");
            hex += part;
        }
        step.raw = QByteArray::fromHex(hex.toLatin1());
        if (step.raw.isEmpty() || step.raw.toHex() != hex.toLower().toLatin1()) {
            *error = QStringLiteral("raw needs hex bytes");
            return false;
        }
    } else if (command == QLatin1String("trigger") || command == QLatin1String("clear")) {
        step.kind = Step::Trigger;
        quint64 device = 0;
        if (!r.number(device, 0xFFFFFF, "device"))
            return false;
        // id holds the plain device number, not DEVICE*256+CHANNEL. count is 1 to set the sensor
        // off and 0 to return it to rest.
        step.id = quint32(device);
        step.count = command == QLatin1String("trigger") ? 1 : 0;
    } else if (command == QLatin1String("drop")) {
        step.kind = Step::Drop;
    } else if (command == QLatin1String("quit")) {
        step.kind = Step::Quit;
    } else {
        *error = QStringLiteral("unknown command \"%1\"").arg(command);
        return false;
    }
    // Checked once for every command in the chain above, so extra words after drop, quit or a
    // fault name fail the line.
    if (!r.finished())
        return false;
    out.append(step);
    return true;
}

QString scenarioHelp()
{
    // The worked numbers in the text (29465, and 1007 for device 3, channel 239) follow from the
    // celsius and identifier arithmetic above.
    return QStringLiteral(R"(Scenario language (--scenario FILE, or - for standard input)
  One command per line; blank lines and text after an unquoted # are ignored.
  Every client replays the scenario from its first line once its handshake is
  done. Lines typed on standard input reach the clients as they are entered.

  set DEVICE CHANNEL VALUE   send a STATE_IND with one valid variable; its
                             identifier is DEVICE*256+CHANNEL (CHANNEL 0..255).
                             On a channel of a simulated device (--project)
                             the building keeps the value for later panels
  invalid DEVICE CHANNEL     send a variable whose valid bit is clear
  setraw ID VALUE            the same with the whole 32-bit identifier ID, for
  invalidraw ID              identifiers that are not DEVICE*256+CHANNEL
                             (setraw 1007 bool true is device 3, channel 239)
  packet                     start a STATE_IND that carries several variables:
    set ... / invalid ...    each line adds one variable (setraw, invalidraw too)
  end                        send it
  delay MS                   wait MS milliseconds (sleep is the same)
  burst N [PER [DEVICE CHANNEL [SPAN]]]
                             send N INT variables with the values 0..N-1, PER
                             per STATE_IND (default 100), identifiers from
                             DEVICE CHANNEL (default 1 0) cycling over SPAN
                             consecutive identifiers (default 1)
  fault KIND                 send a broken packet: bad-signature (a STATE_IND
                             signed "VRXX"), bad-type (packet type 9) or
                             out-of-phase (a second INIT_ACK)
  partial BYTES              write only the first BYTES bytes of the next packet
                             and hold it and everything after it back ...
  resume                     ... until resume
  raw HEX                    write bytes as they are (spaces allowed)
  trigger DEVICE             set off a fire, leakage or intrusion sensor of the
                             building (--project): its alarm channel (0, or 3
                             for an intrusion sensor) becomes true for every
                             panel; an intrusion sensor alarms a panel only
                             while it is armed
  clear DEVICE               the sensor is back at rest
  drop                       close the connection
  quit                       end the simulator

  VALUE is one of:
    null                     no payload
    int N                    32 bits, decimal or 0x hex, negative allowed
    bool true|false          (also on/off, 1/0)
    double X
    celsius X                an INT in hundredths of a kelvin (21.5 -> 29465)
    string TEXT              one word, or "quoted text" with \" \\ \n \t
    blob HEX
    datetime ISO|now         local time, 2024-05-17T13:45:59.250
    color R G B              a STRUCT of three INT percentages
    struct { VALUE ... }     a STRUCT; commas between elements are optional

  Example:
    set 12 0 bool true
    set 12 1 int 75
    packet
      set 40 2 celsius 21.5
      invalid 40 3
      set 41 0 color 100 50 0
    end
    delay 500
    set 7 9 string "{\"series\": []}"
    setraw 123456 int 5
    burst 1000 100 50 0 10
)");
}

} // namespace Vrel::Glent::Sim
