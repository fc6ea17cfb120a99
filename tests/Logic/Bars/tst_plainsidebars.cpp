// The water and multiroom side bars: their bindings show the bar in the real main screen when a
// location holding their group is entered and hide it when it is left, and nothing else.
#include "AppTestMain.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Bars/MultiroomSideBar.h"
#include "Logic/Bars/WaterSideBar.h"
#include "System/GlentApp.h"

#include <QQuickItem>
#include <QtTest>
#include <memory>

using Vrel::Glent::System::GlentApp;
using namespace Vrel::Glent::Logic::Bars;

class TestPlainSideBars : public QObject
{
    Q_OBJECT

    Vrel::Glent::Engine::VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }

private slots:
    void initTestCase()
    {
        QVERIFY(view());
        QVERIFY(QTest::qWaitForWindowExposed(view()->window()));
    }

    void attachShowsDetachHides_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("group");
        QTest::newRow("water") << "WaterSideBar" << 7;
        QTest::newRow("multiroom") << "MultiroomSideBar" << 6;
    }
    void attachShowsDetachHides()
    {
        QFETCH(QString, name);
        QFETCH(int, group);
        std::unique_ptr<IBar> binding;
        if (name == "WaterSideBar")
            binding.reset(new WaterSideBar);
        else
            binding.reset(new MultiroomSideBar);
        QCOMPARE(binding->resName(), name);
        auto *bar = qobject_cast<QQuickItem *>(view()->sideBar(name));
        QVERIFY(bar);
        QCOMPARE(bar->property("nGroup").toInt(), group);
        binding->detach();
        QVERIFY(!bar->property("active").toBool());
        QVERIFY(!bar->isVisible());

        binding->attach();
        QVERIFY(bar->property("active").toBool());
        binding->attach(); // a second location with the group: still shown, nothing else
        QVERIFY(bar->property("active").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() || bar->property("nState").toInt() == 0, 20000);

        binding->detach();
        QVERIFY(!bar->property("active").toBool());
        QVERIFY(!bar->isVisible());
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestPlainSideBars)
#include "tst_plainsidebars.moc"
