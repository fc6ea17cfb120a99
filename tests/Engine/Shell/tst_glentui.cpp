/*
 * GlentUI derives a grid from the window size. calculate(w, h) emits changed once and sets cell
 * size, gap, columns, 18 rows and margins, and sizes, offsets and font sizes then follow from
 * these. At 1920x1080, 32 cells of 54 with 31 gaps of 6 fill 1914 pixels, leaving a margin of 3 on
 * each side.
 */
#include "Engine/Shell/GlentUI.h"

#include <QSignalSpy>
#include <QtTest>

using Vrel::Glent::Engine::GlentUI;

class TestGlentUI : public QObject
{
    Q_OBJECT

private slots:
    void calculate_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<float>("cell");
        QTest::addColumn<float>("gap");
        QTest::addColumn<int>("columns");
        QTest::addColumn<float>("hMargin");
        QTest::addColumn<float>("vMargin");
        QTest::newRow("1920x1080") << 1920 << 1080 << 54.f << 6.f << 32 << 3.f << 3.f;
        QTest::newRow("1280x800") << 1280 << 800 << 40.f << 4.f << 29 << 4.f << 6.f;
        // Portrait: the long side is still treated as horizontal.
        QTest::newRow("1080x1920") << 1080 << 1920 << 54.f << 6.f << 32 << 3.f << 3.f;
        // At 100x100 the gap falls to zero, and 20 cells of 5 fill the width exactly.
        QTest::newRow("100x100") << 100 << 100 << 5.f << 0.f << 20 << 0.f << 5.f;
    }

    void calculate()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        GlentUI ui;
        QSignalSpy changed(&ui, &GlentUI::changed);
        ui.calculate(w, h);
        QCOMPARE(changed.count(), 1);
        QTEST(ui.c(), "cell");
        QTEST(ui.i(), "gap");
        QTEST(ui.columns(), "columns");
        QCOMPARE(ui.rows(), 18);
        QTEST(ui.hMargin(), "hMargin");
        QTEST(ui.vMargin(), "vMargin");
        // The cell size is also readable as a "c" property, which must match the accessor.
        QCOMPARE(ui.property("c").toFloat(), ui.c());
    }

    void sizesAndOffsets()
    {
        GlentUI ui;
        ui.calculate(1920, 1080);
        QCOMPARE(ui.size(0.5f), 27.f);
        QCOMPARE(ui.size(1.f), 54.f);
        // Two cells span one gap: 2*54 + 6 = 114. An offset of 3 is 3*(54+6) = 180, and xOffset
        // adds the 3-pixel margin.
        QCOMPARE(ui.size(2.f), 114.f);
        QCOMPARE(ui.offset(3), 180.f);
        QCOMPARE(ui.xOffset(3), 183.f);
        QCOMPARE(ui.yOffset(0), 3.f);
        QCOMPARE(ui.fsb(), 54.f);
        // Font sizes are fractions of the cell: 54, 0.75, 0.5, one third and a quarter of 54.
        QCOMPARE(ui.fsm(), 40.5f);
        QCOMPARE(ui.fsn(), 27.f);
        QCOMPARE(ui.fss(), 18.f);
        QCOMPARE(ui.fst(), 13.5f);
        QCOMPARE(ui.dpr(), 1.f);
    }
};

QTEST_GUILESS_MAIN(TestGlentUI)
#include "tst_glentui.moc"
