#pragma once
// The engine's thin OpenGL layer: the entry point table of the current
// context, the cache of the GL state that drawing changes most, the
// start-of-frame clear, the swap with its out-of-memory check, texture stage
// binds and a few capability answers. Process-wide state on the thread that
// owns the GL context; nothing is locked.
//
// The context itself belongs to the platform layer (an engine window or the
// host's canvas); it hands in the context's lookup function and, for engine
// windows, its swap.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/renderer/GlApi.h"
#include "engine/renderer/GlLoader.h"
#include "engine/renderer/GlStateCache.h"

enum class GlSwapStatus {
    Presented,    // the swap function ran (or there is none to run)
    OutOfMemory,  // GL ran out of memory: reported, frame abandoned, nothing presented
};

class RendererGL {
public:
    RendererGL() = delete;

    // ---- context and entry points ----

    /// Loads the entry points of the current context through getProc.
    /// Missing frame buffer entries are reported one by one and loading goes
    /// on; a missing required entry is reported and the result is false.
    static bool LoadExtensions(GlProcAddressFn getProc);
    /// The same with the lookup function handed in before.
    static bool LoadExtensions();
    static void SetProcAddressFunction(GlProcAddressFn getProc) { s_getProc = getProc; }
    /// What the current context lacks, without reporting anything or
    /// touching the loaded table: for start-up code that decides whether the
    /// engine can run at all.
    static GlCapabilities CheckCapabilities(GlProcAddressFn getProc);
    /// What the last load found.
    static const GlCapabilities& Capabilities() { return s_capabilities; }
    static bool HasFramebufferObjects() { return s_capabilities.framebufferObjects; }
    static bool HasMipmapGenerator() { return s_capabilities.mipmapGenerator; }
    /// Whether name is a whole word of the context's extension list.
    static bool IsExtensionSupported(const char* name);
    /// Forgets the context's entry points and resets the cache to its start
    /// values; the platform releases the context itself.
    static void DestroyContext();
    /// Back to the start values, for a context whose state is GL's defaults
    /// again (a new context after a loss).
    static void ResetStateCache()
    {
        s_cache = GlStateCache{};
        ++s_contextGeneration;
    }
    /// Changes whenever the cache is reset for another context (or none):
    /// GL object names kept from an earlier generation belong to a context
    /// that is gone and must not be used or deleted.
    static uint32_t ContextGeneration() { return s_contextGeneration; }

    /// The table every GL call of the engine goes through.
    static const GlApi& Gl() { return s_gl; }
    static const GlStateCache& Cache() { return s_cache; }
    /// Display state the clear and the culling read; the display code keeps it current.
    static GlViewState& View() { return s_view; }

    // ---- frame ----

    /// How the frame reaches the screen: the engine window's swap or the
    /// host's callback with its user value.
    static void SetSwapFunction(void (*swap)(void* user), void* user);
    /// Out-of-memory check, then the swap. On GL_OUT_OF_MEMORY the error is
    /// reported and the status says so; the frame is not presented.
    static GlSwapStatus SwapBuffers();
    static void BindDefaultFrameBuffer();
    static void ClearScreen();
    static void ClearDepthBuffer();
    static void ClearColorBuffer(float red, float green, float blue, float alpha);
    static void ResetRenderState();

    // ---- state cache ----

    static void SetViewport(int x, int y, int width, int height);
    static void SetScissor(int x, int y, int width, int height);
    static void DisableScissor();
    static void DisableStencil();
    static void SetBlendEnabled(int mode)
    {
        if (s_cache.blending != (mode > 0)) ApplyBlendEnabled(mode > 0);
    }
    static void SetBlendFunc(int sourceMode, int destMode)
    {
        if (sourceMode == s_cache.blendSource && destMode == s_cache.blendDest) return;
        ApplyBlendFunc(sourceMode, destMode);
    }
    static void SetDepthTest(int mode)
    {
        if (s_cache.depthTest != (mode > 0)) ApplyDepthTest(mode > 0);
    }
    static void SetDepthWrite(int mode)
    {
        if (s_cache.depthWrite != (mode > 0)) ApplyDepthWrite(mode > 0);
    }
    static void SetDepthFunc(int mode)
    {
        if (mode != s_cache.depthFunc) ApplyDepthFunc(mode);
    }
    static void SetDepthBias(float units)
    {
        if (units != s_cache.depthBias) ApplyDepthBias(units);
    }
    static void SetDepthRange(float nearValue, float farValue);
    /// 0 none, 1 back faces, 2 front faces; while rendering to an image 1
    /// and 2 swap, because an image target is drawn upside down.
    static void SetCullMode(int mode)
    {
        if (s_view.renderToImage && (mode == 1 || mode == 2)) mode = 3 - mode;
        if (mode != s_cache.cullMode) ApplyCullMode(mode);
    }
    static void SetMultisampling(int mode);
    static void SetPixelAlignment(int alignment);
    /// The engine's GL state for a transparency mode: 0 opaque, 1 alpha
    /// blending, 2 additive; other modes change nothing.
    static void ApplyTransparency(int mode);
    static bool BindVertexBuffer(uint32_t buffer)
    {
        if (buffer == s_cache.vertexBuffer) return false;
        ApplyBindBuffer(GL_ARRAY_BUFFER, buffer);
        return true;
    }
    static bool BindIndexBuffer(uint32_t buffer)
    {
        if (buffer == s_cache.indexBuffer) return false;
        ApplyBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
        return true;
    }
    static void DeleteBuffer(uint32_t buffer);
    /// Points a vertex attribute array unless it already points there (with
    /// the same layout and array buffer).
    static void SetVertexAttribPointer(uint32_t location, int components, uint32_t type, bool normalise, int stride,
                                       const void* pointer);
    static bool UseProgram(uint32_t program)
    {
        if (program == s_cache.program) return false;
        ApplyUseProgram(program);
        return true;
    }

    // ---- textures ----

    /// Binds a 2D texture on stage 0-7 unless the stage already has it;
    /// stages above 7 are ignored. Name 0 unbinds.
    static void BindTexture(uint32_t texture, unsigned stage)
    {
        if (stage > 7 || s_cache.boundTexture[stage] == texture) return;
        ApplyBindTexture(GL_TEXTURE_2D, texture, stage);
    }
    /// A bind that the stage cache let through, on the given target.
    static void ApplyBindTexture(GLenum target, uint32_t texture, unsigned stage);
    /// Stage 0 holds the texture for editing (uploads, parameters) and is the
    /// active unit afterwards.
    static void BindTextureForEditing(uint32_t texture);
    /// Selects the active unit for direct texture edits; stages above 7 are ignored.
    static void SelectTextureStage(unsigned stage);
    /// Rows of pixel arrays handed to or read from GL are tightly packed.
    static void UseTightPixelRows()
    {
        if (s_cache.pixelAlignment != 1) SetPixelAlignment(1);
    }
    static int GetMaxTextureSize();
    /// Makes GetMaxTextureSize answer size (0 asks GL again): lets the
    /// image code's shrink paths run without enormous textures.
    static void OverrideMaxTextureSize(int size) { s_cache.maxTextureSize = size; }
    static int IsNPOTSupported() { return 1; }
    /// Reads a rectangle of the back buffer (from the bottom left) as RGBA,
    /// rows bottom-up. False, with pixels emptied, for an empty or negative
    /// size. Pixels outside the frame buffer read as transparent black.
    static bool ReadBackBuffer(std::vector<unsigned char>& pixels, int x, int y, int width, int height);

    // ---- capability answers ----

    static int GetMaxVertexUniformVectors();
    static int GetMaxPixelUniformVectors();
    static int GetMaxVertexTextureUnits();
    static int IsShadowSamplerSupported() { return 1; }
    static int IsDepthTextureSupported() { return 1; }
    static int IsUInt32IndexSupported() { return 1; }

private:
    static void ApplyBlendEnabled(bool on);
    static void ApplyBlendFunc(int sourceMode, int destMode);
    static void ApplyDepthTest(bool on);
    static void ApplyDepthWrite(bool on);
    static void ApplyDepthFunc(int mode);
    static void ApplyDepthBias(float units);
    static void ApplyCullMode(int mode);
    static void ApplyBindBuffer(GLenum target, uint32_t buffer);
    static void ApplyUseProgram(uint32_t program);
    static void DisableScissorCached();
    static int GetInteger(GLenum name);

    static inline constinit GlApi s_gl = MakeNullGlApi();
    static inline GlStateCache s_cache{};
    static inline GlViewState s_view{};
    static inline GlCapabilities s_capabilities{};
    static inline std::string s_extensions{};
    static inline GlProcAddressFn s_getProc = nullptr;
    static inline uint32_t s_contextGeneration = 1;
    static inline void (*s_swap)(void*) = nullptr;
    static inline void* s_swapUser = nullptr;
};
