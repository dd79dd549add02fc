// Drawing a 2D particle emitter: one textured quad per living particle,
// newest first, from client-side arrays.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/EngineCommands.h"
#include "engine/particles/ParticleEmitter2D.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"

namespace {

using E = EngineCommands;

// Corner offsets in units of the half size: top left, bottom left, top
// right, bottom right.
constexpr float kCornerX[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
constexpr float kCornerY[4] = {-1.0f, 1.0f, -1.0f, 1.0f};

} // namespace

void cParticleEmitter2D::Draw()
{
    if (!visible || !anyAlive)
        return;
    ForgetDeletedImage();
    PrepareVertexArrays();
    const uint32_t quads = WriteQuads();
    if (quads == 0)
        return;
    E::particleQuadsDrawn += static_cast<int>(quads);
    DrawQuads(quads);
}

void cParticleEmitter2D::ForgetDeletedImage()
{
    // The emitter shares its image by ID; an image that is no longer under
    // that ID was deleted, and the emitter goes on untextured.
    if (imageID == 0)
        return;
    if (E::FindImageByID(imageID) != image && image) {
        image = nullptr;
        imageID = 0;
    }
}

void cParticleEmitter2D::PrepareVertexArrays()
{
    if (vertexCapacity >= capacity)
        return;
    positions = std::make_unique<float[]>(size_t(capacity) * 12);
    uvs = std::make_unique<float[]>(size_t(capacity) * 8);
    colors = std::make_unique<unsigned char[]>(size_t(capacity) * 16);
    // Every draw call counts its quads from 0, so one call's worth of
    // indices serves them all.
    const uint32_t quadsPerCall = std::min(capacity, kMaxQuadsPerDraw);
    indices = std::make_unique<uint16_t[]>(size_t(quadsPerCall) * 6);
    for (uint32_t q = 0; q < quadsPerCall; ++q) {
        uint16_t* i = &indices[size_t(q) * 6];
        const uint16_t first = static_cast<uint16_t>(q * 4);
        i[0] = first;
        i[1] = static_cast<uint16_t>(first + 1);
        i[2] = static_cast<uint16_t>(first + 2);
        i[3] = static_cast<uint16_t>(first + 2);
        i[4] = static_cast<uint16_t>(first + 1);
        i[5] = static_cast<uint16_t>(first + 3);
    }
    vertexCapacity = capacity;
}

uint32_t cParticleEmitter2D::WriteQuads()
{
    float halfSize = size * 0.5f;
    if (!fixedToScreen)
        halfSize *= E::GetViewZoom();
    float u1 = 0.0f, v1 = 0.0f, u2 = 1.0f, v2 = 1.0f;
    if (image) {
        u1 = image->GetU1();
        v1 = image->GetV1();
        u2 = image->GetU2();
        v2 = image->GetV2();
    }

    // Newest first, so the oldest particle ends on top. Culled particles
    // take no quad.
    uint32_t quads = 0;
    auto write = [&](uint32_t slot) {
        const Particle2D& particle = *particles[slot];
        if (particle.alive && quads < vertexCapacity)
            WriteQuad(particle, quads, halfSize, u1, v1, u2, v2);
    };
    for (uint32_t slot = nextSlot; slot > 0; --slot)
        write(slot - 1);
    for (uint32_t slot = capacity; slot > nextSlot; --slot)
        write(slot - 1);
    return quads;
}

void cParticleEmitter2D::WriteQuad(const Particle2D& particle, uint32_t& quad, float halfSize, float u1, float v1,
                                   float u2, float v2)
{
    const float h = particle.scale * halfSize;
    float px = particle.x, py = particle.y;
    if (!fixedToScreen) {
        px = E::WorldToScreenX(px);
        py = E::WorldToScreenY(py);
    }
    const float k = E::aspectCorrection;
    const double r = double(h) * 1.42;
    if (px < E::GetScreenBoundsLeft() - r || py < E::GetScreenBoundsTop() - k * r ||
        px > E::GetScreenBoundsRight() + r || py > E::GetScreenBoundsBottom() + k * r)
        return;

    float* position = &positions[size_t(quad) * 12];
    if (particle.angle != 0.0f) {
        const float c = std::cos(particle.angle), s = std::sin(particle.angle);
        for (int corner = 0; corner < 4; ++corner) {
            const float dx = kCornerX[corner] * h, dy = kCornerY[corner] * h;
            position[corner * 3] = px + dx * c - dy * s;
            position[corner * 3 + 1] = py + k * (dx * s + dy * c);
            position[corner * 3 + 2] = z;
        }
    } else {
        for (int corner = 0; corner < 4; ++corner) {
            position[corner * 3] = px + kCornerX[corner] * h;
            position[corner * 3 + 1] = py + k * kCornerY[corner] * h;
            position[corner * 3 + 2] = z;
        }
    }

    float* uv = &uvs[size_t(quad) * 8];
    const float cornerUVs[8] = {u1, v1, u1, v2, u2, v1, u2, v2};
    std::copy(cornerUVs, cornerUVs + 8, uv);

    // The packed colour's bytes in memory are already R, G, B, A.
    unsigned char* color = &colors[size_t(quad) * 16];
    unsigned char rgba[4] = {uint8_t(particle.color), uint8_t(particle.color >> 8), uint8_t(particle.color >> 16),
                             uint8_t(particle.color >> 24)};
    for (int corner = 0; corner < 4; ++corner)
        std::memcpy(color + corner * 4, rgba, 4);
    ++quad;
}

void cParticleEmitter2D::DrawQuads(uint32_t quads)
{
    E::PlatformSetTransparency(transparency);
    RendererGL::BindVertexBuffer(0);
    RendererGL::BindIndexBuffer(0);
    RendererGL::SetCullMode(0);
    RendererGL::SetDepthRange(0.0f, 1.0f);
    RendererGL::SetDepthTest(0);
    E::ApplyScissorRect();

    cShaderProgram* shader = cShaderProgram::DefaultColorShader;
    if (image) {
        shader = cShaderProgram::DefaultTexturedShader;
        image->Bind(0);
    } else {
        RendererGL::BindTexture(0, 0);
    }
    if (!shader)
        return;
    shader->MakeActive();
    const int32_t position = shader->GetAttribByName("position");
    const int32_t color = shader->GetAttribByName("color");
    const int32_t uv = shader->GetAttribByName("uv");

    // 16-bit indices cover kMaxQuadsPerDraw quads; a bigger ring takes
    // several calls, each with the attributes moved on to its first quad.
    for (uint32_t first = 0; first < quads; first += kMaxQuadsPerDraw) {
        const uint32_t count = std::min(quads - first, kMaxQuadsPerDraw);
        if (position >= 0)
            shader->SetAttribFloat(position, 3, 0, &positions[size_t(first) * 12]);
        if (color >= 0)
            shader->SetAttribUByte(color, 4, 0, true, &colors[size_t(first) * 16]);
        if (uv >= 0)
            shader->SetAttribFloat(uv, 2, 0, &uvs[size_t(first) * 8]);
        shader->DrawIndices(static_cast<int32_t>(count * 6), indices.get(), 0);
    }
}
