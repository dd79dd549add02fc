// Drawing a text in batches of quads (one texture at a time), on its own or
// through the sprite manager's batches, its device scissor, its hit test
// and its per-frame update.
#include <algorithm>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextBlock.h"

// Fixes the drawing order for both Draw and DrawInBatches: the atlases of a font face by index,
// otherwise the extended image and then the main one. Later textures cover earlier ones. Images
// without a texture are left out.
template <class Visit>
void cTextBlock::ForEachTexture(Visit draw) const
{
    if (sizeFace) {
        for (uint32_t i = 0; i < sizeFace->GetAtlasCount(); ++i)
            if (const cImageTexture* atlas = sizeFace->GetAtlas(i))
                if (const uint32_t texture = atlas->GetTextureID())
                    draw(texture);
        return;
    }
    const cImageTexture* extended = ExtendedImageInUse();
    const cImageTexture* main = MainImageInUse();
    const uint32_t extendedTexture = extended ? extended->GetTextureID() : 0;
    const uint32_t mainTexture = main ? main->GetTextureID() : 0;
    if (extendedTexture)
        draw(extendedTexture);
    // When both images share a texture, one pass already draws the characters of both; a second
    // would blend them twice.
    if (mainTexture && mainTexture != extendedTexture)
        draw(mainTexture);
}

void cTextBlock::Update(float frameTime)
{
    // The string can be longer than the sprite array, so loops over the characters stop at the
    // smaller of length and capacity.
    const uint32_t count = std::min(GetLength(), capacity);
    for (uint32_t i = 0; i < count; ++i)
        sprites[i]->Update(frameTime);
}

// Must run before the sprites are read, because it may rebuild them. Both ways of drawing call it
// first, even for a hidden text.
void cTextBlock::PrepareForDrawing()
{
    if (fontFace) {
        // A new display scale re-rasterises the glyphs at the new pixel size.
        if (virtualPerPixelX != EngineCommands::GetVirtualPerPixelX() ||
            virtualPerPixelY != EngineCommands::GetVirtualPerPixelY())
            SetSize(requestedSize);
    } else if ((!fontImage || !extendedImage) && DefaultsChangedSinceBuild()) {
        // The record is what later comparisons and OnImageDeleted go by, so it is renewed together
        // with the characters built from it.
        RecordDefaults();
        RebuildCharacters();
    }
}

void cTextBlock::Draw()
{
    PrepareForDrawing();

    bool ownScissor = false;
    if (!(flags & kFlagExternalScissor)) {
        int sx = 0, sy = 0, width = 0, height = 0;
        if (ComputeScissor(sx, sy, width, height) && width > 0 && height > 0) {
            RendererGL::SetScissor(sx, sy, width, height);
            ownScissor = true;
        } else {
            // Without a usable rectangle of its own, the text sets the engine's scissor again
            // instead of inheriting what an earlier draw left.
            EngineCommands::ApplyScissorRect();
        }
    }

    if (visible)
        ForEachTexture([this](uint32_t texture) { DrawQuadsOnTexture(texture); });

    // Puts the engine's scissor back so that the text's own does not clip what is drawn next.
    if (ownScissor)
        EngineCommands::ApplyScissorRect();
}

void cTextBlock::DrawInBatches(cSpriteMgrEx& manager)
{
    PrepareForDrawing();
    if (!visible)
        return;

    // The batch's scissor: the text's own, else the engine's (four zeros);
    // a text whose owner set the scissor keeps whatever is in force.
    int32_t scissor[4] = {0, 0, 0, 0};
    if (flags & kFlagExternalScissor) {
        // Copying the manager's current rectangle makes UseBatchState below receive the scissor
        // already in force.
        std::copy(manager.GetBatchScissor(), manager.GetBatchScissor() + 4, scissor);
    } else {
        int sx = 0, sy = 0, width = 0, height = 0;
        if (ComputeScissor(sx, sy, width, height) && width > 0 && height > 0) {
            scissor[0] = sx;
            scissor[1] = sy;
            scissor[2] = width;
            scissor[3] = height;
        }
    }
    cShaderProgram* shader = DrawShader();
    const uint32_t count = std::min(GetLength(), capacity);
    // Texture by texture in the same order as a draw of its own, so that
    // overlapping characters cover each other the same way.
    ForEachTexture([&](uint32_t texture) {
        // The state is requested only when a character to draw turns up, so a texture with none on
        // screen does not touch the manager's batch.
        bool stateSet = false;
        for (uint32_t i = 0; i < count; ++i) {
            cSprite2D* sprite = sprites[i];
            const cImageTexture* image = sprite->GetImage();
            if (!image || image->GetTextureID() != texture || !sprite->GetInScreen())
                continue;
            if (!stateSet) {
                manager.UseBatchState(texture, shader, transparency, scissor);
                stateSet = true;
            }
            manager.AddBatchQuad(*sprite);
        }
    });
}

// Counts characters, not quads: those off screen or without an image are included although
// DrawInBatches skips them.
uint32_t cTextBlock::GetBatchQuadCount() const
{
    return std::min(GetLength(), capacity);
}

// Chosen by sizeFace, the same test ForEachTexture uses, so glyph atlases get the font shader and
// font images the textured one.
cShaderProgram* cTextBlock::DrawShader() const
{
    return sizeFace ? cShaderProgram::DefaultFontShader : cShaderProgram::DefaultTexturedShader;
}

bool cTextBlock::ComputeScissor(int& outX, int& outY, int& outWidth, int& outHeight) const
{
    outX = outY = outWidth = outHeight = 0;
    // Equal edges mean that no scissor is set; callers test width and height as well, since
    // different edges can still fall on the same pixel.
    if (scissorX1 == scissorX2 || scissorY1 == scissorY2)
        return false;
    float x1 = scissorX1, y1 = scissorY1, x2 = scissorX2, y2 = scissorY2;
    if (!fixedToScreen) {
        x1 = EngineCommands::WorldToScreenX(x1);
        x2 = EngineCommands::WorldToScreenX(x2);
        y1 = EngineCommands::WorldToScreenY(y1);
        y2 = EngineCommands::WorldToScreenY(y2);
    }
    // Device pixels count Y from the bottom, so the lower edge is the
    // origin; an image being rendered into counts from its top.
    const bool intoImage = EngineCommands::renderToImageActive != 0;
    // With one pixel per unit, a screen 100 high and edges at 10 and 30, the origin is 70, the
    // other edge 90 and the height 20. Into an image they are 10, 30 and again 20. Without the
    // swap one of the two cases would give a negative height.
    const float originY = intoImage ? y1 : y2;
    const float otherY = intoImage ? y2 : y1;
    outX = EngineCommands::VirtualToPixelX(x1);
    outY = EngineCommands::VirtualToPixelY(originY);
    outWidth = EngineCommands::VirtualToPixelX(x2) - outX;
    outHeight = EngineCommands::VirtualToPixelY(otherY) - outY;
    return true;
}

void cTextBlock::DrawQuadsOnTexture(uint32_t textureName)
{
    const uint32_t count = std::min(GetLength(), capacity);
    uint32_t quads = 0;
    for (uint32_t i = 0; i < count; ++i) {
        cSprite2D* sprite = sprites[i];
        const cImageTexture* image = sprite->GetImage();
        if (!image || image->GetTextureID() != textureName || !sprite->GetInScreen())
            continue;
        // A quad has four corners with 3 position floats, 2 UV floats and 4 colour bytes each,
        // hence steps of 12, 8 and 16. The second quad starts at those offsets.
        sprite->WriteBatchQuad(quadPositions + size_t(quads) * 12, quadUVs + size_t(quads) * 8,
                               quadColors + size_t(quads) * 16);
        // Emptying the arrays at kQuadsPerDraw keeps the write index below that number, however
        // long the text is.
        if (++quads == kQuadsPerDraw) {
            FlushQuads(textureName, quads);
            quads = 0;
        }
    }
    if (quads > 0)
        FlushQuads(textureName, quads);
}

void cTextBlock::FlushQuads(uint32_t textureName, uint32_t count)
{
    cShaderProgram* shader = DrawShader();
    if (!shader)
        return;
    // With no buffer bound, OpenGL reads the attribute and index pointers below as addresses in
    // client memory, which is where these arrays are.
    RendererGL::BindVertexBuffer(0);
    RendererGL::BindIndexBuffer(0);
    shader->MakeActive();
    const int32_t position = shader->GetAttribByName("position");
    const int32_t color = shader->GetAttribByName("color");
    const int32_t uv = shader->GetAttribByName("uv");
    // A negative location means the shader has no such attribute, and it is left out.
    if (position >= 0)
        shader->SetAttribFloat(position, 3, 0, quadPositions);
    if (color >= 0)
        shader->SetAttribUByte(color, 4, 0, true, quadColors);
    if (uv >= 0)
        shader->SetAttribFloat(uv, 2, 0, quadUVs);
    RendererGL::BindTexture(textureName, 0);
    EngineCommands::PlatformSetTransparency(transparency);
    RendererGL::SetCullMode(0);
    RendererGL::SetDepthRange(0.0f, 1.0f);
    RendererGL::SetDepthTest(0);
    // Each quad is two triangles, so 10 quads need 60 indices.
    shader->DrawIndices(int32_t(count * 6), quadIndices, 0);
}

bool cTextBlock::HitTest(float px, float py) const
{
    // The point arrives in world coordinates, while the position and scissor of a fixed text are
    // in screen coordinates.
    if (fixedToScreen) {
        px = EngineCommands::WorldToScreenX(px);
        py = EngineCommands::WorldToScreenY(py);
    }
    if (scissorX1 != scissorX2 && scissorY1 != scissorY2) {
        if (px < scissorX1 || px > scissorX2 || py < scissorY1 || py > scissorY2)
            return false;
    }
    // Moves the origin to the left edge of the box. With x at 200 and a width of 100, a point at
    // 160 gives -40 + 50 = 10 when centred, which is inside.
    float dx = px - x;
    if (alignment == 1)
        dx += totalWidth / 2.0f;
    else if (alignment == 2)
        dx += totalWidth;
    const float dy = py - y;
    // Points exactly on the border miss, and so does any point when the width or height is 0.
    // Visibility plays no part.
    return dx > 0.0f && dx < totalWidth && dy > 0.0f && dy < totalHeight;
}
