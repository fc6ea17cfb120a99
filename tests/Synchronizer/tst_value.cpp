/*
 * Checks the Value and Variable types on their own. Variables are written through a little-endian
 * QDataStream, and the bytes are compared with fixed hex. The same bytes are wrapped in a
 * version-3 STATE_IND and read back through PacketDecoder, which ties the writer to the reader.
 * Further tests cover the typed getters, which throw Value::TypeError on a mismatch; the derived
 * temperature, colour and JSON readings; the text written to QDebug; and the default state of an
 * empty Variable.
 */
#include "Synchronizer/PacketDecoder.h"
#include "Synchronizer/Value.h"
#include "Synchronizer/Variable.h"
#include "Synchronizer/WireFormat.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

using namespace Vrel::Glent::Synchronizer;

namespace {

Value intValue(unsigned v)
{
    Value value;
    value.SetInt(v);
    return value;
}

Value structOf(const Value::List &list)
{
    Value value;
    value.SetStruct(list);
    return value;
}

// Writes through a QBuffer-backed QDataStream set to little-endian, so that multi-byte fields come
// out in the order the hex rows list.
QByteArray encoded(const Variable &variable)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::LittleEndian);
    variable.write(stream);
    return bytes;
}

// Decodes one version-3 STATE_IND holding the given variable bytes.
Variable decodeBack(const QByteArray &variableBytes)
{
    // Any unexpected decoder result, or a variable count other than 1, yields a default Variable.
    // Its identifier then differs from the expected one and the comparison fails instead of
    // reading a missing packet.
    QByteArray packet;
    Wire::putHeader(packet, 0, Wire::STATE_IND, 0);
    Wire::putU32(packet, 1);
    packet.append(variableBytes);
    PacketDecoder decoder(3);
    decoder.feed(packet);
    if (decoder.next() != PacketDecoder::Result::Header || decoder.next() != PacketDecoder::Result::Packet ||
        decoder.packet().variables.size() != 1)
        return Variable();
    return decoder.packet().variables.first();
}

} // namespace

class TestValue : public QObject
{
    Q_OBJECT

private slots:
    void encoding_data();
    void encoding();
    void typeErrors();
    void derivedReadings_data();
    void derivedReadings();
    void formatErrors_data();
    void formatErrors();
    void debugForm_data();
    void debugForm();
    void defaults();
};

void TestValue::encoding_data()
{
    QTest::addColumn<Variable>("variable");
    QTest::addColumn<QByteArray>("bytes");

    // The identifier goes out least significant byte first, so idBytes is the reverse of the
    // constant.
    const quint32 id = 0x01020304;
    const QByteArray idBytes = QByteArray::fromHex("04030201");
    Value v;

    Variable invalid;
    invalid.setId(id);
    // A variable that was never given a value writes only its identifier and one attribute byte.
    // Setting TimeStamp and IsList changes that byte but adds no payload.
    QTest::newRow("not valid: 5 bytes") << invalid << idBytes + QByteArray::fromHex("00");
    Variable stampedInvalid = invalid;
    stampedInvalid.setAttributes(Variable::TimeStamp | Variable::IsList);
    QTest::newRow("time stamp and list bits add nothing")
        << stampedInvalid << idBytes + QByteArray::fromHex("06");

    QTest::newRow("int") << Variable(id, intValue(0x11223344))
                         << idBytes + QByteArray::fromHex("01 01 44332211");
    QTest::newRow("int top bit") << Variable(id, intValue(0xFFFFFFFE))
                                 << idBytes + QByteArray::fromHex("01 01 FEFFFFFF");
    v.SetBool(true);
    QTest::newRow("bool true") << Variable(id, v) << idBytes + QByteArray::fromHex("01 02 01");
    v.SetBool(false);
    QTest::newRow("bool false") << Variable(id, v) << idBytes + QByteArray::fromHex("01 02 00");
    v.SetDouble(1.5);
    QTest::newRow("double") << Variable(id, v) << idBytes + QByteArray::fromHex("01 03 000000000000F83F");
    v.SetString(QStringLiteral("abc"));
    QTest::newRow("string abc") << Variable(id, v) << idBytes + QByteArray::fromHex("01 04 03000000 616263");
    v.SetString(QString::fromUtf8("\xc3\xa9"));
    QTest::newRow("string utf-8") << Variable(id, v) << idBytes + QByteArray::fromHex("01 04 02000000 C3A9");
    QTest::newRow("empty struct") << Variable(id, structOf({}))
                                  << idBytes + QByteArray::fromHex("01 06 00000000");
    QTest::newRow("colour struct") << Variable(id, structOf({intValue(100), intValue(50), intValue(0)}))
                                   << idBytes + QByteArray::fromHex(
                                                    "01 06 03000000 0164000000 0132000000 0100000000");
    QTest::newRow("nested struct") << Variable(id, structOf({structOf({intValue(7)})}))
                                   << idBytes + QByteArray::fromHex("01 06 01000000 06 01000000 0107000000");
    // The date is built in local time, so the expected bytes do not depend on a time-zone
    // conversion.
    v.SetDateTime(QDateTime(QDate(2024, 5, 17), QTime(13, 45, 59, 250), Qt::LocalTime));
    QTest::newRow("datetime") << Variable(id, v)
                              << idBytes + QByteArray::fromHex("01 07 0000 E807 05 11 0D 2D 3B 00 FA00");
    v.SetBlob(QByteArray::fromHex("DEAD"));
    QTest::newRow("blob") << Variable(id, v) << idBytes + QByteArray::fromHex("01 05 02000000 DEAD");
}

// Writing gives the listed bytes; reading them back gives the same variable.
void TestValue::encoding()
{
    QFETCH(Variable, variable);
    QFETCH(QByteArray, bytes);
    // Hex with spaces makes a mismatch show which byte differs.
    QCOMPARE(encoded(variable).toHex(' '), bytes.toHex(' '));

    // Values are compared by writing them out again, not with Value equality. The decoded variable
    // must produce the identical bytes.
    const Variable back = decodeBack(bytes);
    QCOMPARE(back.getId(), variable.getId());
    QCOMPARE(back.getAttributes(), variable.getAttributes());
    QCOMPARE(encoded(back).toHex(' '), bytes.toHex(' '));
}

// A plain type mismatch fills expected and actual and leaves the message empty.
void TestValue::typeErrors()
{
    Value b;
    b.SetBool(true);
    try {
        b.GetInt();
        QFAIL("GetInt on BOOL did not throw");
    } catch (const Value::TypeError &e) {
        QCOMPARE(int(e.expected), 1);
        QCOMPARE(int(e.actual), 2);
        QVERIFY(e.message.isEmpty());
    }
    // A default Value has type NULLT, so every typed getter throws, derived readings such as
    // getTemperature included.
    const Value null;
    QVERIFY_EXCEPTION_THROWN(null.GetString(), Value::TypeError);
    QVERIFY_EXCEPTION_THROWN(null.GetStruct(), Value::TypeError);
    QVERIFY_EXCEPTION_THROWN(null.GetDateTime(), Value::TypeError);
    QVERIFY_EXCEPTION_THROWN(null.getTemperature(), Value::TypeError);
    // A colour element of the wrong type throws its own type error.
    Value s;
    s.SetBool(false);
    try {
        // getColor reads each element as INT. The BOOL in the middle surfaces as that element's
        // own INT/BOOL type error, not as a format error.
        structOf({intValue(1), s, intValue(3)}).getColor();
        QFAIL("colour with a BOOL element did not throw");
    } catch (const Value::TypeError &e) {
        QCOMPARE(int(e.expected), int(Value::INT));
        QCOMPARE(int(e.actual), int(Value::BOOL));
    }
}

void TestValue::derivedReadings_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("reading");
    // The INT is read as hundredths: 2150 gives 21.5. 0x80000000 is 2147483648, which gives
    // 21474836.48, so the number is read unsigned.
    QTest::newRow("temperature 2150") << intValue(2150) << "21.5";
    QTest::newRow("temperature top bit reads positive") << intValue(0x80000000u) << "21474836.48";
    // Elements are percentages scaled to 0..255 with alpha 1. 100 gives ff, 50 gives 7f, 0 gives
    // 00. In the clamped row, 120 gives ff, and -5 (stored as a large unsigned number) gives 00.
    QTest::newRow("colour 100 50 0") << structOf({intValue(100), intValue(50), intValue(0)}) << "#ff7f00 a1";
    // Out-of-range percentages are clamped to the colour's range, not turned into an invalid colour.
    QTest::newRow("colour 120 -5 50")
        << structOf({intValue(120), intValue(unsigned(-5)), intValue(50)}) << "#ff007f a1";
    Value json;
    json.SetString(QStringLiteral("{\"a\": 5}"));
    // The spaced input comes back in compact form, which shows it was parsed rather than copied.
    QTest::newRow("json object") << json << "{\"a\":5}";
}

void TestValue::derivedReadings()
{
    QFETCH(Value, value);
    QFETCH(QString, reading);
    QString got;
    // Which reading is taken depends on the value's type, so a single data table covers all three.
    if (value.typeIs(Value::INT))
        got = QString::number(value.getTemperature(), 'g', 12);
    else if (value.typeIs(Value::STRUCT))
        got = value.getColor().name() + QStringLiteral(" a") + QString::number(value.getColor().alphaF());
    else
        got = QString::fromUtf8(QJsonDocument(value.getJSON()).toJson(QJsonDocument::Compact));
    QCOMPARE(got, reading);
}

void TestValue::formatErrors_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("message");
    // Only exactly three elements form a colour. Two or four fail with a message, and expected and
    // actual stay 0.
    QTest::newRow("colour of 2") << structOf({intValue(1), intValue(2)}) << "Wrong color format";
    QTest::newRow("colour of 4") << structOf({intValue(1), intValue(2), intValue(3), intValue(4)})
                                 << "Wrong color format";
    Value text;
    text.SetString(QStringLiteral("[1, 2]"));
    QTest::newRow("json array") << text << "Document is not an JSON object";
    text.SetString(QStringLiteral("not json"));
    QTest::newRow("not json") << text << "Invalid JSON";
}

void TestValue::formatErrors()
{
    QFETCH(Value, value);
    QFETCH(QString, message);
    try {
        if (value.typeIs(Value::STRUCT))
            value.getColor();
        else
            value.getJSON();
        QFAIL("no TypeError");
    } catch (const Value::TypeError &e) {
        QCOMPARE(e.message, message);
        QCOMPARE(int(e.expected), 0);
        QCOMPARE(int(e.actual), 0);
    }
}

void TestValue::debugForm_data()
{
    QTest::addColumn<Variable>("variable");
    QTest::addColumn<QString>("text");
    // The identifier prints as its high part and its low byte: 12*256+3 shows as "12 3".
    const quint32 id = 12 * 256 + 3;
    Value v;
    QTest::newRow("int") << Variable(id, intValue(2150)) << "12 3 2150";
    v.SetBool(true);
    QTest::newRow("bool") << Variable(id, v) << "12 3 true";
    v.SetDouble(2.5);
    QTest::newRow("double") << Variable(id, v) << "12 3 2.5";
    v.SetString(QStringLiteral("on"));
    QTest::newRow("string") << Variable(id, v) << "12 3 \"on\"";
    // A struct prints only the identifier parts, without its elements.
    QTest::newRow("struct: ids only") << Variable(id, structOf({intValue(1)})) << "12 3";
}

void TestValue::debugForm()
{
    QFETCH(Variable, variable);
    QFETCH(QString, text);
    QString out;
    QDebug(&out) << variable;
    QCOMPARE(out.trimmed(), text);
}

void TestValue::defaults()
{
    const Variable v;
    // A default Variable has the identifier 0xFFFFFFFF, no attributes and a NULLT value.
    QCOMPARE(v.getId(), 0xFFFFFFFFu);
    QCOMPARE(int(v.getAttributes()), 0);
    QVERIFY(v.getVal().typeIs(Value::NULLT));
    Variable w;
    w.setAttributes(Variable::TimeStamp);
    w.setVal(intValue(1));
    // After setVal the variable reports valid although only TimeStamp was set through
    // setAttributes. The list bit stays clear.
    QVERIFY(w.isValid() && w.hasTimeStamp() && !w.isList());
    // A NULLT value writes its type byte only, with a critical log line.
    QTest::ignoreMessage(QtCriticalMsg, "not defined yet");
    // The identifier 1 comes first in little-endian order, followed by the attribute byte and the
    // type byte.
    QCOMPARE(encoded(Variable(1, Value())).toHex(), QByteArray("010000000100"));
}

QTEST_GUILESS_MAIN(TestValue)
#include "tst_value.moc"
