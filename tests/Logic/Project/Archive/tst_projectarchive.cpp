/*
 * Checks that ProjectArchive::pack produces a deflated zip that extract turns back into the same
 * bytes. It also checks that extract refuses damaged or oversized input with a specific status,
 * empty bytes and an error text. The data rows patch size fields of the packed archive in place
 * with little-endian helpers, so that an entry claims fewer or more bytes than its data holds.
 */
#include "Logic/Project/Archive/ProjectArchive.h"
#include "System/ProjectLimits.h"

#include <QtTest>

using Vrel::Glent::Logic::Project::ProjectArchive;
using Status = ProjectArchive::Status;

namespace {

// Repetitive decimal digits after a tag, so deflating must bring the archive below the payload's
// own size.
QByteArray payload()
{
    QByteArray b("TF07");
    for (int i = 0; i < 5000; ++i)
        b += QByteArray::number(i * 7919);
    return b;
}

// Reads four bytes at offset at as little-endian; the uchar casts keep bytes of 0x80 and above
// from sign-extending into the upper bits.
quint32 le32(const QByteArray &b, int at)
{
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16 |
           quint32(uchar(b[at + 3])) << 24;
}

void setLe32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

} // namespace

class TestProjectArchive : public QObject
{
    Q_OBJECT

private slots:
    void packAndExtract()
    {
        QString error;
        const QByteArray zip = ProjectArchive::pack(payload(), &error);
        QVERIFY2(!zip.isEmpty(), qPrintable(error));
        QVERIFY(zip.startsWith("PK\x03\x04"));
        QVERIFY(zip.size() < payload().size()); // deflated
        const auto r = ProjectArchive::extract(zip);
        QCOMPARE(int(r.status), int(Status::Extracted));
        QCOMPARE(r.bytes, payload());
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<qint64>("cap"); // -1: the default, the panel's project limit
        QTest::addColumn<int>("status");
        const QByteArray zip = ProjectArchive::pack(payload());
        const qint64 cap = ProjectArchive::DefaultSizeCap;
        QTest::newRow("empty buffer") << QByteArray() << cap << int(Status::NotArchive);
        QTest::newRow("bare project") << payload() << cap << int(Status::NotArchive);
        // Dropping the last 10 bytes damages the zip's end record, so the input is not taken as an
        // archive at all.
        QTest::newRow("truncated archive") << zip.left(zip.size() - 10) << cap << int(Status::NotArchive);
        QTest::newRow("other member")
            << ProjectArchive::pack(payload(), nullptr, "project.vrp") << cap << int(Status::MissingMember);
        // The member name must match exactly, case included; any other single member gives
        // MissingMember.
        QTest::newRow("name differs in case")
            << ProjectArchive::pack(payload(), nullptr, "Quillo-project.vrp") << cap
            << int(Status::MissingMember);
        // The cap is inclusive: one byte under the payload size refuses, and the exact size
        // extracts.
        QTest::newRow("over the cap") << zip << qint64(payload().size() - 1) << int(Status::TooLarge);
        QTest::newRow("at the cap") << zip << qint64(payload().size()) << int(Status::Extracted);

        // An entry that understates its size: both headers say 100 bytes, the data inflates to more.
        QByteArray understated = zip;
        const int local = understated.indexOf("PK\x03\x04");
        const int central = understated.indexOf("PK\x01\x02");
        QVERIFY(local >= 0 && central > 0);
        // Offsets 22 and 24 are the uncompressed-size fields of the zip local and central headers.
        // Checking that the first still holds the payload size shows the patch hits the right
        // field.
        QCOMPARE(le32(understated, local + 22), quint32(payload().size()));
        setLe32(understated, local + 22, 100);
        setLe32(understated, central + 24, 100);
        QTest::newRow("understated size") << understated << cap << int(Status::Broken);

        // An entry that declares more than the project limit is refused before it is inflated (its
        // data is that of the small payload, so inflating it would end as Broken instead).
        QByteArray overstated = zip;
        // The declared size is one over MaxProjectSize, and cap -1 makes refused call extract with
        // its default cap.
        setLe32(overstated, local + 22, quint32(Vrel::Glent::System::MaxProjectSize + 1));
        setLe32(overstated, central + 24, quint32(Vrel::Glent::System::MaxProjectSize + 1));
        QTest::newRow("declares more than the project limit")
            << overstated << qint64(-1) << int(Status::TooLarge);
    }
    void refused()
    {
        QFETCH(QByteArray, input);
        QFETCH(qint64, cap);
        QFETCH(int, status);
        const auto r = cap < 0 ? ProjectArchive::extract(input) : ProjectArchive::extract(input, cap);
        QCOMPARE(int(r.status), status);
        if (r.status != Status::Extracted) {
            QVERIFY(r.bytes.isEmpty());
            QVERIFY(!r.error.isEmpty());
            // Only the understated row checks the text, which must mention the declared size.
            if (QByteArray(QTest::currentDataTag()) == "understated size")
                QVERIFY2(r.error.contains("declared size"), qPrintable(r.error));
        }
    }
};

QTEST_GUILESS_MAIN(TestProjectArchive)
#include "tst_projectarchive.moc"
