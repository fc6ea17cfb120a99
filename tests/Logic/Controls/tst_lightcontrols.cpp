// The light controls on their own: the colours they paint for each state (before any report,
// reported faulty, on and off) in the normal and the alternative colour set, colours read at paint
// time, the colour field's numbers, the hue strip and saturation scale, and the brightness slider
// screen with a real dimmer behind it.

#include "LightingProject.h"

#include "Engine/Scene/Control.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Controls/Lighting/DimmingLightControl.h"
#include "Logic/Controls/Lighting/DynamicLightControl.h"
#include "Logic/Controls/Lighting/LCRainbow.h"
#include "Logic/Controls/Lighting/LCSatScale.h"
#include "Logic/Controls/Lighting/RgbLightControl.h"
#include "Logic/Controls/Lighting/SwitchingLightControl.h"
#include "Logic/Engineries/Lighting/DimmingLightObject.h"
#include "Logic/Engineries/Lighting/DynamicLightObject.h"
#include "Logic/Engineries/Lighting/RgbLightObject.h"
#include "Logic/Engineries/Lighting/SwitchingLightObject.h"
#include "Synchronizer/VrexManager.h"
#include "System/CoreOptions.h"
#include "System/GlentApp.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

using namespace Vrel::Glent;
namespace C = Logic::Controls;
namespace E = Logic::Engineries;
namespace P = Logic::Project;
namespace LP = LightingProject;
using Synchronizer::Value;
using Synchronizer::Variable;
using Synchronizer::VrexManager;

namespace {

const QColor Invisible(0, 0, 0, 0);
const QColor Green(119, 221, 119);
const QColor Blue(15, 77, 146);

QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}

// Looks up the project record whose id matches among LP::records().engineries, copies it as R and
// gives the copy devId as its id, so one template record can stand in for several devices. The
// dynamic_cast on a reference throws std::bad_cast if the record is not an R. If no record has the
// id, qFatal ends the whole run.
template <class R> R rec(qint32 id, qint32 devId)
{
    for (const auto &r : LP::records().engineries) {
        if (r->id == id) {
            R copy = dynamic_cast<const R &>(*r);
            copy.id = devId;
            return copy;
        }
    }
    qFatal("no record %d", id);
}

// Feeds the light a variable as if it came from the device. The address is devId * 256 + index, so
// device 11 with index 2 gives 2818. Without the Valid attribute the report counts as faulty,
// which the shape tests expect to start blinking.
void report(E::VrexObject &o, unsigned index, bool valid, const Value &value)
{
    Variable v(o.devId() * 256 + index, value);
    v.setAttributes(valid ? Variable::Valid : 0);
    o.ProcessVariable(v);
}

Value boolean(bool b)
{
    Value v;
    v.SetBool(b);
    return v;
}
// The int is passed to SetInt cast to unsigned, so levels and scene numbers travel as unsigned
// values.
Value integer(int n)
{
    Value v;
    v.SetInt(unsigned(n));
    return v;
}

} // namespace

// Every test function builds its own link, light and control on the stack. The only state they
// share is m_options, whose parent is the fixture, and the global colour settings that cleanup
// restores.
class TestLightControls : public QObject
{
    Q_OBJECT

    System::CoreOptions *m_options = nullptr;

private slots:
    // Test mode makes QStandardPaths point at test locations before CoreOptions is created. Types
    // are registered once here, ahead of the QML the slider test loads.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_options = new System::CoreOptions(this);
        System::GlentApp::registerTypes();
    }
    // QtTest calls this after every test function and after every data row. This undoes the
    // alternative colour set and the colour that coloursReadAtPaintTime overwrites, so later rows
    // start from the defaults.
    void cleanup()
    {
        C::SwitchingLightControl::setExoticColors(false);
        C::resetControlsColors();
    }

    // Fill and contour of the shape for each state, in both colour sets.
    void shapeColours_data()
    {
        // The kind column selects the light: 0 is switching, 1 is dimming, and any other value is
        // dynamic.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("devId");
        QTest::addColumn<bool>("exotic");
        QTest::addColumn<QString>("state"); // initial, invalid, on, off, level N, scene N
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("contour"); // for "invalid": the outline's colour without its alpha
        const QColor yellow(255, 216, 0), orange(255, 153, 0), pale(255, 255, 51), white(255, 255, 255);
        QTest::newRow("switching initial") << 0 << 11 << false << "initial" << Invisible << Invisible;
        QTest::newRow("switching invalid") << 0 << 11 << false << "invalid" << Invisible << white;
        QTest::newRow("switching on") << 0 << 11 << false << "on" << yellow << yellow;
        QTest::newRow("switching off") << 0 << 11 << false << "off" << Invisible << yellow;
        // Device 80881 gets the green colours only when the alternative set is on. With exotic
        // false it paints the normal yellow.
        QTest::newRow("switching green set, other building")
            << 0 << 80881 << false << "on" << yellow << yellow;
        QTest::newRow("switching green set on") << 0 << 80881 << true << "on" << Green << Green;
        QTest::newRow("switching green set off") << 0 << 80881 << true << "off" << Invisible << Green;
        // The blue set is inverted: "on" leaves the fill invisible and keeps only the contour,
        // while "off" fills the shape.
        QTest::newRow("switching blue set on") << 0 << 80886 << true << "on" << Invisible << Blue;
        QTest::newRow("switching blue set off") << 0 << 80886 << true << "off" << Blue << Blue;
        QTest::newRow("switching id outside the sets") << 0 << 80934 << true << "on" << yellow << yellow;
        QTest::newRow("dimming initial") << 1 << 12 << false << "initial" << Invisible << Invisible;
        QTest::newRow("dimming invalid") << 1 << 12 << false << "invalid" << Invisible << white;
        QTest::newRow("dimming 30") << 1 << 12 << false << "level 30" << withAlpha(orange, 0.3) << orange;
        QTest::newRow("dimming 0") << 1 << 12 << false << "level 0" << withAlpha(orange, 0) << orange;
        QTest::newRow("dimming green set")
            << 1 << 80890 << true << "level 30" << withAlpha(Green, 0.3) << Green;
        // Inversion also applies to dimming: level 30 gives a fill opacity of 1 - 0.3 = 0.7
        // instead of 0.3.
        QTest::newRow("dimming blue set inverted")
            << 1 << 80940 << true << "level 30" << withAlpha(Blue, 0.7) << Blue;
        QTest::newRow("dimming blue id, other building")
            << 1 << 80940 << false << "level 30" << withAlpha(orange, 0.3) << orange;
        QTest::newRow("dynamic initial") << 3 << 14 << false << "initial" << Invisible << Invisible;
        QTest::newRow("dynamic invalid") << 3 << 14 << false << "invalid" << Invisible << white;
        // Scene 40 paints red at 0.99 opacity. An unlisted scene such as 77 still counts as on and
        // falls back to the pale colour.
        QTest::newRow("dynamic party")
            << 3 << 14 << false << "scene 40" << withAlpha(QColor(255, 0, 0), 0.99) << pale;
        QTest::newRow("dynamic unknown value on")
            << 3 << 14 << false << "scene 77" << withAlpha(pale, 0.99) << pale;
        QTest::newRow("dynamic off") << 3 << 14 << false << "off" << Invisible << pale;
    }
    void shapeColours()
    {
        QFETCH(int, kind);
        QFETCH(int, devId);
        QFETCH(bool, exotic);
        QFETCH(QString, state);
        QFETCH(QColor, fill);
        QFETCH(QColor, contour);
        // Loopback is off here, so the light's state comes from the report calls below.
        m_options->setLoopback(false);
        C::SwitchingLightControl::setExoticColors(exotic);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        std::unique_ptr<E::ILightObject> light;
        QSharedPointer<C::IEngineeringControl3D> control;
        if (kind == 0)
            light.reset(new E::SwitchingLightObject(rec<P::SwitchingLight>(LP::Switching, devId), link));
        else if (kind == 1)
            light.reset(new E::DimmingLightObject(rec<P::DimmingLight>(LP::Dimming, devId), link));
        else
            light.reset(new E::DynamicLightObject(rec<P::DynamicLight>(LP::Dynamic, devId), link));
        // The order of steps matters. The control is bound to a record holding one surface "S"
        // before initSurfaces and Awake, and only then do reports arrive to be painted.
        control = light->getControl({});
        Engine::Control record;
        record.surfaces.insert(QStringLiteral("S"), Engine::Surface());
        control->setControl(&record);
        control->initSurfaces(true);
        control->Awake();
        // "level 30" splits into "level" and "30". The "initial" state sends nothing, so the shape
        // keeps its pre-report invisible colours.
        const QStringList words = state.split(' ');
        if (words[0] == "invalid") {
            report(*light, 2, false, boolean(true));
        } else if (words[0] == "on" || words[0] == "off") {
            // On and off each send two reports: the switch at index 2, and index 4 as 40 or 0.
            // This keeps dimming and dynamic lights in step with the switch.
            report(*light, 2, true, boolean(words[0] == "on"));
            report(*light, 4, true, integer(words[0] == "on" ? 40 : 0));
        } else if (words[0] == "level") {
            report(*light, 2, true, boolean(true));
            report(*light, 4, true, integer(words[1].toInt()));
        } else if (words[0] == "scene") {
            // The scene number travels on the same index 4 as a dimming level. The dynamic light
            // reads it as a scene.
            report(*light, 2, true, boolean(true));
            report(*light, 4, true, integer(words[1].toInt()));
        }
        const Engine::Surface *shape = record.surface(QStringLiteral("S"));
        QVERIFY(shape->enabled);
        QCOMPARE(shape->fillColor.rgba(), fill.rgba());
        // Every kind's control is treated as a BlinkControl. It should be blinking only after the
        // faulty report.
        auto *blinker = dynamic_cast<C::BlinkControl *>(control.data());
        QCOMPARE(blinker->blinking(), state == "invalid");
        // While blinking, the contour's alpha animates, so only its RGB part can be compared.
        if (state == "invalid")
            QCOMPARE(shape->contourColor.rgb(), contour.rgb()); // its alpha breathes
        else
            QCOMPARE(shape->contourColor.rgba(), contour.rgba());
        // Sleep has to stop the blinking that Awake allowed.
        control->Sleep();
        QVERIFY(!blinker->blinking());
    }

    // The state colours are read when the control paints: a skin applied after the control was
    // made reaches it.
    void coloursReadAtPaintTime()
    {
        // With loopback on, lightOn changes the light's state directly, without a report from the
        // device.
        m_options->setLoopback(true);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        E::SwitchingLightObject hall(rec<P::SwitchingLight>(LP::Switching, 11), link);
        auto control = hall.getControl({});
        Engine::Control record;
        record.surfaces.insert(QStringLiteral("S"), Engine::Surface());
        control->setControl(&record);
        control->initSurfaces(true);
        control->Awake();
        hall.lightOn();
        QCOMPARE(record.surface("S")->fillColor, QColor(255, 216, 0));
        // Assigning the global colour has no effect on its own. It reaches the already built
        // control once updateColors repaints it.
        C::SWITCHING_LIGHT_STATE_ON = QColor(10, 200, 30);
        control->updateColors();
        QCOMPARE(record.surface("S")->fillColor, QColor(10, 200, 30));
        // A tap switches it, when valid.
        control->OnClick(1);
        QVERIFY(hall.isOff());
        QCOMPARE(record.surface("S")->fillColor.alpha(), 0);
    }

    // The colour field's numbers: hue 0..359 and saturation 0..255 of the light, and back.
    void rgbHueAndSaturation_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("s");
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("sat");
        QTest::newRow("0") << 0 << 0 << 0.0 << 0.0;
        // The hue fraction is h / 359, so 180 gives 0.5014 and 359 gives 1.0. The saturation
        // fraction is s / 255, so 128 gives 0.502.
        QTest::newRow("180") << 180 << 255 << 0.5014 << 1.0;
        QTest::newRow("359") << 359 << 128 << 1.0 << 0.502;
    }
    void rgbHueAndSaturation()
    {
        QFETCH(int, h);
        QFETCH(int, s);
        QFETCH(double, hue);
        QFETCH(double, sat);
        m_options->setLoopback(true);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        E::RgbLightObject strip(rec<P::EngineryData>(LP::Rgb, 13), link);
        strip.lightOn();
        auto control = strip.getControl({}).staticCast<C::RgbLightControl>();
        Engine::Control record;
        record.surfaces.insert(QStringLiteral("R"), Engine::Surface());
        record.surfaces.insert(QStringLiteral("S"), Engine::Surface());
        control->setControl(&record);
        control->initSurfaces(true);
        control->Awake();
        control->setHS(h, s);
        // Hue 1.0 is the same colour as hue 0.
        const double got = strip.getColor().hsvHueF() < 0 ? 0.0 : strip.getH();
        QVERIFY2(qAbs(got - hue) < 0.0006 || (hue == 1.0 && got < 0.0006), qPrintable(QString::number(got)));
        QVERIFY(qAbs(strip.getS() - sat) < 0.003);
        // Hue 359 is skipped because it maps to fraction 1.0, which may read back as hue 0.
        if (h < 359)
            QCOMPARE(control->hue(), h); // what the field set reads back unchanged
        QCOMPARE(control->sat(), s);
        QCOMPARE(record.surface("R")->fillColor, strip.getColor());
        QCOMPARE(record.surface("S")->fillColor.alphaF(), 1.0);
        // After lightOn the level reads 100. Setting 40 must update both the label and the opacity
        // of surface "S" to 0.4.
        QCOMPARE(control->dimingLightVal(), 100);
        control->setDimingLightVal(40);
        QCOMPARE(control->labelText(), QStringLiteral("40"));
        QVERIFY(qAbs(record.surface("S")->fillColor.alphaF() - 0.4) < 0.002);
    }

    // The hue strip runs through the hues from left to right; the saturation scale from full at the
    // top to none at the bottom.
    void rainbowAndSaturationScale()
    {
        // With a strip 360 pixels wide each column x shows hue x: 0 is red, 120 green and 240
        // blue. A zero width produces a null image.
        const QImage strip = C::LCRainbow::strip(QSize(360, 3));
        QCOMPARE(QColor(strip.pixel(0, 1)), QColor(255, 0, 0));
        QCOMPARE(QColor(strip.pixel(120, 1)), QColor(0, 255, 0));
        QCOMPARE(QColor(strip.pixel(240, 2)), QColor(0, 0, 255));
        QCOMPARE(QColor(strip.pixel(359, 0)).hsvHue(), 359);
        QVERIFY(C::LCRainbow::strip(QSize(0, 3)).isNull());

        // With a scale 256 rows high, saturation falls from 255 at row 0 to 0 at row 255. Row 128
        // therefore shows 255 - 128 = 127.
        const QImage scale = C::LCSatScale::scale(QSize(2, 256), 240);
        QCOMPARE(QColor(scale.pixel(0, 0)), QColor(0, 0, 255));
        QCOMPARE(QColor(scale.pixel(1, 255)).hsvSaturation(), 0);
        QCOMPARE(QColor(scale.pixel(1, 128)).hsvSaturation(), 127);
        C::LCSatScale item;
        // Hues above the range are clamped to 359.
        item.setHue(400);
        QCOMPARE(item.hue(), 359);
        item.setHue(120);
        // At hue 120, full saturation gives pure green and zero saturation gives white.
        QCOMPARE(item.getColor(255).rgba(), QColor(0, 255, 0).rgba());
        QCOMPARE(item.getColor(0).rgba(), QColor(255, 255, 255).rgba());
    }

    // The brightness slider with a real dimmer (loopback): positions step in whole numbers, percent
    // runs free, and every change sets the light live.
    void brightnessSlider_data()
    {
        QTest::addColumn<int>("positions");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("openVal");
        QTest::addColumn<double>("quarterUp"); // val after a move up by a quarter of the track
        // With 5 positions, val counts steps 0..4. Level 50 opens at step 2, and a quarter of the
        // track up reaches step 3, which is 3 * 100 / 4 = 75 percent. With 0 or 1 position, val is
        // the percent itself, so 20 plus 25 gives 45.
        QTest::newRow("5 positions") << 5 << 50 << 2.0 << 3.0;
        QTest::newRow("percent") << 0 << 50 << 50.0 << 75.0;
        QTest::newRow("1 position runs in percent") << 1 << 20 << 20.0 << 45.0;
        QTest::newRow("101 positions") << 101 << 40 << 40.0 << 65.0;
    }
    void brightnessSlider()
    {
        QFETCH(int, positions);
        QFETCH(int, level);
        QFETCH(double, openVal);
        QFETCH(double, quarterUp);
        m_options->setLoopback(true);
        VrexManager link(VrexManager::PROTOCOL_V3, nullptr, 2000, false);
        P::DimmingLight r = rec<P::DimmingLight>(LP::Dimming, 12);
        r.positionCount = positions;
        // The expected debug message must be registered before the dimmer is built, because the
        // constructor emits it.
        if (positions == 1)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("its level runs in percent"));
        E::DimmingLightObject dimmer(r, link);
        dimmer.setBrightnessLevel(level);
        auto control = dimmer.getControl({});

        // UiSettings and the skin have to exist as context properties before LightAdjusterBar is
        // created, since the bar's QML refers to uiSettings and Skin.
        QQmlEngine engine;
        QQmlComponent settings(&engine, QUrl(QStringLiteral("qrc:/UiSettings.qml")));
        QQmlComponent skin(&engine, QUrl(QStringLiteral("qrc:/Skins/DefaultData.qml")));
        std::unique_ptr<QObject> ui(settings.create());
        std::unique_ptr<QObject> look(skin.create());
        QVERIFY2(ui && look, qPrintable(settings.errorString() + skin.errorString()));
        engine.rootContext()->setContextProperty(QStringLiteral("uiSettings"), ui.get());
        engine.rootContext()->setContextProperty(QStringLiteral("Skin"), look.get());
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/LightAdjusterBar.qml")));
        // The parent item gives the bar a full-screen area to position itself in when opened at
        // (900, 600).
        QQuickItem parent;
        parent.setSize(QSizeF(1920, 1080));
        std::unique_ptr<QQuickItem> bar(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(bar, qPrintable(component.errorString()));
        bar->setParentItem(&parent);
        // open takes the control and the point in the parent's coordinates. It must leave val
        // matching the dimmer's current level without changing that level.
        QVERIFY(QMetaObject::invokeMethod(bar.get(), "open",
                                          Q_ARG(QVariant, QVariant::fromValue<QObject *>(control.data())),
                                          Q_ARG(QVariant, QPointF(900, 600))));
        QCOMPARE(bar->property("val").toDouble(), openVal);
        QCOMPARE(dimmer.getBrightnessLevel(), level);
        const double track = bar->property("trackLength").toDouble();
        QVERIFY(track > 0);
        // Moves arrive in the bar's own coordinates.
        const QPointF up = QPointF(900, 600 - track / 4) - bar->position();
        QVERIFY(QMetaObject::invokeMethod(bar.get(), "moved", Q_ARG(QVariant, up)));
        QVERIFY2(qAbs(bar->property("val").toDouble() - quarterUp) < 0.01,
                 qPrintable(bar->property("val").toString()));
        // This converts val to percent: for 101 positions, 65 * 100 / 100 = 65. When positions is
        // 0 or 1, val is already the percent.
        const int percent = qRound(positions > 1 ? quarterUp * 100 / (positions - 1) : quarterUp);
        QCOMPARE(dimmer.getBrightnessLevel(), percent);
        QCOMPARE(bar->findChild<QQuickItem *>("percentText")->property("text").toString(),
                 QStringLiteral("%1%").arg(percent));
        // A point far above the track clamps the brightness at 100 rather than overshooting.
        const QPointF far = QPointF(900, -5000) - bar->position();
        QVERIFY(QMetaObject::invokeMethod(bar.get(), "moved", Q_ARG(QVariant, far)));
        QCOMPARE(dimmer.getBrightnessLevel(), 100);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestLightControls)
#include "tst_lightcontrols.moc"
