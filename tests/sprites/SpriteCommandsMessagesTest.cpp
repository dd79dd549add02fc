// The sprite commands' failures: each reports its one exact message, IDs
// printed signed where the message has a placeholder and unsigned where the
// ID is appended; unknown sprites leave getters at 0; numbers that are not
// finite are refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "tests/sprites/SpriteCommandsFixture.h"

namespace {

using E = EngineCommands;

// Runs sprite commands that are mostly bound to fail and checks the text and number of messages in
// errors, and that the registry and sprite 5 stay as they were. The table tests empty errors, run
// one lambda, then compare. Sprite 5 with image 7 is the valid partner in the failing calls, while
// 77 and 99 are a sprite and an image that are never made. One engine serves a whole table, so a
// row must leave sprite 5 registered for the rows after it. The last test switches the error mode,
// in which failures throw.
constexpr std::uint32_t kSprite = 5;
constexpr std::uint32_t kMissing = 77;
// Shows how an ID is printed: the same bits read -1 when signed and 4294967295 when unsigned,
// while a small ID such as 77 looks alike both ways.
constexpr std::uint32_t kLargest = 4294967295u;

// Non-finite numbers come in three kinds: NaN, which is unequal even to itself, and the two
// infinities, which compare like ordinary numbers. A check written for one kind can miss another,
// so the setter test tries all three.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

class SpriteCommandMessages : public zntest::SpriteCommandsOnHost {
protected:
    void SetUp() override
    {
        // Has to come first: it starts the engine, makes image 7 for the sprite below and empties
        // errors, which the assertion then relies on.
        SpriteCommandsOnHost::SetUp();
        E::CreateSprite(kSprite, kRedImage);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test here runs
        // without sprite 5.
        ASSERT_TRUE(errors.empty());
    }
};

struct MessageCase {
    const char* label;
    std::function<void()> command;
    const char* message;  // null: no message at all
};

// The rows pin the order of the checks as well as the wording. A row with two things wrong at once
// shows which check runs first: CreateSprite(5, 99) has a used ID and a missing image and must
// complain about the image, while AddSpriteAnimationFrame(77, 99) must name the sprite.
TEST_F(SpriteCommandMessages, EveryFailureReportsItsExactMessage)
{
    // Kept to compare by address: a creation that replaced sprite 5 would still leave an object
    // under that ID, so its existence alone would prove nothing.
    const cSprite2D* original = E::GetSpritePtr(kSprite);
    // The free-ID form of CreateSprite reports the missing image without a sprite ID in the text;
    // with the range full it stops before the image, as the SpriteCreation tests show. Cloning
    // looks at the source first, then at the new ID. The rows run in order on the same sprite 5,
    // and the one that takes its image away is last.
    const MessageCase cases[] = {
        // Creation: the image is checked before the ID, even an ID in use.
        {"image missing, ID in use", [] { E::CreateSprite(kSprite, 99); },
         "Failed to create sprite 5, Image 99 does not exist"},
        {"image missing, ID 0", [] { E::CreateSprite(0, 99); }, "Failed to create sprite 0, Image 99 does not exist"},
        {"image missing, IDs signed", [] { E::CreateSprite(kLargest, 4294967294u); },
         "Failed to create sprite -1, Image -2 does not exist"},
        {"free-ID form, image missing", [] { E::CreateSprite(99); },
         "Failed to create sprite, Image 99 does not exist"},
        {"create under ID 0", [] { E::CreateSprite(0, kRedImage); },
         "Failed to create sprite 0, ID must be greater than 0"},
        {"create without image under ID 0", [] { E::CreateSprite(0, 0); },
         "Failed to create sprite 0, ID must be greater than 0"},
        {"create under an ID in use", [] { E::CreateSprite(kSprite, 0); },
         "Failed to create sprite 5, ID already exists"},
        {"load under ID 0", [] { E::LoadSprite(0, "x.png"); }, "Failed to create sprite 0, ID must be greater than 0"},
        {"load under an ID in use", [] { E::LoadSprite(kSprite, "x.png"); },
         "Failed to create sprite 5, ID already exists"},
        {"dummy under ID 0", [] { E::CreateDummySprite(0); }, "Failed to create sprite 0, ID must be greater than 0"},
        {"dummy under an ID in use", [] { E::CreateDummySprite(kSprite); },
         "Failed to create sprite 5, ID already exists"},
        // Cloning.
        {"clone of a missing sprite", [] { E::CloneSprite(6, kMissing); },
         "Failed to clone sprite, Sprite 77 does not exist"},
        {"free-ID clone of a missing sprite", [] { E::CloneSprite(kMissing); },
         "Failed to clone sprite, Sprite 77 does not exist"},
        {"clone of a missing sprite, signed", [] { E::CloneSprite(kLargest); },
         "Failed to clone sprite, Sprite -1 does not exist"},
        {"clone onto an ID in use", [] { E::CloneSprite(kSprite, kSprite); },
         "Failed to clone sprite, Sprite 5 already exists"},
        {"clone onto ID 0", [] { E::CloneSprite(0, kSprite); }, "Failed to clone sprite, ID must be greater than 0"},
        {"source checked before ID 0", [] { E::CloneSprite(0, kMissing); },
         "Failed to clone sprite, Sprite 77 does not exist"},
        // Unknown sprites: the ID appended unsigned.
        {"setter", [] { E::SetSpritePosition(kMissing, 1.0f, 2.0f); }, "Sprite 77 does not exist"},
        {"setter, largest ID", [] { E::SetSpriteDepth(kLargest, 3); }, "Sprite 4294967295 does not exist"},
        {"getter, largest ID", [] { E::GetSpriteX(kLargest); }, "Sprite 4294967295 does not exist"},
        {"draw", [] { E::DrawSprite(kMissing); }, "Sprite 77 does not exist"},
        {"hit test", [] { E::GetSpriteHitTest(kMissing, 0.0f, 0.0f); }, "Sprite 77 does not exist"},
        {"play", [] { E::PlaySprite(kMissing); }, "Sprite 77 does not exist"},
        {"group", [] { E::SetSpriteGroup(kMissing, 1); }, "Sprite 77 does not exist"},
        {"shader", [] { E::SetSpriteShader(kMissing, 0); },
         "Failed to set shader for sprite 77 - sprite does not exist"},
        {"shader, largest ID", [] { E::SetSpriteShader(kLargest, 0); },
         "Failed to set shader for sprite 4294967295 - sprite does not exist"},
        // Images: checked before the sprite in SetSpriteImage and
        // SetSpriteAdditionalImage, after it when adding a frame.
        {"image of a sprite", [] { E::SetSpriteImage(kSprite, 99); }, "Image 99 does not exist"},
        {"image checked first", [] { E::SetSpriteImage(kMissing, 99); }, "Image 99 does not exist"},
        {"image, largest ID", [] { E::SetSpriteImage(kSprite, kLargest); }, "Image 4294967295 does not exist"},
        {"stage 0", [] { E::SetSpriteAdditionalImage(kSprite, kRedImage, 0); },
         "SetSpriteAdditionalImage using invalid stage index, must be in the range 1 to 7"},
        {"stage 8", [] { E::SetSpriteAdditionalImage(kSprite, kRedImage, 8); },
         "SetSpriteAdditionalImage using invalid stage index, must be in the range 1 to 7"},
        {"stage checked first", [] { E::SetSpriteAdditionalImage(kMissing, 99, 8); },
         "SetSpriteAdditionalImage using invalid stage index, must be in the range 1 to 7"},
        {"stage image checked before the sprite", [] { E::SetSpriteAdditionalImage(kMissing, 99, 1); },
         "Image 99 does not exist"},
        {"frame: sprite checked first", [] { E::AddSpriteAnimationFrame(kMissing, 99); }, "Sprite 77 does not exist"},
        {"frame of image 0", [] { E::AddSpriteAnimationFrame(kSprite, 0); }, "Image 0 does not exist"},
        // Numbers that are not finite.
        {"angle NaN", [] { E::SetSpriteAngle(kSprite, kNaN); },
         "SetSpriteAngle for sprite 5 was given a value that is not a finite number"},
        {"position infinite", [] { E::SetSpritePosition(kSprite, 1.0f, -kInf); },
         "SetSpritePosition for sprite 5 was given a value that is not a finite number"},
        {"missing sprite before the number", [] { E::SetSpriteAngle(kMissing, kNaN); }, "Sprite 77 does not exist"},
        // Silent ones.
        {"delete a missing sprite", [] { E::DeleteSprite(kMissing); }, nullptr},
        {"exists", [] { E::GetSpriteExists(kMissing); }, nullptr},
        {"pointer", [] { E::GetSpritePtr(kMissing); }, nullptr},
        {"unknown shader", [] { E::SetSpriteShader(kSprite, 12345); }, nullptr},
        {"image 0 removes the image", [] { E::SetSpriteImage(kSprite, 0); }, nullptr},
    };
    for (const MessageCase& c : cases) {
        errors.clear();
        c.command();
        if (c.message) {
            // The assertion is fatal: it ends the test at a row with no message or several, before
            // errors[0] could be read from an empty list.
            ASSERT_EQ(errors.size(), 1u) << c.label;
            EXPECT_EQ(errors[0], c.message) << c.label;
        } else {
            EXPECT_TRUE(errors.empty()) << c.label << ": " << (errors.empty() ? "" : errors[0]);
        }
    }
    // None of the refused creations replaced sprite 5 or registered another.
    EXPECT_EQ(E::GetSpritePtr(kSprite), original);
    // Still 1, although the rows tried IDs 0, 5 and 6, the largest ID and automatic ones; a sprite
    // left behind by a refused call would raise it.
    EXPECT_EQ(E::spriteRegistry.GetCount(), 1u);
    EXPECT_EQ(E::GetSpritePtr(0), nullptr);
}

TEST_F(SpriteCommandMessages, GettersOnAMissingSpriteReportOnceAndReturnZero)
{
    // A double holds each float and each 32-bit integer exactly, so one return type serves both
    // kinds of getter and the comparison with 0.0 needs no tolerance.
    struct Getter {
        const char* label;
        std::function<double()> read;
    };
    // Getters with further arguments are given nonzero ones, such as pixel 3 or the point (1, 2),
    // so a returned 0 cannot be an argument handed back.
    const Getter getters[] = {
        {"GetSpriteX", [] { return E::GetSpriteX(kMissing); }},
        {"GetSpriteY", [] { return E::GetSpriteY(kMissing); }},
        {"GetSpriteXByOffset", [] { return E::GetSpriteXByOffset(kMissing); }},
        {"GetSpriteYByOffset", [] { return E::GetSpriteYByOffset(kMissing); }},
        {"GetSpriteOffsetX", [] { return E::GetSpriteOffsetX(kMissing); }},
        {"GetSpriteOffsetY", [] { return E::GetSpriteOffsetY(kMissing); }},
        {"GetSpriteWidth", [] { return E::GetSpriteWidth(kMissing); }},
        {"GetSpriteHeight", [] { return E::GetSpriteHeight(kMissing); }},
        {"GetSpriteAngle", [] { return E::GetSpriteAngle(kMissing); }},
        {"GetSpriteAngleRad", [] { return E::GetSpriteAngleRad(kMissing); }},
        {"GetSpriteScaleX", [] { return E::GetSpriteScaleX(kMissing); }},
        {"GetSpriteScaleY", [] { return E::GetSpriteScaleY(kMissing); }},
        {"GetSpriteDepth", [] { return E::GetSpriteDepth(kMissing); }},
        {"GetSpriteColorRed", [] { return E::GetSpriteColorRed(kMissing); }},
        {"GetSpriteColorGreen", [] { return E::GetSpriteColorGreen(kMissing); }},
        {"GetSpriteColorBlue", [] { return E::GetSpriteColorBlue(kMissing); }},
        {"GetSpriteColorAlpha", [] { return E::GetSpriteColorAlpha(kMissing); }},
        {"GetSpritePlaying", [] { return E::GetSpritePlaying(kMissing); }},
        {"GetSpriteVisible", [] { return E::GetSpriteVisible(kMissing); }},
        {"GetSpriteActive", [] { return E::GetSpriteActive(kMissing); }},
        {"GetSpriteGroup", [] { return E::GetSpriteGroup(kMissing); }},
        {"GetSpriteImageID", [] { return E::GetSpriteImageID(kMissing); }},
        {"GetSpriteCurrentFrame", [] { return E::GetSpriteCurrentFrame(kMissing); }},
        {"GetSpriteFrameCount", [] { return E::GetSpriteFrameCount(kMissing); }},
        {"GetSpriteHitTest", [] { return E::GetSpriteHitTest(kMissing, 1.0f, 1.0f); }},
        {"GetSpriteXFromPixel", [] { return E::GetSpriteXFromPixel(kMissing, 3); }},
        {"GetSpriteYFromPixel", [] { return E::GetSpriteYFromPixel(kMissing, 3); }},
        {"GetSpritePixelFromX", [] { return E::GetSpritePixelFromX(kMissing, 3.0f); }},
        {"GetSpritePixelFromY", [] { return E::GetSpritePixelFromY(kMissing, 3.0f); }},
        {"GetWorldXFromSprite", [] { return E::GetWorldXFromSprite(kMissing, 1.0f, 2.0f); }},
        {"GetWorldYFromSprite", [] { return E::GetWorldYFromSprite(kMissing, 1.0f, 2.0f); }},
        {"GetSpriteXFromWorld", [] { return E::GetSpriteXFromWorld(kMissing, 1.0f, 2.0f); }},
        {"GetSpriteYFromWorld", [] { return E::GetSpriteYFromWorld(kMissing, 1.0f, 2.0f); }},
    };
    for (const Getter& getter : getters) {
        errors.clear();
        EXPECT_EQ(getter.read(), 0.0) << getter.label;
        // One message per read: a getter that works through another command must not report the
        // same missing sprite twice.
        ASSERT_EQ(errors.size(), 1u) << getter.label;
        EXPECT_EQ(errors[0], "Sprite 77 does not exist") << getter.label;
    }
    // Kept out of the table because it answers 0 without a message; that silence is a row of the
    // test above.
    EXPECT_EQ(E::GetSpriteExists(kMissing), 0);
    EXPECT_EQ(E::GetSpriteExists(kSprite), 1);
}

TEST_F(SpriteCommandMessages, NonFiniteNumbersChangeNothing)
{
    // These settings differ from the valid arguments that accompany the bad ones below, so a
    // setter that stored its good half would be seen: SetSpriteSize(5, NaN, 4) would turn the
    // height from 6 to 4.
    E::SetSpritePosition(kSprite, 10.0f, 20.0f);
    E::SetSpriteSize(kSprite, 8.0f, 6.0f);
    E::SetSpriteAngle(kSprite, 30.0f);
    E::SetSpriteOffset(kSprite, 2.0f, 3.0f);
    const cSprite2D& sprite = *E::GetSpritePtr(kSprite);
    // Read back after all four calls and not assumed to be 10, 20 and so on, so an effect of one
    // call on another's value is already in the baseline.
    const float x = sprite.GetX(), y = sprite.GetY();
    const float width = sprite.GetWidth(), height = sprite.GetHeight();
    const float angle = sprite.GetAngleRad();
    const float offsetX = sprite.GetOffsetX(), offsetY = sprite.GetOffsetY();
    errors.clear();

    struct Setter {
        const char* name;
        std::function<void(float)> set;
    };
    // The bad number sits in different places with valid ones around it: second in SetSpriteScale,
    // third of four in SetSpriteScissor, last of eight in SetSpriteUV. A command that checked its
    // first number alone would not pass.
    const Setter setters[] = {
        {"SetSpritePosition", [](float v) { E::SetSpritePosition(kSprite, v, 1.0f); }},
        {"SetSpritePositionByOffset", [](float v) { E::SetSpritePositionByOffset(kSprite, 1.0f, v); }},
        {"SetSpriteX", [](float v) { E::SetSpriteX(kSprite, v); }},
        {"SetSpriteY", [](float v) { E::SetSpriteY(kSprite, v); }},
        {"SetSpriteAngle", [](float v) { E::SetSpriteAngle(kSprite, v); }},
        {"SetSpriteAngleRad", [](float v) { E::SetSpriteAngleRad(kSprite, v); }},
        {"SetSpriteSize", [](float v) { E::SetSpriteSize(kSprite, v, 4.0f); }},
        {"SetSpriteScale", [](float v) { E::SetSpriteScale(kSprite, 2.0f, v); }},
        {"SetSpriteScaleByOffset", [](float v) { E::SetSpriteScaleByOffset(kSprite, v, 2.0f); }},
        {"SetSpriteOffset", [](float v) { E::SetSpriteOffset(kSprite, v, 0.0f); }},
        {"SetSpriteUV", [](float v) { E::SetSpriteUV(kSprite, 0, 0, 0, 1, 1, 0, 1, v); }},
        {"SetSpriteUVBorder", [](float v) { E::SetSpriteUVBorder(kSprite, v); }},
        {"SetSpriteUVOffset", [](float v) { E::SetSpriteUVOffset(kSprite, v, 0.0f); }},
        {"SetSpriteUVScale", [](float v) { E::SetSpriteUVScale(kSprite, 1.0f, v); }},
        {"SetSpriteScissor", [](float v) { E::SetSpriteScissor(kSprite, 0.0f, 0.0f, v, 5.0f); }},
        {"SetSpriteSpeed", [](float v) { E::SetSpriteSpeed(kSprite, v); }},
        {"PlaySprite", [](float v) { E::PlaySprite(kSprite, v); }},
    };
    for (const Setter& setter : setters) {
        for (float bad : {kNaN, kInf, -kInf}) {
            errors.clear();
            setter.set(bad);
            ASSERT_EQ(errors.size(), 1u) << setter.name;
            EXPECT_EQ(errors[0],
                      std::string(setter.name) + " for sprite 5 was given a value that is not a finite number");
        }
    }
    // This comparison fails on NaN whatever the other side is, so a NaN that got into the sprite
    // is caught as well as a changed value.
    EXPECT_FLOAT_EQ(sprite.GetX(), x);
    EXPECT_FLOAT_EQ(sprite.GetY(), y);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), width);
    EXPECT_FLOAT_EQ(sprite.GetHeight(), height);
    EXPECT_FLOAT_EQ(sprite.GetAngleRad(), angle);
    EXPECT_FLOAT_EQ(sprite.GetOffsetX(), offsetX);
    EXPECT_FLOAT_EQ(sprite.GetOffsetY(), offsetY);
    // The test never sets these validly, so they are compared with what the sprite started with:
    // border 0, scale 1, no UVs of its own, no scissor. The last one needs PlaySprite to refuse
    // its speed before it starts the animation.
    EXPECT_FLOAT_EQ(sprite.GetUVBorder(), 0.0f);
    EXPECT_FLOAT_EQ(sprite.GetUVScaleV(), 1.0f);
    EXPECT_FALSE(sprite.HasCustomUV());
    EXPECT_FALSE(sprite.HasScissor());
    EXPECT_FALSE(sprite.GetPlaying());
}

TEST_F(SpriteCommandMessages, StrictModeStopsAFailedCreationWithoutLeavingASprite)
{
    // In mode 2 a failure leaves the command as a thrown int, so nothing after the report runs and
    // no half-made sprite may be registered by then.
    E::SetErrorReportMode(2);
    EXPECT_THROW(E::CreateSprite(kSprite, 99), int);
    EXPECT_THROW(E::CloneSprite(0, kSprite), int);
    E::SetErrorReportMode(1);
    // The 1 is sprite 5 from SetUp; a clone registered before its ID was refused would make it 2.
    EXPECT_EQ(E::spriteRegistry.GetCount(), 1u);
}

} // namespace
