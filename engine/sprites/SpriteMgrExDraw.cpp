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
    // The pass's quads take slots one after another; a pass with more
    // than kMaxBatchQuads of them starts again at slot 0 when the arrays
    // are full, so no more slots are ever written.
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
    const int32_t color = shader->GetAttribByName("color");
    const int32_t uv = shader->GetAttribByName("uv");
    if (drawFromBuffers) {
        const uint32_t buffer = buffers.VertexBuffer();
        if (position >= 0)
            shader->SetAttribFloatFromBuffer(position, 3, 0, buffer, buffers.PositionOffset());
        if (color >= 0)
            shader->SetAttribUByteFromBuffer(color, 4, 0, true, buffer, buffers.ColorOffset());
        if (uv >= 0)
            shader->SetAttribFloatFromBuffer(uv, 2, 0, buffer, buffers.UVOffset());
        return;
    }
    RendererGL::BindVertexBuffer(0);
    if (position >= 0)
        shader->SetAttribFloat(position, 3, 0, batch.Positions(0));
    if (color >= 0)
        shader->SetAttribUByte(color, 4, 0, true, batch.Colors(0));
    if (uv >= 0)
        shader->SetAttribFloat(uv, 2, 0, batch.UVs(0));
}

void cSpriteMgrEx::CloseBatch()
{
    if (batchQuads <= 0)
        return;
    quadsDrawn += batchQuads;
    ++drawCalls;
    PendingBatch& closed = pending.emplace_back();
    closed.texture = currentTexture;
    closed.shader = currentShader;
    closed.transparency = currentTransparency;
    std::copy(batchScissor, batchScissor + 4, closed.scissor);
    closed.firstQuad = batchFirst;
    closed.quads = batchQuads;
    closed.spriteUniforms = batchSpriteUniforms;
    std::copy(batchSpriteValues, batchSpriteValues + 4, closed.spriteValues);
    batchFirst = nextSlot;
    batchQuads = 0;
}

void cSpriteMgrEx::DrawBatch(const PendingBatch& drawn, const PendingBatch* before)
{
    if (!before) {
        // Whatever drew since the last batches may have left any state.
        E::PlatformSetTransparency(drawn.transparency);
        RendererGL::SetCullMode(0);
        RendererGL::SetDepthTest(0);
        RendererGL::SetDepthWrite(0);
        RendererGL::SetDepthRange(0.0f, 1.0f);
    }
    RendererGL::BindTexture(drawn.texture, 0);
    if (drawn.shader && (!before || drawn.shader != before->shader)) {
        drawn.shader->MakeActive();
        PointAttributes(drawn.shader);
    }
    E::PlatformSetTransparency(drawn.transparency);
    if (!before || !std::equal(drawn.scissor, drawn.scissor + 4, before->scissor)) {
        if (drawn.scissor[2] != 0 && drawn.scissor[3] != 0)
            RendererGL::SetScissor(drawn.scissor[0], drawn.scissor[1], drawn.scissor[2], drawn.scissor[3]);
        else
            E::ApplyScissorRect();
    }
    if (!drawn.shader)
        return;
    if (drawn.spriteUniforms) {
        drawn.shader->SetUniformByName("znt_spritepos", drawn.spriteValues[0], drawn.spriteValues[1], 0.0f, 0.0f);
        drawn.shader->SetUniformByName("znt_spritesize", drawn.spriteValues[2], drawn.spriteValues[3], 0.0f, 0.0f);
    }
    const int32_t indices = drawn.quads * SpriteBatchArrays::kIndices;
    if (drawFromBuffers) {
        drawn.shader->DrawIndicesFromBuffer(indices, buffers.IndexBuffer(),
                                            SpriteBatchBuffers::IndexOffset(drawn.firstQuad), 0);
    } else {
        RendererGL::BindIndexBuffer(0);
        drawn.shader->DrawIndices(indices, batch.Indices() + drawn.firstQuad * SpriteBatchArrays::kIndices, 0);
    }
}

void cSpriteMgrEx::DrawPending()
{
    if (pending.empty())
        return;
    if (drawFromBuffers) {
        const int32_t first = pending.front().firstQuad;
        const int32_t end = pending.back().firstQuad + pending.back().quads;
        buffers.Upload(batch, first, end - first);
        buffersHoldQuads = true;
    }
    const PendingBatch* before = nullptr;
    for (const PendingBatch& drawn : pending) {
        DrawBatch(drawn, before);
        before = &drawn;
    }
    pending.clear();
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
    // GL hears of the state when the batch is drawn.
    CloseBatch();
    currentTexture = texture;
    currentShader = shader;
    currentTransparency = transparency;
    std::copy(scissor, scissor + 4, batchScissor);
    batchSpriteUniforms = false;
}

void cSpriteMgrEx::UseBatchState(uint32_t texture, cShaderProgram* shader, int32_t transparency,
                                 const int32_t scissor[4])
{
    if (DiffersFromBatch(texture, shader, transparency, scissor))
        StartBatch(texture, shader, transparency, scissor);
}

void cSpriteMgrEx::MakeRoomForQuad()
{
    const int32_t capacity = batch.Capacity();
    if (capacity <= 0 || nextSlot < capacity)
        return;
    if (batchQuads >= capacity) {
        // A full batch is drawn and the next goes on in the same state.
        CloseBatch();
        DrawPending();
    } else {
        // The batches before are drawn and the one in progress moves to
        // the front, so a batch splits only when it alone fills the arrays.
        DrawPending();
        batch.MoveQuads(batchFirst, batchQuads, 0);
    }
    if (drawFromBuffers && buffersHoldQuads) {
        buffers.Orphan();
        buffersHoldQuads = false;
    }
    batchFirst = 0;
    nextSlot = batchQuads;
}

void cSpriteMgrEx::AddBatchQuad(cSprite2D& sprite)
{
    MakeRoomForQuad();
    if (nextSlot >= batch.Capacity())
        return;  // only when the selection changed under the pass: nothing to write into
    sprite.WriteBatchQuad(batch.Positions(nextSlot), batch.UVs(nextSlot), batch.Colors(nextSlot));
    ++nextSlot;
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
            batchSpriteUniforms = true;
            batchSpriteValues[0] = sprite->GetXByOffset();
            batchSpriteValues[1] = sprite->GetYByOffset();
            batchSpriteValues[2] = sprite->GetWidth();
            batchSpriteValues[3] = sprite->GetHeight();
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

    // Slots start again at 0: the vertex buffer gets fresh storage if the
    // last pass left quads in it.
    pending.clear();
    batchFirst = 0;
    nextSlot = 0;
    drawFromBuffers = buffers.Prepare(batch);
    if (drawFromBuffers && buffersHoldQuads)
        buffers.Orphan();
    buffersHoldQuads = false;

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
    batchSpriteUniforms = false;
    std::fill(batchScissor, batchScissor + 4, 0);

    for (int32_t i = count - 1; i >= 0; --i) {
        const SpriteDrawEntry& entry = *EntryOf(sortItems[i]);
        cSprite2D* sprite = entry.GetSprite();
        if (sprite && !sprite->HasExtraImages()) {
            AddSpriteToBatch(sprite, entry);
            continue;
        }
        if (entry.DrawsInBatches()) {
            // Batches already closed are drawn before the object prepares
            // its quads (which may edit its textures), as they would have
            // been had each been drawn when it closed.
            DrawPending();
            entry.DrawObjectInBatches(*this);
            continue;
        }
        CloseBatch();
        DrawPending();
        if (sprite)
            sprite->Draw();
        else
            entry.DrawObject();
        std::fill(batchScissor, batchScissor + 4, 0);
        E::ApplyScissorRect();
        if (currentShader)
            currentShader->MakeActive();
    }
    CloseBatch();
    DrawPending();
    E::ApplyScissorRect();
    // Everything else draws from client memory and finds no buffer bound,
    // as before the pass.
    RendererGL::BindVertexBuffer(0);
    RendererGL::BindIndexBuffer(0);
}
