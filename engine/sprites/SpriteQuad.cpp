// The sprite's quad: four corners, texture coordinates and colours, written
// for the sprite manager's batches and for the sprite's own draw.
//
// Vertex order: 0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right,
// "top-left" meaning the corner at the top left before rotation and flips.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/skeleton/Bone2D.h"
#include "engine/sprites/Sprite2D.h"

namespace {

using E = EngineCommands;

struct UVRect {
    float left, top, right, bottom;
};

void WriteRectUVs(const UVRect& rect, float* uvs)
{
    const float values[8] = {rect.left, rect.top, rect.left, rect.bottom, rect.right, rect.top, rect.right, rect.bottom};
    std::memcpy(uvs, values, sizeof(values));
}

// The device pixels the sprite covers, for the engine's statistics. A
// sprite far larger than any screen counts as many as the count can hold.
int64_t CoveredPixels(float width, float height)
{
    const float scaleX = static_cast<float>(E::GetDeviceWidth()) / static_cast<float>(std::max(E::GetVirtualWidth(), 1));
    const float scaleY =
        static_cast<float>(E::GetDeviceHeight()) / static_cast<float>(std::max(E::GetVirtualHeight(), 1));
    return static_cast<int64_t>(E::Round(scaleX * width)) * static_cast<int64_t>(E::Round(scaleY * height));
}

int32_t AddPixels(int32_t total, int64_t pixels)
{
    const int64_t sum = static_cast<int64_t>(total) + pixels;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// A sprite on a bone that passes its world scale to its attachments turns
// with its sides scaled by it. A side scaled to nothing is left as it is
// here: the bone's matrix flattens it anyway.
struct BoneScale {
    bool applies = false;
    float x = 1.0f, y = 1.0f;
};

BoneScale BoneScaleOf(const Bone2D* bone)
{
    BoneScale scale;
    if (!bone || (bone->flags & Bone2D::kSpritesTakeScale) == 0)
        return scale;
    scale.x = bone->worldScaleX != 0.0f ? bone->worldScaleX : 1.0f;
    scale.y = bone->worldScaleY != 0.0f ? bone->worldScaleY : 1.0f;
    scale.applies = scale.x != 1.0f || scale.y != 1.0f;
    return scale;
}

} // namespace

void cSprite2D::WriteBatchQuad(float* positions, float* uvs, unsigned char* colors)
{
    if (!GetVisible())
        return;
    E::pixelsDrawn = AddPixels(E::pixelsDrawn, CoveredPixels(width, height));

    if (uvs) {
        if (!image) {
            std::fill(uvs, uvs + 8, 0.0f);
        } else if (customUV) {
            std::copy(customUVs, customUVs + 8, uvs);
        } else {
            float u1 = image->GetU1(), v1 = image->GetV1(), u2 = image->GetU2(), v2 = image->GetV2();
            if (frameCount > 0 && frames) {
                const SpriteAnimFrame& frame = frames[std::clamp(currentFrame, 0, frameCount - 1)];
                u1 = frame.u1;
                v1 = frame.v1;
                u2 = frame.u2;
                v2 = frame.v2;
            }
            UVRect rect{u1 + uvOffsetU, v1 + uvOffsetV, (u2 - u1) / uvScaleU + u1 + uvOffsetU,
                        (v2 - v1) / uvScaleV + v1 + uvOffsetV};
            if (uvBorder > 0.0f) {
                const float texelU = uvBorder / static_cast<float>(std::max<uint32_t>(image->GetTotalWidth(), 1));
                const float texelV = uvBorder / static_cast<float>(std::max<uint32_t>(image->GetTotalHeight(), 1));
                rect.left += texelU;
                rect.top += texelV;
                rect.right -= texelU;
                rect.bottom -= texelV;
            }
            if (GetFlipH())
                std::swap(rect.left, rect.right);
            if (GetFlipV())
                std::swap(rect.top, rect.bottom);
            WriteRectUVs(rect, uvs);
        }
    }

    if (positions) {
        const float left = -offsetX;
        const float right = width - offsetX;
        const float top = -offsetY;
        const float bottom = height - offsetY;
        const float local[4][2] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
        float corners[4][2];
        const BoneScale scale = BoneScaleOf(bone);
        if (angle == 0.0f) {
            for (int i = 0; i < 4; ++i) {
                corners[i][0] = x + local[i][0];
                corners[i][1] = y + local[i][1];
            }
        } else if (!scale.applies) {
            // Rotated with Y in units of the aspect correction (square on
            // the display), so the picture keeps its proportions when
            // virtual units are not square.
            const float a = E::aspectCorrection;
            const float cosA = E::CosRad(angle);
            const float sinA = E::SinRad(angle);
            for (int i = 0; i < 4; ++i) {
                const float lx = local[i][0];
                const float ly = local[i][1];
                corners[i][0] = (lx * cosA - ly * sinA / a) + x;
                corners[i][1] = (lx * sinA * a + ly * cosA) + y;
            }
        } else {
            // The bone's scale along the sprite's own axes: the rotation
            // sees the scaled sides, and the bone's matrix below scales
            // them back along its own.
            const float a = E::aspectCorrection;
            const float cosA = E::CosRad(angle);
            const float sinA = E::SinRad(angle);
            for (int i = 0; i < 4; ++i) {
                const float lx = local[i][0] * scale.x;
                const float ly = local[i][1] * scale.y;
                corners[i][0] = (lx * cosA - ly * sinA / a) / scale.x + x;
                corners[i][1] = (lx * sinA * a + ly * cosA) / scale.y + y;
            }
        }
        if (bone) {
            for (auto& corner : corners) {
                const float cx = corner[0];
                const float cy = corner[1];
                corner[0] = bone->m00 * cx + bone->m01 * cy + bone->worldX;
                corner[1] = bone->m10 * cx + bone->m11 * cy + bone->worldY;
            }
        }
        if (GetFollowsView()) {
            for (auto& corner : corners) {
                corner[0] = E::WorldToScreenX(corner[0]);
                corner[1] = E::WorldToScreenY(corner[1]);
            }
        }
        if (GetSnap()) {
            const float pixelX = E::GetVirtualPerPixelX();
            const float pixelY = E::GetVirtualPerPixelY();
            for (auto& corner : corners) {
                corner[0] = static_cast<float>(E::Round(corner[0] / pixelX)) * pixelX;
                corner[1] = static_cast<float>(E::Round(corner[1] / pixelY)) * pixelY;
            }
        }
        // The 2D projection keeps z from 0 to 1 (depths 0 to 10000); beyond
        // that a quad would be clipped away. The order comes from the depth
        // sort, not from z, so clamping changes nothing else.
        const float vertexZ = std::clamp(z, 0.0f, 1.0f);
        for (int i = 0; i < 4; ++i) {
            positions[i * 3] = corners[i][0];
            positions[i * 3 + 1] = corners[i][1];
            positions[i * 3 + 2] = vertexZ;
        }
    }

    if (colors) {
        const unsigned char rgba[4] = {static_cast<unsigned char>(GetRed()), static_cast<unsigned char>(GetGreen()),
                                       static_cast<unsigned char>(GetBlue()), static_cast<unsigned char>(GetAlpha())};
        for (int i = 0; i < 4; ++i)
            std::memcpy(colors + i * 4, rgba, 4);
    }
}
