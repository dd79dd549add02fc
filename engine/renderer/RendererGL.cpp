#include "engine/renderer/RendererGL.h"

#include "engine/renderer/GlMessages.h"

bool RendererGL::LoadExtensions(GlProcAddressFn getProc)
{
    s_getProc = getProc;
    return LoadExtensions();
}

bool RendererGL::LoadExtensions()
{
    GlLoadResult loaded = GlLoader::Load(s_getProc);
    s_gl = loaded.table;
    s_capabilities = std::move(loaded.capabilities);
    s_extensions = std::move(loaded.extensions);

    // Frame buffer entries are only needed for drawing into images: each
    // one missing is shown and loading goes on. The first missing entry the
    // engine cannot draw without ends it.
    for (const GlMissingEntry& entry : s_capabilities.missing) {
        if (entry.group == GlGroup::Framebuffer) {
            ReportGlMessage(GlMessageKind::MessageBox, "Failed to get OpenGL extension " + entry.name);
            continue;
        }
        ReportGlMessage(GlMessageKind::MessageBox, "Failed to load OpenGL extension " + entry.name);
        return false;
    }
    return true;
}

GlCapabilities RendererGL::CheckCapabilities(GlProcAddressFn getProc)
{
    return GlLoader::Load(getProc).capabilities;
}

bool RendererGL::IsExtensionSupported(const char* name)
{
    return name && GlLoader::HasWord(s_extensions, name);
}

void RendererGL::DestroyContext()
{
    s_gl = MakeNullGlApi();
    s_capabilities = GlCapabilities{};
    s_extensions.clear();
    s_swap = nullptr;
    s_swapUser = nullptr;
    ResetStateCache();
}

void RendererGL::SetSwapFunction(void (*swap)(void* user), void* user)
{
    s_swap = swap;
    s_swapUser = user;
}

GlSwapStatus RendererGL::SwapBuffers()
{
    // GL reports running out of memory late; the swap is where the engine
    // looks, once per frame. Any other pending error is dropped by this read.
    if (s_gl.GetError() == GL_OUT_OF_MEMORY) {
        ReportGlMessage(GlMessageKind::Error, "Ran out of GPU memory, try using smaller or fewer images");
        return GlSwapStatus::OutOfMemory;
    }
    if (s_swap) s_swap(s_swapUser);
    return GlSwapStatus::Presented;
}

void RendererGL::BindDefaultFrameBuffer()
{
    s_gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RendererGL::ClearScreen()
{
    // A clear must reach the depth buffer.
    SetDepthWrite(1);
    const GlViewState& view = s_view;
    if (!view.clearColorBuffer) {
        DisableScissorCached();
        if (view.clearDepthBuffer) s_gl.Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        const bool letterbox = view.borderX != 0.0f || view.borderY != 0.0f;
        const uint32_t outside = letterbox ? view.borderColor : view.clearColor;
        DisableScissorCached();
        s_gl.ClearColor(((outside >> 16) & 0xFF) / 255.0f, ((outside >> 8) & 0xFF) / 255.0f,
                        (outside & 0xFF) / 255.0f, 0.0f);
        GLbitfield mask = GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (view.clearDepthBuffer) mask |= GL_DEPTH_BUFFER_BIT;
        s_gl.Clear(mask);

        const GlRect& area = view.virtualArea;
        if (letterbox && view.clearColor != view.borderColor && area.width > 0 && area.height > 0) {
            // The virtual screen between the bars takes the clear colour with
            // alpha 0, as an opaque full-screen quad would leave it; a
            // scissored colour clear gives the same pixels without a draw.
            SetDepthTest(0);
            SetDepthWrite(0);
            SetScissor(area.x, area.y, area.width, area.height);
            const uint32_t inside = view.clearColor;
            s_gl.ClearColor(((inside >> 16) & 0xFF) / 255.0f, ((inside >> 8) & 0xFF) / 255.0f,
                            (inside & 0xFF) / 255.0f, 0.0f);
            s_gl.Clear(GL_COLOR_BUFFER_BIT);
            SetDepthTest(1);
        }
    }
    SetScissor(view.scissor.x, view.scissor.y, view.scissor.width, view.scissor.height);
}

void RendererGL::ClearDepthBuffer()
{
    SetDepthWrite(1);
    DisableScissorCached();
    s_gl.Clear(GL_DEPTH_BUFFER_BIT);
    const GlRect& scissor = s_view.scissor;
    SetScissor(scissor.x, scissor.y, scissor.width, scissor.height);
}

void RendererGL::ClearColorBuffer(float red, float green, float blue, float alpha)
{
    s_gl.ClearColor(red, green, blue, alpha);
    s_gl.Clear(GL_COLOR_BUFFER_BIT);
}

void RendererGL::ResetRenderState()
{
    s_gl.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    s_gl.ClearDepth(1.0);
    s_gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetDepthTest(1);
    ApplyTransparency(1);
    if (s_cache.cullMode != 0) s_gl.Disable(GL_CULL_FACE);
    s_cache.cullMode = 0;
    SetDepthWrite(1);
    SetDepthRange(0.0f, 1.0f);
    SetDepthBias(0.0f);
    // Counter-clockwise front faces are the engine's winding convention.
    s_gl.FrontFace(GL_CCW);
}

int RendererGL::GetInteger(GLenum name)
{
    GLint value = 0;
    s_gl.GetIntegerv(name, &value);
    return value;
}

int RendererGL::GetMaxVertexUniformVectors()
{
    return GetInteger(GL_MAX_VERTEX_UNIFORM_COMPONENTS) / 4;
}

int RendererGL::GetMaxPixelUniformVectors()
{
    return GetInteger(GL_MAX_FRAGMENT_UNIFORM_COMPONENTS) / 4;
}

int RendererGL::GetMaxVertexTextureUnits()
{
    return GetInteger(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS);
}
