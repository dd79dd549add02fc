#include "engine/sprites/SpriteDrawEntry.h"

#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/sprites/Sprite2D.h"

namespace {

constexpr uint32_t kFirstOtherKind = kDrawKindParticles;
constexpr uint32_t kLastOtherKind = kDrawKindSkeleton;

SpriteDrawKindCalls& CallsOf(uint32_t kind)
{
    static SpriteDrawKindCalls table[kLastOtherKind + 1];
    static SpriteDrawKindCalls none;
    if (kind < kFirstOtherKind || kind > kLastOtherKind) {
        none = SpriteDrawKindCalls{};
        return none;
    }
    return table[kind];
}

} // namespace

void SpriteDrawEntry::SetKindCalls(uint32_t entryKind, const SpriteDrawKindCalls& calls)
{
    if (entryKind < kFirstOtherKind || entryKind > kLastOtherKind)
        return;
    CallsOf(entryKind) = calls;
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
