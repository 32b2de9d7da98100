/*
 * Makes an OpenGL context current on EGL's surfaceless platform and owns it until destruction.
 * Create checks for the extension, opens the display, tries the allowed APIs in turn and binds the
 * first context it gets with no surface. Each failure after the display is initialised terminates
 * it again before returning null. The destructor unbinds the context, destroys it and terminates
 * the display, so GL objects made in it have to be released earlier.
 */
#include "engine/render/internal/egl_context.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace engine::render_internal {

std::unique_ptr<EglContext> EglContext::Create(bool glesOnly, std::string* error) {
    const auto fail = [error](const std::string& why) {
        if (error != nullptr) {
            *error = "EGL surfaceless: " + why;
        }
        return nullptr;
    };
    // eglGetPlatformDisplayEXT, not the core entry point: epoxy's core wrapper aborts on
    // Mesa's EGL 1.4 front.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        return fail("EGL_MESA_platform_surfaceless missing");
    }
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
        return fail("no display");
    }
    const EGLint desktop[] = {EGL_CONTEXT_MAJOR_VERSION,
                              3,
                              EGL_CONTEXT_MINOR_VERSION,
                              3,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK,
                              EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                              EGL_NONE};
    const EGLint es[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = EGL_NO_CONTEXT;
    bool gles = false;
    // Attempt 0 is desktop GL, attempt 1 is GLES; glesOnly starts at 1. The loop ends at the first
    // context, so `gles` keeps the kind that succeeded.
    for (int attempt = glesOnly ? 1 : 0; attempt < 2 && context == EGL_NO_CONTEXT; ++attempt) {
        gles = attempt == 1;
        // EGL asks for window support when no surface type is given, which would rule out configs
        // here, so pbuffer is named.
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                        gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // The bound API decides which kind of context eglCreateContext makes, so it is bound
        // first. eglChooseConfig can succeed with no match, hence the count test.
        if (eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API) != EGL_TRUE ||
            eglChooseConfig(display, configAttribs, &config, 1, &count) != EGL_TRUE || count == 0) {
            continue;
        }
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, gles ? es : desktop);
    }
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return fail("no GL 3.3 core or GLES 3.0 context");
    }
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
        eglDestroyContext(display, context);
        eglTerminate(display);
        return fail("context cannot be made current without a surface");
    }
    std::unique_ptr<EglContext> c(new EglContext());
    c->display_ = display;
    c->context_ = context;
    c->gles_ = gles;
    // glGetString needs a current context, so this follows eglMakeCurrent.
    c->description_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ", " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
                      " via EGL surfaceless";
    return c;
}

EglContext::~EglContext() {
    // A context still current would only be marked for deletion, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

}  // namespace engine::render_internal
