// Labels over the scene in the real application window under Xvfb: a label sits on its control's
// label point and follows a pan, a label hidden behind a wall stays hidden, a control without a
// label kind gets none, a control destroyed under its label crashes nothing, and clearing then
// adding at once leaves exactly the new label.
#include "AppTestMain.h"
#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Item/Mnemo.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/ISceneHost.h"
#include "Engine/Scene/VrelProject.h"
#include "Engine/Shell/GlentWindow.h"
#include "Engine/Shell/Labels/LabelControl.h"
#include "Engine/Shell/Labels/LabelKinds.h"
#include "Engine/Shell/Labels/LabelsContainer.h"
#include "Engine/Shell/VrelView.h"
#include "LabelsShown.h"
#include "Logic/Controls/IEngineeringControl3D.h"
#include "Logic/Engineries/IEngineeringObject.h"
#include "StartupDemo.h"
#include "System/GlentApp.h"
#include "TestEnv.h"

#include <QQuickItem>
#include <QTouchDevice>
#include <QtTest>

using namespace Vrel::Glent::Engine;
using Vrel::Glent::Logic::Controls::IEngineeringControl3D;
using Vrel::Glent::Logic::Engineries::IEngineeringObject;
using Vrel::Glent::System::GlentApp;

namespace {

constexpr int MODEL = 10;
constexpr unsigned LAMP = 7;   // label in plain sight
constexpr unsigned HIDDEN = 8; // label behind the wall, seen from the root view's camera
constexpr unsigned FAN = 9;    // mechanics: no label kind
const QVector3D LAMP_LABEL(-250, 0, 60);
const QVector3D HIDDEN_LABEL(250, 0, 60);

class GroupObject : public IEngineeringObject
{
public:
    GroupObject(quint32 id, int group)
        : IEngineeringObject(id, QStringLiteral("Object %1").arg(id)), m_group(group)
    {
    }
    int group() const override { return m_group; }

private:
    int m_group;
};

class LabelledControl : public IEngineeringControl3D
{
public:
    using IEngineeringControl3D::IEngineeringControl3D;
    QString labelText() const override { return QStringLiteral("Lamp %1").arg(GetID()); }
};

unsigned quad(ModelGeometry &g, QVector3D a, QVector3D b, QVector3D c, QVector3D d, QVector3D n)
{
    const unsigned base = unsigned(g.vertices.size());
    for (const QVector3D &p : {a, b, c, d})
        g.vertices << Vertex(p.x(), p.y(), p.z(), n.x(), n.y(), n.z());
    const unsigned start = unsigned(g.indices.size());
    g.indices << base << base + 1 << base + 2 << base << base + 2 << base + 3;
    return start;
}

unsigned flat(ModelGeometry &g, float x0, float y0, float x1, float y1, float z)
{
    return quad(g, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {0, 0, 1});
}

// A floor with three control pads; a wall stands between the camera and the second pad's label.
QSharedPointer<ModelGeometry> geometry()
{
    auto g = QSharedPointer<ModelGeometry>::create();
    g->addConstruction(flat(*g, -400, -400, 400, 400, 0), 6, 0.5, 0.5, 0.5, 1.0);
    g->addConstruction(
        quad(*g, {150, -100, 0}, {350, -100, 0}, {350, -100, 300}, {150, -100, 300}, {0, -1, 0}), 6, 0.3, 0.3,
        0.3, 1.0);
    g->addControlSurface(flat(*g, -300, -50, -200, 50, 5), 6, LAMP, QStringLiteral("pad"));
    g->addControlSurface(flat(*g, 200, -50, 300, 50, 5), 6, HIDDEN, QStringLiteral("pad"));
    g->addControlSurface(flat(*g, -50, 200, 50, 300, 5), 6, FAN, QStringLiteral("pad"));
    g->addLabel(LAMP, LAMP_LABEL.x(), LAMP_LABEL.y(), LAMP_LABEL.z());
    g->addLabel(HIDDEN, HIDDEN_LABEL.x(), HIDDEN_LABEL.y(), HIDDEN_LABEL.z());
    g->addLabel(FAN, 0, 250, 60);
    g->extractSurfaces();
    return g;
}

} // namespace

class TestLabels : public QObject
{
    Q_OBJECT

    VrelView *view() { return static_cast<GlentApp *>(qApp)->rootView(); }
    Mnemo *mnemo() { return view()->mnemo(); }
    LabelsContainer *labels() { return view()->labelsContainer(); }

    QSharedPointer<VrelProject> m_project;
    QList<QSharedPointer<GroupObject>> m_objects;
    QMap<unsigned, QSharedPointer<IEngineeringControl3D>> m_controls;
    QTouchDevice *m_touch = nullptr;

    // Window point of a point of the model, through the scene item's current camera.
    QPointF toWindow(const QVector3D &p)
    {
        const QVector3D n =
            (mnemo()->projectionMatrix() * mnemo()->viewMatrix() * QVector4D(p, 1.0f)).toVector3DAffine();
        const qreal w = mnemo()->width(), h = mnemo()->height();
        return mnemo()->mapToScene(QPointF(w * (n.x() + 1) / 2, h - h * (n.y() + 1) / 2));
    }
    // The window point the label's bottom centre sits on.
    static QPointF bottomCentre(QQuickItem *label)
    {
        return label->mapToScene(QPointF(label->width() / 2, label->height()));
    }
    LabelControl *labelOf(IEngineeringControl3D *control)
    {
        for (LabelControl *l : labels()->labels()) {
            if (l->obj() == control)
                return l;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        GlentTest::takeOffStartupDemo(view());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(labels());
        QCOMPARE(labels()->mnemo(), mnemo());
        QVERIFY(view()->imageProvider(QStringLiteral("Labels")));
        m_touch = QTest::createTouchDevice();
        // A lighting family's label: its file and one table line.
        LabelKinds::add(IEngineeringObject::LIGHTING, QUrl::fromLocalFile(GlentTest::sourcePath(
                                                          "tests/Engine/Shell/qml/TestLightLabel.qml")));

        m_project = QSharedPointer<VrelProject>::create();
        auto g = geometry();
        m_project->addGeometry(MODEL, g);
        m_project->setRootId(1);
        Arrangement arr;
        arr.setAspect(0, -1200, 900, 0, 0, 0);
        arr.addModelInfo(MODEL, 0, 0, 0, true);
        auto root = QSharedPointer<ILocation>::create(QStringLiteral("Site"), 1);
        root->addArrangement(arr);
        m_project->addLocation(root);
        auto model = QSharedPointer<IModel>::create(MODEL, g);
        root->addModel(MODEL, model);
        for (auto [id, group] : {std::pair<unsigned, int>{LAMP, IEngineeringObject::LIGHTING},
                                 {HIDDEN, IEngineeringObject::LIGHTING},
                                 {FAN, IEngineeringObject::MECHANICS}}) {
            auto object = QSharedPointer<GroupObject>::create(id, group);
            auto control = QSharedPointer<LabelledControl>::create(object.data());
            model->addControl(control, true);
            m_objects << object;
            m_controls.insert(id, control);
        }
        view()->setProject(m_project);
        m_project->setCurrent(1);
        QTRY_VERIFY(mnemo()->node());
        // The layer shows while an exclusive bar asks for labels.
        GlentTest::showLabels(view());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_project->currentArrangement().labelVisible(MODEL, LAMP));
        QVERIFY(!m_project->currentArrangement().labelVisible(MODEL, HIDDEN));
    }

    void cleanup()
    {
        view()->clearLabels();
        QTRY_VERIFY(labels()->childItems().isEmpty());
    }

    void cleanupTestCase()
    {
        view()->setProject({});
        m_controls.clear();
    }

    // The label's bottom centre is on its control's label point, and stays there while the view
    // pans under a finger and after it springs back.
    void labelFollowsThePan()
    {
        view()->addLabel(m_controls[LAMP].data());
        LabelControl *label = labelOf(m_controls[LAMP].data());
        QVERIFY(label);
        QCOMPARE(label->style(), LabelControl::LIGHTING_MAN);
        QTRY_VERIFY(label->width() > 0 && label->height() > 0);
        QVERIFY(label->isVisible());
        const QPointF before = toWindow(LAMP_LABEL);
        QVERIFY2((bottomCentre(label) - before).manhattanLength() < 1.5,
                 qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                                .arg(bottomCentre(label).x())
                                .arg(bottomCentre(label).y())
                                .arg(before.x())
                                .arg(before.y())));
        // The text is the control's.
        QQuickItem *text = nullptr;
        for (QQuickItem *item : label->findChildren<QQuickItem *>()) {
            if (item->property("text").toString() == QLatin1String("Lamp 7"))
                text = item;
        }
        QVERIFY(text);

        QSignalSpy moved(mnemo(), &MnemoView::matrixChanged);
        const QPoint start(int(mnemo()->width() / 2), int(mnemo()->height() / 2));
        const QPoint delta(300, 200);
        QTest::touchEvent(view()->window(), m_touch).press(0, start, view()->window());
        QTest::touchEvent(view()->window(), m_touch).move(0, start + delta / 2, view()->window());
        QTest::touchEvent(view()->window(), m_touch).move(0, start + delta, view()->window());
        QTRY_VERIFY_WITH_TIMEOUT(!moved.isEmpty(), 10000);
        const QPointF during = toWindow(LAMP_LABEL);
        QVERIFY2((during - before).manhattanLength() > 20, "the pan moved the scene");
        QVERIFY((bottomCentre(label) - during).manhattanLength() < 1.5);

        QTest::touchEvent(view()->window(), m_touch).release(0, start + delta, view()->window());
        // The pan springs back; the label goes back with it.
        QTRY_VERIFY_WITH_TIMEOUT((toWindow(LAMP_LABEL) - before).manhattanLength() < 1.5, 10000);
        QTRY_VERIFY_WITH_TIMEOUT((bottomCentre(label) - before).manhattanLength() < 1.5, 10000);
        // Nearer anchors stack higher: z is 1 - depth.
        QVERIFY(label->z() > 0 && label->z() < 1);
    }

    // A label whose point is behind a wall (seen from the root view) stays hidden while it
    // follows the scene; a control of a group without a label kind gets none and says so.
    void hiddenAndMissingLabels()
    {
        view()->addLabel(m_controls[HIDDEN].data());
        LabelControl *hidden = labelOf(m_controls[HIDDEN].data());
        QVERIFY(hidden);
        QVERIFY(!hidden->isVisible());
        m_project->setCurrentArrangement(m_project->currentArrangement()); // the camera "moves"
        QVERIFY(!hidden->isVisible());
        const QPointF anchor = toWindow(HIDDEN_LABEL);
        QTRY_VERIFY(hidden->height() > 0);
        QVERIFY((bottomCentre(hidden) - anchor).manhattanLength() < 1.5);

        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("no label for group 5"));
        view()->addLabel(m_controls[FAN].data());
        QVERIFY(!labelOf(m_controls[FAN].data()));
        QCOMPARE(labels()->labels().size(), 1);

        // Asking twice keeps one label per control.
        view()->addLabel(m_controls[HIDDEN].data());
        QCOMPARE(labels()->labels().size(), 1);
    }

    // A control destroyed under a live label: the label lets go of it, hides, and the next camera
    // change touches nothing freed.
    void controlDestroyedUnderALabel()
    {
        auto object = QSharedPointer<GroupObject>::create(LAMP, IEngineeringObject::LIGHTING);
        auto *control = new LabelledControl(object.data());
        control->setModelId(MODEL);
        view()->addLabel(control);
        QPointer<LabelControl> label = labelOf(control);
        QVERIFY(label);
        QVERIFY(label->isVisible());
        QSignalSpy objChanged(label.data(), &LabelControl::objChanged);

        delete control;
        QCOMPARE(objChanged.count(), 1);
        QVERIFY(!label->obj());
        QVERIFY(!label->isVisible());
        emit mnemo()->matrixChanged();
        m_project->setCurrentArrangement(m_project->currentArrangement());
        QVERIFY(waitForFramesOf(view()->window()));
        QVERIFY(label);
        QVERIFY(!label->isVisible());
        object.reset();
        emit mnemo()->matrixChanged();
        QVERIFY(waitForFramesOf(view()->window()));
    }

    // Clearing hides and takes off every label at once; a label added right after is the only one
    // left once the event loop has run.
    void clearThenAddLeavesOne()
    {
        view()->addLabel(m_controls[LAMP].data());
        view()->addLabel(m_controls[HIDDEN].data());
        QPointer<LabelControl> old = labelOf(m_controls[LAMP].data());
        QCOMPARE(labels()->labels().size(), 2);

        view()->clearLabels();
        QVERIFY(old);
        QVERIFY(!old->isVisible());
        QVERIFY(!old->obj());
        QCOMPARE(labels()->labels().size(), 0);

        view()->addLabel(m_controls[LAMP].data());
        QTRY_VERIFY_WITH_TIMEOUT(!old, 10000);
        QCOMPARE(labels()->labels().size(), 1);
        QCOMPARE(labels()->childItems().size(), 1);
        LabelControl *fresh = labelOf(m_controls[LAMP].data());
        QVERIFY(fresh && fresh->isVisible());

        // The scene host's clear (location change) reaches the same container.
        ISceneHost::get()->clearLabels();
        QCOMPARE(labels()->labels().size(), 0);
    }

private:
    static bool waitForFramesOf(QQuickWindow *w) { return GlentTest::waitForFrames(w, 2, 10000); }
};

GLENT_APP_TEST_MAIN(GlentApp, TestLabels)
#include "tst_labels.moc"
