/*
 * Tests how model geometry is prepared. ModelGeometry cuts construction, navigation and control
 * surfaces out of one shared vertex and index list in extractSurfaces, and refuses ranges, indices
 * and identifiers that do not fit. A Surface then gets a contour of border lines from
 * buildContour, SplitSurface divides it into SubSurface batches small enough for 16-bit indices,
 * and buildConstrEdge adds border and crease lines to a batch. Lines are appended to the index
 * list after the triangle indices, so triCount, contourStart and lineCount mark where each part
 * lies. The marker signs from markerSurface are checked as closed solids of fixed size.
 */
#include "Engine/Geometry/ConstrEdges.h"
#include "Engine/Geometry/MarkerMeshes.h"
#include "Engine/Geometry/ModelGeometry.h"
#include "Engine/Geometry/SurfaceSplit.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtMath>
#include <QtTest>

using namespace Vrel::Glent::Engine;

namespace {

// A vertex at (x, y, z) with normal (0, 0, nz); passing nz = -1 gives a copy of a position that
// counts as a distinct vertex.
Vertex vtx(float x, float y, float z, float nz = 1.0f)
{
    return Vertex(x, y, z, 0, 0, nz);
}

// Reads count indices from position from on as line pairs, each stored smaller index first so that
// the direction of a line does not matter.
QSet<QPair<unsigned, unsigned>> linePairs(const QVector<unsigned> &idx, int from, int count)
{
    QSet<QPair<unsigned, unsigned>> s;
    for (int i = from; i < from + count; i += 2)
        s.insert(qMakePair(qMin(idx[i], idx[i + 1]), qMax(idx[i], idx[i + 1])));
    return s;
}

// A batch of two triangles sharing the edge (0,0,0)-(1,0,0); the second is folded so that the
// two half-planes meet at `degrees`.
SubSurface *foldedPair(double degrees)
{
    auto *sub = new SubSurface;
    const double a = qDegreesToRadians(degrees);
    // The fourth vertex is the third, (0.5, 1, 0), turned about the x axis by the angle. At 180
    // degrees it lies at y = -1 in the same plane; at small angles it folds back over the first
    // triangle.
    sub->vertices << vtx(0, 0, 0) << vtx(1, 0, 0) << vtx(0.5f, 1, 0)
                  << vtx(0.5f, float(qCos(a)), float(qSin(a)));
    sub->indices << 0 << 1 << 2 << 0 << 1 << 3;
    // triCount counts triangle indices, not triangles; line pairs go after them.
    sub->triCount = 6;
    // The caller owns the returned batch.
    return sub;
}

bool hasLine(const SubSurface &sub, quint16 a, quint16 b)
{
    // Scans only the pairs after the triangle indices, matching either order.
    for (int i = sub.triCount; i + 1 < sub.indices.size(); i += 2) {
        if ((sub.indices[i] == a && sub.indices[i + 1] == b) ||
            (sub.indices[i] == b && sub.indices[i + 1] == a))
            return true;
    }
    return false;
}

} // namespace

class TestSurfaceGeometry : public QObject
{
    Q_OBJECT

private slots:
    void cutOutKeepsDistinctVerticesInFirstUseOrder()
    {
        QVector<Vertex> verts{vtx(0, 0, 0), vtx(1, 0, 0), vtx(0, 1, 0), vtx(1, 0, 0), vtx(0, 0, 0, -1)};
        // The range starting at 3 skips the leading out-of-range 9s, so only indices inside the
        // range are checked and remapped.
        QVector<unsigned> idx{9, 9, 9, 2, 1, 0, 0, 3, 4};
        ModelGeometry g;
        g.vertices = verts;
        g.indices = idx;
        // Start 3, count 6: the triangles (2,1,0) and (0,3,4).
        g.addConstruction(3, 6, 1, 0, 0, 1);
        g.extractSurfaces();
        const Surface &s = g.constructions[0];
        // vertex 3 equals vertex 1; vertex 4 has vertex 0's position with another normal.
        QCOMPARE(s.vertices.size(), 4);
        QCOMPARE(s.vertices[0], verts[2]);
        QCOMPARE(s.vertices[1], verts[1]);
        QCOMPARE(s.vertices[2], verts[0]);
        QCOMPARE(s.vertices[3], verts[4]);
        // In first-use order, 2, 1 and 0 become 0, 1 and 2. Vertex 3 maps onto 1 as an equal
        // vertex, and vertex 4 becomes a new entry 3.
        QCOMPARE(s.indices, (QVector<unsigned>{0, 1, 2, 2, 1, 3}));
        QCOMPARE(s.fillColor, QColor(Qt::red));
    }

    void cutOutRefusesRangesOutsideTheMesh_data()
    {
        QTest::addColumn<unsigned>("start");
        QTest::addColumn<unsigned>("count");
        QTest::addColumn<unsigned>("badIndex");
        QTest::newRow("range past the end") << 3u << 6u << 0u;
        // Start plus count wraps past 2^32 to 4, which a plain sum check would take as inside the
        // six indices.
        QTest::newRow("start wraps 32 bits") << 0xFFFFFFFEu << 6u << 0u;
        QTest::newRow("index past the vertices") << 0u << 3u << 7u;
    }
    void cutOutRefusesRangesOutsideTheMesh()
    {
        QFETCH(unsigned, start);
        QFETCH(unsigned, count);
        QFETCH(unsigned, badIndex);
        ModelGeometry g;
        g.vertices = {vtx(0, 0, 0), vtx(1, 0, 0), vtx(0, 1, 0)};
        g.indices = {0, 1, 2, 0, 1, badIndex ? badIndex : 2};
        // With start 0 and count 3 only the first triangle is in range, so the bad index is put
        // there too.
        if (badIndex)
            g.indices[1] = badIndex;
        g.addNavSurface(start, count, 4.0);
        QVERIFY_EXCEPTION_THROWN(g.extractSurfaces(), std::runtime_error);
    }

    void identifiersCarriedAsRealsMustBeWholeNumbers_data()
    {
        QTest::addColumn<double>("id");
        QTest::addColumn<bool>("ok");
        QTest::newRow("29026.0") << 29026.0 << true;
        QTest::newRow("fraction") << 1.5 << false;
        QTest::newRow("negative") << -1.0 << false;
        // A whole number beyond the range of the unsigned key the identifier becomes.
        QTest::newRow("too large") << 1e12 << false;
        QTest::newRow("nan") << qQNaN() << false;
    }
    void identifiersCarriedAsRealsMustBeWholeNumbers()
    {
        QFETCH(double, id);
        QFETCH(bool, ok);
        ModelGeometry g;
        if (ok) {
            g.addControlSurface(0, 0, id, QStringLiteral("S"));
            QVERIFY(g.controls.contains(unsigned(id)));
            QVERIFY(g.controls[unsigned(id)].surface(QStringLiteral("S")));
            QVERIFY(!g.controls[unsigned(id)].surface(QStringLiteral("Z")));
            // Looking up a missing name returns null without adding an entry.
            QVERIFY(!g.controls[unsigned(id)].surfaces.contains(QStringLiteral("Z")));
        } else {
            QVERIFY_EXCEPTION_THROWN(g.addControlSurface(0, 0, id, QStringLiteral("S")), std::runtime_error);
            QVERIFY_EXCEPTION_THROWN(g.addNavSurface(0, 0, id), std::runtime_error);
        }
    }

    void extractSurfacesSetsBoxFlagsAndLabels()
    {
        ModelGeometry g;
        g.vertices = {vtx(2, -1, 5), vtx(-3, 4, 0), vtx(0, 0, -7), vtx(9, 9, 9)};
        g.indices = {0, 1, 2, 1, 2, 3};
        g.addControlSurface(0, 3, 7.0, QStringLiteral("S"));
        g.addLabel(7, 1, 2, 3);
        g.addLabel(8, 1, 2, 3); // no such control: dropped
        g.addNavSurface(0, 3, 12.0);
        g.extractSurfaces();
        // The box spans all of the model's vertices, including (9, 9, 9), although no surface
        // range uses that vertex.
        QCOMPARE(g.boxMin(), QVector3D(-3, -1, -7));
        QCOMPARE(g.boxMax(), QVector3D(9, 9, 9));
        QVERIFY(g.controls[7].hasLabel);
        QCOMPARE(g.controls[7].labelPos, QVector3D(1, 2, 3));
        QVERIFY(!g.controls.contains(8));
        // Navigation surfaces are expected not to write depth, and this one is not flat: its
        // single triangle rises 12 in z.
        QVERIFY(!g.navSurfaces[12].depthWrite);
        QVERIFY(!g.navSurfaces[12].flat);
        QCOMPARE(g.controls[7].surface(QStringLiteral("S"))->vertices.size(), 3);

        ModelGeometry empty;
        empty.extractSurfaces();
        // A model without vertices gets a zero box.
        QCOMPARE(empty.boxMin(), QVector3D());
    }

    void contourOfAQuadIsItsFourSides()
    {
        Surface s(0, 6);
        s.vertices = {vtx(0, 0, 0), vtx(1, 0, 0), vtx(1, 1, 0), vtx(0, 1, 0)};
        s.indices = {0, 1, 2, 0, 2, 3};
        s.buildContour();
        QVERIFY(s.hasContour());
        // The contour starts right after the six triangle indices.
        QCOMPARE(s.contourStart, 6);
        QCOMPARE(s.contourCount, 8);
        const auto lines = linePairs(s.indices, s.contourStart, s.contourCount);
        // The diagonal (0,2) belongs to both triangles, so it is not a border.
        QCOMPARE(lines, (QSet<QPair<unsigned, unsigned>>{{0, 1}, {1, 2}, {2, 3}, {0, 3}}));
        // Emitted in key order, smaller index first.
        QCOMPARE(s.indices.mid(6), (QVector<unsigned>{0, 1, 0, 3, 1, 2, 2, 3}));
        // A second call must not append the contour again, so the 6 triangle and 8 line indices
        // stay 14.
        s.buildContour(); // only once
        QCOMPARE(s.indices.size(), 14);
    }

    void contourSplitsAtVerticesWithOtherNormals()
    {
        // The same quad, but the second triangle has its own copies of the diagonal's ends.
        Surface s(0, 6);
        s.vertices = {vtx(0, 0, 0), vtx(1, 0, 0),     vtx(1, 1, 0),
                      vtx(0, 1, 0), vtx(0, 0, 0, -1), vtx(1, 1, 0, -1)};
        // buildContour goes by index, so 0-2 and 4-5, the same diagonal by position, are each used
        // by one triangle only: six borders, twelve indices.
        s.indices = {0, 1, 2, 4, 5, 3};
        s.buildContour();
        QCOMPARE(s.contourCount, 12); // the diagonal is a border twice
    }

    void closedSurfaceHasNoContour()
    {
        Surface s(0, 12); // a tetrahedron
        s.vertices = {vtx(0, 0, 0), vtx(1, 0, 0), vtx(0, 1, 0), vtx(0, 0, 1)};
        s.indices = {0, 1, 2, 0, 1, 3, 1, 2, 3, 0, 2, 3};
        s.buildContour();
        QVERIFY(!s.hasContour());
        // Every edge of a tetrahedron is shared by two triangles, so nothing is appended.
        QCOMPARE(s.indices.size(), 12);
    }

    void creaseLinesByFoldAngle_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<bool>("crease");
        // The rows expect the shared edge to be drawn only between these fold angles: nearly
        // coplanar faces and faces folded almost flat onto each other show no crease.
        QTest::newRow("coplanar 180") << 180.0 << false;
        QTest::newRow("150") << 150.0 << false;
        QTest::newRow("140") << 140.0 << true;
        QTest::newRow("90") << 90.0 << true;
        QTest::newRow("12") << 12.0 << true;
        QTest::newRow("10, nearly folded flat") << 10.0 << false;
    }
    void creaseLinesByFoldAngle()
    {
        QFETCH(double, degrees);
        QFETCH(bool, crease);
        QScopedPointer<SubSurface> sub(foldedPair(degrees));
        buildConstrEdge(sub.data());
        // Four outer sides are borders, the shared edge is a line only at a crease.
        QCOMPARE(sub->lineCount, crease ? 10 : 8);
        QCOMPARE(hasLine(*sub, 0, 1), crease);
        QVERIFY(hasLine(*sub, 0, 2) && hasLine(*sub, 1, 2) && hasLine(*sub, 0, 3) && hasLine(*sub, 1, 3));
        // A second call must replace the lines, not add to them, which the index total below
        // confirms.
        buildConstrEdge(sub.data()); // idempotent
        QCOMPARE(sub->lineCount, crease ? 10 : 8);
        QCOMPARE(sub->indices.size(), 6 + sub->lineCount);
    }

    void creaseJoinsEqualPositionsWithOtherNormals()
    {
        // A flat quad whose triangles have their own vertices (other normals): one shared edge
        // with two faces, coplanar, so no diagonal line; only the four sides.
        SubSurface sub;
        // Vertices 3 and 4 repeat the positions of 0 and 2 with another normal.
        sub.vertices << vtx(0, 0, 0) << vtx(1, 0, 0) << vtx(1, 1, 0) << vtx(0, 0, 0, -1) << vtx(1, 1, 0, -1)
                     << vtx(0, 1, 0, -1);
        sub.indices << 0 << 1 << 2 << 3 << 4 << 5;
        sub.triCount = 6;
        buildConstrEdge(&sub);
        QCOMPARE(sub.lineCount, 8);
        // Unlike buildContour, buildConstrEdge joins equal positions, so the diagonal counts as
        // shared by two coplanar faces and gets no line.
        QVERIFY(!hasLine(sub, 0, 2) && !hasLine(sub, 3, 4));
    }

    void edgeWithThreeFacesIsNotDrawn()
    {
        SubSurface sub;
        sub.vertices << vtx(0, 0, 0) << vtx(1, 0, 0) << vtx(0.5f, 1, 0) << vtx(0.5f, 0, 1)
                     << vtx(0.5f, -1, 0.2f);
        sub.indices << 0 << 1 << 2 << 0 << 1 << 3 << 0 << 1 << 4;
        sub.triCount = 9;
        buildConstrEdge(&sub);
        // An edge used by three triangles is neither a border nor a crease; the six outer edges
        // give 12 indices.
        QVERIFY(!hasLine(sub, 0, 1));
        QCOMPARE(sub.lineCount, 12);
    }

    void flatnessPerTriangle_data()
    {
        QTest::addColumn<float>("rise");
        QTest::addColumn<float>("step");
        QTest::addColumn<bool>("flat");
        QTest::newRow("level") << 0.0f << 0.0f << true;
        // A rise of 1.0 in z within one triangle is still flat; 1.01 is not.
        QTest::newRow("rise 1.0 within a triangle") << 1.0f << 0.0f << true;
        QTest::newRow("rise 1.01") << 1.01f << 0.0f << false;
        // Flatness is judged per triangle, so a second triangle 40 higher does not matter.
        QTest::newRow("triangles at other heights") << 0.5f << 40.0f << true;
    }
    void flatnessPerTriangle()
    {
        QFETCH(float, rise);
        QFETCH(float, step);
        QFETCH(bool, flat);
        Surface s(0, 6);
        s.vertices = {vtx(0, 0, 0),    vtx(1, 0, rise),        vtx(0, 1, 0),
                      vtx(5, 0, step), vtx(6, 0, step + rise), vtx(5, 1, step)};
        s.indices = {0, 1, 2, 3, 4, 5};
        s.calcFlat();
        QCOMPARE(s.flat, flat);
    }

    void splitting_data()
    {
        QTest::addColumn<int>("vertexCount");
        QTest::addColumn<int>("batches");
        // The rows expect one run for each whole 65535 vertices plus one more, and one extra batch
        // when triangles straddle runs: 65537 gives two runs plus that batch.
        QTest::newRow("65534: one batch") << 65534 << 1;
        QTest::newRow("65535: two, the second empty") << 65535 << 2;
        QTest::newRow("65537: two and the overflow") << 65537 << 3;
        QTest::newRow("140000: three and the overflow") << 140000 << 4;
    }
    void splitting()
    {
        QFETCH(int, vertexCount);
        QFETCH(int, batches);
        Surface s(0, 0);
        s.vertices.resize(vertexCount);
        for (int i = 0; i < vertexCount; ++i)
            s.vertices[i] = vtx(float(i), 0, 0);
        // A strip: triangles (i, i+1, i+2); the ones that reach over a run of 65535 straddle.
        for (int i = 0; i + 2 < vertexCount; i += 1)
            s.indices << unsigned(i) << unsigned(i + 1) << unsigned(i + 2);
        s.count = unsigned(s.indices.size());
        s.contourStart = s.indices.size();
        // A single contour line (0,1) after the triangle indices, to see whether the contour is
        // carried into the batches.
        s.contourCount = 2;
        s.indices << 0 << 1;

        SplitSurface(&s);
        QCOMPARE(s.subSurfaces.size(), batches);
        // Every triangle lands in exactly one batch, with the same vertices.
        int triangles = 0;
        for (const auto &sub : qAsConst(s.subSurfaces)) {
            // Batch indices are 16-bit, so no batch may hold more than 65535 vertices.
            QVERIFY(sub->vertices.size() <= 65535);
            QCOMPARE(sub->triCount % 3, 0);
            for (int i = 0; i < sub->triCount; ++i)
                QVERIFY(sub->indices[i] < sub->vertices.size());
            triangles += sub->triCount / 3;
        }
        QCOMPARE(triangles, vertexCount - 2);
        if (batches == 1) {
            QCOMPARE(s.subSurfaces[0]->lineCount, 2); // the contour goes along
            QCOMPARE(s.subSurfaces[0]->indices.size(), s.indices.size());
            return;
        }
        for (const auto &sub : qAsConst(s.subSurfaces))
            QCOMPARE(sub->lineCount, -1);
        if (vertexCount == 65535) // the second run is empty, no triangle straddles
            QCOMPARE(s.subSurfaces[1]->vertices.size(), 0);
        if (vertexCount == 65537) { // two triangles straddle: four distinct vertices overflow
            // The second run holds vertices 65535 and 65536. The triangles starting at 65533 and
            // 65534 straddle and take vertices 65533 to 65536.
            QCOMPARE(s.subSurfaces[1]->vertices.size(), 2);
            QCOMPARE(s.subSurfaces[2]->triCount, 6);
            QCOMPARE(s.subSurfaces[2]->vertices.size(), 4);
        }
    }

    void overflowBatchesNeverWrapTheirIndices()
    {
        // 65535 triangles that all straddle the first two runs and use 131070 distinct vertices:
        // one 16-bit overflow batch cannot hold them, so more are made.
        const int run = 65535;
        Surface s(0, 0);
        s.vertices.resize(2 * run);
        for (int i = 0; i < 2 * run; ++i)
            s.vertices[i] = vtx(float(i), 1, 0);
        for (int j = 0; j < run; ++j)
            s.indices << unsigned(j) << unsigned(run + j) << unsigned(run + j);
        s.count = unsigned(s.indices.size());
        SplitSurface(&s);
        QVERIFY(s.subSurfaces.size() >= 4);
        int j = 0;
        // Scans the batches after the first two. Every straddling triangle must appear there once,
        // in source order and with its original positions, which j tracks.
        for (int b = 2; b < s.subSurfaces.size(); ++b) {
            const auto &sub = s.subSurfaces[b];
            QVERIFY(sub->vertices.size() <= 65535);
            for (int i = 0; i < sub->triCount; i += 3, ++j) {
                QCOMPARE(sub->vertices[sub->indices[i]], s.vertices[j]);
                QCOMPARE(sub->vertices[sub->indices[i + 1]], s.vertices[run + j]);
            }
        }
        QCOMPARE(j, run);
    }

    void malformedModelsNeverCrash()
    {
        // Random ranges, indices and odd counts: every model is either refused with an error or
        // prepared completely, batches included.
        QRandomGenerator rng(5);
        int refused = 0, prepared = 0;
        for (int round = 0; round < 300; ++round) {
            ModelGeometry g;
            const int nv = 1 + int(rng.bounded(12));
            for (int i = 0; i < nv; ++i)
                g.vertices << vtx(float(rng.bounded(4)), float(rng.bounded(4)), float(rng.bounded(3)));
            const int ni = int(rng.bounded(40));
            for (int i = 0; i < ni; ++i)
                g.indices << unsigned(rng.bounded(rng.bounded(30) == 0 ? nv + 2 : nv));
            auto range = [&](unsigned &start, unsigned &count) {
                // One start or count in ten is a full 32-bit random value, so some ranges wrap or
                // run far past the end.
                start = rng.bounded(10) == 0 ? rng.generate() : unsigned(rng.bounded(ni / 2 + 1));
                count = rng.bounded(10) == 0 ? rng.generate() : unsigned(rng.bounded(ni / 2 + 2));
            };
            unsigned a, b;
            range(a, b);
            g.addConstruction(a, b, 2.0, -1.0, 0.5, 1.0);
            range(a, b);
            g.addNavSurface(a, b, 3.0);
            range(a, b);
            g.addControlSurface(a, b, 9.0, QStringLiteral("S"));
            try {
                g.extractSurfaces();
            } catch (const std::runtime_error &) {
                ++refused;
                continue;
            }
            // Contour and batching run only on models that extractSurfaces accepted.
            g.controls[9].surface(QStringLiteral("S"))->buildContour();
            g.prepareBatches();
            for (const Surface &s : qAsConst(g.constructions)) {
                for (const auto &sub : s.subSurfaces) {
                    for (quint16 i : sub->indices)
                        QVERIFY(i < sub->vertices.size());
                }
            }
            ++prepared;
        }
        // Both outcomes must occur, so the seed must produce refusals as well as full
        // preparations.
        QVERIFY(refused > 0 && prepared > 0);
    }

    void markerSignsHaveTheirProportions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<float>("width");
        QTest::newRow("intrusion") << int(MARKER_INTRUSION) << 34.0f;
        QTest::newRow("fire") << int(MARKER_FIRE) << 74.0f;
        QTest::newRow("leakage") << int(MARKER_LEAKAGE) << 63.0f;
    }
    void markerSignsHaveTheirProportions()
    {
        QFETCH(int, kind);
        QFETCH(float, width);
        const Surface *m = markerSurface(kind);
        QVERIFY(m);
        QVERIFY(!m->hasContour());
        QCOMPARE(int(m->count), m->indices.size());
        QVector3D lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
        for (const Vertex &v : m->vertices) {
            lo = QVector3D(qMin(lo.x(), v.x), qMin(lo.y(), v.y), qMin(lo.z(), v.z));
            hi = QVector3D(qMax(hi.x(), v.x), qMax(hi.y(), v.y), qMax(hi.z(), v.z));
        }
        // Width along x differs by kind; every sign is 3 deep in y and runs from 12 to 110 in z.
        QVERIFY(qAbs(hi.x() - lo.x() - width) < 1.0f);
        QVERIFY(qAbs(hi.y() - lo.y() - 3.0f) < 0.01f);
        QVERIFY(qAbs(lo.z() - 12.0f) < 0.5f && qAbs(hi.z() - 110.0f) < 0.5f);
        QVERIFY(qAbs(lo.x() + hi.x()) < 0.5f); // centred on the label point
        // A closed solid: each edge (by positions) is shared by exactly two triangles.
        QMap<QPair<QVector3D, QVector3D>, int> uses;
        auto key = [](const Vertex &a, const Vertex &b) {
            const QVector3D p(a.x, a.y, a.z), q(b.x, b.y, b.z);
            const bool less = std::make_tuple(p.x(), p.y(), p.z()) < std::make_tuple(q.x(), q.y(), q.z());
            return less ? qMakePair(p, q) : qMakePair(q, p);
        };
        // Indices are read in threes as triangles. Each edge is keyed by its two positions, lower
        // first, so equal positions count as one edge whatever the vertex indices.
        for (int i = 0; i < m->indices.size(); i += 3) {
            const Vertex &a = m->vertices[m->indices[i]], &b = m->vertices[m->indices[i + 1]],
                         &c = m->vertices[m->indices[i + 2]];
            ++uses[key(a, b)];
            ++uses[key(b, c)];
            ++uses[key(a, c)];
        }
        for (int n : qAsConst(uses))
            QCOMPARE(n, 2);
        // Kinds 3 and -1 give no surface.
        QVERIFY(!markerSurface(3) && !markerSurface(-1));
    }
};

// Gives QVector3D an order, x then y then z, which the QMap of edge keys needs.
inline bool operator<(const QVector3D &a, const QVector3D &b)
{
    return std::make_tuple(a.x(), a.y(), a.z()) < std::make_tuple(b.x(), b.y(), b.z());
}

QTEST_APPLESS_MAIN(TestSurfaceGeometry)
#include "tst_surfacegeometry.moc"
