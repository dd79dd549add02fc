#pragma once
// The sprite manager: the draw list of every 2D object that takes part in
// depth-sorted drawing, the per-frame update of its sprites, and the pass
// that draws the list deepest first, packing consecutive sprites (and the
// quads of objects made of sprites, such as texts) that share shader,
// texture, transparency and scissor into one indexed draw call.
//
// Batches are drawn late: each closed batch is kept with its state until
// something else has to draw (an object drawn on its own, a text, the end
// of the pass or full arrays); then the quads of all of them go to the GL
// vertex buffer at once and the batches are drawn in order, each with its
// own state. The frame's sprites thus reach GL in a few uploads however
// many draw calls their images need.
//
// List order: objects of kinds 2-5 at the head (newest first), then the
// sprites by descending creation index. The depth sort is stable, so at
// equal depth sprites are drawn under every other object, newer sprites on
// top of older ones, later objects on top of earlier ones.
//
// The manager refers to its objects without owning them; an owner removes
// its object before destroying it. Frame thread only; nothing is locked.
//
//   SpriteMgrEx.cpp      the list, the update and the counters
//   SpriteMgrExDraw.cpp  the draw pass

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RadixSort.h"
#include "engine/sprites/SpriteBatchArrays.h"
#include "engine/sprites/SpriteBatchBuffers.h"
#include "engine/sprites/SpriteDrawEntry.h"

class cSprite2D;
class cParticleEmitter2D;
class cTextBlock;
class cEditBoxWidget;
class cSkeletonRig2D;
class cShaderProgram;

/// One element of the depth sort: the depth with its sign bit flipped, and
/// the entry's address.
using SpriteSortItem = SortPair;

class cSpriteMgrEx {
public:
    /// The pass modes: the entries at the depth limit or nearer, those
    /// deeper, or (any other mode) all of them.
    static constexpr int32_t kNearerPass = 1;
    static constexpr int32_t kDeeperPass = 2;
    /// The largest batch: its highest index, 4 x 12001 - 1, still fits 16 bits.
    static constexpr int32_t kMaxBatchQuads = 12001;
    /// Every this many draw passes the arrays shrink back to the current need.
    static constexpr int32_t kSortReallocCall = 150;
    static constexpr int32_t kBatchReallocCall = 300;

    cSpriteMgrEx() = default;
    virtual ~cSpriteMgrEx();
    cSpriteMgrEx(const cSpriteMgrEx&) = delete;
    cSpriteMgrEx& operator=(const cSpriteMgrEx&) = delete;

    // ---- the draw list ----

    void AddSprite(cSprite2D* sprite);
    void AddParticles(cParticleEmitter2D* emitter);
    void AddText(cTextBlock* text);
    void AddEditBox(cEditBoxWidget* editBox);
    void AddSkeleton(cSkeletonRig2D* skeleton);
    /// Links an entry by its kind; false for a null entry, kind 0 or a
    /// sprite already on the list (the caller then still owns the entry).
    bool InsertEntry(SpriteDrawEntry* entry);
    void RemoveSprite(cSprite2D* sprite);
    void RemoveParticles(cParticleEmitter2D* emitter);
    void RemoveText(cTextBlock* text);
    void RemoveEditBox(cEditBoxWidget* editBox);
    void RemoveSkeleton(cSkeletonRig2D* skeleton);
    /// Drops every sprite entry (other kinds stay) and frees the arrays.
    void RemoveAllSprites();
    /// Drops every entry and frees the arrays.
    void Clear();

    const SpriteDrawEntry* GetFirstEntry() const { return head; }
    const SpriteDrawEntry* GetLastEntry() const { return tail; }

    // ---- per frame ----

    /// Updates every sprite of the list (animation, body) in list order.
    virtual void UpdateAll(float frameTime);
    /// Draws the entries the mode selects by depth, deepest first.
    void DrawAll(int32_t depthLimit, int32_t mode);
    /// The physics debug view's outlines of the main shapes of sprites
    /// without bodies (visible or not); bodies draw with the world.
    void DrawSpriteShapes();

    // ---- for objects that draw through the batches (during DrawAll) ----

    /// The state the next quads are drawn with: a batch that differs in any
    /// of them is drawn and a new one started. A scissor of four zeros is
    /// the engine's own scissor rectangle.
    void UseBatchState(uint32_t texture, cShaderProgram* shader, int32_t transparency, const int32_t scissor[4]);
    /// The scissor of the batch in progress (four zeros: the engine's own).
    const int32_t* GetBatchScissor() const { return batchScissor; }
    /// Writes the sprite's quad into the batch in progress; a full batch is
    /// drawn first.
    void AddBatchQuad(cSprite2D& sprite);

    // ---- statistics ----

    /// Sprite entries seen by the last update.
    int32_t GetUpdatedSpriteCount() const { return spritesUpdated; }
    /// Kept for the statistics commands; always 0.
    int32_t GetReservedCount() const { return reserved; }
    /// Quads and draw calls of this frame's passes.
    int32_t GetQuadsDrawn() const { return quadsDrawn; }
    int32_t GetDrawCalls() const { return drawCalls; }
    void ResetDrawCounters();

    int32_t GetQuadCapacity() const { return batch.Capacity(); }
    int32_t GetSortCapacity() const { return sortCapacity; }
    /// The process-wide count of draw passes that had something to draw,
    /// which paces the shrinking of the arrays (0 to 300, then again).
    static int32_t GetPassCounter() { return s_passCounter; }

private:
    void Add(uint32_t kind, void* object);
    void Remove(uint32_t kind, void* object);
    void Unlink(SpriteDrawEntry* entry);
    void ForgetEntry(SpriteDrawEntry* entry);
    void FreeArrays();

    // The draw pass (SpriteMgrExDraw.cpp).
    void PrepareArrays(int32_t drawable, int32_t batchable);
    int32_t SelectEntries(int32_t depthLimit, int32_t mode);
    // A closed batch waiting to be drawn: its state and where its quads lie.
    struct PendingBatch {
        uint32_t texture = 0;
        cShaderProgram* shader = nullptr;
        int32_t transparency = 0;
        int32_t scissor[4] = {};
        int32_t firstQuad = 0;
        int32_t quads = 0;
        bool spriteUniforms = false;
        float spriteValues[4] = {};  // x, y, width, height for a shader that reads them
    };

    void PointAttributes(cShaderProgram* shader);
    void CloseBatch();
    void DrawPending();
    void DrawBatch(const PendingBatch& batch, const PendingBatch* before);
    void MakeRoomForQuad();
    bool DiffersFromBatch(uint32_t texture, const cShaderProgram* shader, int32_t transparency,
                          const int32_t scissor[4]) const;
    void StartBatch(uint32_t texture, cShaderProgram* shader, int32_t transparency, const int32_t scissor[4]);
    void AddSpriteToBatch(cSprite2D* sprite, const SpriteDrawEntry& entry);

    SpriteBatchArrays batch;
    SpriteBatchBuffers buffers;
    std::vector<PendingBatch> pending;
    int32_t sortCapacity = 0;
    SpriteDrawEntry* head = nullptr;
    SpriteDrawEntry* tail = nullptr;
    // The first sprite entry (every entry before it is of another kind): a
    // new sprite's place is looked for from here, not past every text, edit
    // box and emitter.
    SpriteDrawEntry* firstSprite = nullptr;
    // Every entry on the list by its object, so that removing an object
    // finds its entries at once instead of walking the list (closing a
    // large project removes thousands of them in no useful order).
    std::unordered_multimap<const void*, SpriteDrawEntry*> entriesByObject;
    std::unique_ptr<SpriteSortItem[]> sortItems;
    int32_t spritesUpdated = 0;
    int32_t reserved = 0;
    int32_t quadsDrawn = 0;
    int32_t drawCalls = 0;
    uint32_t currentTexture = 0;
    cShaderProgram* currentShader = nullptr;

    // State of the pass in progress.
    int32_t currentTransparency = 0;
    int32_t batchQuads = 0;
    int32_t batchScissor[4] = {};
    bool batchSpriteUniforms = false;
    float batchSpriteValues[4] = {};
    int32_t batchFirst = 0;       // slot of the batch in progress's first quad
    int32_t nextSlot = 0;         // the next free slot of the arrays
    bool drawFromBuffers = false; // the pass draws from the GL buffers, not the arrays
    bool buffersHoldQuads = false;  // quads went to the vertex buffer since its storage was last renewed

    static inline int32_t s_passCounter = 0;
};
