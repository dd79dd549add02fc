#pragma once
// What the platform start-up asks of the engine's OpenGL layer, as a table
// of functions that RendererGL provides. The platform decides which
// context the engine draws with (its own on an engine window, or the host's)
// and hands the GL layer that context's lookup function and swap; the GL
// layer decides whether the context can run the engine (GL_VERSION and
// GL_EXTENSIONS, since lookup alone never fails under GLVND) and does the
// out-of-memory check at swap.

using GlProcLookup = void* (*)(const char* name);

struct GlLayerLink {
    // Loads the current context's entry points through the lookup function.
    // False when something the engine cannot run without is missing; the GL
    // layer has reported what.
    bool (*loadExtensions)(GlProcLookup getProc) = nullptr;
    // GL_MAX_TEXTURE_SIZE, asked once and cached.
    int (*getMaxTextureSize)() = nullptr;
    // Pack and unpack alignment.
    void (*setPixelAlignment)(int alignment) = nullptr;
    // How an engine window's frames reach the screen.
    void (*setSwapFunction)(void (*swap)(void* user), void* user) = nullptr;
    // Out-of-memory check, then the swap; false when GL ran out of memory
    // (reported) and the frame was abandoned.
    bool (*swapBuffers)() = nullptr;
    // Forgets the context's entry points and cached state.
    void (*destroyContext)() = nullptr;
};

class cGlLayer {
public:
    cGlLayer() = delete;

    // The engine's RendererGL unless another table was installed (tests
    // install recording ones). Missing entries do nothing; a missing
    // loadExtensions refuses every context.
    static const GlLayerLink& Get();
    // Installs a table (copied); Reset goes back to RendererGL.
    static void Set(const GlLayerLink& link);
    static void Reset();
};
