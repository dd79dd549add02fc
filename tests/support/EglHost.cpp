#include "tests/support/EglHost.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace zntest {

namespace {

// Keeps the loaded GL driver mapped until the process ends. The driver keeps
// a few allocations of its own after eglTerminate unloads it; once it is
// unmapped, the leak checker resolves their call sites to whatever module
// happens to lie nearby, and no suppression can name them reliably.
void PinGlDrivers()
{
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

EglHost::EglHost(int width, int height) : width_(width), height_(height)
{
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) { fail("eglGetPlatformDisplayEXT missing"); return; }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) { fail("no surfaceless EGL display"); return; }
    if (!eglInitialize(display, nullptr, nullptr)) { fail("eglInitialize failed"); return; }
    PinGlDrivers();
    display_ = display;

    const EGLint configAttribs[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8,
        EGL_SAMPLE_BUFFERS, 0,
        EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1)
        { fail("no RGBA8 pbuffer config"); return; }

    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
    if (surface == EGL_NO_SURFACE) { fail("eglCreatePbufferSurface failed"); return; }
    surface_ = surface;

    if (!eglBindAPI(EGL_OPENGL_API)) { fail("eglBindAPI(EGL_OPENGL_API) failed"); return; }
    const EGLint contextAttribs[] = {
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) { fail("eglCreateContext failed"); return; }
    context_ = context;
    makeCurrent();
}

EglHost::~EglHost()
{
    if (!display_) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    if (surface_) eglDestroySurface(display_, surface_);
    // The display stays initialised for the process: terminating it unloads
    // the GL driver, and the driver's process-long allocations then show up
    // as leaks that no suppression can name. Later hosts reuse the display.
}

void EglHost::fail(const std::string& what)
{
    char code[32];
    std::snprintf(code, sizeof code, " (EGL error 0x%04X)", eglGetError());
    error_ = what + code;
}

void EglHost::makeCurrent()
{
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) fail("eglMakeCurrent failed");
}

void EglHost::swap()
{
    eglSwapBuffers(display_, surface_);
}

void* EglHost::getProcAddress(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

void EglHost::swapCallback(void* user)
{
    static_cast<EglHost*>(user)->swap();
}

}  // namespace zntest
