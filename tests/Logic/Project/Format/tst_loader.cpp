/*
 * Tests the binary project reader Loader with hand-written bytes, Writer output and NodeBuilder
 * trees. The rows show the encoding: a type byte, where 0 is null, 1 bool, 2 byte, 3 a four-byte
 * integer, 4 an eight-byte real, 5 text and 6 list. Text and list put a four-byte little-endian
 * count before their bytes or children. readData turns one node into an owned Loader::Data tree
 * stamped with the given version, NodeView reads the same bytes in place, and typedAccess runs one
 * set of checks on both.
 */
#include "Logic/Project/Format/Loader.h"
#include "Logic/Project/Format/Writer.h"
#include "NodeBuilder.h"

#include <QtTest>

using namespace Vrel::Glent::Logic::Project;
using namespace NodeBuilder;

namespace {

// A compact rendering of a node tree: null, b:1, y:-1, i:5, r:2.5, t:abc, [..].
QString render(const Loader::Data &n)
{
    // Each type gets its own prefix and lists render recursively, so a whole tree compares as a
    // single string; "?" appears only for a type value outside the enum.
    switch (n.type) {
    case Loader::Null:
        return "null";
    case Loader::Bool:
        return QString("b:%1").arg(n.boolValue);
    case Loader::Byte:
        return QString("y:%1").arg(n.byteValue);
    case Loader::Int:
        return QString("i:%1").arg(n.intValue);
    case Loader::Real:
        return QString("r:%1").arg(n.realValue);
    case Loader::Text:
        return "t:" + n.text;
    case Loader::List: {
        QStringList parts;
        for (const auto &c : n.children)
            parts << render(*c);
        return "[" + parts.join(",") + "]";
    }
    }
    return "?";
}

// Reads one node with version 7. Leftover bytes get a result of their own, and each runtime_error
// becomes "error:" plus its message.
QString readOne(const QByteArray &bytes)
{
    try {
        Loader loader(bytes);
        auto node = loader.readData(7);
        if (!loader.atEnd())
            return "trailing bytes";
        return render(*node);
    } catch (const std::runtime_error &e) {
        return QString("error:") + e.what();
    }
}

// Each prefix opens a list of one child, so depth prefixes nest inner that many levels deep; the
// default inner is a single null.
QByteArray nested(int depth, const QByteArray &inner = QByteArray(1, char(0)))
{
    QByteArray b;
    for (int i = 0; i < depth; ++i)
        b += QByteArray::fromHex("0601000000");
    return b + inner;
}

// A list of six reals 1..6 (the shape the reader takes in one step).
QByteArray vertex()
{
    // Encodes to 5 bytes of list header plus 9 for each real, 59 bytes in all.
    Writer w;
    w.beginList(6);
    for (int i = 1; i <= 6; ++i)
        w.writeReal(i);
    return w.take();
}

} // namespace

class TestLoader : public QObject
{
    Q_OBJECT

private slots:
    void readData_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        auto hex = [](const char *h) { return QByteArray::fromHex(h); };
        QTest::newRow("text abc") << hex("0503000000616263") << "t:abc";
        QTest::newRow("utf-8 text") << hex("0502000000c3bc") << QString::fromUtf8("t:ü");
        QTest::newRow("null") << hex("00") << "null";
        QTest::newRow("bool non-zero") << hex("0102") << "b:2";
        QTest::newRow("small integer") << hex("02ff") << "y:-1";
        // Multi-byte values are little-endian: 03 followed by fe ff ff ff reads as -2.
        QTest::newRow("integer") << hex("03feffffff") << "i:-2";
        QTest::newRow("real") << hex("04000000000000f83f") << "r:1.5";
        QTest::newRow("list") << hex("0603000000030100000006000000000100") << "[i:1,[],b:0]";
        QTest::newRow("empty") << QByteArray() << "error:Error block size";
        QTest::newRow("type 7") << hex("07") << "error:Unknown type";
        QTest::newRow("type 7 inside a list") << hex("0602000000000700") << "error:Unknown type";
        // A count larger than the bytes left fails as Wrong string size, but a count that is
        // itself cut short fails earlier as Error block size.
        QTest::newRow("text 10 bytes, 4 left") << hex("050a00000061626364") << "error:Wrong string size";
        QTest::newRow("text count cut") << hex("050a00") << "error:Error block size";
        QTest::newRow("integer, 3 bytes left") << hex("03010203") << "error:Error block size";
        QTest::newRow("real, 7 bytes left") << hex("0400000000000000") << "error:Error block size";
        QTest::newRow("bool without payload") << hex("01") << "error:Error block size";
        QTest::newRow("list of 3 with 2") << hex("0603000000030100000000") << "error:Error block size";
        QTest::newRow("list count cut") << hex("060100") << "error:Error block size";
        // Untrusted counts: refused at once, nothing reserved for them.
        QTest::newRow("list count 2^31-1") << hex("06ffffff7f00") << "error:Error block size";
        QTest::newRow("text count 2^31-1") << hex("05ffffff7f41") << "error:Wrong string size";
        QTest::newRow("negative list count") << hex("06ffffffff") << "error:Error block size";
        QTest::newRow("negative text count") << hex("05feffffff") << "error:Wrong string size";
        // 256 levels are accepted and the 257th is refused; 100000 levels end with the same
        // message.
        QTest::newRow("nesting 256") << nested(256)
                                     << QString("[").repeated(256) + "null" + QString("]").repeated(256);
        QTest::newRow("nesting 257") << nested(257) << "error:Error block size";
        const QString six = "[r:1,r:2,r:3,r:4,r:5,r:6]";
        QTest::newRow("six reals") << vertex() << six;
        // 58 of the 59 bytes, so the last real misses one byte.
        QTest::newRow("six reals, last cut") << vertex().left(58) << "error:Error block size";
        // A list of six whose fifth value is an integer still reads as a general list.
        QTest::newRow("six values, one an integer")
            << bytes(L({R(1), R(2), R(3), R(4), I(0), R(6)})) << "[r:1,r:2,r:3,r:4,i:0,r:6]";
        // The vertex list counts as a level: 255 prefixes plus it make 256 and pass, while 256
        // plus it make 257 and fail.
        QTest::newRow("six reals at 256 levels")
            << nested(255, vertex()) << QString("[").repeated(255) + six + QString("]").repeated(255);
        QTest::newRow("six reals at 257 levels") << nested(256, vertex()) << "error:Error block size";
        QTest::newRow("two vertices in a list")
            << QByteArray::fromHex("0602000000") + vertex() + vertex() << "[" + six + "," + six + "]";
        QTest::newRow("nesting 100000") << nested(100000) << "error:Error block size";
    }
    void readData()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(readOne(bytes), expected);
    }

    void readVersion_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QByteArray() << "error:Wrong version size";
        QTest::newRow("three bytes") << QByteArray("TF0") << "error:Wrong version size";
        // Fewer than four bytes fail; the tag is the first four.
        QTest::newRow("tag") << QByteArray("TF07\x00", 5) << "TF07";
    }
    void readVersion()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QString got;
        try {
            Loader loader(bytes);
            got = loader.readVersion();
        } catch (const std::runtime_error &e) {
            got = QString("error:") + e.what();
        }
        QCOMPARE(got, expected);
    }

    void nodesFollowOneAnother()
    {
        Loader loader(QByteArray("TF05") + bytes(I(3)) + bytes(L({T("x")})));
        QCOMPARE(loader.readVersion(), QString("TF05"));
        QCOMPARE(loader.readData(5)->intValue, 3);
        QVERIFY(!loader.atEnd());
        auto list = loader.readData(5);
        // The version passed to readData is stamped on the node and on each child, here 5.
        QCOMPARE(list->version, 5u);
        QCOMPARE(list->children.at(0)->version, 5u);
        QVERIFY(loader.atEnd());
    }

    // Typed access behaves the same on owned nodes and on views.
    void typedAccess_data()
    {
        QTest::addColumn<bool>("view");
        QTest::newRow("tree") << false;
        QTest::newRow("view") << true;
    }
    void typedAccess()
    {
        QFETCH(bool, view);
        const QByteArray b =
            bytes(L({I(5), Nul(), T("abc"), L({I(1), I(-2)}), L({I(1), R(2.0)}), L({}), B(true), R(0.5)}));
        Loader loader(b);
        auto tree = loader.readData(6);
        // The view points into b's bytes with version 6 and takes only a pointer, and b stays in
        // scope for the whole test.
        const Loader::NodeView v(reinterpret_cast<const uchar *>(b.constData()), 6);

        // A generic lambda lets one set of checks compile for both Data and NodeView. The template
        // keyword is needed before the member templates because obj has a dependent type.
        auto check = [](const auto &obj) {
            auto err = [](auto f) -> QString {
                try {
                    f();
                    return "ok";
                } catch (const std::runtime_error &e) {
                    return e.what();
                }
            };
            QCOMPARE(obj.getObjField(0)->getInt(), 5);
            // With true, a null field yields 0 or an empty text; without it, the same access
            // throws Wrong data type.
            QCOMPARE(obj.getObjField(1)->getInt(true), 0);
            QCOMPARE(obj.getObjField(1)->getText(true), QString());
            QCOMPARE(err([&] { obj.getObjField(1)->getInt(); }), QString("Wrong data type"));
            QCOMPARE(err([&] { obj.getObjField(0)->getReal(); }), QString("Wrong data type"));
            QCOMPARE(obj.getObjField(2)->getText(), QString("abc"));
            QCOMPARE(obj.getObjField(3)->template getObjectAsVector<qint32>(), (std::vector<qint32>{1, -2}));
            // The same -2 read as unsigned gives 0xfffffffe.
            QCOMPARE(obj.getObjField(3)->template getObjectAsVector<quint32>().at(1), 0xfffffffeu);
            // A list that mixes an integer and a real is not a vector of qint32.
            QCOMPARE(err([&] { obj.getObjField(4)->template getObjectAsVector<qint32>(); }),
                     QString("Wrong data type"));
            QVERIFY(obj.getObjField(1)->template getObjectAsVector<qint32>(true).empty());
            QCOMPARE(err([&] { obj.getObjField(1)->template getObjectAsVector<qint32>(); }),
                     QString("Wrong data type"));
            QVERIFY(obj.getObjField(6)->getBool());
            QCOMPARE(err([&] { obj.getObjField(7)->getBool(); }), QString("Wrong data type"));
            QCOMPARE(obj.getObjField(7)->getReal(), 0.5);
            // Index 8 is past the last of the 8 fields.
            QCOMPARE(err([&] { obj.getObjField(8); }), QString("Wrong object size"));
            QCOMPARE(err([&] { obj.getObjField(0)->getObjField(0); }), QString("Wrong data type"));
            // optional objects: null or empty give no field
            QVERIFY(!obj.getObjField(1)->getObjField(0, true));
            QVERIFY(!obj.getObjField(5)->getObjField(0, true));
            QCOMPARE(err([&] { obj.getObjField(5)->getObjField(0); }), QString("Wrong object size"));
            // three fields: index 2 is there, index 3 is not
            QCOMPARE(obj.getObjField(3)->getObjField(1)->getInt(), -2);
            QCOMPARE(err([&] { obj.getObjField(3)->getObjField(2); }), QString("Wrong object size"));
            QCOMPARE(obj.childCount(), size_t(8));
        };
        if (view)
            check(v);
        else
            check(*tree);
    }

    void getFromNullSlot()
    {
        // A Data set to Null: get with true returns 0 or an empty list, and with false it throws.
        Loader::Data n;
        n.type = Loader::Null;
        QCOMPARE(n.get(&Loader::Data::intValue, Loader::Int, true), 0);
        QVERIFY_EXCEPTION_THROWN(n.get(&Loader::Data::intValue, Loader::Int, false), std::runtime_error);
        QVERIFY(n.get(&Loader::Data::children, Loader::List, true).empty());
    }

    void objectsVector()
    {
        struct Pair
        {
            explicit Pair(const Loader::Data &n)
                : a(n.getObjField(0)->getInt()), b(n.getObjField(1)->getText())
            {
            }
            explicit Pair(const Loader::NodeView &n)
                : a(n.getObjField(0).getInt()), b(n.getObjField(1).getText())
            {
            }
            int a;
            QString b;
        };
        const QByteArray b = bytes(L({T("head"), L({I(1), T("x")}), L({I(2), T("y")})}));
        Loader loader(b);
        auto tree = loader.readData(7);
        // next() skips the head text, so getObjectsVector builds one Pair from each of the two
        // remaining lists, held through pointers.
        Loader::Data::ObjectIterator it(tree->children);
        it.next();
        auto records = Loader::Data::getObjectsVector<Pair>(it);
        QCOMPARE(int(records.size()), 2);
        QCOMPARE(records[1]->b, QString("y"));
        // The view does the same from the raw bytes with fields() and a cursor.
        Loader::NodeView view(reinterpret_cast<const uchar *>(b.constData()), 7);
        auto cursor = view.fields();
        cursor.next();
        auto fromView = Loader::NodeView::getObjectsVector<Pair>(cursor);
        QCOMPARE(fromView[0]->a, 1);
        QCOMPARE(fromView[1]->b, QString("y"));
    }

    void writerIsTheInverse()
    {
        const Node tree =
            L({Nul(), B(true), I(-7), R(-0.0), T(QString::fromUtf8("Zürich")), L({L({}), I(2147483647)})});
        Writer w;
        w.writeNode(*tree);
        // The byte written after the tree is a separate node, read back by the second readData.
        w.writeByte(-5);
        const QByteArray b = w.bytes();
        Loader loader(b);
        auto back = loader.readData(7);
        QCOMPARE(render(*back), render(*tree));
        QCOMPARE(loader.readData(7)->byteValue, qint8(-5));
        QVERIFY(loader.atEnd());
        // Writing the read-back tree gives exactly the NodeBuilder bytes, so Writer and bytes()
        // encode alike and reading loses nothing.
        Writer again;
        again.writeNode(*back);
        QCOMPARE(again.bytes(), bytes(tree));
        // A three-character version tag is refused with std::invalid_argument.
        QVERIFY_EXCEPTION_THROWN(Writer().writeVersion("TF7"), std::invalid_argument);
    }
};

QTEST_GUILESS_MAIN(TestLoader)
#include "tst_loader.moc"
