// Frames and image changes seen on screen: the frame shown decides the
// texture rectangle and image drawn, and a sprite whose image was deleted
// draws as a plain rectangle in its colour.

#include <gtest/gtest.h>

#include "tests/sprites/SpriteHostFixture.h"

namespace {

using namespace spritetest;

class SpriteFramesDraw : public SpritesOnHost {
protected:
    // Four 8 x 8 blocks side by side: red, green, blue, yellow.
    cImageTexture* MakeStrip()
    {
        return MakeImage(32, 8, [](int x, int) {
            const Rgba blocks[] = {kRed, kGreen, kBlue, kYellow};
            return blocks[x / 8];
        });
    }

    void ExpectCentre(cSprite2D* sprite, Rgba expected)
    {
        E::ClearScreen();
        sprite->Draw();
        ReadBack();
        ExpectPixel(32, 32, expected);
        ExpectPixel(20, 44, expected);
        ExpectPixel(14, 32, kBlack);
    }
};

TEST_F(SpriteFramesDraw, TheShownFrameIsTheRectangleDrawn)
{
    cSprite2D* sprite = MakeSprite(MakeStrip(), 16, 16, 32, 32);
    sprite->SetAnimation(8, 8, 4);
    ASSERT_EQ(sprite->GetFrameCount(), 4);
    sprite->SetSize(32, 32);
    sprite->SetPosition(16, 16);

    ExpectCentre(sprite, kRed);
    sprite->SetFrame(3);
    ExpectCentre(sprite, kBlue);

    sprite->Play(10.0f, true, 4, 1);
    ExpectCentre(sprite, kYellow);
    sprite->UpdateAnimation(0.25f);
    ExpectCentre(sprite, kGreen);
    sprite->UpdateAnimation(0.2f);
    SCOPED_TRACE("backwards past frame 1 loops to frame 4");
    ExpectCentre(sprite, kYellow);
}

TEST_F(SpriteFramesDraw, AFrameOfAnotherImageDrawsThatImage)
{
    cSprite2D* sprite = MakeSprite(MakeStrip(), 16, 16, 32, 32);
    sprite->SetAnimation(8, 8, 2);
    sprite->AppendAnimation(MakeSolidImage(8, 8, kWhite), 8, 8, 1);
    sprite->SetSize(32, 32);
    sprite->SetPosition(16, 16);

    sprite->SetFrame(3);
    ExpectCentre(sprite, kWhite);
    sprite->SetFrame(2);
    ExpectCentre(sprite, kGreen);
}

TEST_F(SpriteFramesDraw, ASpriteWhoseImageWasDeletedDrawsItsColour)
{
    cSprite2D* sprite = MakeSprite(MakeStrip(), 16, 16, 32, 32);
    sprite->SetAnimation(8, 8, 4);
    sprite->SetSize(32, 32);
    sprite->SetPosition(16, 16);
    sprite->SetColor(0, 0, 255, 255);
    sprite->SetFrame(4);
    ExpectCentre(sprite, Rgba{0, 0, 0, 255});  // yellow tinted blue

    images_.back().reset();
    EXPECT_EQ(sprite->GetImage(), nullptr);
    EXPECT_EQ(sprite->GetShader(), cShaderProgram::DefaultColorShader);
    ExpectCentre(sprite, kBlue);
}

}  // namespace
