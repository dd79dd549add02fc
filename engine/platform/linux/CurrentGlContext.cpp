// The host's OpenGL context: whichever EGL or GLX context is current on the
// calling thread when the engine starts for an external host (an EGL pbuffer
// in tests, the editor's GLX canvas).

#include <EGL/egl.h>
#include <GL/glx.h>

#include <cstring>

#include "engine/platform/GlContextSystem.h"

namespace {

enum class ContextKind { NoContext, Egl, Glx };

ContextKind CurrentKind()
{
    if (eglGetCurrentContext() != EGL_NO_CONTEXT)
        return ContextKind::Egl;
    if (glXGetCurrentContext() != nullptr)
        return ContextKind::Glx;
    return ContextKind::NoContext;
}

// Whether name is a whole word of a space-separated extension list.
bool HasWord(const char* list, const char* name)
{
    if (!list)
        return false;
    const size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[length] == '\0' || p[length] == ' ';
        if (startOk && endOk)
            return true;
    }
    return false;
}

using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
using SwapIntervalMesa = int (*)(unsigned int);

// The GLX swap control of the current drawable; lookup alone proves nothing
// under GLVND, so the extension list decides.
bool GlxSwapInterval(int interval, bool apply)
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable)
        return false;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (HasWord(extensions, "GLX_EXT_swap_control")) {
        if (apply) {
            auto set = reinterpret_cast<SwapIntervalExt>(
                glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
            if (!set)
                return false;
            set(display, drawable, interval);
        }
        return true;
    }
    if (HasWord(extensions, "GLX_MESA_swap_control")) {
        if (!apply)
            return true;
        auto set = reinterpret_cast<SwapIntervalMesa>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
        return set && interval >= 0 && set(static_cast<unsigned int>(interval)) == 0;
    }
    return false;
}

}  // namespace

void* cGlContextSystem::CurrentProcAddress(const char* name)
{
    switch (CurrentKind()) {
    case ContextKind::Egl:
        return reinterpret_cast<void*>(eglGetProcAddress(name));
    case ContextKind::Glx:
        return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
    case ContextKind::NoContext:
        break;
    }
    return nullptr;
}

bool cGlContextSystem::CurrentHasSwapInterval()
{
    switch (CurrentKind()) {
    case ContextKind::Egl:
        return eglGetCurrentSurface(EGL_DRAW) != EGL_NO_SURFACE;
    case ContextKind::Glx:
        return GlxSwapInterval(0, false);
    case ContextKind::NoContext:
        break;
    }
    return false;
}

bool cGlContextSystem::SetCurrentSwapInterval(int interval)
{
    switch (CurrentKind()) {
    case ContextKind::Egl:
        return eglSwapInterval(eglGetCurrentDisplay(), interval) == EGL_TRUE;
    case ContextKind::Glx:
        return GlxSwapInterval(interval, true);
    case ContextKind::NoContext:
        break;
    }
    return false;
}
