/*
 * Builds project file records by hand, sends them through ProjectWriter and a Loader, and checks
 * what ModelGeometry and Arrangement make of the records that come back. roundTrip is the shared
 * path: it writes the data to bytes and parses them into a fresh Data. quadModel supplies one
 * model with two quads, a construction, a control surface with its label, a label without a
 * surface and a navigation surface; the refusal test corrupts fresh copies of it one field at a
 * time.
 */
#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Scene/Arrangement.h"
#include "Logic/Project/Format/ProjectWriter.h"
#include "Logic/Project/Records/Data.h"

#include <QtTest>

using namespace Vrel::Glent::Engine;
namespace P = Vrel::Glent::Logic::Project;

// Geometry and arrangements built from records that went through the project file and back.
class TestModelRecords : public QObject
{
    Q_OBJECT

    static P::Data roundTrip(const P::Data &data)
    {
        // The result is parsed from the written bytes, so the test sees only what survived
        // serialisation.
        const QByteArray bytes = P::ProjectWriter::write(data, 7);
        P::Loader loader(bytes);
        P::Data back;
        back.load(loader);
        return back;
    }

    static std::shared_ptr<P::Model> quadModel()
    {
        auto m = std::make_shared<P::Model>();
        m->id = 3;
        // Two quads: a floor at z 0 and a step at z 0.4 sharing nothing.
        for (float z : {0.0f, 0.4f}) {
            // base is 0 for the floor and 4 for the step, so each quad's six indices reach only
            // its own vertices.
            const quint32 base = quint32(m->vertices.size());
            for (auto xy : {std::make_pair(0.f, 0.f), std::make_pair(2.f, 0.f), std::make_pair(2.f, 2.f),
                            std::make_pair(0.f, 2.f)})
                m->vertices.push_back(P::Model::Vertex{xy.first + 3 * z, xy.second, z, 0, 0, 1});
            for (quint32 i : {0u, 1u, 2u, 0u, 2u, 3u})
                m->indices.push_back(base + i);
        }
        auto c = std::make_shared<P::Model::Construction>();
        c->start = 0;
        // The construction spans all 12 indices; only red and alpha are set, so the expected
        // colour is (0.5, 0, 0, 1).
        c->count = 12;
        c->red = 0.5;
        c->alpha = 1.0;
        m->constructions.push_back(c);
        auto s = std::make_shared<P::Model::Surface>();
        // Indices 6..11 are the step, so surface S comes out as 4 vertices at z 0.4.
        s->start = 6;
        s->count = 6;
        s->controlId = 29026;
        s->role = QStringLiteral("S");
        m->surfaces.push_back(s);
        auto l = std::make_shared<P::Model::Label>();
        l->controlId = 29026;
        l->position = P::Vec3{1, 1, 2};
        m->labels.push_back(l);
        auto orphan = std::make_shared<P::Model::Label>();
        // This label belongs to control 5, which has no surface, and the geometry is expected to
        // make no control from it.
        orphan->controlId = 5;
        m->labels.push_back(orphan);
        auto n = std::make_shared<P::Model::NavSurface>();
        n->start = 0;
        n->count = 12;
        n->target = 8;
        m->navSurfaces.push_back(n);
        return m;
    }

private slots:
    void geometryFromAModelRecord()
    {
        P::Data data;
        data.models.push_back(quadModel());
        const P::Data back = roundTrip(data);
        QCOMPARE(back.models.size(), size_t(1));

        const ModelGeometry g(*back.models[0]);
        QCOMPARE(g.vertices.size(), 8);
        QCOMPARE(g.indices.size(), 12);
        QCOMPARE(g.constructions.size(), 1);
        QCOMPARE(g.constructions[0].vertices.size(), 8);
        QCOMPARE(g.constructions[0].fillColor, QColor::fromRgbF(0.5, 0, 0, 1));
        QVERIFY(g.controls.contains(29026));
        const Control &c = g.controls[29026];
        QVERIFY(c.hasLabel);
        QCOMPARE(c.labelPos, QVector3D(1, 1, 2));
        QCOMPARE(c.surface(QStringLiteral("S"))->vertices.size(), 4);
        QCOMPARE(c.surface(QStringLiteral("S"))->vertices[0].z, 0.4f);
        QVERIFY(!g.controls.contains(5));
        QVERIFY(g.navSurfaces[8].flat); // two levels 0.4 apart, each triangle level
        QVERIFY(!g.navSurfaces[8].depthWrite);
        QCOMPARE(g.boxMin(), QVector3D(0, 0, 0));
        QCOMPARE(g.boxMax(), QVector3D(3.2f, 2, 0.4f));
    }

    void recordsOutsideTheMeshAreRefused()
    {
        auto m = quadModel();
        m->surfaces[0]->count = 60;
        // Surface count 60 runs past the 12 indices, index 99 points past the 8 vertices and start
        // -3 lies before the first index; each of these must throw std::runtime_error.
        QVERIFY_EXCEPTION_THROWN(ModelGeometry{*m}, std::runtime_error);
        m = quadModel();
        m->indices[4] = 99;
        QVERIFY_EXCEPTION_THROWN(ModelGeometry{*m}, std::runtime_error);
        m = quadModel();
        m->constructions[0]->start = -3;
        QVERIFY_EXCEPTION_THROWN(ModelGeometry{*m}, std::runtime_error);
    }

    void arrangementFromAViewRecord()
    {
        P::Location::Arrangement view;
        view.eye = P::Vec3{0, -10, 10};
        view.target = P::Vec3{0, 0, 10};
        auto shown = std::make_shared<P::Location::Arrangement::Model>();
        shown->modelId = 3;
        shown->visible = true;
        shown->offset = P::Vec3{1, 2, 3};
        auto hidden = std::make_shared<P::Location::Arrangement::Model>();
        hidden->modelId = 1;
        view.models = {shown, hidden};
        // The centre is one unit from the eye toward the target: from eye (0, -10, 10) toward
        // target (0, 0, 10) along +y, that gives (0, -9, 10).
        const Arrangement a = Arrangement::fromRecord(view);
        QCOMPARE(a.aspect.eye, QVector3D(0, -10, 10));
        QCOMPARE(a.aspect.center, QVector3D(0, -9, 10));
        QCOMPARE(a.models.keys(), (QList<int>{1, 3})); // drawing order: ascending
        QCOMPARE(a.models[3].alpha, 1.0f);
        QCOMPARE(a.models[3].z, 3.0f);
        // The record with visible set comes out with alpha 1 and its offset's z as z; the other
        // one, with no flag set, comes out with alpha 0.
        QCOMPARE(a.models[1].alpha, 0.0f);
    }
};

QTEST_APPLESS_MAIN(TestModelRecords)
#include "tst_modelrecords.moc"
