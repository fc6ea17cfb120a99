// Offscreen buffers: the extension probes and the factory's choice as pure decisions (the test
// machine's GL lists only one of the three multisampling extensions), and the real buffers and
// the vignette under a real context.
#include "Engine/Render/Buffers/FBOFactory.h"
#include "Engine/Render/Buffers/Fbo.h"
#include "Engine/Render/Buffers/FboGL.h"
#include "Engine/Render/Buffers/Fbo_MSAA.h"
#include "Engine/Render/SGMnemoFrame2D.h"

#include "TestEnv.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSet>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

using namespace Vrel::Glent::Engine;

namespace {

// The scene's pass with a vignette colour of the test's choosing (no skin here).
class VignettedFrame : public SGMnemoFrame2D
{
public:
    // Writes the pass's m_vignetting directly, so the test picks the vignette colour without
    // loading a skin.
    void setVignetteColor(const QColor &c) { m_vignetting = c; }
};

// Its address is the non-null pointer the resolver hands back for every name it knows.
void dummy() {}

// A resolver that knows exactly the given names.
FboGL::Resolver knowing(const QSet<QByteArray> &names, QList<QByteArray> *asked = nullptr)
{
    // Captures the name set by value and the list by pointer, so a list passed in must outlive the
    // resolver; each requested name is appended in order, known or not, which lets a test check
    // the lookup order.
    return [names, asked](const char *name) -> QFunctionPointer {
        if (asked)
            asked->append(name);
        // Matching is exact and case-sensitive; an unknown name yields null, as a driver lookup
        // would for an absent entry point.
        return names.contains(name) ? &dummy : nullptr;
    };
}

// Every entry point the three multisampling probes may ask for; passing an empty set instead makes
// each lookup fail while the extension string still lists the extensions.
const QSet<QByteArray> ALL_MS = {"glRenderbufferStorageMultisample",
                                 "glRenderbufferStorageMultisampleEXT",
                                 "glBlitFramebufferEXT",
                                 "glFramebufferTexture2DMultisampleEXT",
                                 "glFramebufferTexture2DMultisampleIMG",
                                 "glRenderbufferStorageMultisampleIMG",
                                 "glRenderbufferStorageMultisampleAPPLE",
                                 "glResolveMultisampleFramebufferAPPLE"};

} // namespace

// The probe and entry-point tests are pure decisions over fake resolvers and run without GL; the
// buffer and vignette tests skip through GLENT_NEEDS_GL when no context could be made current.
class TestOffscreenBuffers : public QObject
{
    Q_OBJECT

    QOffscreenSurface m_surface;
    QOpenGLContext m_ctx;
    // True only when initTestCase both created the context and made it current on the offscreen
    // surface.
    bool m_gl = false;

    // Valid only while m_ctx is current, which is why the GL tests check m_gl first.
    QOpenGLFunctions *gl() { return m_ctx.functions(); }

    // RGBA of one pixel of the frame buffer bound for reading.
    QColor pixel(int x, int y)
    {
        // Zeroed so that a read which writes nothing gives transparent black rather than stack
        // garbage.
        uchar p[4] = {0, 0, 0, 0};
        // Reads from whichever frame buffer is bound for reading; y counts from the bottom row.
        gl()->glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return QColor(p[0], p[1], p[2], p[3]);
    }

    // Reads the colour texture of a buffer through a plain frame buffer of our own.
    QColor texturePixel(GLuint texture, int x, int y)
    {
        const FboGL::Functions &f = FboGL::functions();
        GLuint fb = 0;
        f.glGenFramebuffers(1, &fb);
        f.glBindFramebuffer(FboGL::FRAMEBUFFER, fb);
        // Attaches mip level 0 of the texture as colour attachment 0, so the following
        // glReadPixels reads the texture's own pixels.
        f.glFramebufferTexture2D(FboGL::FRAMEBUFFER, FboGL::COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        const QColor c = pixel(x, y);
        // Leaves frame buffer 0 bound afterwards, whatever was bound before the call.
        f.glBindFramebuffer(FboGL::FRAMEBUFFER, 0);
        f.glDeleteFramebuffers(1, &fb);
        return c;
    }

    // Compares red, green and blue only; alpha is ignored. The default tolerance of 3 absorbs
    // rounding of float colours, e.g. 0.4 × 255 = 102.
    static bool near(const QColor &a, const QColor &b, int tol = 3)
    {
        return qAbs(a.red() - b.red()) <= tol && qAbs(a.green() - b.green()) <= tol &&
               qAbs(a.blue() - b.blue()) <= tol;
    }

private slots:
    void initTestCase()
    {
        // Redirects QStandardPaths to test locations so the tests do not touch the user's real
        // directories.
        QStandardPaths::setTestModeEnabled(true);
        m_surface.create();
        // The && short-circuits: makeCurrent is not tried when the context could not be created.
        m_gl = m_ctx.create() && m_ctx.makeCurrent(&m_surface);
    }

    // Each row gives an extension string, whether the resolver knows the entry points, the three
    // flags expected from the probes, and the factory's choice when antialiasing is requested.
    void probes_data()
    {
        QTest::addColumn<QByteArray>("extensions");
        QTest::addColumn<bool>("withEntryPoints");
        QTest::addColumn<bool>("msaa");
        QTest::addColumn<bool>("msrt");
        QTest::addColumn<bool>("apple");
        QTest::addColumn<int>("choiceWithAA");

        QTest::newRow("none") << QByteArray("GL_ARB_framebuffer_object GL_EXT_framebuffer_blit") << true
                              << false << false << false << int(FBOFactory::PLAIN);
        QTest::newRow("desktop multisample")
            << QByteArray("GL_EXT_framebuffer_multisample GL_EXT_framebuffer_blit") << true << true << false
            << false << int(FBOFactory::MSAA);
        QTest::newRow("EXT render to texture")
            << QByteArray("GL_OES_rgb8_rgba8 GL_EXT_multisampled_render_to_texture") << true << false << true
            << false << int(FBOFactory::MSRT);
        QTest::newRow("IMG render to texture") << QByteArray("GL_IMG_multisampled_render_to_texture") << true
                                               << false << true << false << int(FBOFactory::MSRT);
        QTest::newRow("apple") << QByteArray("GL_APPLE_framebuffer_multisample") << true << false << false
                               << true << int(FBOFactory::APPLE_MSAA);
        // When both are present, the Apple path wins over render-to-texture.
        QTest::newRow("apple before render to texture")
            << QByteArray("GL_EXT_multisampled_render_to_texture GL_APPLE_framebuffer_multisample") << true
            << false << true << true << int(FBOFactory::APPLE_MSAA);
        // Framebuffer multisample beats both others, whatever the order in the extension string.
        QTest::newRow("all three: multisample first")
            << QByteArray("GL_APPLE_framebuffer_multisample GL_EXT_multisampled_render_to_texture "
                          "GL_EXT_framebuffer_multisample")
            << true << true << true << true << int(FBOFactory::MSAA);
        // Listed but without entry points: calling null pointers would crash, so not supported.
        QTest::newRow("listed, no entry points")
            << QByteArray("GL_APPLE_framebuffer_multisample GL_EXT_multisampled_render_to_texture "
                          "GL_EXT_framebuffer_multisample")
            << false << false << false << false << int(FBOFactory::PLAIN);
        // Extension names must match case exactly, so a lower-case name enables nothing.
        QTest::newRow("case matters") << QByteArray("gl_ext_framebuffer_multisample") << true << false
                                      << false << false << int(FBOFactory::PLAIN);
    }

    void probes()
    {
        QFETCH(QByteArray, extensions);
        QFETCH(bool, withEntryPoints);
        QFETCH(bool, msaa);
        QFETCH(bool, msrt);
        QFETCH(bool, apple);
        QFETCH(int, choiceWithAA);

        const FboGL::Resolver resolve = knowing(withEntryPoints ? ALL_MS : QSet<QByteArray>());
        FboGL::Support s;
        // The three probes fill the same Support; each is expected to set only its own flag.
        FboGL::probeFramebufferMultisample(s, extensions, resolve);
        FboGL::probeRenderToTexture(s, extensions, resolve);
        FboGL::probeApple(s, extensions, resolve);
        QCOMPARE(s.framebufferMultisample, msaa);
        QCOMPARE(s.renderToTexture, msrt);
        QCOMPARE(s.apple, apple);
        QCOMPARE(s.any(), msaa || msrt || apple);
        QCOMPARE(int(FBOFactory::choose(s, true)), choiceWithAA);
        // Without antialiasing the choice is PLAIN, whatever is supported.
        QCOMPARE(int(FBOFactory::choose(s, false)), int(FBOFactory::PLAIN));
    }

    void multisampleProbeFallsBackToExtName()
    {
        QList<QByteArray> asked;
        FboGL::Support s;
        FboGL::probeFramebufferMultisample(
            s, "GL_EXT_framebuffer_multisample",
            knowing({"glRenderbufferStorageMultisampleEXT", "glBlitFramebufferEXT"}, &asked));
        QVERIFY(s.framebufferMultisample);
        // The plain name is looked up first; only after it fails is the EXT name tried, and that
        // one is known here.
        QCOMPARE(asked.first(), QByteArray("glRenderbufferStorageMultisample"));
        QVERIFY(asked.contains("glRenderbufferStorageMultisampleEXT"));
    }

    void entryPointsPlainThenExt()
    {
        // Plain names for most, EXT only for two, nothing for one.
        QSet<QByteArray> names = {
            "glGenFramebuffers",     "glDeleteFramebuffers",     "glGenRenderbuffers",
            "glDeleteRenderbuffers", "glBindRenderbuffer",       "glIsFramebuffer",
            "glIsRenderbufferEXT",   "glBindFramebufferEXT",     "glFramebufferTexture2D",
            "glRenderbufferStorage", "glFramebufferRenderbuffer"};
        // Must be registered before the call; QtTest fails the test if this exact warning is not
        // emitted.
        QTest::ignoreMessage(QtWarningMsg, "glCheckFramebufferStatus not found");
        const FboGL::Functions f = FboGL::resolveFunctions(knowing(names));
        // Both of these resolve only through their EXT names, which are the only names in the set.
        QVERIFY(f.glIsRenderbuffer);
        QVERIFY(f.glBindFramebuffer);
        QVERIFY(!f.glCheckFramebufferStatus);
        // Only names found under neither spelling are reported as missing.
        QCOMPARE(f.missing, QList<QByteArray>{"glCheckFramebufferStatus"});
        QCOMPARE(f.depthFormat, GLenum(FboGL::DEPTH_COMPONENT24));
    }

    void plainBufferAndVignette()
    {
        if (!m_gl)
            GLENT_NEEDS_GL("no OpenGL context");
        FBOFactory factory;
        // Without antialiasing the factory must hand back the plain Fbo type.
        std::unique_ptr<GlentFrameBufferBase> fb(factory.createFBO(false));
        QVERIFY(dynamic_cast<Fbo *>(fb.get()));
        fb->resize(200, 100);
        QCOMPARE(fb->Viewport(), QRect(0, 0, 200, 100));

        // Resizing to zero keeps the texture and the viewport.
        const GLuint texture = fb->texture();
        // A zero width is ignored: the old texture and the 200 × 100 viewport stay.
        fb->resize(0, 100);
        QCOMPARE(fb->Viewport(), QRect(0, 0, 200, 100));
        QCOMPARE(fb->texture(), texture);
        fb->resize(200, 100);

        fb->bind();
        gl()->glClearColor(0.4f, 0.6f, 0.8f, 1.0f);
        gl()->glClear(GL_COLOR_BUFFER_BIT);
        // Classic alpha blending is set before DrawShadow, so the vignette mixes with the cleared
        // base colour.
        gl()->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        fb->DrawShadow(QColor(255, 0, 0, 0)); // the colour's own alpha does not matter
        const QColor base = QColor::fromRgbF(0.4, 0.6, 0.8);
        QVERIFY2(near(pixel(100, 50), base), qPrintable(pixel(100, 50).name()));
        // x = 60 is 40 pixels left of the centre, still inside the area the vignette leaves
        // untouched.
        QVERIFY(near(pixel(60, 50), base)); // still inside the untouched disc
        const QColor corner = pixel(0, 0);
        QVERIFY2(corner.red() >= 250 && corner.green() <= 5 && corner.blue() <= 5, qPrintable(corner.name()));
        // Edge midpoint (r = 1): about 0.71 of the vignette colour.
        const QColor edge = pixel(199, 50);
        // At the edge midpoint about 0.286 of the base remains: expected green is int(0.6 × 255 ×
        // 0.286) = 43, within a tolerance of 8.
        QVERIFY2(qAbs(edge.green() - int(0.6 * 255 * 0.286)) <= 8, qPrintable(edge.name()));
        fb->release();
    }

    void vignetteGoesUnderTheLines()
    {
        if (!m_gl)
            GLENT_NEEDS_GL("no OpenGL context");
        VignettedFrame frame;
        frame.setVignetteColor(QColor(255, 0, 0));
        frame.resize(200, 100);
        frame.setViewport(QRect(0, 0, 200, 100));
        const GLuint texture = GLuint(frame.textureId());

        // Without lines the texture holds the scene alone: the scene graph adds the vignette
        // when it shows it.
        frame.Draw();
        // The corner reads black because the texture holds only the scene, with no vignette yet.
        QVERIFY(!frame.vignetteInTexture());
        QVERIFY2(near(texturePixel(texture, 0, 0), Qt::black),
                 qPrintable(texturePixel(texture, 0, 0).name()));

        // With lines the vignette is drawn into the texture first and the lines over it.
        QPolygonF beam;
        beam << QPointF(20, 6) << QPointF(180, 6);
        frame.setLines({beam});
        frame.Draw();
        QVERIFY(frame.vignetteInTexture());
        const QColor corner = texturePixel(texture, 0, 0);
        QVERIFY2(corner.red() >= 250 && corner.green() <= 5, qPrintable(corner.name()));
        // Row 6 from the top is row 99 − 6 = 93 from the bottom in a 100-pixel-high texture; x =
        // 100 is the line's middle.
        const QColor line = texturePixel(texture, 100, 99 - 6); // rows run bottom-up
        QVERIFY2(near(line, Qt::white, 6), qPrintable(line.name()));
    }

    void multisampleBufferResolvesIntoTexture()
    {
        if (!m_gl)
            GLENT_NEEDS_GL("no OpenGL context");
        FBOFactory factory;
        // This skips rather than fails on a GL that offers no multisampling.
        if (!factory.hasAA())
            GLENT_NEEDS_GL("no multisampling on this GL");
        std::unique_ptr<GlentFrameBufferBase> fb(factory.createFBO(true));
        QVERIFY(dynamic_cast<Fbo_MSAA *>(fb.get()));
        fb->resize(64, 64);
        fb->bind();
        gl()->glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        gl()->glClear(GL_COLOR_BUFFER_BIT);
        // The texture is read only after release; reading green there shows the samples have
        // reached the texture by then.
        fb->release();
        QVERIFY(near(texturePixel(fb->texture(), 32, 32), QColor(0, 255, 0)));
    }
};

// Creates the application object and runs the private slots in declaration order, initTestCase
// first.
QTEST_MAIN(TestOffscreenBuffers)
#include "tst_offscreenbuffers.moc"
