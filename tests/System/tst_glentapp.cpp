#include "AppTestMain.h"
#include "Engine/Shell/AwayProcessor.h"
#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"
#include "System/GlentApp.h"
#include "TestEnv.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTouchDevice>
#include <QtTest>

using Vrel::Glent::Engine::AwayProcessor;
using Vrel::Glent::System::GlentApp;

class TestGlentApp : public QObject
{
    Q_OBJECT

    GlentApp *app() { return static_cast<GlentApp *>(qApp); }

    // Made with the test object, before the event loop ever ran: it sees every ready() of the view.
    QSignalSpy m_ready{app()->rootView(), &Vrel::Glent::Engine::VrelView::ready};

private slots:
    // The cloud identifier is the URL's text after its first 31 characters. These rows run before the
    // coordinator exists (no event has been processed yet), so the URLs only wait in extUri.
    void cloudIdIsTheTextAfter31Characters_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("id");
        // "quillo://vcloud.example.net/id/" is 31 characters long.
        QTest::newRow("usual link") << QString("quillo://vcloud.example.net/id/1234-5678-9012")
                                    << QString("1234-5678-9012");
        QTest::newRow("exactly 31") << QString("quillo://vcloud.example.net/id/") << QString();
        QTest::newRow("32 characters") << QString("quillo://vcloud.example.net/id/7") << QString("7");
        QTest::newRow("shorter") << QString("quillo://short") << QString();
    }

    void cloudIdIsTheTextAfter31Characters()
    {
        QFETCH(QString, url);
        QFETCH(QString, id);
        QVERIFY(!app()->coordinator());
        QCOMPARE(m_ready.count(), 0);
        app()->openFromBrowser(QUrl(url));
        QCOMPARE(app()->extUri(), url);
        QCOMPARE(app()->externalVCloudProjId(), id);
    }

    // A URL delivered through the desktop before the coordinator exists stays in extUri for its start.
    void urlBeforeCoordinatorIsKept()
    {
        QVERIFY(!app()->coordinator());
        QDesktopServices::setUrlHandler(QStringLiteral("quillo"), app(), "openFromBrowser");
        const QString url = QStringLiteral("quillo://vcloud.example.net/id/1234-5678-9012");
        QVERIFY(QDesktopServices::openUrl(QUrl(url)));
        QCOMPARE(app()->extUri(), url);
        QCOMPARE(app()->externalVCloudProjId(), QString("1234-5678-9012"));

        app()->openFromBrowser(QUrl()); // an empty URL changes nothing
        QCOMPARE(app()->extUri(), url);
        QDesktopServices::unsetUrlHandler(QStringLiteral("quillo"));
        // Leave a link without an identifier: the coordinator then starts on the default project.
        app()->openFromBrowser(QUrl(QStringLiteral("quillo://short")));
        QCOMPARE(app()->externalVCloudProjId(), QString());
    }

    // The scene reports its first frame once; that creates the coordinator, once.
    void readyStartsTheCoordinatorOnce()
    {
        QVERIFY(app()->rootView());
        QVERIFY(app()->rootView()->window());
        QCOMPARE(QCoreApplication::applicationName(), QString("Glent"));
        QCOMPARE(Vrel::Glent::GetCoreOptions(), &app()->coreOptions());
        QVERIFY(!app()->coordinator());
        QTRY_COMPARE_WITH_TIMEOUT(m_ready.count(), 1, 30000);
        QObject *coordinator = app()->coordinator();
        QVERIFY(coordinator);
        // Later frames (the project being drawn) report nothing more and start no second coordinator.
        QTRY_VERIFY_WITH_TIMEOUT(app()->rootView()->project(), 30000);
        QVERIFY(GlentTest::waitForFrames(app()->rootView()->window(), 3));
        QCOMPARE(m_ready.count(), 1);
        QCOMPARE(app()->coordinator(), coordinator);
    }

    // Only presses, moves and touch begin/update restart the inactivity count.
    void notifyFeedsInactivity_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("restarts");
        QTest::newRow("mouse press") << int(QEvent::MouseButtonPress) << true;
        QTest::newRow("mouse move") << int(QEvent::MouseMove) << true;
        QTest::newRow("touch begin") << int(QEvent::TouchBegin) << true;
        QTest::newRow("touch update") << int(QEvent::TouchUpdate) << true;
        QTest::newRow("mouse release") << int(QEvent::MouseButtonRelease) << false;
        QTest::newRow("touch end") << int(QEvent::TouchEnd) << false;
        QTest::newRow("key press") << int(QEvent::KeyPress) << false;
        QTest::newRow("wheel") << int(QEvent::Wheel) << false;
    }

    void notifyFeedsInactivity()
    {
        QFETCH(int, type);
        QFETCH(bool, restarts);
        AwayProcessor *away = app()->rootView()->awayProcessor();
        away->setTimeout(300);
        QSignalSpy awaySpy(away, &AwayProcessor::away);
        QSignalSpy backSpy(away, &AwayProcessor::back);
        QVERIFY(awaySpy.wait(2000));
        QVERIFY(away->isAway());

        QObject receiver;
        static QTouchDevice *touch = QTest::createTouchDevice();
        const QPointF p(10, 10);
        QTouchEvent::TouchPoint tp(1);
        tp.setPos(p);
        tp.setState(Qt::TouchPointPressed);
        switch (QEvent::Type(type)) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            QMouseEvent e(QEvent::Type(type), p, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&receiver, &e);
            break;
        }
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            QTouchEvent e(QEvent::Type(type), touch, Qt::NoModifier, Qt::TouchPointPressed, {tp});
            QCoreApplication::sendEvent(&receiver, &e);
            break;
        }
        case QEvent::KeyPress: {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
            QCoreApplication::sendEvent(&receiver, &e);
            break;
        }
        case QEvent::Wheel: {
            QWheelEvent e(p, p, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
            QCoreApplication::sendEvent(&receiver, &e);
            break;
        }
        default:
            QFAIL("unexpected event type");
        }
        QCOMPARE(backSpy.count(), restarts ? 1 : 0);
        QCOMPARE(away->isAway(), !restarts);
        // Restore a quiet detector for the next row.
        away->setTimeout(300000);
        away->update();
    }

    // With the coordinator running, a URL switches to its cloud project.
    void urlWithCoordinatorLoadsCloudProject()
    {
        QTRY_VERIFY_WITH_TIMEOUT(app()->coordinator(), 10000);
        auto *global = app()->rootView()->global();
        app()->openFromBrowser(QUrl(QStringLiteral("quillo://vcloud.example.net/id/4321-8765")));
        QCOMPARE(global->projectType(), QString("cloud"));
        QCOMPARE(global->projectCloud(), QString("4321-8765"));
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestGlentApp)

#include "tst_glentapp.moc"
