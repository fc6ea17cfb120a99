// The control base: group opacity from progressState, and the skin colour rule of the state
// colours.
#include "Engine/Scene/Control.h"
#include "Logic/Controls/ControlColors.h"
#include "Logic/Controls/IEngineeringControl3D.h"

#include <QtTest>

using namespace Vrel::Glent::Logic::Controls;

class TestControlBase : public QObject
{
    Q_OBJECT

private slots:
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

    void withoutSkinTheKeyedColoursBecomeInvalid()
    {
        QVERIFY(SWITCHING_LIGHT_STATE_ON.isValid());
        QCOMPARE(SWITCHING_LIGHT_STATE_OFF, QColor(0, 0, 0, 0));
        QCOMPARE(CAMERA_BEAM, QColor(255, 134, 172, 136));
        int n = 0;
        controlColorKeys(&n);
        QCOMPARE(n, 27);
        IEngineeringControl3D::updateControlsColors();
        QVERIFY(!SWITCHING_LIGHT_STATE_ON.isValid());
        QVERIFY(!CAMERA_BEAM.isValid());
        // Colours without a key keep their start values.
        QCOMPARE(SWITCHING_LIGHT_INVALID, QColor(255, 255, 255, 255));
        QCOMPARE(DOOR_GREEN, QColor(0, 255, 0, 77));
        resetControlsColors();
        QCOMPARE(CAMERA_BEAM, QColor(255, 134, 172, 136));
    }
};

QTEST_MAIN(TestControlBase)
#include "tst_controlbase.moc"
