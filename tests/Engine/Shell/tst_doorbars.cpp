// Door bars in the running application: a card shown at a door near each corner of the screen pops
// up a door bar beside the door's point, on the side where it fits, green for a valid card and red
// for an invalid one, and the bar goes away by itself after its animation. A door point behind the
// eye or at no finite position shows nothing, and neither does a hidden interface.
//
// The scheme is a room from a file (loopback mode); the door's point is the label point of one of
// its controls, moved by the test to where the screen point it wants lies. Screenshots are written
// to <build>/doorbars/.

#include "AppTestMain.h"
#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/TArc.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/Access/CardInfo.h"
#include "Logic/Logic.h"
#include "MotorsProject.h"
#include "System/GlentApp.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>
#include <limits>

using namespace Vrel::Glent;
using Engine::VrelView;
using Logic::Engineries::Access::CardInfo;
using System::GlentApp;

namespace {

constexpr int WaitMs = 20000;
// The control whose label point stands for the door.
constexpr quint32 DoorControl = MotorsProject::CurtainId;

QString &projectFile()
{
    static QString path;
    return path;
}

} // namespace

class TestDoorBars : public QObject
{
    Q_OBJECT

    QString m_shots;

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    Logic::Logic *logic()
    {
        return qobject_cast<Logic::Logic *>(static_cast<GlentApp *>(qApp)->coordinator());
    }
    Engine::GlentWindow *window() { return view()->window(); }
    Engine::Mnemo *mnemo() { return view()->mnemo(); }
    QQuickItem *container() { return window()->findChild<QQuickItem *>(QStringLiteral("DoorBarsContainer")); }
    QList<QQuickItem *> doorBars()
    {
        QList<QQuickItem *> bars;
        for (QQuickItem *child : container()->childItems()) {
            if (child->objectName() == QLatin1String("DoorBar"))
                bars.append(child);
        }
        return bars;
    }

    // Puts the door's point where it shows at `screen` (item coordinates of the scene): a point in
    // front of the eye on the ray through that pixel.
    void placeDoorAt(const QPointF &screen)
    {
        const int w = int(mnemo()->width()), h = int(mnemo()->height());
        setDoorPoint(QVector3D(float(screen.x()), float(h - screen.y()), 0.9f)
                         .unproject(mnemo()->viewMatrix(), mnemo()->projectionMatrix(), QRect(0, 0, w, h)));
    }
    void setDoorPoint(const QVector3D &p)
    {
        auto geometry = view()->project()->geometry(MotorsProject::ModelId);
        QVERIFY(geometry);
        geometry->controls[DoorControl].setLabel(p);
    }

private slots:
    void initTestCase()
    {
        m_shots = GlentTest::binPath(QStringLiteral("../doorbars"));
        QDir().mkpath(m_shots);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY_WITH_TIMEOUT(logic() && logic()->locations() &&
                                     logic()->locations()->projectId() == MotorsProject::ProjectId,
                                 WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(view()->project() && view()->project()->geometry(MotorsProject::ModelId),
                                 WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, WaitMs);
        QVERIFY(GlentTest::waitForFrames(window(), 3));
        QVERIFY(container());
    }

    void cleanup() { QTRY_COMPARE_WITH_TIMEOUT(doorBars().size(), 0, WaitMs); }

    // Near each corner the bar goes where it fits: right of the point unless that leaves the screen
    // on the right, above it unless that leaves the screen at the top. Its colour tells the card.
    void barNearEachCorner_data()
    {
        QTest::addColumn<double>("fx"); // the point as a fraction of the scene's width and height
        QTest::addColumn<double>("fy");
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("valid");
        const QString valid = QStringLiteral("VALID#Ann#Lee#Marie#0042#pic.png");
        const QString invalid = QStringLiteral("INVALID#Bob#Roe#Jon#0043#../../etc/passwd");
        QTest::newRow("upper-left, valid") << 0.06 << 0.06 << valid << 0 << true;
        QTest::newRow("upper-left, invalid") << 0.06 << 0.06 << invalid << 0 << false;
        QTest::newRow("upper-right, valid") << 0.94 << 0.06 << valid << 2 << true;
        QTest::newRow("upper-right, invalid") << 0.94 << 0.06 << invalid << 2 << false;
        QTest::newRow("lower-left, valid") << 0.06 << 0.94 << valid << 1 << true;
        QTest::newRow("lower-left, invalid") << 0.06 << 0.94 << invalid << 1 << false;
        QTest::newRow("lower-right, valid") << 0.94 << 0.94 << valid << 3 << true;
        QTest::newRow("lower-right, invalid") << 0.94 << 0.94 << invalid << 3 << false;
    }

    void barNearEachCorner()
    {
        QFETCH(double, fx);
        QFETCH(double, fy);
        QFETCH(QString, card);
        QFETCH(int, mode);
        QFETCH(bool, valid);
        const QPointF wanted(mnemo()->width() * fx, mnemo()->height() * fy);
        placeDoorAt(wanted);
        CardInfo info;
        info.Set(card);
        QSignalSpy events(view(), &VrelView::doorEvent);
        view()->DoorBar(MotorsProject::ModelId, int(DoorControl), &info);
        QCOMPARE(events.count(), 1);
        const QPoint at(events.first().at(0).toInt(), events.first().at(1).toInt());
        const QPoint expected = mnemo()->mapToScene(wanted).toPoint();
        QVERIFY2((at - expected).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2 for %3,%4").arg(at.x()).arg(at.y()).arg(expected.x()).arg(expected.y())));

        const QList<QQuickItem *> bars = doorBars();
        QCOMPARE(bars.size(), 1);
        QPointer<QQuickItem> bar = bars.first();
        QCOMPARE(bar->property("mode").toInt(), mode);
        auto *arc = bar->findChild<Engine::TArc *>(QStringLiteral("doorBarArc"));
        QVERIFY(arc);
        QCOMPARE(arc->mode(), mode);
        // The bar's corner is the point, the bar on the side the mode names.
        const QRect r = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height())).toRect();
        const bool left = mode >= 2, above = mode % 2 == 1;
        QCOMPARE(left ? r.right() + 1 : r.left(), at.x());
        QCOMPARE(above ? r.bottom() + 1 : r.top(), at.y());
        QVERIFY(window()->contentItem()->contains(r.center()));

        // Fully unrolled: the bar's colour shows through the empty picture frame (which only
        // darkens it).
        QQuickItem *clip = bar->findChild<QQuickItem *>(QStringLiteral("doorBarClip"));
        QVERIFY(clip);
        QTRY_VERIFY_WITH_TIMEOUT(!bar || clip->width() >= bar->width(), WaitMs);
        QVERIFY2(bar, "gone before it was seen");
        QQuickItem *frame = bar->findChild<QQuickItem *>(QStringLiteral("doorBarPicture"));
        QVERIFY(frame && frame->isVisible());
        const QImage shot = window()->grabWindow();
        const QColor c =
            shot.pixelColor(frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2)).toPoint());
        QVERIFY(r.contains(frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2)).toPoint()));
        if (valid)
            QVERIFY2(c.green() > c.red() + 60, qPrintable(c.name()));
        else
            QVERIFY2(c.red() > c.green() + 60, qPrintable(c.name()));
        QCOMPARE(bar->findChild<QQuickItem *>(QStringLiteral("doorBarText"))->property("text").toString(),
                 valid ? QStringLiteral("Ann Marie Lee") : QStringLiteral("Bob Jon Roe"));
        if (fx > 0.5 && fy < 0.5)
            shot.save(QDir(m_shots).filePath(valid ? QStringLiteral("doorbar-valid.png")
                                                   : QStringLiteral("doorbar-invalid.png")));
        // A picture name that is a path is not taken.
        QCOMPARE(info.picture(), valid ? QStringLiteral("pic.png") : QString());

        // Rolled back and gone.
        QTRY_VERIFY_WITH_TIMEOUT(!bar, WaitMs);
        QCOMPARE(doorBars().size(), 0);
    }

    // The corner bracket lies along the two edges that meet in the corner its mode names, from the
    // size it had when the mode was set.
    void bracketCorners_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QLineF>("first");
        QTest::addColumn<QLineF>("second");
        QTest::newRow("0 lower-left") << 0 << QLineF(2, 0, 2, 50) << QLineF(2, 50, 100, 50);
        QTest::newRow("1 upper-left") << 1 << QLineF(2, 50, 2, 0) << QLineF(2, 0, 100, 0);
        QTest::newRow("2 lower-right") << 2 << QLineF(98, 0, 98, 50) << QLineF(98, 50, 0, 50);
        QTest::newRow("3 upper-right") << 3 << QLineF(98, 50, 98, 0) << QLineF(98, 0, 0, 0);
    }

    void bracketCorners()
    {
        QFETCH(int, mode);
        QFETCH(QLineF, first);
        QFETCH(QLineF, second);
        Engine::TArc arc;
        arc.setSize(QSizeF(100, 50));
        arc.setMode(mode);
        QCOMPARE(arc.first(), first);
        QCOMPARE(arc.second(), second);
        arc.setSize(QSizeF(300, 300)); // a later size leaves the lines as they were
        QCOMPARE(arc.first(), first);
        QCOMPARE(arc.color(), QColor(Qt::white));
    }

    // An unknown card shows its identifier instead of a name.
    void unknownCardShowsItsId()
    {
        placeDoorAt(QPointF(mnemo()->width() / 2, mnemo()->height() / 2));
        CardInfo info;
        info.Set(QStringLiteral("UNKNOWN#Ann#Lee#Marie#0042#pic.png"));
        view()->DoorBar(MotorsProject::ModelId, int(DoorControl), &info);
        QCOMPARE(doorBars().size(), 1);
        QQuickItem *bar = doorBars().first();
        QCOMPARE(bar->findChild<QQuickItem *>(QStringLiteral("doorBarText"))->property("text").toString(),
                 QStringLiteral("0042"));
        QVERIFY(!bar->findChild<QQuickItem *>(QStringLiteral("doorBarPicture"))->isVisible());
    }

    // A point behind the eye, or at no finite position, and any point while the interface is hidden:
    // no door event reaches the screen.
    void noBarWhereNoneCanShow_data()
    {
        QTest::addColumn<int>("where");
        QTest::newRow("behind the eye") << 0;
        QTest::newRow("not a number") << 1;
        QTest::newRow("infinite") << 2;
        QTest::newRow("interface hidden") << 3;
    }

    void noBarWhereNoneCanShow()
    {
        QFETCH(int, where);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // The eye of the room and a point as far behind it as the room's centre is before it.
        const QVector3D eye(0, -1400, 2600);
        switch (where) {
        case 0:
            setDoorPoint(eye * 2);
            break;
        case 1:
            setDoorPoint(QVector3D(nan, 0, 0));
            break;
        case 2:
            setDoorPoint(QVector3D(inf, 0, 0));
            break;
        default:
            placeDoorAt(QPointF(mnemo()->width() / 2, mnemo()->height() / 2));
            emit view()->hide(true);
            QVERIFY(container()->property("hidden").toBool());
            break;
        }
        CardInfo info;
        info.Set(QStringLiteral("VALID#Ann#Lee#Marie#0042#pic.png"));
        QSignalSpy events(view(), &VrelView::doorEvent);
        view()->DoorBar(MotorsProject::ModelId, int(DoorControl), &info);
        QCOMPARE(events.count(), where == 3 ? 1 : 0);
        QCOMPARE(doorBars().size(), 0);
        if (where == 3) {
            emit view()->hide(false);
            QVERIFY(!container()->property("hidden").toBool());
        }
    }
};

int main(int argc, char **argv)
{
    GlentTest::prepareAppRun();
    const QString dir = GlentTest::binPath(QStringLiteral("../doorbars"));
    QDir().mkpath(dir);
    projectFile() = QDir(dir).filePath(QStringLiteral("room.vrp"));
    {
        QFile file(projectFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        file.write(MotorsProject::archive());
    }
    {
        QSettings conf(
            QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)).filePath("glent.conf"),
            QSettings::IniFormat);
        conf.setValue(QStringLiteral("ProjectType"), QStringLiteral("file"));
        conf.setValue(QStringLiteral("ProjectFile"), projectFile());
    }
    GlentApp app(argc, argv);
    TestDoorBars test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_doorbars.moc"
