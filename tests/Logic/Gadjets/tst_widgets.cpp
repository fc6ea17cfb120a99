// Dashboard widgets: where a tile goes on the grid for every anchor (two screen sizes), and in
// the real application window under Xvfb: tiles made in the widgets area, fading with their
// group's side bar, taps reaching the widget, a second arrangement replacing the first, a
// project change detaching the shown widgets, a broken tile file leaving nothing behind.
#include "AppTestMain.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/ISceneHost.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/GlentUI.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Gadjets/WidgetsArea.h"
#include "StartupDemo.h"
#include "System/GlentApp.h"
#include "TestTileWidget.h"

#include <QtTest>

using namespace Vrel::Glent::Engine;
using Vrel::Glent::Logic::Gadjets::Widget;
using Vrel::Glent::Logic::Gadjets::WidgetsArea;
using Vrel::Glent::System::GlentApp;

using WidgetList = QVector<QSharedPointer<Widget>>;

// The slots share one application window. cleanup runs after each slot, clears the widgets and
// waits until the area has no child items, so every test starts from an empty area.
class TestWidgets : public QObject
{
    Q_OBJECT

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    WidgetsArea *area() { return view()->widgetsArea(); }

    // Makes a TestTileWidget in cell units. The anchor string is also passed as its title, so the
    // tile's title reads e.g. "RightDown".
    static QSharedPointer<TestTileWidget> tile(int group, const QString &anchor, QPoint shift, QSize size)
    {
        auto w = QSharedPointer<TestTileWidget>::create(group, anchor);
        w->setAnchor(anchor);
        w->setShift(shift.x(), shift.y());
        w->setSize(size.width(), size.height());
        return w;
    }

private slots:
    void initTestCase()
    {
        GlentTest::takeOffStartupDemo(view());
        // takeOffStartupDemo records its own failures; stopping here avoids checks on a window it
        // could not prepare.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(area());
        // The area must span the window's content item, because later tests compare tile
        // rectangles with the window grid.
        QCOMPARE(area()->size(), view()->window()->contentItem()->size());
    }

    void cleanup()
    {
        view()->clearGadjets();
        // Tiles are deleted later, so this polls until the area's child items are gone.
        QTRY_VERIFY(area()->childItems().isEmpty());
    }

    void settingsFromTheProject_data()
    {
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QPoint>("shift");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("expectedAnchor");
        QTest::addColumn<QPoint>("expectedShift");
        QTest::addColumn<QSize>("expectedSize");
        // The setters add the free cells, 4 columns and 2 rows: a shift of (0,0) reads back as
        // (4,2) and (3,1) as (7,3). The size is kept as given.
        QTest::newRow("right down, no shift") << "RightDown" << QPoint(0, 0) << QSize(6, 7)
                                              << int(Widget::RightDown) << QPoint(4, 2) << QSize(6, 7);
        QTest::newRow("left down shifted") << "LeftDown" << QPoint(3, 1) << QSize(0, 0)
                                           << int(Widget::LeftDown) << QPoint(7, 3) << QSize(0, 0);
        QTest::newRow("right up") << "RightUp" << QPoint(0, 5) << QSize(8, 0) << int(Widget::RightUp)
                                  << QPoint(4, 7) << QSize(8, 0);
        // An unknown name leaves the anchor at its default, LeftUp.
        QTest::newRow("unknown anchor keeps the first")
            << "Middle" << QPoint(0, 0) << QSize(1, 1) << int(Widget::LeftUp) << QPoint(4, 2) << QSize(1, 1);
        // Negative values end at zero, below even the free-cell offset: a shift of -9 reads back
        // as 0, not -5.
        QTest::newRow("negative shift and size stop at zero")
            << "LeftUp" << QPoint(-9, -9) << QSize(-3, -1) << int(Widget::LeftUp) << QPoint(0, 0)
            << QSize(0, 0);
        // Huge values are capped at Widget::MaxCells and do not overflow when the free cells are
        // added; the y shift 7 still becomes 9.
        QTest::newRow("absurd shift and size are cut down")
            << "LeftUp" << QPoint(2000000000, 7) << QSize(2000000000, 2000000000) << int(Widget::LeftUp)
            << QPoint(Widget::MaxCells, 9) << QSize(Widget::MaxCells, Widget::MaxCells);
    }

    void settingsFromTheProject()
    {
        QFETCH(QString, anchor);
        QFETCH(QPoint, shift);
        QFETCH(QSize, size);
        // A bare Widget with no tile, so only the stored settings are read back.
        Widget w;
        w.setAnchor(anchor);
        w.setShift(shift.x(), shift.y());
        w.setSize(size.width(), size.height());
        QTEST(int(w.anchor()), "expectedAnchor");
        QTEST(w.shift(), "expectedShift");
        QTEST(w.size(), "expectedSize");
    }

    // Shifts are given as the project has them (the free cells are added).
    void position_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QPoint>("shift");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRectF>("expected");
        // 1920 x 1080: cell 54, gap 6, 32 columns, 18 rows, margins 3.
        const QSize big(1920, 1080);
        // With a pitch of 60, 6 cells span 6*54+5*6=354 px and 7 span 414. The shift becomes
        // (4,2), so the right edge is 32-4=28 columns in, at 3+28*60=1683, and x=1683-354-6=1323
        // with the last gap dropped; likewise y=3+16*60-414-6=543.
        QTest::newRow("1920x1080 right down")
            << big << int(Widget::RightDown) << QPoint(0, 0) << QSize(6, 7) << QRectF(1323, 543, 354, 414);
        QTest::newRow("1920x1080 left up") << big << int(Widget::LeftUp) << QPoint(0, 0) << QSize(6, 7)
                                           << QRectF(3 + 240, 3 + 120, 354, 414);
        // Shift (1,1) becomes (5,3), so x=3+5*60. The bottom edge is 18-3=15 rows down, less the
        // 3-row height of 174 and one gap.
        QTest::newRow("1920x1080 left down shifted")
            << big << int(Widget::LeftDown) << QPoint(1, 1) << QSize(4, 3)
            << QRectF(3 + 300, 3 + 15 * 60 - 174 - 6, 234, 174);
        // Size (0,0) keeps the given 100 x 50; the shift becomes (6,2), so the right edge is
        // 32-6=26 columns in.
        QTest::newRow("1920x1080 right up, own size")
            << big << int(Widget::RightUp) << QPoint(2, 0) << QSize(0, 0)
            << QRectF(3 + 26 * 60 - 100 - 6, 3 + 120, 100, 50);
        // 1280 x 800: cell 40, gap 4, 29 columns, 18 rows, margins 4 and 6.
        const QSize small(1280, 800);
        // With a pitch of 44, 6 cells span 6*40+5*4=260 and 7 span 304; the right edge is 29-4=25
        // columns in.
        QTest::newRow("1280x800 right down")
            << small << int(Widget::RightDown) << QPoint(0, 0) << QSize(6, 7)
            << QRectF(4 + 25 * 44 - 260 - 4, 6 + 16 * 44 - 304 - 4, 260, 304);
        QTest::newRow("1280x800 left up") << small << int(Widget::LeftUp) << QPoint(0, 0) << QSize(6, 7)
                                          << QRectF(4 + 4 * 44, 6 + 2 * 44, 260, 304);
        QTest::newRow("1280x800 left down") << small << int(Widget::LeftDown) << QPoint(0, 0) << QSize(6, 7)
                                            << QRectF(4 + 4 * 44, 6 + 16 * 44 - 304 - 4, 260, 304);
        QTest::newRow("1280x800 right up, own size")
            << small << int(Widget::RightUp) << QPoint(0, 0) << QSize(0, 0)
            << QRectF(4 + 25 * 44 - 100 - 4, 6 + 2 * 44, 100, 50);
    }

    void position()
    {
        QFETCH(QSize, screen);
        QFETCH(int, anchor);
        QFETCH(QPoint, shift);
        QFETCH(QSize, size);
        QFETCH(QRectF, expected);
        GlentUI ui;
        // calculate builds the grid for the given screen size with no window involved, so both
        // screen sizes are checked in one run.
        ui.calculate(screen.width(), screen.height());
        Widget w;
        w.setShift(shift.x(), shift.y());
        // The shift goes through the setter, which adds the free cells as it does for a project;
        // position takes the stored value.
        w.setSize(size.width(), size.height());
        // A zero size keeps the tile's own size, here 100 x 50.
        QCOMPARE(Widget::position(ui, Widget::Anchor(anchor), w.shift(), w.size(), QSizeF(100, 50)),
                 expected);
    }

    // The tiles of the arrangement shown: in the area, transparent until their bar opens, placed on
    // the window's grid, tagged with their group.
    void tilesOfAnArrangement()
    {
        auto corner = tile(2, "RightDown", {0, 0}, {6, 7});
        auto own = tile(3, "LeftUp", {1, 0}, {0, 0});
        WidgetList list{corner, own};
        // showWidgets creates the tiles at once, so the checks need no polling.
        view()->showWidgets(list);

        QCOMPARE(area()->tiles().size(), 2);
        for (const auto &w : {corner, own}) {
            QQuickItem *t = w->tile();
            QVERIFY(t);
            QCOMPARE(t->parentItem(), area());
            QCOMPARE(t->opacity(), 0.0);
            QCOMPARE(t->property("group").toInt(), w->group());
            QCOMPARE(t->property("title").toString(), w->title());
            // The expected rectangle uses the tile's own size, which only the zero-sized widget
            // keeps.
            const QRectF expected = Widget::position(*view()->ui(), w->anchor(), w->shift(), w->size(),
                                                     QSizeF(t->width(), t->height()));
            QCOMPARE(QRectF(t->position(), t->size()), expected);
        }
        // The tile's own size: 6 x 7 cells of its file.
        QCOMPARE(own->tile()->width(), qreal(view()->ui()->size(6)));
        const QSizeF win = view()->window()->contentItem()->size();
        // The right-down tile must fit inside the window and lie on its right half.
        QVERIFY(corner->tile()->x() + corner->tile()->width() < win.width());
        QVERIFY(corner->tile()->y() + corner->tile()->height() < win.height());
        QVERIFY(corner->tile()->x() > win.width() / 2);
    }

    void fadesWithTheGroupBar_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("target");
        QTest::addColumn<float>("progress");
        QTest::addColumn<qreal>("opacity");
        // States: 0 hidden, 1 collapsed, 2 expanded, 3 exclusive.
        QTest::newRow("collapsed to expanded, half way") << 1 << 2 << 0.5f << 0.5;
        QTest::newRow("collapsed to exclusive, start") << 1 << 3 << 0.0f << 0.0;
        QTest::newRow("expanded to exclusive") << 2 << 3 << 0.3f << 1.0;
        QTest::newRow("hidden to expanded") << 0 << 2 << 0.4f << 1.0;
        QTest::newRow("expanded to collapsed, quarter") << 2 << 1 << 0.25f << 0.75;
        QTest::newRow("exclusive to hidden, end") << 3 << 0 << 1.0f << 0.0;
        QTest::newRow("collapsed to hidden") << 1 << 0 << 0.2f << 0.0;
    }

    void fadesWithTheGroupBar()
    {
        QFETCH(int, start);
        QFETCH(int, target);
        QFETCH(float, progress);
        QFETCH(qreal, opacity);
        auto climate = tile(2, "LeftUp", {0, 0}, {6, 7});
        auto camera = tile(3, "RightUp", {0, 0}, {6, 7});
        WidgetList list{climate, camera};
        view()->showWidgets(list);
        // Group 3 is first set half way from collapsed to expanded, so its tile sits at 0.5;
        // changing group 2 must leave that value alone.
        area()->progressState(3, 1, 2, 0.5f);
        area()->progressState(2, start, target, progress);
        QCOMPARE(climate->tile()->opacity(), opacity);
        QCOMPARE(camera->tile()->opacity(), 0.5); // another group's tiles keep theirs
    }

    // A tap on a shown tile reaches its widget.
    void tapReachesTheWidget()
    {
        auto w = tile(2, "LeftUp", {2, 2}, {4, 4});
        WidgetList list{w};
        view()->showWidgets(list);
        // Full progress to expanded makes the tile opaque before it is tapped.
        area()->progressState(2, 1, 2, 1.0f);
        QVERIFY(QTest::qWaitForWindowExposed(view()->window()));
        const QPoint centre =
            w->tile()->mapToScene(QPointF(w->tile()->width() / 2, w->tile()->height() / 2)).toPoint();
        QTest::mouseClick(view()->window(), Qt::LeftButton, Qt::NoModifier, centre);
        QTRY_COMPARE_WITH_TIMEOUT(w->clicks, 1, 10000);
    }

    // The widgets of the next arrangement replace those shown: the old tiles go, the old widgets
    // are detached.
    void nextArrangementReplacesTheTiles()
    {
        auto first = tile(2, "LeftUp", {0, 0}, {6, 7});
        WidgetList one{first};
        view()->showWidgets(one);
        // The QPointer becomes null once the old item is deleted, which happens after showWidgets
        // returns, hence the later poll.
        QPointer<QQuickItem> oldTile = first->tile();
        QVERIFY(oldTile);

        auto second = tile(3, "RightUp", {0, 0}, {6, 7});
        auto third = tile(3, "RightDown", {0, 0}, {6, 7});
        WidgetList two{second, third};
        view()->showWidgets(two);
        // The detach and the tile lists change during showWidgets itself; only the deletion of the
        // item is deferred.
        QCOMPARE(first->detaches, 1);
        QVERIFY(!first->tile());
        QCOMPARE(area()->tiles().size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!oldTile, 10000);
        // Once the old item is gone, only the two new tiles are children of the area, and
        // widgets() holds them in list order.
        QCOMPARE(area()->childItems().size(), 2);
        QCOMPARE(area()->widgets(), (WidgetList{second, third}));
    }

    // A project change detaches the widgets of the view shown and empties the area before the new
    // project comes.
    void projectChangeClearsTheWidgets()
    {
        auto project = QSharedPointer<VrelProject>::create();
        // A one-location project whose root, id 1, holds one arrangement with the widget;
        // setCurrent(1) makes that arrangement's widgets current.
        project->setRootId(1);
        auto w = tile(2, "LeftUp", {0, 0}, {6, 7});
        Arrangement arr;
        arr.setAspect(0, -500, 500, 0, 0, 0);
        arr.widgets.append(w);
        auto root = QSharedPointer<ILocation>::create(QStringLiteral("Site"), 1);
        root->addArrangement(arr);
        project->addLocation(root);
        view()->setProject(project);
        project->setCurrent(1);
        // As the view animation hands them over when it ends.
        QVector<QSharedPointer<ISceneWidget>> current = project->currentWidgets();
        // ISceneHost::get() must reach the same area, which the tile count then confirms.
        ISceneHost::get()->showWidgets(current);
        QPointer<QQuickItem> shown = w->tile();
        QVERIFY(shown);
        QCOMPARE(area()->tiles().size(), 1);

        // Setting a new empty project detaches the widget once and empties tiles() during the
        // call; the item itself is deleted later.
        view()->setProject(QSharedPointer<VrelProject>::create());
        QCOMPARE(w->detaches, 1);
        QVERIFY(!w->tile());
        QVERIFY(area()->tiles().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!shown, 10000);
        // No project is left set, so the slots that follow start without one.
        view()->setProject({});
    }

    // A tile file that does not load leaves no tile and says why; the good one beside it shows.
    void brokenTileFile()
    {
        auto broken = tile(2, "LeftUp", {0, 0}, {6, 7});
        // Two failures side by side, a file that does not exist and an empty URL; neither may
        // leave a widget or an item in the area.
        broken->setUrl(QUrl::fromLocalFile(GlentTest::sourcePath("tests/Logic/Gadjets/qml/NoSuchTile.qml")));
        auto none = tile(2, "LeftUp", {0, 0}, {6, 7});
        none->setUrl(QUrl());
        auto good = tile(3, "RightUp", {0, 0}, {6, 7});
        // ignoreMessage also fails the test if no debug message matching the file name and
        // "failed" appears.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("NoSuchTile.qml.*failed"));
        WidgetList list{broken, none, good};
        view()->showWidgets(list);
        QVERIFY(!broken->tile());
        QVERIFY(!none->tile());
        // Only the good widget is kept, and its tile is the area's only child item.
        QCOMPARE(area()->widgets(), (WidgetList{good}));
        QCOMPARE(area()->childItems().size(), 1);
    }
};

// GlentApp is the application type, which view() relies on when it casts qApp.
GLENT_APP_TEST_MAIN(GlentApp, TestWidgets)
#include "tst_widgets.moc"
