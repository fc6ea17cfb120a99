// Picking with the boxes of cut-out surfaces: a segment that misses a surface's box is refused
// without testing its triangles, and that never changes what a pick finds.
#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Input/ScenePicker.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/IModel.h"
#include "Engine/Scene/VrelProject.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace Vrel::Glent::Engine;

namespace {

// A model of scattered pieces: floor quads, upright walls and tilted triangles around `origin`,
// each piece a construction and a surface of its own control.
ModelGeometry scatteredModel(const QVector3D &origin, quint32 seed)
{
    QRandomGenerator rng(seed);
    auto r = [&rng](double lo, double hi) { return float(lo + (hi - lo) * rng.generateDouble()); };
    ModelGeometry g;
    for (unsigned piece = 0; piece < 60; ++piece) {
        const unsigned base = unsigned(g.vertices.size());
        const QVector3D at = origin + QVector3D(r(-2000, 2000), r(-2000, 2000), r(0, 1000));
        const float w = r(20, 600), h = r(20, 400);
        QVector3D corners[4];
        switch (piece % 3) {
        case 0: // floor
            corners[0] = at;
            corners[1] = at + QVector3D(w, 0, 0);
            corners[2] = at + QVector3D(w, h, 0);
            corners[3] = at + QVector3D(0, h, 0);
            break;
        case 1: // wall
            corners[0] = at;
            corners[1] = at + QVector3D(w, 0, 0);
            corners[2] = at + QVector3D(w, 0, h);
            corners[3] = at + QVector3D(0, 0, h);
            break;
        default: // tilted
            corners[0] = at;
            corners[1] = at + QVector3D(w, r(-50, 50), r(-200, 200));
            corners[2] = at + QVector3D(r(-50, 50), h, r(-200, 200));
            corners[3] = at + QVector3D(-w / 2, h / 2, r(-200, 200));
            break;
        }
        for (const QVector3D &c : corners)
            g.vertices << Vertex(c.x(), c.y(), c.z(), 0, 0, 1);
        g.indices << base << base + 1 << base + 2 << base << base + 2 << base + 3;
        g.addControlSurface(unsigned(g.indices.size()) - 6, 6, double(1000 + piece), QStringLiteral("S"));
        g.addConstruction(unsigned(g.indices.size()) - 6, 6, 0.5, 0.5, 0.5, 1.0);
    }
    g.extractSurfaces();
    return g;
}

} // namespace

class TestScenePicker : public QObject
{
    Q_OBJECT

private slots:
    // Random segments, segments ending on or starting from a triangle's corner and centre, and
    // segments grazing a piece's plane, near the origin and far out: with and without the box,
    // the same answer and the same crossing.
    void boxNeverChangesTheAnswer_data()
    {
        QTest::addColumn<QVector3D>("origin");
        QTest::newRow("near the origin") << QVector3D(0, 0, 0);
        QTest::newRow("far out") << QVector3D(90000, -60000, 30000);
    }
    void boxNeverChangesTheAnswer()
    {
        QFETCH(QVector3D, origin);
        const ModelGeometry g = scatteredModel(origin, 7);
        QRandomGenerator rng(11);
        auto r = [&rng](double lo, double hi) { return float(lo + (hi - lo) * rng.generateDouble()); };
        std::vector<std::pair<QVector3D, QVector3D>> segments;
        for (int i = 0; i < 3000; ++i)
            segments.emplace_back(origin + QVector3D(r(-3000, 3000), r(-3000, 3000), r(-500, 3000)),
                                  origin + QVector3D(r(-3000, 3000), r(-3000, 3000), r(-500, 3000)));
        for (const Control &c : g.controls) {
            const Surface &s = c.surfaces.first();
            for (int k = 0; k < s.vertices.size(); ++k) {
                const QVector3D corner(s.vertices[k].x, s.vertices[k].y, s.vertices[k].z);
                const QVector3D eye = origin + QVector3D(r(-3000, 3000), r(-3000, 3000), r(1500, 3000));
                segments.emplace_back(eye, corner);
                segments.emplace_back(corner, eye);
            }
            const QVector3D a(s.vertices[0].x, s.vertices[0].y, s.vertices[0].z);
            const QVector3D b(s.vertices[1].x, s.vertices[1].y, s.vertices[1].z);
            const QVector3D c2(s.vertices[2].x, s.vertices[2].y, s.vertices[2].z);
            const QVector3D centre = (a + b + c2) / 3.0f;
            segments.emplace_back(centre + (centre - a) * 4.0f, centre); // along the plane
            segments.emplace_back(centre - (b - a) * 3.0f, centre + (b - a) * 3.0f);
            segments.emplace_back(centre + QVector3D(0, 0, 2000), centre);
        }
        int hits = 0, refused = 0;
        for (const Control &c : g.controls) {
            const Surface &boxed = c.surfaces.first();
            QVERIFY(boxed.boxed);
            Surface plain = boxed;
            plain.boxed = false;
            for (const auto &seg : segments) {
                float t1 = -1, t2 = -1;
                const bool withBox = ScenePicker::SurfaceSelected(boxed, seg.first, seg.second, t1);
                const bool without = ScenePicker::SurfaceSelected(plain, seg.first, seg.second, t2);
                QCOMPARE(withBox, without);
                if (without) {
                    QCOMPARE(t1, t2);
                    ++hits;
                }
                refused += boxed.mayBeCrossedBy(seg.first, seg.second) ? 0 : 1;
            }
        }
        // The comparison means something: many crossings, and most segments refused by the box.
        QVERIFY2(hits > 300, qPrintable(QString::number(hits)));
        QVERIFY2(refused > int(segments.size()) * int(g.controls.size()) / 2, qPrintable(QString::number(refused)));
    }

    // Whole models missed by the pick ray are skipped, and so are label sight lines that miss a
    // model: over many camera positions, the same picks and label answers as with no box at all.
    void modelBoxNeverChangesPicksOrLabels()
    {
        auto project = QSharedPointer<VrelProject>::create();
        auto loc = QSharedPointer<ILocation>::create(QStringLiteral("Site"), 1);
        Arrangement arrangement;
        for (int id = 1; id <= 3; ++id) {
            auto g = QSharedPointer<ModelGeometry>::create(scatteredModel(QVector3D(), quint32(20 + id)));
            for (Control &c : g->controls) {
                c.visible = true;
                for (Surface &s : c.surfaces)
                    s.enable(true, id);
            }
            project->addGeometry(id, g);
            loc->addModel(id, QSharedPointer<IModel>::create(id, g));
            ModelInfo placed;
            placed.x = float(id - 2) * 4500.0f; // side by side
            arrangement.models.insert(id, placed);
        }
        loc->addArrangement(arrangement);
        project->addLocation(loc);
        project->setCurrent(1);

        QRandomGenerator rng(5);
        auto r = [&rng](double lo, double hi) { return float(lo + (hi - lo) * rng.generateDouble()); };
        int hits = 0, hidden = 0;
        auto answers = [&](bool boxes) {
            QVector<int> out;
            hits = hidden = 0;
            for (int id = 1; id <= 3; ++id) {
                ModelGeometry &g = *project->geometry(id);
                g.boxed = boxes;
                for (Control &c : g.controls)
                    for (Surface &s : c.surfaces)
                        s.updateBox(), s.boxed = s.boxed && boxes;
            }
            QRandomGenerator eyes(9);
            for (int view = 0; view < 12; ++view) {
                arrangement.setAspect(float(eyes.bounded(-9000, 9000)), float(eyes.bounded(-9000, 9000)),
                                      float(eyes.bounded(1500, 6000)), 0, 0, 500);
                project->setCurrentArrangement(arrangement);
                SceneCamera cam;
                cam.project = project;
                cam.projection.perspective(45.0f, 16.0f / 9.0f, 10.0f, 90000.0f);
                cam.view.lookAt(arrangement.aspect.eye, arrangement.aspect.center, QVector3D(0, 0, 1));
                cam.width = 640;
                cam.height = 360;
                cam.viewPort = QRect(0, 0, 640, 360);
                cam.ctrlsOpacity = 1.0f;
                for (int y = 4; y < 360; y += 16)
                    for (int x = 4; x < 640; x += 16) {
                        const Selection sel = ScenePicker::FindSelected(cam, float(x), float(y));
                        out << sel.model << sel.control;
                        hits += sel.control >= 0 ? 1 : 0;
                    }
                for (int id = 1; id <= 3; ++id)
                    for (unsigned control : project->geometry(id)->controls.keys()) {
                        project->geometry(id)->controls[control].setLabel(
                            QVector3D(r(-2000, 2000), r(-2000, 2000), r(0, 1200)));
                        const bool seen = ScenePicker::isLabelVisible(project.data(), arrangement, unsigned(id), control);
                        out << int(seen);
                        hidden += seen ? 0 : 1;
                    }
            }
            return out;
        };
        const QVector<int> withBoxes = answers(true);
        rng.seed(5);
        const QVector<int> without = answers(false);
        QCOMPARE(withBoxes, without);
        QVERIFY2(hits > 200, qPrintable(QString::number(hits)));
        QVERIFY2(hidden > 20, qPrintable(QString::number(hidden)));
    }

    // No box is kept for a mesh with a vertex that is not finite, or for a surface never cut out:
    // every segment then goes to the triangles.
    void noBoxMeansEverySegmentIsTried()
    {
        ModelGeometry g;
        g.vertices << Vertex(0, 0, 0, 0, 0, 1) << Vertex(10, 0, 0, 0, 0, 1)
                   << Vertex(0, 10, std::numeric_limits<float>::quiet_NaN(), 0, 0, 1);
        g.indices << 0 << 1 << 2;
        g.addControlSurface(0, 3, 5, QStringLiteral("S"));
        g.extractSurfaces();
        const Surface &s = g.controls[5].surfaces.first();
        QVERIFY(!s.boxed);
        QVERIFY(s.mayBeCrossedBy(QVector3D(1e4f, 1e4f, 1e4f), QVector3D(1e4f, 1e4f, 2e4f)));
        QVERIFY(Surface().mayBeCrossedBy(QVector3D(1e4f, 1e4f, 1e4f), QVector3D(1e4f, 1e4f, 2e4f)));
        // A segment with a coordinate that is not a number is never refused by the box.
        ModelGeometry ok = scatteredModel(QVector3D(), 3);
        const Surface &t = ok.controls.first().surfaces.first();
        QVERIFY(t.boxed);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QVERIFY(t.mayBeCrossedBy(QVector3D(nan, 0, 0), QVector3D(1e4f, 1e4f, 1e4f)));
    }
};

QTEST_MAIN(TestScenePicker)
#include "tst_scenepicker.moc"
