/*
 * Keeps one process-wide table of GL functions, filled on first use with RendererGL's own, and
 * lets callers read, replace or restore it. Get returns a reference to the live table, so a later
 * Set or Reset also changes what an earlier caller sees through it.
 */
#include "engine/platform/GlLayerLink.h"

#include "engine/renderer/RendererGL.h"

namespace {

bool LoadRendererGL(GlProcLookup getProc)
{
    RendererGL::SetProcAddressFunction(getProc);
    return RendererGL::LoadExtensions(getProc);
}

bool SwapRendererGL()
{
    return RendererGL::SwapBuffers() == GlSwapStatus::Presented;
}

// The engine's own GL layer.
GlLayerLink RendererGLLink()
{
    GlLayerLink link;
    link.loadExtensions = &LoadRendererGL;
    link.getMaxTextureSize = &RendererGL::GetMaxTextureSize;
    link.setPixelAlignment = &RendererGL::SetPixelAlignment;
    link.setSwapFunction = &RendererGL::SetSwapFunction;
    link.swapBuffers = &SwapRendererGL;
    link.destroyContext = &RendererGL::DestroyContext;
    return link;
}

GlLayerLink& Installed()
{
    // Built on the first call, so a Set made while another file's statics are being initialised
    // still finds a constructed table.
    static GlLayerLink link = RendererGLLink();
    return link;
}

}  // namespace

void cGlLayer::Set(const GlLayerLink& link)
{
    Installed() = link;
}

void cGlLayer::Reset()
{
    Installed() = RendererGLLink();
}

const GlLayerLink& cGlLayer::Get()
{
    return Installed();
}
