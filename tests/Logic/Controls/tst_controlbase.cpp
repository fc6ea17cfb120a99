// The control base: group opacity from progressState, following its object while its model is
// shown, and the skin colour rule of the state colours.
#include "Engine/Scene/Control.h"
#include "Engine/Scene/IModel.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Engineries/IEngineeringObject.h"

#include <QtTest>

using namespace Vrel::Glent::Logic::Controls;
using Vrel::Glent::Engine::IModel;
using Vrel::Glent::Engine::ModelGeometry;

// Drives IEngineeringControl3D on its own and inside an IModel, with no running application, and
// checks the global control colour table.
class TestControlBase : public QObject
{
    Q_OBJECT

private slots:
    // Rows are start state, target state, animation progress and expected opacity. Worked cases:
    // expanded (2) towards collapsed (1) at 0.25 gives 1 - 0.25 = 0.75. Collapsed towards expanded
    // at 0.25 gives 0.25. Any start going to expanded gives 1.0 at once.
    void progressState_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("target");
        QTest::addColumn<float>("progress");
        QTest::addColumn<float>("opacity");
        QTest::newRow("expanded collapsing") << 2 << 1 << 0.25f << 0.75f;
        QTest::newRow("exclusive collapsing") << 3 << 1 << 0.5f << 0.5f;
        QTest::newRow("hidden collapsing stays hidden") << 0 << 1 << 0.25f << 0.0f;
        QTest::newRow("collapsed collapsing stays hidden") << 1 << 1 << 0.0f << 0.0f;
        QTest::newRow("collapsed opening fades in") << 1 << 2 << 0.25f << 0.25f;
        QTest::newRow("exclusive to expanded") << 3 << 2 << 0.25f << 1.0f;
        QTest::newRow("hidden to expanded") << 0 << 2 << 0.25f << 1.0f;
    }

    // Each row runs twice: once on a bare control, read back through groupOpacity, and once on a
    // control given a scene record, whose alpha must take the same value.
    void progressState()
    {
        QFETCH(int, start);
        QFETCH(int, target);
        QFETCH(float, progress);
        QFETCH(float, opacity);
        IEngineeringControl3D bare;
        bare.progressState(start, target, progress);
        QCOMPARE(bare.groupOpacity(), opacity);

        // With a scene record, its opacity factor follows.
        Vrel::Glent::Engine::Control record;
        IEngineeringControl3D placed;
        placed.setControl(&record);
        placed.progressState(start, target, progress);
        QCOMPARE(record.alpha, opacity);
    }

    void controlFollowsItsObjectWhileAwake()
    {
        class Painting : public IEngineeringControl3D
        {
        public:
            using IEngineeringControl3D::IEngineeringControl3D;
            int paints = 0;
            void updateColors() override { ++paints; }
        };
        Vrel::Glent::Logic::Engineries::IEngineeringObject object(29026);
        QSharedPointer<Painting> ctrl(new Painting(&object));
        QCOMPARE(ctrl->GetID(), 29026);
        QCOMPARE(ctrl->group(), object.group());
        // A control built without an object has the id -1.
        QCOMPARE(Painting().GetID(), -1);
        QSharedPointer<ModelGeometry> g(new ModelGeometry);
        // The surface is keyed by the object's id, 29026. That is the entry addControl binds the
        // control to, as the next checks show.
        g->addControlSurface(0, 0, 29026.0, QStringLiteral("S"));
        g->controls[29026].surface(QStringLiteral("S"))->fillColor = Qt::red;
        IModel model(4, g);
        model.addControl(ctrl, true);
        QCOMPARE(ctrl->control(), &g->controls[29026]);
        model.attach();
        QCOMPARE(ctrl->paints, 1);
        QVERIFY(g->controls[29026].visible);
        // Attaching paints afresh, so the red fill set above ends with alpha 0.
        QCOMPARE(g->controls[29026].surface(QStringLiteral("S"))->fillColor.alpha(), 0); // painted afresh
        emit object.changed();
        QCOMPARE(ctrl->paints, 2);
        // The repeated attach paints once (3) and the emit once more (4). A second connection to
        // changed would make it 5.
        model.attach(); // awake again: still one connection
        emit object.changed();
        QCOMPARE(ctrl->paints, 4);
        // After detach, changes of the object no longer repaint, and the scene record is hidden.
        model.detach();
        emit object.changed();
        QCOMPARE(ctrl->paints, 4);
        QVERIFY(!g->controls[29026].visible);
        // Group opacity of the scene record follows the side bar's state changes.
        ctrl->progressState(2, 1, 0.25f);
        QCOMPARE(g->controls[29026].alpha, 0.75f);
        ctrl->progressState(0, 1, 0.25f);
        QCOMPARE(ctrl->groupOpacity(), 0.0f);
        ctrl->progressState(1, 2, 0.25f);
        QCOMPARE(ctrl->groupOpacity(), 0.25f);
        ctrl->progressState(3, 2, 0.25f);
        QCOMPARE(ctrl->groupOpacity(), 1.0f);
    }

    void withoutSkinTheKeyedColoursBecomeInvalid()
    {
        QVERIFY(SWITCHING_LIGHT_STATE_ON.isValid());
        QCOMPARE(SWITCHING_LIGHT_STATE_OFF, QColor(0, 0, 0, 0));
        QCOMPARE(CAMERA_BEAM, QColor(255, 134, 172, 136));
        int n = 0;
        // controlColorKeys reports the number of keyed colours through its pointer: 27 here.
        controlColorKeys(&n);
        QCOMPARE(n, 27);
        // The update replaces every keyed colour; in this test they come out invalid.
        IEngineeringControl3D::updateControlsColors();
        QVERIFY(!SWITCHING_LIGHT_STATE_ON.isValid());
        QVERIFY(!CAMERA_BEAM.isValid());
        // Colours without a key keep their start values.
        QCOMPARE(SWITCHING_LIGHT_INVALID, QColor(255, 255, 255, 255));
        QCOMPARE(DOOR_GREEN, QColor(0, 255, 0, 77));
        // Resetting restores the start values, so CAMERA_BEAM is valid again.
        resetControlsColors();
        QCOMPARE(CAMERA_BEAM, QColor(255, 134, 172, 136));
    }
};

QTEST_MAIN(TestControlBase)
#include "tst_controlbase.moc"
