// The sprite manager's draw pass: select the entries of the pass, sort them
// by depth, and draw them deepest first, sprites in batches.

#include <algorithm>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteMgrEx.h"

namespace {

using E = EngineCommands;

// What came before the item being drawn: nothing yet, a sprite drawn on its
// own, or a batched sprite; other kinds leave their own kind number.
constexpr int32_t kNoPrevious = 0;
constexpr int32_t kAloneSprite = -1;
constexpr int32_t kBatchedSprite = kDrawKindSprite;

bool UsesSpriteUniforms(const cShaderProgram* shader)
{
    return shader && (shader->GetFlags() & cShaderProgram::kSpriteUniforms) != 0;
}

bool Visible(cSprite2D* sprite)
{
    return sprite->GetVisible() && sprite->GetInScreen();
}

SpriteDrawEntry* EntryOf(const SpriteSortItem& item)
{
    return reinterpret_cast<SpriteDrawEntry*>(item.value);
}

} // namespace

void cSpriteMgrEx::PrepareArrays(int32_t drawable, int32_t batchable)
{
    ++s_passCounter;
    if (sortCapacity < drawable || s_passCounter == kSortReallocCall) {
        sortItems = std::make_unique_for_overwrite<SpriteSortItem[]>(static_cast<size_t>(drawable));
        sortCapacity = drawable;
    }
    // A batch never holds more than kMaxBatchQuads, and every batch starts
    // at slot 0, so no more slots are ever written.
    const int32_t quads = std::min(batchable, kMaxBatchQuads);
    if (batch.Capacity() < quads || s_passCounter == kBatchReallocCall)
        batch.Reallocate(quads);
    if (s_passCounter > kBatchReallocCall)
        s_passCounter = 0;
}

int32_t cSpriteMgrEx::SelectEntries(int32_t depthLimit, int32_t mode)
{
    int32_t count = 0;
    // Depth and visibility as the count just found them.
    for (SpriteDrawEntry* entry = head; entry && count < sortCapacity; entry = entry->next) {
        if (!entry->passDrawable)
            continue;
        const int32_t depth = entry->passDepth;
        if (mode == kNearerPass && depth > depthLimit)
            continue;
        if (mode == kDeeperPass && depth <= depthLimit)
            continue;
        sortItems[count].key = FlipSignBit(depth);
        sortItems[count].value = reinterpret_cast<std::uintptr_t>(entry);
        ++count;
    }
    return count;
}

void cSpriteMgrEx::PointAttributes(cShaderProgram* shader)
{
    if (!shader)
        return;
    const int32_t position = shader->GetAttribByName("position");
    if (position >= 0)
        shader->SetAttribFloat(position, 3, 0, batch.Positions(0));
    const int32_t color = shader->GetAttribByName("color");
    if (color >= 0)
        shader->SetAttribUByte(color, 4, 0, true, batch.Colors(0));
    const int32_t uv = shader->GetAttribByName("uv");
    if (uv >= 0)
        shader->SetAttribFloat(uv, 2, 0, batch.UVs(0));
}

void cSpriteMgrEx::ApplyBatchState()
{
    E::PlatformSetTransparency(currentTransparency);
    RendererGL::SetCullMode(0);
    RendererGL::SetDepthTest(0);
    RendererGL::SetDepthWrite(0);
    RendererGL::SetDepthRange(0.0f, 1.0f);
    if (currentShader) {
        currentShader->MakeActive();
        PointAttributes(currentShader);
    }
    RendererGL::BindTexture(currentTexture, 0);
}

void cSpriteMgrEx::FlushBatch()
{
    if (batchQuads <= 0)
        return;
    quadsDrawn += batchQuads;
    ++drawCalls;
    if (currentShader)
        currentShader->DrawIndices(batchQuads * SpriteBatchArrays::kIndices, batch.Indices(), 0);
    batchQuads = 0;
}

bool cSpriteMgrEx::DiffersFromBatch(uint32_t texture, const cShaderProgram* shader, int32_t transparency,
                                    const int32_t scissor[4]) const
{
    return shader != currentShader || texture != currentTexture || transparency != currentTransparency ||
           !std::equal(scissor, scissor + 4, batchScissor);
}

void cSpriteMgrEx::StartBatch(uint32_t texture, cShaderProgram* shader, int32_t transparency,
                              const int32_t scissor[4])
{
    FlushBatch();
    RendererGL::BindTexture(texture, 0);
    currentTexture = texture;
    if (shader != currentShader && shader) {
        shader->MakeActive();
        PointAttributes(shader);
    }
    currentShader = shader;
    E::PlatformSetTransparency(transparency);
    currentTransparency = transparency;
    std::copy(scissor, scissor + 4, batchScissor);
    // The scissor belongs to the batch: it changes only where a batch
    // starts, and the batch before is already drawn with its own.
    if (batchScissor[2] != 0 && batchScissor[3] != 0)
        RendererGL::SetScissor(batchScissor[0], batchScissor[1], batchScissor[2], batchScissor[3]);
    else
        E::ApplyScissorRect();
}

void cSpriteMgrEx::UseBatchState(uint32_t texture, cShaderProgram* shader, int32_t transparency,
                                 const int32_t scissor[4])
{
    if (DiffersFromBatch(texture, shader, transparency, scissor))
        StartBatch(texture, shader, transparency, scissor);
}

void cSpriteMgrEx::AddBatchQuad(cSprite2D& sprite)
{
    // A full batch is drawn and the next goes on in the same state.
    if (batchQuads >= std::min(kMaxBatchQuads, batch.Capacity()))
        FlushBatch();
    if (batchQuads >= batch.Capacity())
        return;  // only when the selection changed under the pass: nothing to write into
    sprite.WriteBatchQuad(batch.Positions(batchQuads), batch.UVs(batchQuads), batch.Colors(batchQuads));
    ++batchQuads;
}

void cSpriteMgrEx::AddSpriteToBatch(cSprite2D* sprite, const SpriteDrawEntry& entry)
{
    const uint32_t texture = entry.GetTextureID();
    cShaderProgram* shader = entry.GetShader();
    const int32_t transparency = entry.GetTransparency();
    int32_t scissor[4];
    sprite->GetScissorPixels(scissor[0], scissor[1], scissor[2], scissor[3]);

    // A shader that reads the sprite's own position and size draws it alone.
    const bool perSpriteUniforms = UsesSpriteUniforms(shader);
    if (perSpriteUniforms || DiffersFromBatch(texture, shader, transparency, scissor)) {
        StartBatch(texture, shader, transparency, scissor);
        if (perSpriteUniforms) {
            shader->SetUniformByName("znt_spritepos", sprite->GetXByOffset(), sprite->GetYByOffset(), 0.0f, 0.0f);
            shader->SetUniformByName("znt_spritesize", sprite->GetWidth(), sprite->GetHeight(), 0.0f, 0.0f);
        }
    }
    AddBatchQuad(*sprite);
}

void cSpriteMgrEx::DrawAll(int32_t depthLimit, int32_t mode)
{
    if (!head)
        return;

    int32_t drawable = 0;
    int64_t quads = 0;  // sprites, and the quads of objects that batch theirs
    for (SpriteDrawEntry* entry = head; entry; entry = entry->next) {
        entry->passDepth = entry->GetDepth();
        entry->passDrawable = false;
        if (cSprite2D* sprite = entry->GetSprite()) {
            if (!Visible(sprite))
                continue;
            ++quads;
        } else {
            quads += entry->GetBatchQuads();
        }
        entry->passDrawable = true;
        ++drawable;
    }
    if (drawable == 0)
        return;

    PrepareArrays(drawable, int32_t(std::min<int64_t>(quads, kMaxBatchQuads)));
    // The deeper pass comes first in a frame; the nearer one adds to it.
    if (mode != kNearerPass)
        ResetDrawCounters();

    const int32_t count = SelectEntries(depthLimit, mode);
    if (count == 0)
        return;
    RadixSortPairs(sortItems.get(), static_cast<uint32_t>(count));

    RendererGL::BindVertexBuffer(0);
    RendererGL::BindIndexBuffer(0);

    const SpriteDrawEntry& first = *EntryOf(sortItems[count - 1]);
    currentTexture = first.GetTextureID();
    currentTransparency = first.GetTransparency();
    currentShader = first.GetShader();
    if (first.DrawsInBatches()) {
        // It states its own texture and shader with its first quad; until
        // then whatever is bound stays.
        currentTexture = RendererGL::Cache().boundTexture[0];
        currentShader = nullptr;
    }
    if (currentShader) {
        currentShader->MakeActive();
        PointAttributes(currentShader);
    }
    E::PlatformSetTransparency(currentTransparency);
    RendererGL::SetCullMode(0);
    E::ApplyScissorRect();
    RendererGL::SetDepthTest(0);
    RendererGL::SetDepthWrite(0);
    RendererGL::SetDepthRange(0.0f, 1.0f);

    batchQuads = 0;
    std::fill(batchScissor, batchScissor + 4, 0);
    int32_t previousKind = kNoPrevious;

    for (int32_t i = count - 1; i >= 0; --i) {
        const SpriteDrawEntry& entry = *EntryOf(sortItems[i]);
        cSprite2D* sprite = entry.GetSprite();
        if (sprite && sprite->HasExtraImages()) {
            FlushBatch();
            sprite->Draw();
            E::ApplyScissorRect();
            if (currentShader)
                currentShader->MakeActive();
            std::fill(batchScissor, batchScissor + 4, 0);
            previousKind = kAloneSprite;
        } else if (sprite) {
            if (previousKind != kBatchedSprite)
                ApplyBatchState();
            AddSpriteToBatch(sprite, entry);
            previousKind = kBatchedSprite;
        } else if (entry.DrawsInBatches()) {
            if (previousKind != kBatchedSprite)
                ApplyBatchState();
            entry.DrawObjectInBatches(*this);
            previousKind = kBatchedSprite;
        } else {
            FlushBatch();
            entry.DrawObject();
            std::fill(batchScissor, batchScissor + 4, 0);
            E::ApplyScissorRect();
            if (currentShader)
                currentShader->MakeActive();
            previousKind = static_cast<int32_t>(entry.kind);
        }
    }
    FlushBatch();
    E::ApplyScissorRect();
}
