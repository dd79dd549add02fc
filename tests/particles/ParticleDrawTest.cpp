// What particle emitters draw through the engine's frame, read back from the
// headless host: untextured and textured quads, their colours, rotation,
// culling, the drawn-particle count, and rings too big for one draw call.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/particles/ParticleEmitter2D.h"
#include "engine/particles/ParticleHooks.h"
#include "tests/text/TextHostFixture.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

class ParticleDrawOnHost : public zntest::TextOnHost {
protected:
    // The registry does not own its emitters; whatever a test leaves goes
    // as the engine reset would take it.
    void TearDown() override { ParticleHooks::DeleteAllParticleEmitters2D(); }

    // An emitter that puts still particles where it stands: no spread, no
    // speed, size 20.
    uint32_t StillEmitter(float x, float y)
    {
        const uint32_t id = E::CreateParticles(x, y);
        E::SetParticlesDirection(id, 0.0f, 0.0f);
        E::SetParticlesAngle(id, 0.0f);
        E::SetParticlesSize(id, 20.0f);
        return id;
    }

    void DrawFrame()
    {
        E::ClearScreen();
        E::RenderScene();
        ReadBack();
    }

    void AddSolidImage(uint32_t id, Rgba colour)
    {
        std::vector<unsigned char> pixels;
        for (int i = 0; i < 4; ++i)
            pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
        auto* image = new cImageTexture();
        image->LoadFromData(2, 2, pixels.data(), 0);
        image->SetID(id);
        E::imageRegistry.AddItem(image, id);
    }
};

TEST_F(ParticleDrawOnHost, UntexturedParticlesAreSquaresOfTheirColour)
{
    StartAtScaleOne();
    const uint32_t id = StillEmitter(40.0f, 32.0f);
    E::UpdateParticles(id, 0.1f);  // one particle
    DrawFrame();
    EXPECT_EQ(E::GetDrawnParticleCount(), 1);
    ExpectPixel(40, 32, kWhite);
    ExpectPixel(32, 24, kWhite);
    ExpectPixel(48, 40, kWhite);
    ExpectPixel(28, 32, kBlack);
    ExpectPixel(52, 32, kBlack);
    ExpectPixel(40, 19, kBlack);
    ExpectPixel(40, 45, kBlack);

    // Colour keys tint them; a hidden emitter draws nothing.
    E::AddParticlesColorKeyFrame(id, 0.0f, 255, 0, 0, 255);
    E::SetParticlesPosition(id, 120.0f, 32.0f);
    E::UpdateParticles(id, 0.1f);
    DrawFrame();
    EXPECT_EQ(E::GetDrawnParticleCount(), 2);
    ExpectPixel(120, 32, Rgba{255, 0, 0, 255});
    ExpectPixel(40, 32, kWhite);

    E::SetParticlesVisible(id, 0);
    DrawFrame();
    EXPECT_EQ(E::GetDrawnParticleCount(), 0);
    EXPECT_EQ(LitPixels(0, 0, kWidth, kHeight), 0);
}

TEST_F(ParticleDrawOnHost, ScaleKeysAndRotationShapeTheQuad)
{
    StartAtScaleOne();
    const uint32_t id = StillEmitter(80.0f, 32.0f);
    E::AddParticlesScaleKeyFrame(id, 0.0f, 2.0f);  // 40 x 40
    E::UpdateParticles(id, 0.1f);
    DrawFrame();
    ExpectPixel(80 - 18, 32, kWhite);
    ExpectPixel(80 + 18, 32, kWhite);
    ExpectPixel(80 - 22, 32, kBlack);

    // Turned an eighth, the square's corners point along the axes.
    E::ClearParticlesScales(id);
    E::DeleteParticles(id);
    const uint32_t turned = StillEmitter(80.0f, 32.0f);
    E::SetParticlesRotationRange(turned, 450.0f, 450.0f);  // 45 degrees in its first 0.1 s
    E::UpdateParticles(turned, 0.1f);
    DrawFrame();
    ExpectPixel(80 + 12, 32, kWhite);   // past the unturned half width of 10
    ExpectPixel(80 + 9, 32 - 9, kBlack);  // the unturned corner is cut off
}

TEST_F(ParticleDrawOnHost, ImagesTextureTheQuadsUntilTheyAreDeleted)
{
    StartAtScaleOne();
    AddSolidImage(20, kGreen);
    const uint32_t id = StillEmitter(40.0f, 32.0f);
    E::SetParticlesImage(id, 20);
    E::AddParticlesColorKeyFrame(id, 0.0f, 255, 255, 255, 255);
    E::UpdateParticles(id, 0.1f);
    DrawFrame();
    ExpectPixel(40, 32, kGreen);

    errors.clear();
    E::DeleteImage(20);
    DrawFrame();
    ExpectPixel(40, 32, kWhite);
    EXPECT_EQ(E::GetParticlesExists(id), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ParticleDrawOnHost, ParticlesOffTheScreenAreCulledAndNotCounted)
{
    StartAtScaleOne();
    const uint32_t id = StillEmitter(-40.0f, 32.0f);
    E::UpdateParticles(id, 0.1f);
    E::SetParticlesPosition(id, 40.0f, 32.0f);
    E::UpdateParticles(id, 0.1f);
    DrawFrame();
    EXPECT_EQ(E::GetDrawnParticleCount(), 1);
    ExpectPixel(40, 32, kWhite);

    // The view moves particles that follow it; fixed ones stay put.
    E::SetViewOffset(20.0f, 0.0f);
    DrawFrame();
    ExpectPixel(20, 32, kWhite);
    ExpectPixel(45, 32, kBlack);
    E::FixParticlesToScreen(id, 1);
    DrawFrame();
    ExpectPixel(40, 32, kWhite);
}

TEST_F(ParticleDrawOnHost, RingsBeyondOneDrawCallDrawEveryQuad)
{
    StartAtScaleOne();
    // The oldest particles are drawn last, past the 16-bit reach of a
    // single call: 2,000 at the right, then 18,000 at the left.
    const uint32_t id = StillEmitter(130.0f, 32.0f);
    E::SetParticlesLife(id, 120.0f);
    E::SetParticlesFrequency(id, 500.0f);
    E::UpdateParticles(id, 4.0f);
    E::SetParticlesPosition(id, 30.0f, 32.0f);
    E::UpdateParticles(id, 36.0f);
    ASSERT_EQ(E::particles2DRegistry.GetItem(id)->CountAlive(), 20000u);
    DrawFrame();
    EXPECT_EQ(E::GetDrawnParticleCount(), 20000);
    ExpectPixel(30, 32, kWhite);
    ExpectPixel(130, 32, kWhite);
    ExpectPixel(80, 32, kBlack);
}

} // namespace
