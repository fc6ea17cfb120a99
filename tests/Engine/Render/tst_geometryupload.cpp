/*
 * Uploads hand-built model geometry to GPU buffers under a real GL context and checks the buffers
 * against the meshes. initTestCase makes one context current on an offscreen surface, and it stays
 * current for every slot until cleanupTestCase. Geometry is cut into surfaces by extractSurfaces,
 * uploaded per sub-surface by init(), measured through bufferSize and freed by release(). Marker
 * surfaces go through the same init and release cycle one kind at a time.
 */
#include "Engine/Geometry/MarkerMeshes.h"
#include "Engine/Geometry/ModelGeometry.h"

#include "TestEnv.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtTest>

using namespace Vrel::Glent::Engine;

// Upload and release of model geometry under a real GL context (llvmpipe under Xvfb).
class TestGeometryUpload : public QObject
{
    Q_OBJECT

    QOpenGLContext m_context;
    QOffscreenSurface m_surface;

    // QOpenGLBuffer::size() asks about the buffer bound in the current context, so the buffer is
    // bound around the call; the result is -1 if the buffer was never created.
    static int bufferSize(QOpenGLBuffer &buf)
    {
        buf.bind();
        const int size = buf.size();
        buf.release();
        return size;
    }

private slots:
    void initTestCase()
    {
        if (!m_context.create())
            GLENT_NEEDS_GL("no OpenGL context can be made here");
        // The surface takes the context's format so that makeCurrent can accept it.
        m_surface.setFormat(m_context.format());
        m_surface.create();
        if (!m_surface.isValid() || !m_context.makeCurrent(&m_surface))
            GLENT_NEEDS_GL("no OpenGL surface can be made current here");
    }

    void uploadsEveryPieceAndReleasesIt()
    {
        // A cube's four side walls as one construction (12 vertices: flat shaded corners),
        // a floor as a navigation surface and a lamp surface of control 5.
        ModelGeometry g;
        auto wall = [&g](QVector3D a, QVector3D b, QVector3D n) {
            // Taking the base from the running vertex count keeps each wall's indices on its own
            // four vertices: the walls start at 0, 4, 8 and 12.
            const unsigned base = unsigned(g.vertices.size());
            g.vertices << Vertex(a.x(), a.y(), 0, n.x(), n.y(), n.z())
                       << Vertex(b.x(), b.y(), 0, n.x(), n.y(), n.z())
                       << Vertex(b.x(), b.y(), 3, n.x(), n.y(), n.z())
                       << Vertex(a.x(), a.y(), 3, n.x(), n.y(), n.z());
            g.indices << base << base + 1 << base + 2 << base << base + 2 << base + 3;
        };
        wall({0, 0, 0}, {4, 0, 0}, {0, -1, 0});
        wall({4, 0, 0}, {4, 4, 0}, {1, 0, 0});
        wall({4, 4, 0}, {0, 4, 0}, {0, 1, 0});
        wall({0, 4, 0}, {0, 0, 0}, {-1, 0, 0});
        // Index range 0..23 covers all four walls, 8 triangles, as one grey opaque construction.
        g.addConstruction(0, 24, 0.8, 0.8, 0.8, 1.0);
        const unsigned floor = unsigned(g.vertices.size());
        g.vertices << Vertex(0, 0, 0, 0, 0, 1) << Vertex(4, 0, 0, 0, 0, 1) << Vertex(4, 4, 0, 0, 0, 1)
                   << Vertex(0, 4, 0, 0, 0, 1);
        g.indices << floor << floor + 1 << floor + 2 << floor << floor + 2 << floor + 3;
        // The navigation surface to 3 and surface S of control 5 share the floor's index range
        // 24..29.
        g.addNavSurface(24, 6, 3.0);
        g.addControlSurface(24, 6, 5.0, QStringLiteral("S"));
        g.extractSurfaces();
        // Only the control surface gets a contour, so its four edges become 8 line indices while
        // the navigation surface keeps lineCount -1.
        g.controls[5].surface(QStringLiteral("S"))->buildContour();

        g.init();
        QCOMPARE(m_context.functions()->glGetError(), GLenum(GL_NO_ERROR));

        // Construction: 16 vertices (corners differ by normal), 8 triangles; the walls form a
        // ring: four vertical creases at the corners plus the top and bottom borders.
        Surface &c = g.constructions[0];
        QCOMPARE(c.subSurfaces.size(), 1);
        SubSurface &cs = *c.subSurfaces[0];
        QCOMPARE(cs.vertices.size(), 16);
        // triCount counts indices, not triangles: 8 triangles times 3.
        QCOMPARE(cs.triCount, 24);
        QCOMPARE(cs.lineCount, 2 * (4 + 4 + 4));
        QVERIFY(cs.vbuf.isCreated() && cs.ibuf.isCreated());
        // Each Vertex takes 24 bytes: 16 times 24 is 384.
        QCOMPARE(bufferSize(cs.vbuf), 16 * 24);
        // Triangle and line indices share one buffer of 2-byte indices: (24 + 24) times 2 is 96.
        QCOMPARE(bufferSize(cs.ibuf), (24 + cs.lineCount) * 2);

        SubSurface &ns = *g.navSurfaces[3].subSurfaces[0];
        QCOMPARE(bufferSize(ns.vbuf), 4 * 24);
        QCOMPARE(bufferSize(ns.ibuf), 6 * 2);
        QCOMPARE(ns.lineCount, -1);
        QVERIFY(g.navSurfaces[3].flat);

        SubSurface &ls = *g.controls[5].surface(QStringLiteral("S"))->subSurfaces[0];
        QCOMPARE(ls.lineCount, 8); // the lamp keeps its contour
        QCOMPARE(bufferSize(ls.ibuf), (6 + 8) * 2);

        // Buffers really hold the data.
        cs.vbuf.bind();
        QVector<Vertex> back(cs.vertices.size());
        // Reading the data back from the GPU shows that the upload happened, not only the
        // allocation.
        QVERIFY(cs.vbuf.read(0, back.data(), back.size() * int(sizeof(Vertex))));
        cs.vbuf.release();
        QCOMPARE(back, cs.vertices);

        g.release();
        // release() drops the sub-surfaces and their buffers but keeps the cut-out vertices
        // checked below.
        QVERIFY(c.subSurfaces.isEmpty());
        QVERIFY(g.navSurfaces[3].subSurfaces.isEmpty());
        QCOMPARE(m_context.functions()->glGetError(), GLenum(GL_NO_ERROR));
        // The cut-out meshes stay for picking.
        QCOMPARE(c.vertices.size(), 16);
    }

    void uploadsTheMarkerSigns()
    {
        for (int kind = 0; kind < MARKER_COUNT; ++kind) {
            Surface *m = markerSurface(kind);
            m->init();
            QCOMPARE(m->subSurfaces.size(), 1);
            SubSurface &sub = *m->subSurfaces[0];
            // Sizes follow the marker's own counts, at 24 bytes per vertex and 2 per index.
            QCOMPARE(bufferSize(sub.vbuf), m->vertices.size() * 24);
            QCOMPARE(bufferSize(sub.ibuf), m->indices.size() * 2);
            QCOMPARE(sub.lineCount, -1);
            m->release();
        }
        QCOMPARE(m_context.functions()->glGetError(), GLenum(GL_NO_ERROR));
    }

    void cleanupTestCase() { m_context.doneCurrent(); }
};

QTEST_MAIN(TestGeometryUpload)
#include "tst_geometryupload.moc"
