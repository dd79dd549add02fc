// Drawing a skeleton: its attachments one by one in slot order (called by
// the sprite manager at the skeleton's depth), and the debug drawing of its
// bones and their names.

#include <cstring>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/skeleton/SkeletonRig2D.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/text/TextBlock.h"

namespace {

using E = EngineCommands;

// DrawBones gives the shader the addresses of the first vertex's x and rgba with
// sizeof(BoneVertex) as the stride, so a change of field types here needs the matching change in
// its two attribute calls.
struct BoneVertex {
    float x, y;
    uint8_t rgba[4];
};

// Takes a world position and stores screen coordinates; the grey fills red, green and blue alike,
// with full alpha.
void AddBoneVertex(std::vector<BoneVertex>& out, float worldX, float worldY, uint8_t grey)
{
    out.push_back(BoneVertex{E::WorldToScreenX(worldX), E::WorldToScreenY(worldY), {grey, grey, grey, 255}});
}

} // namespace

void cSkeletonRig2D::Draw()
{
    if ((flags & kVisible) == 0)
        return;
    // Later slots draw over earlier ones, and a slot without an attachment leaves nothing in its
    // place.
    for (uint32_t i = 0; i < slotCount; ++i)
        if (cSprite2D* attachment = slots[i].currentAttachment)
            attachment->Draw();
}

void cSkeletonRig2D::DrawBones()
{
    // The test for no bones also guards vertices[0] further down, which needs at least one vertex.
    if ((flags & kVisible) == 0 || boneCount == 0)
        return;
    cShaderProgram* shader = cShaderProgram::DefaultColorShader;
    if (!shader)
        return;
    // A dark outer triangle along each bone with a lighter one inside it.
    std::vector<BoneVertex> vertices;
    vertices.reserve(size_t(boneCount) * 6);
    for (uint32_t i = 0; i < boneCount; ++i) {
        const Bone2D& bone = bones[i];
        const float length = bone.length;
        const float wx = bone.worldX, wy = bone.worldY;
        // The column (m00, m10) runs along the bone and (m01, m11) across it. An unrotated,
        // unscaled bone of length 100 gets outer corners 6 units to either side of its origin and
        // a tip at 100; the inner triangle uses 4.5 and 75.
        AddBoneVertex(vertices, wx + 0.06f * length * bone.m01, wy + 0.06f * length * bone.m11, 0x60);
        AddBoneVertex(vertices, wx - 0.06f * length * bone.m01, wy - 0.06f * length * bone.m11, 0x60);
        AddBoneVertex(vertices, wx + length * bone.m00, wy + length * bone.m10, 0x60);
        AddBoneVertex(vertices, wx + 0.045f * length * bone.m01, wy + 0.045f * length * bone.m11, 0x96);
        AddBoneVertex(vertices, wx - 0.045f * length * bone.m01, wy - 0.045f * length * bone.m11, 0x96);
        AddBoneVertex(vertices, wx + 0.75f * length * bone.m00, wy + 0.75f * length * bone.m10, 0x96);
    }
    // With no buffers bound, the attribute calls below take plain memory addresses, so the vector
    // must stay alive and unchanged until the draw call returns.
    RendererGL::BindVertexBuffer(0);
    RendererGL::BindIndexBuffer(0);
    shader->MakeActive();
    RendererGL::SetCullMode(0);
    const int32_t position = shader->GetAttribByName("position");
    if (position >= 0)
        shader->SetAttribFloat(position, 2, sizeof(BoneVertex), &vertices[0].x);
    const int32_t color = shader->GetAttribByName("color");
    if (color >= 0)
        shader->SetAttribUByte(color, 4, sizeof(BoneVertex), true, vertices[0].rgba);
    shader->DrawPrimitives(0, 0, static_cast<int32_t>(vertices.size()));
}

void cSkeletonRig2D::DrawBoneNames()
{
    if ((flags & kVisible) == 0)
        return;
    // One text serves every skeleton; it lives as long as the process.
    static cTextBlock* label = nullptr;
    // The size is worked out only at this first use: a device height of 1080 gives 18, and a later
    // change of height does not alter it.
    if (!label) {
        label = new cTextBlock(30);
        label->SetSize(static_cast<float>(E::GetDeviceHeight()) / 60.0f);
    }
    for (uint32_t i = 0; i < boneCount; ++i) {
        const Bone2D& bone = bones[i];
        // Puts the name half a unit past the middle of the bone: length 9 gives 5, and a bone of
        // length 0 still gets 0.5.
        const float reach = (bone.length + 1.0f) / 2.0f;
        label->SetString(bone.name);
        label->SetPosition(E::WorldToScreenX(bone.worldX + reach * bone.m00),
                           E::WorldToScreenY(bone.worldY + reach * bone.m10));
        label->Draw();
    }
}
