#pragma once

#include <QByteArray>
#include <QOpenGLContext>
#include <functional>
#include <qopengl.h>

namespace Vrel::Glent::Engine {

// Frame-buffer entry points and constants, looked up by name at run time through the current
// context: the same code runs on desktop OpenGL and on OpenGL ES, where they come from different
// extensions. Everything here is process-wide and set once, in the render thread.
} // namespace Vrel::Glent::Engine
namespace Vrel::Glent::Engine::FboGL {

enum : GLenum {
    FRAMEBUFFER = 0x8D40,
    RENDERBUFFER = 0x8D41,
    READ_FRAMEBUFFER = 0x8CA8,
    DRAW_FRAMEBUFFER = 0x8CA9,
    FRAMEBUFFER_BINDING = 0x8CA6,
    COLOR_ATTACHMENT0 = 0x8CE0,
    DEPTH_ATTACHMENT = 0x8D00,
    FRAMEBUFFER_COMPLETE = 0x8CD5,
    DEPTH_COMPONENT24 = 0x81A6,
    RGBA8_OES = 0x8058,
    MULTISAMPLE = 0x809D,
    RENDERBUFFER_SAMPLES = 0x8CAB,
};

using GenFn = void(QOPENGLF_APIENTRYP)(GLsizei, GLuint *);
using DeleteFn = void(QOPENGLF_APIENTRYP)(GLsizei, const GLuint *);
using BindFn = void(QOPENGLF_APIENTRYP)(GLenum, GLuint);
using IsFn = GLboolean(QOPENGLF_APIENTRYP)(GLuint);
using FramebufferTexture2DFn = void(QOPENGLF_APIENTRYP)(GLenum, GLenum, GLenum, GLuint, GLint);
using RenderbufferStorageFn = void(QOPENGLF_APIENTRYP)(GLenum, GLenum, GLsizei, GLsizei);
using FramebufferRenderbufferFn = void(QOPENGLF_APIENTRYP)(GLenum, GLenum, GLenum, GLuint);
using CheckStatusFn = GLenum(QOPENGLF_APIENTRYP)(GLenum);
using StorageMultisampleFn = void(QOPENGLF_APIENTRYP)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
using BlitFn = void(QOPENGLF_APIENTRYP)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                                        GLenum);
using ResolveFn = void(QOPENGLF_APIENTRYP)();
using FramebufferTexture2DMultisampleFn = void(QOPENGLF_APIENTRYP)(GLenum, GLenum, GLenum, GLuint, GLint,
                                                                   GLsizei);

// Looks an entry point up by name; null when the platform has none of that name.
using Resolver = std::function<QFunctionPointer(const char *)>;

struct Functions
{
    GenFn glGenFramebuffers = nullptr;
    DeleteFn glDeleteFramebuffers = nullptr;
    GenFn glGenRenderbuffers = nullptr;
    DeleteFn glDeleteRenderbuffers = nullptr;
    BindFn glBindRenderbuffer = nullptr;
    IsFn glIsFramebuffer = nullptr;
    IsFn glIsRenderbuffer = nullptr;
    BindFn glBindFramebuffer = nullptr;
    FramebufferTexture2DFn glFramebufferTexture2D = nullptr;
    RenderbufferStorageFn glRenderbufferStorage = nullptr;
    FramebufferRenderbufferFn glFramebufferRenderbuffer = nullptr;
    CheckStatusFn glCheckFramebufferStatus = nullptr;
    GLenum depthFormat = DEPTH_COMPONENT24;
    // Names that resolved neither plain nor with the EXT suffix.
    QList<QByteArray> missing;
};

// What the three multisampling probes found, with the entry points each path needs.
struct Support
{
    bool framebufferMultisample = false; // GL_EXT_framebuffer_multisample (+ blit)
    StorageMultisampleFn storageMultisample = nullptr;
    BlitFn blitFramebuffer = nullptr;

    bool renderToTexture = false; // GL_EXT_ / GL_IMG_multisampled_render_to_texture
    QByteArray renderToTextureExtension;
    FramebufferTexture2DMultisampleFn framebufferTexture2DMultisample = nullptr;
    StorageMultisampleFn msrtStorageMultisample = nullptr;

    bool apple = false; // GL_APPLE_framebuffer_multisample
    StorageMultisampleFn appleStorageMultisample = nullptr;
    ResolveFn appleResolve = nullptr;

    bool any() const { return framebufferMultisample || apple || renderToTexture; }
};

// Pure decisions over an extension string and a resolver (no GL calls of their own).
Functions resolveFunctions(const Resolver &resolve);
void probeFramebufferMultisample(Support &s, const QByteArray &extensions, const Resolver &resolve);
void probeRenderToTexture(Support &s, const QByteArray &extensions, const Resolver &resolve);
void probeApple(Support &s, const QByteArray &extensions, const Resolver &resolve);

// The process-wide tables, filled by GlentFrameBufferBase::init() and the factory's probes.
Functions &functions();
Support &support();

// Resolver and extension string of the current context.
Resolver contextResolver();
QByteArray contextExtensions();

} // namespace Vrel::Glent::Engine::FboGL
