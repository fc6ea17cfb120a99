// The label clouds as QML asks for them: sizes and colours of every style, the balloons drawn per
// request, ids that name nothing (or a file) giving an empty image, outsized requests cut down,
// and the provider called from many loader threads at once.
#include "Engine/Shell/Labels/LabelsImageProvider.h"

#include <QGuiApplication>
#include <QObject>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using Vrel::Glent::Engine::LabelsImageProvider;

namespace {

// The design sizes: tvw 180, tvh 60, tvwc 120, tvb 8, tvr 12, tvaw 40, tvah 40, sld 20, slw 160.
constexpr int TVW = 180, TVH = 60, TVAH = 40;

// A UI settings object at twice the design sizes, as a larger screen would have.
class DoubleSizes : public QObject
{
public:
    // Each pair becomes a dynamic property on this object, under the same names the provider reads
    // its design sizes from.
    DoubleSizes()
    {
        // The structured binding copies each pair, so key points at a string literal that outlives
        // the setProperty call.
        for (auto [key, v] : std::initializer_list<std::pair<const char *, int>>{{"tvw", 360},
                                                                                 {"tvh", 120},
                                                                                 {"tvwc", 240},
                                                                                 {"tvb", 16},
                                                                                 {"tvr", 24},
                                                                                 {"tvaw", 80},
                                                                                 {"tvah", 80},
                                                                                 {"sld", 40},
                                                                                 {"slw", 320}})
            setProperty(key, v);
    }
};

} // namespace

// Most rows build a fresh provider with no settings object, so sizes follow the design values in
// the namespace above.
class TestLabelsImageProvider : public QObject
{
    Q_OBJECT

private slots:
    // A row names an id, the size QML asks for, the size the image must have, one pixel to sample
    // and the colour expected there; an empty expected size means a null image.
    void images_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<QColor>("colour");

        // The fill colour every cloud body is expected to have at the sampled pixel.
        const QColor dark(0, 0, 0, 179);
        // An invalid size, passed as the request when QML asks for none.
        const QSize none(-1, -1);
        // The body is tvh high and the pointer adds tvah below it, so 180 x 100; (90, 30) is the
        // middle of the body.
        QTest::newRow("temperature cloud")
            << "TEMPERATURE" << none << QSize(TVW, TVH + TVAH) << QPoint(90, 30) << dark;
        // y = TVH + 20 lies halfway down the pointer, on its centre line.
        QTest::newRow("temperature pointer is filled")
            << "TEMPERATURE" << none << QSize(TVW, TVH + TVAH) << QPoint(90, TVH + 20) << dark;
        // Same depth in the pointer but 50 px left of centre, which must stay transparent.
        QTest::newRow("beside the pointer is clear")
            << "TEMPERATURE" << none << QSize(TVW, TVH + TVAH) << QPoint(40, TVH + 30) << QColor(0, 0, 0, 0);
        // Lighting clouds are square bodies of tvw, so 180 x 220 with the pointer.
        QTest::newRow("manual light")
            << "LIGHTING_MAN" << none << QSize(TVW, TVW + TVAH) << QPoint(90, 90) << dark;
        // y = 4 falls inside the tvb = 8 border at the top edge.
        QTest::newRow("automatic light border")
            << "LIGHTING_AUTO" << none << QSize(TVW, TVW + TVAH) << QPoint(90, 4) << QColor(255, 115, 0, 255);
        QTest::newRow("automatic light fill")
            << "LIGHTING_AUTO" << none << QSize(TVW, TVW + TVAH) << QPoint(90, 90) << dark;
        QTest::newRow("handling fill")
            << "HANDLING" << none << QSize(TVW, TVW + TVAH) << QPoint(90, 90) << QColor(255, 83, 0, 255);
        // x = 4 lies inside the left border, which for this style differs in colour from the fill.
        QTest::newRow("handling border")
            << "HANDLING" << none << QSize(TVW, TVW + TVAH) << QPoint(4, 90) << QColor(255, 0, 0, 255);
        QTest::newRow("outside the cloud is clear")
            << "HANDLING" << none << QSize(TVW, TVW + TVAH) << QPoint(2, TVW + 30) << QColor(0, 0, 0, 0);
        // 2 * tvr + requested, at least tvwc / 1.4 (85.7, truncated).
        QTest::newRow("preset around a text")
            << "LIGHTING_PRESET" << QSize(100, 30) << QSize(124, 85 + TVAH) << QPoint(62, 42) << dark;
        // With no request only the minimum is left: 120 / 1.4 = 85.7, truncated to 85 for both
        // sides.
        QTest::newRow("preset without a size")
            << "LIGHTING_PRESET" << none << QSize(85, 85 + TVAH) << QPoint(42, 42) << dark;
        // The expected 2072 shows each requested side cut to 2048 before 2 * tvr = 24 is added.
        QTest::newRow("preset asked absurdly large")
            << "LIGHTING_PRESET" << QSize(1000000, 1000000) << QSize(2048 + 24, 2048 + 24 + TVAH)
            << QPoint(1000, 1000) << dark;
        // W = 2 * floor((8 + max(123, 160 + 40) + 1) / 2) = 208, H = the requested height.
        QTest::newRow("adjuster balloon") << "DynLightAdj_123.5_40" << QSize(-1, 460) << QSize(208, 460)
                                          << QPoint(104, 40) << QColor(32, 32, 32, 204);
        // x = 2 lies left of the balloon's drawn column and stays transparent.
        QTest::newRow("adjuster balloon beside the column")
            << "DynLightAdj_123.5_40" << QSize(-1, 460) << QSize(208, 460) << QPoint(2, 300)
            << QColor(0, 0, 0, 0);
        // 2 * floor((8 + max(301.9, 200) + 1) / 2) = 2 * floor(155.45) = 310; the text now wins
        // over slw + sld.
        QTest::newRow("adjuster with a wide text")
            << "DynLightAdj_301.9_40" << QSize(-1, 460) << QSize(310, 460) << QPoint(155, 300)
            << QColor(32, 32, 32, 204);
        // The expected 2056 = 2 * floor((8 + 2048 + 1) / 2) shows the number taken as at most
        // 2048.
        QTest::newRow("adjuster asked absurdly wide")
            << "DynLightAdj_1e12_40" << QSize(-1, 460) << QSize(2056, 460) << QPoint(1028, 30)
            << QColor(32, 32, 32, 204);
        // With no requested height the balloon is expected to be 40 + 80 high; width is as for any
        // number up to 200.
        QTest::newRow("adjuster without a height") << "DynLightAdj_100_40" << none << QSize(208, 40 + 80)
                                                   << QPoint(104, 30) << QColor(32, 32, 32, 204);
        // Case, missing or extra fields, non-numbers, negatives, relative and absolute paths,
        // resource paths and URLs must all give a null image rather than a file's contents.
        for (const char *id :
             {"FOO", "temperature", "", "DynLightAdj_", "DynLightAdj_abc_40", "DynLightAdj_-5_40",
              "DynLightAdj_1_2_3", "DynLightAdj_nan_40", "../../etc/hostname", "/etc/hostname", ":/main.qml",
              "qrc:/main.qml", "file:///etc/hostname"})
            QTest::newRow(qPrintable(QStringLiteral("unknown \"%1\"").arg(id)))
                << QString::fromLatin1(id) << QSize(100, 100) << QSize(0, 0) << QPoint(-1, -1) << QColor();
    }

    void images()
    {
        QFETCH(QString, id);
        QFETCH(QSize, requested);
        QFETCH(QSize, size);
        QFETCH(QPoint, probe);
        QFETCH(QColor, colour);

        LabelsImageProvider provider;
        // Seeded with a value no answer can have, so the compare proves the provider writes the
        // size even for a null image.
        QSize reported(-7, -7);
        const QImage image = provider.requestImage(id, &reported, requested);
        QCOMPARE(image.size(), size);
        QCOMPARE(reported, size);
        // Only the unknown-id rows expect (0, 0).
        if (size.isEmpty()) {
            QVERIFY(image.isNull());
            // Asking again gives the same: nothing was remembered under that id.
            QVERIFY(provider.requestImage(id, &reported, requested).isNull());
            return;
        }
        // probe is used only for rows with an image, so (-1, -1) in the unknown rows is never
        // read.
        const QColor got = image.pixelColor(probe);
        // Each channel may drift by up to 2 from the expected value; the message prints the colour
        // actually found.
        QVERIFY2(qAbs(got.red() - colour.red()) <= 2 && qAbs(got.green() - colour.green()) <= 2 &&
                     qAbs(got.blue() - colour.blue()) <= 2 && qAbs(got.alpha() - colour.alpha()) <= 2,
                 qPrintable(QStringLiteral("rgba(%1, %2, %3, %4)")
                                .arg(got.red())
                                .arg(got.green())
                                .arg(got.blue())
                                .arg(got.alpha())));
    }

    // Sizes come from the UI settings of the moment the provider is made.
    void sizesFollowTheUiSettings()
    {
        DoubleSizes ui;
        LabelsImageProvider provider(&ui);
        QSize s;
        // Both sides double: 2 * tvw wide and 2 * tvh + 2 * tvah high.
        QCOMPARE(provider.requestImage("TEMPERATURE", &s, QSize()).size(), QSize(360, 120 + 80));
        QCOMPARE(provider.requestImage("HANDLING", &s, QSize()).size(), QSize(360, 360 + 80));
        // 2 * floor((16 + max(123, 320 + 80) + 1) / 2) = 416
        QCOMPARE(provider.requestImage("DynLightAdj_123.5_40", &s, QSize(0, 460)).size(), QSize(416, 460));
        // Changing the settings object after construction must not change the sizes asked below.
        ui.setProperty("tvw", 10);
        QCOMPARE(provider.requestImage("TEMPERATURE", &s, QSize()).size(), QSize(360, 120 + 80));
    }

    // The QML engine's loader threads ask at the same time as the GUI thread: every answer is the
    // one a single caller gets.
    void manyThreadsAtOnce()
    {
        LabelsImageProvider provider;
        const QStringList ids = {"TEMPERATURE", "LIGHTING_MAN",    "LIGHTING_AUTO",
                                 "HANDLING",    "LIGHTING_PRESET", "DynLightAdj_123.5_40",
                                 "UNKNOWN_A",   "UNKNOWN_B",       "../x.png"};
        // Reference answers are taken on this thread alone before any worker starts; the null size
        // pointer also checks a caller that wants no size back.
        QVector<QImage> expected;
        for (const QString &id : ids)
            expected.append(provider.requestImage(id, nullptr, QSize(64, 460)));

        std::atomic<int> wrong{0};
        std::atomic<int> done{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < 60; ++round) {
                    for (int k = 0; k < ids.size(); ++k) {
                        // Each thread and round starts at a different id, so the threads ask for
                        // different styles at the same moment.
                        const int i = (k + t + round) % ids.size();
                        QSize s;
                        const QImage img = provider.requestImage(ids[i], &s, QSize(64, 460));
                        // QImage comparison looks at pixels, so an image drawn over by another
                        // thread fails here.
                        if (img != expected[i] || s != expected[i].size())
                            ++wrong;
                        ++done;
                    }
                }
            });
        }
        for (std::thread &th : threads)
            th.join();
        // 8 threads x 60 rounds x 9 ids = 4320 calls, proving every loop ran to the end.
        QCOMPARE(done.load(), 8 * 60 * int(ids.size()));
        QCOMPARE(wrong.load(), 0);
    }
};

QTEST_MAIN(TestLabelsImageProvider)
#include "tst_labelsimageprovider.moc"
