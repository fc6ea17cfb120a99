// The status bar and the logo in the real main screen: the logo's picture for each connection state
// (compared with the picture drawn straight from its SVG), its blinking while the link is down, the
// preferences bar it opens, the developer-mode hold and a cancelled hold; the status buttons'
// input, highlight and the demo and help buttons of the demo building.

#include "AppTestMain.h"
#include "Engine/Scene/ISceneHost.h"
#include "Engine/Scene/StatusControl.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelLogo.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Controls/Status/DemoModeControl.h"
#include "Logic/Controls/Status/PromoControl.h"
#include "Logic/Engineries/Alarm/AlertLoop.h"
#include "System/CoreOptions.h"
#include "System/GlentApp.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QtTest>

#include "TestEnv.h"

using namespace Vrel::Glent::Engine;
using Vrel::Glent::Logic::Controls::DemoModeControl;
using Vrel::Glent::Logic::Controls::PromoControl;
using Vrel::Glent::Logic::Engineries::AlertLoop;
using Vrel::Glent::System::GlentApp;

namespace {

// A status control that records what the button hands it.
class RecordingControl : public StatusControl
{
public:
    RecordingControl()
    {
        setLogo(QStringLiteral("image://glent/Status/StatusBarIco05.svg"));
        setLabel(QStringLiteral("Lamp"));
    }
    QStringList calls;
    QPoint lastPress;
    QPoint lastMove;
    QPoint lastRelease;

    void clicked() override
    {
        calls << "clicked";
        StatusControl::clicked();
    }
    void holdandpressed() override { calls << "hold"; }
    void pressed(int x, int y) override
    {
        calls << "pressed";
        lastPress = {x, y};
    }
    void moved(int x, int y) override
    {
        if (calls.isEmpty() || calls.last() != "moved")
            calls << "moved";
        lastMove = {x, y};
    }
    void released(int x, int y) override
    {
        calls << "released";
        lastRelease = {x, y};
    }
};

// Share of the reference's opaque pixels that the window shows in their colour.
double matchShare(const QImage &shot, const QImage &reference)
{
    int opaque = 0;
    int same = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb r = reference.pixel(x, y);
            if (qAlpha(r) < 255)
                continue;
            ++opaque;
            const QRgb s = shot.pixel(x, y);
            if (qAbs(qRed(r) - qRed(s)) <= 24 && qAbs(qGreen(r) - qGreen(s)) <= 24 &&
                qAbs(qBlue(r) - qBlue(s)) <= 24)
                ++same;
        }
    }
    return opaque ? double(same) / opaque : 0.0;
}

QImage renderSvg(const QString &id, const QSize &size)
{
    QSvgRenderer renderer(QStringLiteral(":/Images/") + id);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace

class TestStatusBar : public QObject
{
    Q_OBJECT

private:
    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    GlentWindow *window() { return view()->window(); }
    VrelLogo *logo() { return view()->logo(); }
    QmlGlobal *global() { return QmlGlobal::instance(); }
    QPoint centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    QList<QQuickItem *> buttons(const char *row)
    {
        QList<QQuickItem *> found;
        auto *rowItem = view()->statusBar()->findChild<QQuickItem *>(QString::fromLatin1(row));
        if (!rowItem)
            return found;
        for (QQuickItem *child : rowItem->childItems()) {
            if (child->objectName() == QLatin1String("statusButton") && child->isVisible())
                found << child;
        }
        return found;
    }
    void closeMessage()
    {
        QQuickItem *dlg = view()->msgDlg();
        QMetaObject::invokeMethod(dlg, "close");
        QTRY_VERIFY_WITH_TIMEOUT(!dlg->isVisible(), 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(view());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY_WITH_TIMEOUT(view()->project(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), 10000);
        QVERIFY(logo());
        QVERIFY(view()->statusBar());
        QTRY_COMPARE_WITH_TIMEOUT(global()->ctrlsOpacity(), 1.0f, 10000);
    }

    // Without the controller link (out of demo mode) the logo blinks and the controls fade; both
    // come back with the link.
    void logoBlinksWhileLinkDown()
    {
        auto *options = Vrel::Glent::GetCoreOptions();
        view()->setVrexConnected(false);
        options->setLoopback(false);
        QTRY_VERIFY_WITH_TIMEOUT(logo()->opacity() < 0.4, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(logo()->opacity() > 0.6, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(global()->ctrlsOpacity(), 0.0f, 10000);
        QVERIFY(logo()->picture() != VrelLogo::Logo);

        view()->setVrexConnected(true);
        options->setLoopback(true);
        QTRY_COMPARE_WITH_TIMEOUT(global()->ctrlsOpacity(), 1.0f, 10000);
        QCOMPARE(logo()->opacity(), 1.0);
        QCOMPARE(logo()->picture(), VrelLogo::Logo);
    }

    void logoPicture_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("net");
        QTest::addColumn<int>("picture");
        QTest::newRow("connected") << true << true << int(VrelLogo::Logo);
        QTest::newRow("no controller") << false << true << int(VrelLogo::NoServer);
        QTest::newRow("no network") << true << false << int(VrelLogo::NoNetwork);
        QTest::newRow("nothing") << false << false << int(VrelLogo::NoNetwork);
    }

    // The logo shows the picture of the connection state, drawn from its SVG at the logo's height.
    void logoPicture()
    {
        QFETCH(bool, server);
        QFETCH(bool, net);
        QFETCH(int, picture);
        logo()->setServerConnected(server);
        logo()->setNetActive(net);
        QCOMPARE(int(logo()->picture()), picture);
        const int h = int(logo()->height());
        QVERIFY(h > 10);

        std::array<QImage, 3> references;
        for (int i = 0; i < 3; ++i) {
            QSvgRenderer renderer(QStringLiteral(":/Images/") + VrelLogo::pictureId(VrelLogo::Picture(i)));
            const QSizeF box = renderer.viewBoxF().size();
            references[i] = renderSvg(VrelLogo::pictureId(VrelLogo::Picture(i)),
                                      QSize(int(h * box.width() / box.height()), h));
        }
        // The item takes the width of its picture.
        QCOMPARE(int(logo()->width()), references[picture].width());
        QVERIFY(GlentTest::waitForFrames(window(), 3));

        const QImage shot = window()->grabWindow();
        const QPoint topLeft = logo()->mapToScene(QPointF(0, 0)).toPoint();
        std::array<double, 3> shares{};
        for (int i = 0; i < 3; ++i)
            shares[i] = matchShare(shot.copy(QRect(topLeft, references[i].size())), references[i]);
        const QString figures = QString("own %1, others %2 %3")
                                    .arg(shares[picture])
                                    .arg(shares[(picture + 1) % 3])
                                    .arg(shares[(picture + 2) % 3]);
        bool right = shares[picture] > 0.95;
        for (int i = 0; i < 3; ++i)
            right = right && (i == picture || shares[i] < 0.8);
        if (!right)
            shot.save(QDir::temp().filePath("tst_statusbar_logo.png"));
        QVERIFY2(right, qPrintable(figures));
        logo()->setServerConnected(true);
        logo()->setNetActive(true);
    }

    // A tap opens the preferences bar once; closing releases it and the next one shows the same tab;
    // a location change closes it.
    void tapOpensPreferences()
    {
        QVERIFY(!logo()->preferencesBar());
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(logo()));
        QTRY_VERIFY_WITH_TIMEOUT(logo()->preferencesBar(), 10000);
        QPointer<ExpandBar> first = logo()->preferencesBar();
        QCOMPARE(first->objectName(), QStringLiteral("PreferencesBar"));
        QTRY_VERIFY_WITH_TIMEOUT(first->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(global()->cExpBar(), static_cast<QObject *>(first.data()), 10000);
        QCOMPARE(first->property("curTab").toInt(), 0);

        logo()->clicked(); // open already: nothing new
        QCOMPARE(logo()->preferencesBar(), first.data());

        first->setProperty("curTab", 3);
        QSignalSpy closed(first.data(), SIGNAL(closed()));
        first->close();
        QVERIFY(closed.wait(10000));
        QVERIFY(!logo()->preferencesBar());
        QTRY_VERIFY_WITH_TIMEOUT(!first, 10000); // released, not just forgotten

        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(logo()));
        QTRY_VERIFY_WITH_TIMEOUT(logo()->preferencesBar(), 10000);
        QPointer<ExpandBar> second = logo()->preferencesBar();
        QCOMPARE(second->property("curTab").toInt(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(second->isVisible(), 10000);
        QSignalSpy opened(second.data(), SIGNAL(opened()));
        QVERIFY(opened.wait(10000));
        window()->grabWindow().save(QStringLiteral("tst_statusbar_preferences.png"));

        ISceneHost::get()->logoBeginLocChange();
        QTRY_VERIFY_WITH_TIMEOUT(!logo()->preferencesBar(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!second, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!global()->cExpBar(), 10000);
    }

    // Holding the logo for 3 s switches developer mode on once, with its message, and opens nothing;
    // the status bar's exit button switches it off.
    void holdTogglesDevModeOnce()
    {
        QVERIFY(!global()->devMode());
        QSignalSpy toggled(global(), &QmlGlobal::devModeChanged);
        QElapsedTimer held;
        QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(logo()));
        held.start();
        const bool fired = toggled.wait(15000);
        const qint64 elapsed = held.elapsed();
        QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(logo()));
        QVERIFY(fired);
        QVERIFY2(elapsed >= VrelLogo::HoldMs - 100, qPrintable(QString::number(elapsed)));
        QVERIFY(!logo()->holdTimerActive());
        QCOMPARE(toggled.count(), 1);
        QVERIFY(global()->devMode());
        QCOMPARE(view()->msgDlg()->property("message").toString(), QStringLiteral("Developer mode on"));
        QVERIFY(!logo()->preferencesBar()); // a hold is not a tap
        QTRY_VERIFY_WITH_TIMEOUT(view()->msgDlg()->isVisible(), 10000);
        closeMessage();

        auto *exitButton = view()->statusBar()->findChild<QQuickItem *>("devModeButton");
        QVERIFY(exitButton);
        QTRY_VERIFY_WITH_TIMEOUT(exitButton->isVisible() && exitButton->width() > 0, 10000);
        QVERIFY(GlentTest::waitForFrames(window(), 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(exitButton));
        QTRY_VERIFY_WITH_TIMEOUT(!global()->devMode(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!exitButton->isVisible(), 10000);
    }

    // A press whose grab is taken away (no release) stops the hold: developer mode is not toggled
    // every 3 s for ever. Hiding the logo stops it too.
    void cancelledHoldStops()
    {
        QSignalSpy toggled(global(), &QmlGlobal::devModeChanged);
        QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(logo()));
        QTRY_VERIFY_WITH_TIMEOUT(logo()->holdTimerActive(), 10000);
        view()->mnemo()->grabMouse(); // another item takes the press
        QVERIFY(!logo()->holdTimerActive());
        QTest::qWait(2 * VrelLogo::HoldMs + 1000);
        QCOMPARE(toggled.count(), 0);
        view()->mnemo()->ungrabMouse();
        QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(logo()));

        logo()->lpressed();
        QVERIFY(logo()->holdTimerActive());
        logo()->setVisible(false);
        QVERIFY(!logo()->holdTimerActive());
        logo()->setVisible(true);
        QVERIFY(!global()->devMode());
    }

    // A status button hands the control its taps, holds and drags with local coordinates, shows it
    // as active, and blinks its border while the control is highlighted.
    void statusButtonInput()
    {
        RecordingControl control;
        QSignalSpy activeChanged(&control, &StatusControl::activeChanged);
        view()->setStatusButtons({QVariant::fromValue<QObject *>(&control)});
        QTRY_COMPARE_WITH_TIMEOUT(buttons("statusRow").size(), 1, 10000);
        QQuickItem *button = buttons("statusRow").first();
        QTRY_VERIFY_WITH_TIMEOUT(button->width() > 0, 10000);
        QVERIFY(GlentTest::waitForFrames(window(), 2));
        auto *picture = button->findChild<QQuickItem *>(QString(), Qt::FindDirectChildrenOnly);
        Q_UNUSED(picture);
        QCOMPARE(button->property("label").toString(), QStringLiteral("Lamp"));
        QCOMPARE(button->property("logo").toUrl(), control.logo());

        const QPoint local = button->mapFromScene(QPointF(centreOf(button))).toPoint();
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(button));
        QTRY_COMPARE_WITH_TIMEOUT(control.calls, QStringList({"pressed", "released", "clicked"}), 10000);
        QCOMPARE(control.lastPress, local);
        QCOMPARE(control.lastRelease, local);
        QVERIFY(control.active());
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(button));
        QTRY_COMPARE_WITH_TIMEOUT(control.calls.count("clicked"), 2, 10000);
        QCOMPARE(activeChanged.count(), 1); // active once, not again

        auto *frame = button->findChild<QQuickItem *>("frame");
        QVERIFY(frame);
        const QColor highlight = view()->skin()->property("buttonBlackBorderHighLight").value<QColor>();
        const QColor normal = view()->skin()->property("buttonBlackBorderNormal").value<QColor>();
        auto border = [frame] {
            return frame->property("border").value<QObject *>()->property("color").value<QColor>();
        };
        QCOMPARE(border(), highlight); // active
        control.setActive(false);
        QTRY_COMPARE_WITH_TIMEOUT(border(), normal, 10000);
        // Blinking: the border swings between the two colours (sampled, so only near them).
        auto near = [&border](const QColor &c) {
            const QColor b = border();
            return qAbs(b.red() - c.red()) + qAbs(b.green() - c.green()) + qAbs(b.blue() - c.blue()) < 90;
        };
        control.setHighlight(true);
        QTRY_VERIFY_WITH_TIMEOUT(near(highlight), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(near(normal), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(near(highlight), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(near(normal), 10000);
        control.setHighlight(false);
        QTRY_COMPARE_WITH_TIMEOUT(border(), normal, 10000);

        // Press, drag inside, hold, release: moves with their coordinates and one hold, no click.
        control.calls.clear();
        QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(button));
        QTest::mouseMove(window(), centreOf(button) + QPoint(3, 2));
        QTRY_VERIFY_WITH_TIMEOUT(control.calls.contains("hold"), 10000);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(button) + QPoint(3, 2));
        QTRY_VERIFY_WITH_TIMEOUT(control.calls.contains("released"), 10000);
        QCOMPARE(control.calls.count("hold"), 1);
        QCOMPARE(control.calls.count("clicked"), 0);
        QCOMPARE(control.calls.first(), QStringLiteral("pressed"));
        QVERIFY(control.calls.contains("moved"));
        QCOMPARE(control.lastMove, local + QPoint(3, 2));
        QCOMPARE(control.lastRelease, local + QPoint(3, 2));

        view()->setStatusButtons({});
        QTRY_COMPARE_WITH_TIMEOUT(buttons("statusRow").size(), 0, 10000);
    }

    // The demo building in loopback mode shows the demo and help buttons; the demo button starts and
    // stops the alert loop.
    void demoButtonTogglesAlertLoop()
    {
        // A fresh location shows its buttons again.
        view()->project()->setRoot();
        QTRY_VERIFY_WITH_TIMEOUT(buttons("systemRow").size() >= 2, 10000);
        QList<QQuickItem *> row = buttons("systemRow");
        QCOMPARE(row.at(0)->property("logo").toUrl(), QUrl(DemoModeControl::Logo));
        QCOMPARE(row.at(1)->property("logo").toUrl(), QUrl(PromoControl::Logo));
        QCOMPARE(row.at(0)->property("label").toString(), view()->langString("applicationModeDemo"));
        QCOMPARE(row.at(1)->property("label").toString(), view()->langString("barHelpTitle"));
        QVERIFY(GlentTest::waitForFrames(window(), 2));

        AlertLoop *loop = AlertLoop::getPool();
        QVERIFY(!loop->isWorking());
        QSignalSpy working(loop, &AlertLoop::workingChanged);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(row.at(0)));
        QTRY_COMPARE_WITH_TIMEOUT(working.count(), 1, 10000);
        QVERIFY(loop->isWorking());
        QTRY_VERIFY_WITH_TIMEOUT(row.at(0)->property("shownActive").toBool(), 10000);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(row.at(0)));
        QTRY_COMPARE_WITH_TIMEOUT(working.count(), 2, 10000);
        QVERIFY(!loop->isWorking());
        QTRY_VERIFY_WITH_TIMEOUT(!row.at(0)->property("shownActive").toBool(), 10000);
        QCOMPARE(working.count(), 2);
    }

    // The help button opens the help bar on its first section (the page, or a clear note that it is
    // not there), once; closing releases the bar.
    void helpButtonOpensHelp()
    {
        QList<QQuickItem *> row = buttons("systemRow");
        QVERIFY(row.size() >= 2);
        auto *promo = qobject_cast<PromoControl *>(row.at(1)->property("control").value<QObject *>());
        QVERIFY(promo);
        QVERIFY(GlentTest::waitForFrames(window(), 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(row.at(1)));
        QTRY_VERIFY_WITH_TIMEOUT(promo->bar(), 10000);
        QPointer<ExpandBar> bar = promo->bar();
        QCOMPARE(bar->objectName(), QStringLiteral("HelpBar"));
        QVERIFY(promo->active());
        const QString url = view()->langString("barHelpTabInformationUrl");
        const QString page = PromoControl::helpPage(url);
        const QString expected = page.isEmpty() ? "Section " + url + " not found" : page;
        QTRY_COMPARE_WITH_TIMEOUT(bar->property("text").toString(), expected, 10000);
        // For a look by eye: the help bar over the demo building.
        QVERIFY(GlentTest::waitForFrames(window(), 3));
        window()->grabWindow().save(QStringLiteral("tst_statusbar_help.png"));
        promo->clicked(); // open already: nothing new
        QCOMPARE(promo->bar(), bar.data());

        promo->beginLocChange();
        QTRY_VERIFY_WITH_TIMEOUT(!promo->bar(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!bar, 10000);
        QVERIFY(!promo->active());
    }

    void helpPagesOnlyFromHelpFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("parent") << ":/help/../main.qml";
        QTest::newRow("outside") << ":/main.qml";
        QTest::newRow("file") << "/etc/passwd";
        QTest::newRow("relative") << "../help/en/info.html";
        QTest::newRow("qrc outside") << "qrc:/Images/Close.svg";
    }

    void helpPagesOnlyFromHelpFolder()
    {
        QFETCH(QString, path);
        QVERIFY(PromoControl::helpPage(path).isEmpty());
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestStatusBar)
#include "tst_statusbar.moc"
