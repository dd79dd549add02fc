// The state cache's slow paths: each runs only when the wanted value differs
// from the cached one (the comparisons are inline in RendererGL.h).

#include <algorithm>
#include <cmath>

#include "engine/renderer/RendererGL.h"

namespace {

// Engine blend mode numbers as GL factors, and where each may be used.
struct BlendFactor {
    GLenum factor;
    bool source;
    bool dest;
};

// The engine's mode number is the index, so the order of rows is fixed: SetBlendFunc(2, 3) gives
// GL_SRC_ALPHA with GL_ONE_MINUS_SRC_ALPHA. The two flags tell ApplyBlendFunc which side may use a
// row.
constexpr BlendFactor kBlendFactors[] = {
    {GL_ZERO, true, true},
    {GL_ONE, true, true},
    {GL_SRC_ALPHA, true, true},
    {GL_ONE_MINUS_SRC_ALPHA, true, true},
    {GL_DST_ALPHA, true, true},
    {GL_ONE_MINUS_DST_ALPHA, true, true},
    {GL_SRC_COLOR, false, true},
    {GL_ONE_MINUS_SRC_COLOR, false, true},
    {GL_DST_COLOR, true, false},
    {GL_ONE_MINUS_DST_COLOR, true, false},
    {GL_SRC_ALPHA_SATURATE, true, false},
};
constexpr int kBlendModeCount = sizeof kBlendFactors / sizeof kBlendFactors[0];

// Indexed by the engine's depth mode, so 1 is GL_LESS and 3 is GL_LEQUAL; the range check in
// ApplyDepthFunc relies on there being eight entries.
constexpr GLenum kDepthFuncs[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                  GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

}  // namespace

void RendererGL::SetViewport(int x, int y, int width, int height)
{
    // The viewport isn't cached, so every call reaches GL.
    s_gl.Viewport(x, y, width, height);
}

void RendererGL::SetScissor(int x, int y, int width, int height)
{
    // An all-zero rectangle means no scissoring, not an empty box. The cached box stays as it was,
    // matching GL, which keeps its box while the test is off.
    if (x == 0 && y == 0 && width == 0 && height == 0) {
        DisableScissorCached();
        return;
    }
    if (!s_cache.scissor) {
        s_gl.Enable(GL_SCISSOR_TEST);
        s_cache.scissor = true;
    }
    // GL refuses a negative size and leaves the old box in place.
    const int box[4] = {x, y, std::max(width, 0), std::max(height, 0)};
    // Compared after clamping, so a width of -3 matches a cached width of 0 and needs no GL call.
    if (std::equal(box, box + 4, s_cache.scissorBox)) return;
    s_gl.Scissor(box[0], box[1], box[2], box[3]);
    std::copy(box, box + 4, s_cache.scissorBox);
}

void RendererGL::DisableScissorCached()
{
    if (!s_cache.scissor) return;
    s_gl.Disable(GL_SCISSOR_TEST);
    s_cache.scissor = false;
}

void RendererGL::DisableScissor()
{
    // Unlike DisableScissorCached, this calls GL even when the cache already says the test is off.
    s_gl.Disable(GL_SCISSOR_TEST);
    s_cache.scissor = false;
}

void RendererGL::DisableStencil()
{
    s_gl.Disable(GL_STENCIL_TEST);
}

void RendererGL::ApplyBlendEnabled(bool on)
{
    if (on)
        s_gl.Enable(GL_BLEND);
    else
        s_gl.Disable(GL_BLEND);
    s_cache.blending = on;
}

void RendererGL::ApplyBlendFunc(int sourceMode, int destMode)
{
    // An unusable source becomes GL_ONE and an unusable destination GL_ZERO. Modes (6, 3) turn
    // into (1, 3), because row 6 is for destinations only.
    if (sourceMode < 0 || sourceMode >= kBlendModeCount || !kBlendFactors[sourceMode].source) sourceMode = 1;
    if (destMode < 0 || destMode >= kBlendModeCount || !kBlendFactors[destMode].dest) destMode = 0;
    // The inline check saw the modes before substitution; the replaced pair may already be set.
    if (sourceMode == s_cache.blendSource && destMode == s_cache.blendDest) return;
    // The alpha channel always accumulates coverage in the target, whatever
    // the colour factors.
    s_gl.BlendFuncSeparate(kBlendFactors[sourceMode].factor, kBlendFactors[destMode].factor,
                           GL_ONE_MINUS_DST_ALPHA, GL_ONE);
    s_cache.blendSource = static_cast<int8_t>(sourceMode);
    s_cache.blendDest = static_cast<int8_t>(destMode);
}

void RendererGL::ApplyDepthTest(bool on)
{
    if (on)
        s_gl.Enable(GL_DEPTH_TEST);
    else
        s_gl.Disable(GL_DEPTH_TEST);
    s_cache.depthTest = on;
}

void RendererGL::ApplyDepthWrite(bool on)
{
    s_gl.DepthMask(on ? GL_TRUE : GL_FALSE);
    s_cache.depthWrite = on;
}

void RendererGL::ApplyDepthFunc(int mode)
{
    // An unknown mode leaves both GL and the cache as they were.
    if (mode < 0 || mode > 7) return;
    s_gl.DepthFunc(kDepthFuncs[mode]);
    s_cache.depthFunc = static_cast<int8_t>(mode);
}

void RendererGL::ApplyDepthBias(float units)
{
    // A NaN in the cache would differ from every later value, itself included, and defeat the
    // inline comparison.
    if (!std::isfinite(units)) return;
    if (units != 0.0f) {
        // The enable is needed only when leaving zero; going from 2 to 3 just sends the new
        // offset.
        if (s_cache.depthBias == 0.0f) s_gl.Enable(GL_POLYGON_OFFSET_FILL);
        s_gl.PolygonOffset(1.0f, units);
    } else {
        s_gl.Disable(GL_POLYGON_OFFSET_FILL);
    }
    s_cache.depthBias = units;
}

void RendererGL::SetDepthRange(float nearValue, float farValue)
{
    // NaN clamps to 0 rather than slipping past both comparisons.
    auto clamp01 = [](float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; };
    // Clamping comes before the comparison so the cache holds what GL uses: (-0.5, 2) is stored as
    // (0, 1). A near value above the far one is kept, which reverses the range.
    nearValue = clamp01(nearValue);
    farValue = clamp01(farValue);
    if (nearValue == s_cache.depthRangeNear && farValue == s_cache.depthRangeFar) return;
    s_gl.DepthRange(nearValue, farValue);
    s_cache.depthRangeNear = nearValue;
    s_cache.depthRangeFar = farValue;
}

void RendererGL::ApplyCullMode(int mode)
{
    switch (mode) {
    case 0:
        if (s_cache.cullMode != 0) s_gl.Disable(GL_CULL_FACE);
        break;
    case 1:
    case 2:
        // Culling is already on when switching between 1 and 2, so only the face changes.
        if (s_cache.cullMode <= 0) s_gl.Enable(GL_CULL_FACE);
        s_gl.CullFace(mode == 1 ? GL_BACK : GL_FRONT);
        break;
    default:
        return;
    }
    s_cache.cullMode = static_cast<int8_t>(mode);
}

void RendererGL::SetMultisampling(int mode)
{
    // Only exactly 1 turns multisampling on, unlike the blend and depth switches, which take any
    // positive mode. Nothing is cached.
    if (mode == 1)
        s_gl.Enable(GL_MULTISAMPLE);
    else
        s_gl.Disable(GL_MULTISAMPLE);
}

void RendererGL::SetPixelAlignment(int alignment)
{
    s_gl.PixelStorei(GL_PACK_ALIGNMENT, alignment);
    s_gl.PixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    // GL keeps its old value for anything but 1, 2, 4 and 8.
    if (alignment == 1 || alignment == 2 || alignment == 4 || alignment == 8) s_cache.pixelAlignment = alignment;
}

void RendererGL::ApplyTransparency(int mode)
{
    // Each case goes through the comparing setters, so only real differences reach GL. Both
    // blended modes stop depth writes, so these surfaces don't hide what is drawn behind them
    // later. Opaque mode leaves the blend factors alone, since they have no effect while blending
    // is off.
    switch (mode) {
    case 0:
        SetDepthWrite(1);
        SetDepthFunc(1);
        SetBlendEnabled(0);
        break;
    case 1:
        SetDepthWrite(0);
        SetDepthFunc(3);
        SetBlendEnabled(1);
        SetBlendFunc(2, 3);
        break;
    case 2:
        SetDepthWrite(0);
        SetDepthFunc(3);
        SetBlendEnabled(1);
        SetBlendFunc(1, 1);
        break;
    default:
        break;
    }
}

void RendererGL::ApplyBindBuffer(GLenum target, uint32_t buffer)
{
    s_gl.BindBuffer(target, buffer);
    // Any target other than GL_ARRAY_BUFFER is recorded as the index buffer, so only these two
    // targets may be passed.
    if (target == GL_ARRAY_BUFFER)
        s_cache.vertexBuffer = buffer;
    else
        s_cache.indexBuffer = buffer;
}

void RendererGL::DeleteBuffer(uint32_t buffer)
{
    if (buffer == 0) return;
    // Unbinding first keeps the cache true. If the deleted name stayed cached and GL handed it out
    // again, BindVertexBuffer would take the new buffer for bound and skip the bind.
    if (s_cache.vertexBuffer == buffer) ApplyBindBuffer(GL_ARRAY_BUFFER, 0);
    if (s_cache.indexBuffer == buffer) ApplyBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Arrays that read from it fall back to no buffer; a later buffer may
    // get the same name.
    for (GlAttribPointer& attrib : s_cache.attribPointers)
        if (attrib.buffer == buffer) attrib.known = false;
    s_gl.DeleteBuffers(1, &buffer);
}

void RendererGL::SetVertexAttribPointer(uint32_t location, int components, uint32_t type, bool normalise,
                                        int stride, const void* pointer)
{
    // Locations beyond the cached range go straight to GL every time.
    if (location < GlStateCache::kAttribPointers) {
        GlAttribPointer& known = s_cache.attribPointers[location];
        // The bound array buffer is part of the comparison because GL attaches it to the attribute
        // at this call: the same offset in another buffer is a different source. Bind the vertex
        // buffer before calling.
        const GlAttribPointer wanted{true, pointer, s_cache.vertexBuffer, type, components, stride, normalise};
        if (known.known && known.pointer == wanted.pointer && known.buffer == wanted.buffer &&
            known.type == wanted.type && known.components == wanted.components && known.stride == wanted.stride &&
            known.normalise == wanted.normalise)
            return;
        known = wanted;
    }
    s_gl.VertexAttribPointer(location, components, type, normalise ? GL_TRUE : GL_FALSE, stride, pointer);
}

void RendererGL::ApplyUseProgram(uint32_t program)
{
    s_gl.UseProgram(program);
    s_cache.program = program;
}
