// The incremental packet decoder on its own: any segmentation gives the same packets, and the
// limits on peer-given counts and lengths hold before anything is allocated.
#include "Synchronizer/PacketDecoder.h"
#include "Synchronizer/WireFormat.h"

#include <QLoggingCategory>
#include <QtTest>

using namespace Vrel::Glent::Synchronizer;
using Result = PacketDecoder::Result;

namespace {

// Wraps an unsigned number as an INT value under the given identifier, so the byte stream and the
// expected lines can name variables by number.
Variable intVariable(quint32 id, unsigned v)
{
    Value value;
    value.SetInt(v);
    return Variable(id, value);
}

// One packet of every type, both directions, back to back.
QByteArray sessionBytes()
{
    // Carries every packet type in a single buffer, so a cut anywhere falls inside some packet. In
    // the INIT packet the 1234 comes back as the hash and the 3 is the byte length of "pwd". The
    // STATE_IND holds a valid INT, a variable whose value was never set (only its identifier), and
    // a struct holding a string and a null value, so attributes and type codes both vary across
    // its three variables.
    QByteArray s;
    Wire::putHeader(s, 0, Wire::INIT, 3);
    Wire::putU32(s, 1);
    Wire::putU32(s, 1234);
    Wire::putU32(s, 3);
    s.append("pwd");
    Wire::putHeader(s, 0, Wire::INIT_ACK, 1);
    Wire::putU32(s, 0);
    Wire::putU32(s, 77);
    Wire::putU32(s, 5);
    s.append("PROJ!");
    Wire::putHeader(s, 1, Wire::STATE_IND, 0);
    Wire::putU32(s, 3);
    intVariable(0x0C03, 2150).encode(s);
    Variable invalid;
    invalid.setId(0x0C04);
    invalid.encode(s);
    Value list;
    Value text;
    text.SetString(QStringLiteral("x"));
    list.SetStruct({text, Value()});
    Variable(0x0C05, list).encode(s);
    Wire::putHeader(s, 1, Wire::COMMAND, 0);
    Wire::putU32(s, 1);
    intVariable(0x0101, 1).encode(s);
    Wire::putHeader(s, 2, Wire::COMMAND_ACK, 0);
    Wire::putU32(s, 1);
    Wire::putU32(s, 0);
    return s;
}

// Decodes everything fed so far; summarises each complete packet as one line.
void drain(PacketDecoder &decoder, QStringList &out)
{
    // Loops until the decoder asks for more bytes. A violation is recorded once and ends the loop,
    // so later bytes never produce lines. Header results are skipped, so a line appears only for a
    // complete packet.
    for (;;) {
        const Result r = decoder.next();
        if (r == Result::NeedMore)
            return;
        if (r == Result::Violation) {
            out << QStringLiteral("violation: ") + decoder.error();
            return;
        }
        if (r == Result::Header)
            continue;
        const PacketDecoder::Packet &p = decoder.packet();
        QString line = QStringLiteral("type %1 counter %2 value %3 hash %4 pw %5 project %6 ack %7,%8 vars")
                           .arg(p.type)
                           .arg(p.counter)
                           .arg(p.value)
                           .arg(p.hasHash ? QString::number(p.hash) : QStringLiteral("-"))
                           .arg(QString::fromLatin1(p.password), QString::fromLatin1(p.project))
                           .arg(p.ackFields[0])
                           .arg(p.ackFields[1]);
        // Each variable adds its debug text, its attributes and its value type number, so a
        // comparison also catches a wrong valid bit or a wrong type code, not only a wrong value.
        for (const Variable &v : p.variables) {
            QString text;
            QDebug(&text) << v;
            line += QStringLiteral(" [") + text.trimmed() + QStringLiteral(" a") +
                    QString::number(v.getAttributes()) + QStringLiteral(" t") +
                    QString::number(v.getVal().GetType()) + QLatin1Char(']');
        }
        out << line;
    }
}

} // namespace

class TestPacketDecoder : public QObject
{
    Q_OBJECT

private slots:
    void anySegmentationSamePackets();
    void limits_data();
    void limits();
    void noAllocationAhead();
    void readingRules();
    void version2();
};

// Feeds the whole stream at once to build the reference lines. Every segmented run must reproduce
// these lines exactly.
void TestPacketDecoder::anySegmentationSamePackets()
{
    const QByteArray bytes = sessionBytes();
    PacketDecoder whole(3);
    whole.feed(bytes);
    QStringList reference;
    drain(whole, reference);
    QCOMPARE(reference.size(), 5);
    QVERIFY(reference[0].contains(QStringLiteral("hash 1234 pw pwd")));
    QVERIFY(reference[1].contains(QStringLiteral("project PROJ!")));
    // 0x0C03 prints as "12 3". The valid INT has attributes 1 and type 1, the unset variable has 0
    // and 0, and the struct has attributes 1 and type 6.
    QVERIFY(reference[2].contains(QStringLiteral("[12 3 2150 a1 t1] [12 4 a0 t0] [12 5 a1 t6]")));
    QVERIFY(reference[4].contains(QStringLiteral("ack 1,0")));

    // Splits the stream in two at every position from 1 to size-1. The decoder has to keep partial
    // headers, lengths and nested structs across calls to feed() for the lines to match.
    for (int cut = 1; cut < bytes.size(); ++cut) { // every split in two
        PacketDecoder d(3);
        QStringList got;
        d.feed(bytes.left(cut));
        drain(d, got);
        d.feed(bytes.mid(cut));
        drain(d, got);
        QCOMPARE(got, reference);
    }
    // Feeding one byte at a time is the worst case for resuming. A buffered() of 0 afterwards
    // shows that nothing is left over once the last packet is complete.
    PacketDecoder trickle(3); // one byte at a time
    QStringList got;
    for (char c : bytes) {
        trickle.feed(&c, 1);
        drain(trickle, got);
    }
    QCOMPARE(got, reference);
    QCOMPARE(trickle.buffered(), 0);
}

// Each row is either bytes that must produce a violation with exactly this message, or bytes that
// must decode with an empty error. The messages carry the announced value and the limit.
void TestPacketDecoder::limits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QByteArray ack;
    Wire::putHeader(ack, 0, Wire::INIT_ACK, 1);
    Wire::putU32(ack, 0);
    Wire::putU32(ack, 0);
    QByteArray big = ack;
    Wire::putU32(big, Wire::MaxProjectSize + 1);
    QTest::newRow("project beyond 256 MiB") << big << "project size 268435457 exceeds 268435456";
    QByteArray init;
    Wire::putHeader(init, 0, Wire::INIT, 2);
    Wire::putU32(init, 1);
    Wire::putU32(init, 0xFFFFFFFF);
    QTest::newRow("password of 4 GiB") << init << "password length 4294967295 exceeds 16777216";
    QByteArray unknown;
    Wire::putHeader(unknown, 0, 42, 0);
    QTest::newRow("unknown packet type") << unknown << "unknown packet type 42";
    QByteArray deep;
    Wire::putHeader(deep, 0, Wire::STATE_IND, 0);
    Wire::putU32(deep, 1);
    Wire::putU32(deep, 1);
    Wire::putU8(deep, 1);
    // Each level is a STRUCT holding one element, nested 64 deep. A NULLT leaf ends the valid row.
    // The failing row adds a 65th STRUCT with a count of 0, so the depth alone is refused,
    // whatever the content.
    for (int i = 0; i < 64; ++i) { // 64 levels are allowed ...
        Wire::putU8(deep, Value::STRUCT);
        Wire::putU32(deep, 1);
    }
    QByteArray ok = deep;
    Wire::putU8(ok, Value::NULLT);
    QTest::newRow("64 levels pass") << ok << QString();
    Wire::putU8(deep, Value::STRUCT); // ... the 65th is refused
    Wire::putU32(deep, 0);
    QTest::newRow("65 levels") << deep << "structs nested deeper than 64";
}

// With no expected error there must be exactly one packet line. Otherwise the output must be only
// the violation line, with no packet line before it.
void TestPacketDecoder::limits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    PacketDecoder d(3);
    d.feed(bytes);
    QStringList out;
    drain(d, out);
    if (error.isEmpty()) {
        QCOMPARE(out.size(), 1);
        QVERIFY(!out.first().startsWith(QStringLiteral("violation")));
    } else {
        QCOMPARE(out, QStringList{QStringLiteral("violation: ") + error});
    }
}

// A peer announcing the largest allowed project (or string) gets nothing allocated for it until
// the bytes are there: the decoder holds only what was received.
void TestPacketDecoder::noAllocationAhead()
{
    // The INIT_ACK announces the largest allowed project but supplies three bytes. After the
    // header, buffered() is 3, so the decoder holds what arrived rather than a block of the
    // announced size.
    QByteArray ack;
    Wire::putHeader(ack, 0, Wire::INIT_ACK, 1);
    Wire::putU32(ack, 0);
    Wire::putU32(ack, 0);
    Wire::putU32(ack, Wire::MaxProjectSize);
    ack.append("abc");
    PacketDecoder d(3);
    d.feed(ack);
    QCOMPARE(d.next(), Result::Header);
    QCOMPARE(d.next(), Result::NeedMore);
    QCOMPARE(d.buffered(), 3);

    // The count is at the variable limit, and the first string announces the maximum string length
    // with no bytes behind it. Capacity 0 shows that the vector was not reserved from the peer's
    // count.
    QByteArray ind;
    Wire::putHeader(ind, 0, Wire::STATE_IND, 0);
    Wire::putU32(ind, Wire::MaxVariableCount);
    Wire::putU32(ind, 1);
    Wire::putU8(ind, 1);
    Wire::putU8(ind, Value::STRING);
    Wire::putU32(ind, Wire::MaxStringSize);
    PacketDecoder e(3);
    e.feed(ind);
    QCOMPARE(e.next(), Result::Header);
    QCOMPARE(e.next(), Result::NeedMore);
    QVERIFY(e.packet().variables.capacity() == 0);
}

// Four variables with identifiers 1 to 4. A final buffered() of 0 proves that every byte was
// consumed: all five string bytes, and none as payload for SCHEDULE or for type code 200.
void TestPacketDecoder::readingRules()
{
    QByteArray s;
    Wire::putHeader(s, 0, Wire::STATE_IND, 0);
    Wire::putU32(s, 4);
    // A string stops at its first zero byte but consumes all N bytes.
    Wire::putU32(s, 1);
    Wire::putU8(s, 1);
    Wire::putU8(s, Value::STRING);
    Wire::putU32(s, 5);
    s.append("ab\0cd", 5);
    // SCHEDULE and unknown codes carry no payload: the next byte is the next field.
    Wire::putU32(s, 2);
    Wire::putU8(s, 1);
    Wire::putU8(s, Value::SCHEDULE);
    Wire::putU32(s, 3);
    Wire::putU8(s, 1);
    Wire::putU8(s, 200);
    // Time stamp and list bits are only logged.
    Wire::putU32(s, 4);
    Wire::putU8(s, 1 | 2 | 4);
    Wire::putU8(s, Value::BOOL);
    Wire::putU8(s, 7);
    // The link's debug lines are off as shipped; the reading rules are checked through them.
    QLoggingCategory::setFilterRules(QStringLiteral("glent.link.debug=true"));
    QTest::ignoreMessage(QtCriticalMsg, "Value::SCHEDULE not implemented yet");
    QTest::ignoreMessage(QtDebugMsg, "Synchronizer::ReadValue: undefined type  200");
    QTest::ignoreMessage(QtDebugMsg, "read timestamp not defined yet");
    QTest::ignoreMessage(QtDebugMsg, "read list not defined yet");
    PacketDecoder d(3);
    d.feed(s);
    QStringList out;
    drain(d, out);
    QCOMPARE(out.size(), 1);
    const QVector<Variable> &v = d.packet().variables;
    QCOMPARE(v.size(), 4);
    QCOMPARE(v[0].getVal().GetString(), QStringLiteral("ab"));
    QVERIFY(v[1].getVal().typeIs(Value::NULLT));
    QVERIFY(v[2].getVal().typeIs(Value::NULLT));
    // The BOOL was sent as 7 and reads true, so any nonzero byte counts as true. Its attribute
    // byte 1|2|4 sets valid, time stamp and list together.
    QCOMPARE(v[3].getVal().GetBool(), true);
    QVERIFY(v[3].hasTimeStamp() && v[3].isList());
    QCOMPARE(d.buffered(), 0);
}

// A decoder built for version 2 expects no header. Each packet is SignatureV2, a variable count
// and the variables. Fed byte by byte, the three packets still come out separately.
void TestPacketDecoder::version2()
{
    QByteArray s;
    for (unsigned i = 0; i < 3; ++i) {
        Wire::putU32(s, Wire::SignatureV2);
        Wire::putU32(s, 1);
        intVariable(1000, i).encode(s);
    }
    PacketDecoder d(2);
    QStringList got;
    for (char c : s) {
        d.feed(&c, 1);
        drain(d, got);
    }
    QCOMPARE(got.size(), 3);
    // Identifier 1000 is 3*256+232, so it prints as "3 232". The last packet carries i = 2.
    QVERIFY(got[2].endsWith(QStringLiteral("[3 232 2 a1 t1]")));
}

QTEST_GUILESS_MAIN(TestPacketDecoder)
#include "tst_packetdecoder.moc"
