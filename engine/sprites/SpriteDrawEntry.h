#pragma once
// One entry of the sprite manager's draw list: a drawable 2D object of one
// of five kinds, which the manager refers to without owning it.
//
// Sprites the manager draws itself, in batches. The other kinds draw
// themselves; each family tells the manager how once, through
// SpriteDrawEntry::SetKindCalls, so that the manager needs no knowledge of
// their classes.

#include <cstdint>

class cSprite2D;
class cShaderProgram;
class cSpriteMgrEx;

/// The kinds of object on the draw list.
enum SpriteDrawKindId : uint32_t {
    kDrawKindSprite = 1,
    kDrawKindParticles = 2,
    kDrawKindText = 3,
    kDrawKindEditBox = 4,
    kDrawKindSkeleton = 5,
};

/// How the manager reaches an object of kinds 2-5. A missing function reads
/// as depth 0, transparency 0, and a draw that does nothing.
///
/// A kind whose objects are made of sprite quads may draw through the
/// manager's batches instead: drawInBatches writes the object's quads with
/// cSpriteMgrEx::UseBatchState and cSpriteMgrEx::AddBatchQuad, so that
/// consecutive objects and sprites that share texture, shader, transparency
/// and scissor go out in one draw call; batchQuads tells how many quads
/// that may be at most.
struct SpriteDrawKindCalls {
    int32_t (*getDepth)(const void* object) = nullptr;
    int32_t (*getTransparency)(const void* object) = nullptr;
    void (*draw)(void* object) = nullptr;
    void (*drawInBatches)(void* object, cSpriteMgrEx& manager) = nullptr;
    uint32_t (*batchQuads)(const void* object) = nullptr;
};

class SpriteDrawEntry {
public:
    SpriteDrawEntry(uint32_t entryKind, void* entryObject) : kind(entryKind), object(entryObject) {}

    cSprite2D* GetSprite() const { return kind == kDrawKindSprite ? static_cast<cSprite2D*>(object) : nullptr; }
    int32_t GetDepth() const;
    /// 0 opaque, 1 alpha blend, 2 additive.
    int32_t GetTransparency() const;
    /// The shader the entry's batch starts with; null for kinds that bring
    /// their own.
    cShaderProgram* GetShader() const;
    /// The root GL texture of a sprite's stage-0 image; 0 for every other
    /// kind and for a sprite without one.
    uint32_t GetTextureID() const;
    /// The object's own draw (kinds 2-5).
    void DrawObject() const;
    /// Whether the object draws through the manager's batches.
    bool DrawsInBatches() const { return GetKindCalls(kind).drawInBatches != nullptr; }
    /// Writes the object's quads into the manager's batches.
    void DrawObjectInBatches(cSpriteMgrEx& manager) const;
    /// The most quads DrawObjectInBatches writes; 0 for other objects.
    uint32_t GetBatchQuads() const;

    /// Fills in the calls of kind 2-5; other kinds are ignored.
    static void SetKindCalls(uint32_t kind, const SpriteDrawKindCalls& calls);
    static const SpriteDrawKindCalls& GetKindCalls(uint32_t kind);

    uint32_t kind;
    void* object;
    SpriteDrawEntry* previous = nullptr;
    SpriteDrawEntry* next = nullptr;
    // Taken by the draw pass as it counts the list, for its selection:
    // the depth and, for a sprite, whether it is visible and on screen.
    int32_t passDepth = 0;
    bool passDrawable = false;
};
