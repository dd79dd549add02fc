// A sprite drawn on its own, outside the sprite manager's batches, and what
// drawing asks of it: the on-screen test and the scissor in device pixels.

#include <algorithm>
#include <cmath>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/skeleton/Bone2D.h"
#include "engine/sprites/Sprite2D.h"

namespace {

using E = EngineCommands;

// Texture coordinates for a shader that samples although the sprite has
// none to give: its "uv" array must still point at four readable vertices.
constexpr float kNoUVs[8] = {};

} // namespace

void cSprite2D::Draw()
{
    if (!GetVisible() || !GetInScreen())
        return;

    float positions[12];
    float uvs[8];
    unsigned char colors[16];
    RendererGL::BindTexture(image ? image->GetTextureID() : 0, 0);
    WriteBatchQuad(positions, uvs, colors);
    if (image) {
        for (int stage = 1; stage < kStageCount; ++stage) {
            if (stageImages[stage])
                stageImages[stage]->Bind(static_cast<unsigned>(stage));
            else
                RendererGL::BindTexture(0, static_cast<unsigned>(stage));
        }
    }
    DrawQuad(positions, image ? uvs : nullptr, colors);
}

void cSprite2D::DrawQuad(const float* positions, const float* uvs, const unsigned char* colors)
{
    RendererGL::BindVertexBuffer(0);
    RendererGL::BindIndexBuffer(0);
    if (!shader)
        return;

    shader->MakeActive();
    const int32_t position = shader->GetAttribByName("position");
    if (position >= 0)
        shader->SetAttribFloat(position, 3, 0, positions);
    const int32_t color = shader->GetAttribByName("color");
    if (color >= 0)
        shader->SetAttribUByte(color, 4, 0, true, colors);
    const int32_t uv = shader->GetAttribByName("uv");
    if (uv >= 0)
        shader->SetAttribFloat(uv, 2, 0, uvs ? uvs : kNoUVs);

    if ((shader->GetFlags() & cShaderProgram::kSpriteUniforms) != 0) {
        shader->SetUniformByName("znt_spritepos", x, y, 0.0f, 0.0f);
        shader->SetUniformByName("znt_spritesize", width, height, 0.0f, 0.0f);
    }

    RendererGL::SetCullMode(0);
    E::PlatformSetTransparency(transparencyMode);
    RendererGL::SetDepthRange(0.0f, 1.0f);
    RendererGL::SetDepthTest(0);

    int32_t scissorX = 0, scissorY = 0, scissorWidth = 0, scissorHeight = 0;
    GetScissorPixels(scissorX, scissorY, scissorWidth, scissorHeight);
    if (scissorWidth != 0 && scissorHeight != 0)
        RendererGL::SetScissor(scissorX, scissorY, scissorWidth, scissorHeight);
    else
        E::ApplyScissorRect();

    shader->DrawPrimitives(1, 0, 4);
}

void cSprite2D::DrawDeprecated(void*, void*, void*)
{
    E::ReportErrorText("This command has been depreciated - use BatchDrawQuad instead");
}

bool cSprite2D::GetInScreen()
{
    float centreX = x;
    float centreY = y;
    float radius = screenRadius;
    if (bone) {
        // Where the bone puts the offset point, and as far as its scale
        // reaches in any direction.
        centreX = bone->m00 * x + bone->m01 * y + bone->worldX;
        centreY = bone->m10 * x + bone->m11 * y + bone->worldY;
        radius *= std::max(std::fabs(bone->worldScaleX), std::fabs(bone->worldScaleY));
    }
    float left = centreX - radius;
    float right = centreX + radius;
    float top = centreY - radius;
    float bottom = centreY + radius;
    if (GetFollowsView()) {
        left = E::WorldToScreenX(left);
        right = E::WorldToScreenX(right);
        top = E::WorldToScreenY(top);
        bottom = E::WorldToScreenY(bottom);
    }
    if (right < E::GetScreenBoundsLeft() || left > E::GetScreenBoundsRight())
        return false;
    if (bottom < E::GetScreenBoundsTop() || top > E::GetScreenBoundsBottom())
        return false;
    return true;
}

void cSprite2D::GetScissorPixels(int32_t& outX, int32_t& outY, int32_t& outWidth, int32_t& outHeight)
{
    if (!HasScissor()) {
        outX = outY = outWidth = outHeight = 0;
        return;
    }
    float x1 = scissorX1, y1 = scissorY1, x2 = scissorX2, y2 = scissorY2;
    if (GetFollowsView()) {
        x1 = E::WorldToScreenX(x1);
        x2 = E::WorldToScreenX(x2);
        y1 = E::WorldToScreenY(y1);
        y2 = E::WorldToScreenY(y2);
    }
    // Pixel rows count from the bottom on screen, so the lower edge (the
    // larger y) gives the first row; an image target is upside down.
    const float firstY = E::renderToImageActive ? y1 : y2;
    const float lastY = E::renderToImageActive ? y2 : y1;
    outX = E::VirtualToPixelX(x1);
    outY = E::VirtualToPixelY(firstY);
    outWidth = E::VirtualToPixelX(x2) - outX;
    outHeight = E::VirtualToPixelY(lastY) - outY;
}
