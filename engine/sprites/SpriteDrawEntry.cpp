/*
 * Answers the draw list's questions about an entry according to its kind. Sprites are cast to
 * cSprite2D and asked directly, while kinds 2 to 5 go through a table of function pointers shared
 * by all entries. SetKindCalls has to fill a kind's slot before its entries can report a depth or
 * draw; until then CallsOf hands back null pointers, which the methods turn into 0 or no action.
 */
#include "engine/sprites/SpriteDrawEntry.h"

#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/sprites/Sprite2D.h"

namespace {

constexpr uint32_t kFirstOtherKind = kDrawKindParticles;
constexpr uint32_t kLastOtherKind = kDrawKindSkeleton;

bool IsOtherKind(uint32_t kind)
{
    return kind >= kFirstOtherKind && kind <= kLastOtherKind;
}

// Indexed by the kind itself, so slots 0 and 1 stay empty and IsOtherKind has to guard each
// access.
SpriteDrawKindCalls s_kindCalls[kLastOtherKind + 1];
const SpriteDrawKindCalls kNoCalls{};

const SpriteDrawKindCalls& CallsOf(uint32_t kind)
{
    return IsOtherKind(kind) ? s_kindCalls[kind] : kNoCalls;
}

} // namespace

void SpriteDrawEntry::SetKindCalls(uint32_t entryKind, const SpriteDrawKindCalls& calls)
{
    // The whole struct is replaced, so a second call for a kind also clears pointers that it
    // leaves null.
    if (IsOtherKind(entryKind))
        s_kindCalls[entryKind] = calls;
}

const SpriteDrawKindCalls& SpriteDrawEntry::GetKindCalls(uint32_t entryKind)
{
    return CallsOf(entryKind);
}

int32_t SpriteDrawEntry::GetDepth() const
{
    if (kind == kDrawKindSprite)
        return static_cast<const cSprite2D*>(object)->GetDepth();
    const SpriteDrawKindCalls& calls = CallsOf(kind);
    return calls.getDepth ? calls.getDepth(object) : 0;
}

int32_t SpriteDrawEntry::GetTransparency() const
{
    switch (kind) {
    case kDrawKindSprite:
        return static_cast<const cSprite2D*>(object)->GetTransparency();
    case kDrawKindText: {
        const SpriteDrawKindCalls& calls = CallsOf(kind);
        return calls.getTransparency ? calls.getTransparency(object) : 0;
    }
    // These kinds always blend, whatever getTransparency they registered; only text is asked
    // through the table.
    case kDrawKindParticles:
    case kDrawKindEditBox:
    case kDrawKindSkeleton:
        return 1;
    default:
        return 0;
    }
}

cShaderProgram* SpriteDrawEntry::GetShader() const
{
    switch (kind) {
    case kDrawKindSprite:
        return static_cast<const cSprite2D*>(object)->GetShader();
    case kDrawKindParticles:
    case kDrawKindText:
        return cShaderProgram::DefaultTexturedShader;
    default:
        return nullptr;
    }
}

uint32_t SpriteDrawEntry::GetTextureID() const
{
    if (kind != kDrawKindSprite)
        return 0;
    const cImageTexture* image = static_cast<const cSprite2D*>(object)->GetImage();
    return image ? image->GetTextureID() : 0;
}

void SpriteDrawEntry::DrawObject() const
{
    const SpriteDrawKindCalls& calls = CallsOf(kind);
    if (calls.draw)
        calls.draw(object);
}

void SpriteDrawEntry::DrawObjectInBatches(cSpriteMgrEx& manager) const
{
    const SpriteDrawKindCalls& calls = CallsOf(kind);
    if (calls.drawInBatches)
        calls.drawInBatches(object, manager);
}

uint32_t SpriteDrawEntry::GetBatchQuads() const
{
    const SpriteDrawKindCalls& calls = CallsOf(kind);
    // An object without drawInBatches draws itself, so its quads must not be counted even if
    // batchQuads is set.
    return calls.drawInBatches && calls.batchQuads ? calls.batchQuads(object) : 0;
}
