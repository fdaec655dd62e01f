/*
 * Opens a GL ES 3 context that has no window behind it and gives it renderbuffers to draw into.
 * The static create works in a fixed order: display, config, context, make current, framebuffer;
 * it reports to Gpu once all of these have worked. The destructor undoes this in reverse and
 * issues GL deletes, so it must run while the surface's context is current.
 */
#include "engine/render/OffscreenSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include "engine/core/Log.h"
#include "engine/render/Gpu.h"

namespace wc {

namespace {
EGLDisplay surfacelessDisplay() {
    // This entry point belongs to an extension, so its address is looked up at run time; without
    // it create gets no display and returns null.
    auto getPlatformDisplay = (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}
}  // namespace

// The three ids are written even when the framebuffer is incomplete, so the caller can still
// delete them.
bool OffscreenSurface::createFramebuffer(int width, int height, unsigned& fbo, unsigned& color, unsigned& depth) {
    GLuint rb[2], f;
    glGenRenderbuffers(2, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &f);
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    // One packed renderbuffer serves both depth and stencil, so the id returned as depth covers
    // the two.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    fbo = f;
    color = rb[0];
    depth = rb[1];
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

std::unique_ptr<OffscreenSurface> OffscreenSurface::create(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        Log::error(strf("offscreen rendering: bad size %dx%d", width, height));
        return nullptr;
    }
    EGLDisplay dpy = surfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
        Log::error("offscreen rendering: no EGL surfaceless display (is libgl1-mesa-dri installed?)");
        return nullptr;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint cfgAttrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig cfg = nullptr;
    EGLint n = 0;
    // The call can succeed and still match nothing, which is why n is tested as well.
    if (!eglChooseConfig(dpy, cfgAttrs, &cfg, 1, &n) || n == 0) {
        const EGLint anyAttrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        eglChooseConfig(dpy, anyAttrs, &cfg, 1, &n);
    }
    const EGLint ctxAttrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    // With no config n is 0 and ctx stays EGL_NO_CONTEXT, so that case shares the error path
    // below.
    EGLContext ctx = n > 0 ? eglCreateContext(dpy, cfg, EGL_NO_CONTEXT, ctxAttrs) : EGL_NO_CONTEXT;
    if (ctx == EGL_NO_CONTEXT || !eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        Log::error("offscreen rendering: cannot make a GL ES 3 context current");
        if (ctx != EGL_NO_CONTEXT) eglDestroyContext(dpy, ctx);
        return nullptr;
    }
    // From here the unique_ptr owns the context: returning early on an incomplete framebuffer runs
    // the destructor, which frees what was made.
    std::unique_ptr<OffscreenSurface> s(new OffscreenSurface());
    s->w_ = width;
    s->h_ = height;
    s->display_ = dpy;
    s->context_ = ctx;
    if (!createFramebuffer(width, height, s->fbo_, s->color_, s->depth_)) {
        Log::error("offscreen rendering: framebuffer incomplete");
        return nullptr;
    }
    Gpu::contextCreated();
    return s;
}

// Stands in for a window's swap, which waits for the rasteriser to finish the frame.
void OffscreenSurface::present() { glFinish(); }

OffscreenSurface::~OffscreenSurface() {
    if (!display_) return;
    if (fbo_) {
        GLuint f = fbo_, rb[2] = {color_, depth_};
        glDeleteFramebuffers(1, &f);
        glDeleteRenderbuffers(2, rb);
    }
    // A context that is still current is only marked for deletion, so it is released first; the GL
    // deletes above need it and must stay before this.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    Gpu::contextLost();
}

}  // namespace wc
