// A demo building as an occupant sees it once equipment families bring labels and widgets: test
// families place labelled controls and chart/camera tiles through the same tables a family uses
// (object makers, the label-kind table, the widget makers), the real start-up loads the building,
// and the screen is saved as a picture (build/testhome/demo-dashboard.png) after checking that
// labels and tiles are on it.
#include "../../Logic/Gadjets/TestTileWidget.h"
#include "AppTestMain.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/Labels/LabelControl.h"
#include "Engine/Shell/Labels/LabelKinds.h"
#include "Engine/Shell/Labels/LabelsContainer.h"
#include "Engine/Shell/VrelView.h"
#include "LabelsShown.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Data/Engineries.h"
#include "Logic/Data/Locations.h"
#include "Logic/Engineries/DigitalGenericObject.h"
#include "Logic/Gadjets/WidgetsArea.h"
#include "Logic/Project/Records/EngineryData.h"
#include "System/GlentApp.h"
#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace Eng = Vrel::Glent::Logic::Engineries;
using namespace Vrel::Glent::Engine;
using Vrel::Glent::Logic::Controls::IEngineeringControl3D;
using Vrel::Glent::Logic::Data::Engineries;
using Vrel::Glent::Logic::Data::Locations;
using Vrel::Glent::Logic::Gadjets::Widget;
using Vrel::Glent::Logic::Gadjets::WidgetsArea;
using Vrel::Glent::Synchronizer::VrexManager;
using Vrel::Glent::System::GlentApp;

namespace {

// A control whose label shows its object's name.
class NamedControl : public IEngineeringControl3D
{
public:
    using IEngineeringControl3D::IEngineeringControl3D;
    QString labelText() const override { return m_object ? m_object->name() : QString(); }
};

class DemoDevice : public Eng::DigitalGenericObject
{
public:
    using DigitalGenericObject::DigitalGenericObject;
    QSharedPointer<IEngineeringControl3D> getControl(ControlRecord) override
    {
        return QSharedPointer<NamedControl>::create(this);
    }
};

void registerDemoFamilies()
{
    const QList<QPair<QString, qint32>> types = {
        {"SwitchingLight", 0},   {"DimmingLight", 1}, {"RgbLight", 2},           {"DynamicLight", 3},
        {"Camera", 7},           {"Fan", 11},         {"TemperatureSensor", 12}, {"HeatedFloor", 13},
        {"Thermoregulator", 14}, {"Shutter", 18},     {"Curtain", 19},           {"Blind", 20}};
    for (const auto &t : types) {
        const qint32 code = t.second;
        Engineries::registerObject(t.first,
                                   [code](const auto &record, VrexManager &controller, VrexManager &) {
                                       return Engineries::ObjectPtr(new DemoDevice(code, record, controller));
                                   });
    }
    const QUrl label =
        QUrl::fromLocalFile(GlentTest::sourcePath("tests/Engine/Shell/qml/TestLightLabel.qml"));
    for (int group : {Eng::IEngineeringObject::LIGHTING, Eng::IEngineeringObject::CLIMATE,
                      Eng::IEngineeringObject::HANDLING})
        LabelKinds::add(group, label);
    Locations::Makers &make = Locations::makers();
    make.widgets.insert("Camera", [](Locations::ObjectPtr) {
        return QSharedPointer<Widget>(new TestTileWidget(Eng::IEngineeringObject::HANDLING));
    });
    make.widgets.insert("TemperatureSensor", [](Locations::ObjectPtr) {
        return QSharedPointer<Widget>(new TestTileWidget(Eng::IEngineeringObject::CLIMATE));
    });
}

} // namespace

class TestDemoDashboard : public QObject
{
    Q_OBJECT

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }

public:
    // Before the event loop runs, so before the start-up building is built.
    TestDemoDashboard() { registerDemoFamilies(); }

private slots:
    void labelsAndTilesOnTheDemoBuilding()
    {
        QVERIFY(QTest::qWaitForWindowExposed(view()->window()));
        QTRY_VERIFY_WITH_TIMEOUT(view()->project(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!view()->progressBar() || !view()->progressBar()->isVisible(), 10000);
        WidgetsArea *area = view()->widgetsArea();
        LabelsContainer *labels = view()->labelsContainer();
        QVERIFY(area && labels);
        // The first view's tiles arrive when its animation ends.
        QTRY_VERIFY_WITH_TIMEOUT(!area->tiles().isEmpty(), 20000);
        // The layer shows while an exclusive bar asks for labels.
        GlentTest::showLabels(view());
        if (QTest::currentTestFailed())
            return;

        // What the side bars do once they open: the tiles of their groups appear, and the
        // controls of the bar in front ask for their labels.
        for (int group = 0; group < 8; ++group)
            area->progressState(group, 1, 2, 1.0f);
        QSharedPointer<ILocation> location = view()->project()->currentLocation();
        QVERIFY(location);
        int asked = 0;
        for (const QSharedPointer<IModel> &model : location->models()) {
            for (const auto &control : model->Controls()) {
                auto *c = qobject_cast<IEngineeringControl3D *>(control.data());
                if (c && c->hasLabel()) {
                    view()->addLabel(c);
                    ++asked;
                }
            }
        }
        QVERIFY2(asked > 0, "the demo building has labelled controls in its first location");
        int shown = 0;
        for (LabelControl *l : labels->labels()) {
            if (l->isVisible() && l->x() + l->width() > 0 && l->x() < labels->width() && l->y() > 0 &&
                l->y() < labels->height())
                ++shown;
        }
        QVERIFY2(shown > 0,
                 qPrintable(QStringLiteral("%1 labels, none on screen").arg(labels->labels().size())));
        for (QQuickItem *tile : area->tiles()) {
            QCOMPARE(tile->opacity(), 1.0);
            QVERIFY(
                QRectF(0, 0, area->width(), area->height()).contains(QRectF(tile->position(), tile->size())));
        }

        QVERIFY(GlentTest::waitForFrames(view()->window(), 3));
        const QImage shot = view()->window()->grabWindow();
        const QString path =
            QFileInfo(GlentTest::binPath("x")).dir().filePath("../testhome/demo-dashboard.png");
        QVERIFY(shot.save(path));
        qInfo().noquote() << "screenshot:" << QFileInfo(path).canonicalFilePath() << "labels" << shown
                          << "tiles" << area->tiles().size();
    }
};

GLENT_APP_TEST_MAIN(GlentApp, TestDemoDashboard)
#include "tst_demodashboard.moc"
