/*
 * Looks up the frame-buffer entry points and probes the three multisampling extensions from an
 * extension string and a name resolver, so the choices are made apart from any GL call.
 * contextResolver() and contextExtensions() supply those inputs from whichever context is current
 * when they are called. The results are stored in the process-wide tables: resolveFunctions() is
 * assigned into functions() by GlentFrameBufferBase::init(), and each probe overwrites only its
 * own fields of a Support.
 */
#include "Engine/Render/Buffers/FboGL.h"

#include <QDebug>
#include <QOpenGLFunctions>

namespace Vrel::Glent::Engine::FboGL {

namespace {

// Casts a generic Qt function pointer to the typed signature; a null pointer stays null.
template <typename Fn> Fn as(QFunctionPointer p)
{
    return reinterpret_cast<Fn>(p);
}

// The name as given, else with "EXT" appended; logs when neither exists.
QFunctionPointer lookup(const Resolver &resolve, const char *name, QList<QByteArray> &missing)
{
    // The plain name is tried first; for "glGenFramebuffers" the fallback below asks for
    // "glGenFramebuffersEXT".
    if (QFunctionPointer p = resolve(name))
        return p;
    const QByteArray ext = QByteArray(name) + "EXT";
    if (QFunctionPointer p = resolve(ext.constData()))
        return p;
    // When neither form resolves, the name is both logged and recorded in missing, and the
    // caller's pointer is left null.
    qWarning().noquote() << name << "not found";
    missing.append(name);
    return nullptr;
}

bool listed(const QByteArray &extensions, const char *name)
{
    // A plain substring test over the whole extension string, not a token-by-token comparison.
    return extensions.contains(name);
}

} // namespace

Functions resolveFunctions(const Resolver &resolve)
{
    Functions f;
    // Each entry is looked up on its own, so one missing name leaves only that pointer null while
    // the rest are still filled.
    f.glGenFramebuffers = as<GenFn>(lookup(resolve, "glGenFramebuffers", f.missing));
    f.glDeleteFramebuffers = as<DeleteFn>(lookup(resolve, "glDeleteFramebuffers", f.missing));
    f.glGenRenderbuffers = as<GenFn>(lookup(resolve, "glGenRenderbuffers", f.missing));
    f.glDeleteRenderbuffers = as<DeleteFn>(lookup(resolve, "glDeleteRenderbuffers", f.missing));
    f.glBindRenderbuffer = as<BindFn>(lookup(resolve, "glBindRenderbuffer", f.missing));
    f.glIsFramebuffer = as<IsFn>(lookup(resolve, "glIsFramebuffer", f.missing));
    f.glIsRenderbuffer = as<IsFn>(lookup(resolve, "glIsRenderbuffer", f.missing));
    f.glBindFramebuffer = as<BindFn>(lookup(resolve, "glBindFramebuffer", f.missing));
    f.glFramebufferTexture2D =
        as<FramebufferTexture2DFn>(lookup(resolve, "glFramebufferTexture2D", f.missing));
    f.glRenderbufferStorage = as<RenderbufferStorageFn>(lookup(resolve, "glRenderbufferStorage", f.missing));
    f.glFramebufferRenderbuffer =
        as<FramebufferRenderbufferFn>(lookup(resolve, "glFramebufferRenderbuffer", f.missing));
    f.glCheckFramebufferStatus = as<CheckStatusFn>(lookup(resolve, "glCheckFramebufferStatus", f.missing));
    // The depth format is fixed here, not probed; the buffers read it through
    // GlentFrameBufferBase::fboDepthFormat().
    f.depthFormat = DEPTH_COMPONENT24;
    return f;
}

void probeFramebufferMultisample(Support &s, const QByteArray &extensions, const Resolver &resolve)
{
    // Cleared first, so a probe that returns early leaves no pointers from an earlier probe
    // behind.
    s.framebufferMultisample = false;
    s.storageMultisample = nullptr;
    s.blitFramebuffer = nullptr;
    if (!listed(extensions, "GL_EXT_framebuffer_multisample"))
        return;
    QFunctionPointer storage = resolve("glRenderbufferStorageMultisample");
    if (!storage)
        storage = resolve("glRenderbufferStorageMultisampleEXT");
    QFunctionPointer blit = resolve("glBlitFramebufferEXT");
    if (!blit)
        blit = resolve("glBlitFramebufferEXT");
    s.storageMultisample = as<StorageMultisampleFn>(storage);
    s.blitFramebuffer = as<BlitFn>(blit);
    // The path counts as supported only when both the storage and the blit entry points resolved.
    s.framebufferMultisample = storage && blit;
    if (s.framebufferMultisample)
        qDebug() << "GL_EXT_framebuffer_multisample supported";
}

void probeRenderToTexture(Support &s, const QByteArray &extensions, const Resolver &resolve)
{
    s.renderToTexture = false;
    s.renderToTextureExtension.clear();
    s.framebufferTexture2DMultisample = nullptr;
    s.msrtStorageMultisample = nullptr;
    const char *suffix = nullptr;
    // When both extensions are listed the EXT one wins, because IMG is only checked in the else
    // branch.
    if (listed(extensions, "GL_EXT_multisampled_render_to_texture"))
        suffix = "EXT";
    else if (listed(extensions, "GL_IMG_multisampled_render_to_texture"))
        suffix = "IMG";
    if (!suffix)
        return;
    // The suffix picks the entry-point names: with "IMG" they are
    // glFramebufferTexture2DMultisampleIMG and glRenderbufferStorageMultisampleIMG.
    s.framebufferTexture2DMultisample = as<FramebufferTexture2DMultisampleFn>(
        resolve((QByteArray("glFramebufferTexture2DMultisample") + suffix).constData()));
    s.msrtStorageMultisample = as<StorageMultisampleFn>(
        resolve((QByteArray("glRenderbufferStorageMultisample") + suffix).constData()));
    // Listed but without its entry points the path cannot work; calling them would crash.
    s.renderToTexture = s.framebufferTexture2DMultisample && s.msrtStorageMultisample;
    if (!s.renderToTexture)
        return;
    // Filled only on success, so it stays cleared whenever renderToTexture is false; with "EXT" it
    // reads GL_EXT_multisampled_render_to_texture.
    s.renderToTextureExtension = QByteArray("GL_") + suffix + "_multisampled_render_to_texture";
    qDebug().noquote() << s.renderToTextureExtension << "supported";
}

void probeApple(Support &s, const QByteArray &extensions, const Resolver &resolve)
{
    s.apple = false;
    s.appleStorageMultisample = nullptr;
    s.appleResolve = nullptr;
    if (!listed(extensions, "GL_APPLE_framebuffer_multisample"))
        return;
    s.appleStorageMultisample = as<StorageMultisampleFn>(resolve("glRenderbufferStorageMultisampleAPPLE"));
    s.appleResolve = as<ResolveFn>(resolve("glResolveMultisampleFramebufferAPPLE"));
    // As with the other probes, the listed name alone is not enough; both entry points must
    // resolve.
    s.apple = s.appleStorageMultisample && s.appleResolve;
    if (s.apple)
        qDebug() << "GL_APPLE_framebuffer_multisample supported";
}

Functions &functions()
{
    static Functions f; // global: entry points resolved once per process, read on the render thread
    return f;
}

Support &support()
{
    static Support s; // global: what the GL implementation offers, probed once per process
    return s;
}

Resolver contextResolver()
{
    // The context is fetched at each lookup, not when the resolver is made, so it follows
    // whichever context is current and yields null when there is none.
    return [](const char *name) -> QFunctionPointer {
        QOpenGLContext *ctx = QOpenGLContext::currentContext();
        return ctx ? ctx->getProcAddress(name) : nullptr;
    };
}

QByteArray contextExtensions()
{
    QOpenGLContext *ctx = QOpenGLContext::currentContext();
    // With no current context the result is empty, so listed() finds nothing and every probe
    // reports no support.
    if (!ctx)
        return {};
    const GLubyte *ext = ctx->functions()->glGetString(GL_EXTENSIONS);
    if (ext)
        return QByteArray(reinterpret_cast<const char *>(ext));
    // Core profiles list their extensions one by one only.
    QByteArray all;
    // Joined with a trailing space, so extensions {"A", "B"} give "A B ", which listed() searches
    // like the single-string form.
    for (const QByteArray &e : ctx->extensions())
        all += e + ' ';
    return all;
}

} // namespace Vrel::Glent::Engine::FboGL
