// Every creation command that picks a free ID, across the families: when
// the object is not made, the command reports why, registers nothing and
// returns 0, never an ID behind which nothing exists; and the IDs a failure
// looked at are still the next ones handed out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFreeId.h"
#include "engine/sprites/SpriteCommandsShared.h"
#include "tests/support/EngineHostFixture.h"

namespace {

using E = EngineCommands;

// Starts the engine on a test host and makes one image and one sprite, so the registries are not
// empty and the next free ID of both families is known to be 100002.
class FreeIdCreators : public zntest::EngineOnHost {
protected:
    void SetUp() override
    {
        zntest::EngineOnHost::SetUp();
        Start(64, 64);
        E::SetErrorReportMode(1);
        image_ = E::CreateColorImage(10, 20, 30, 255);  // 100001
        ASSERT_NE(image_, 0u);
        sprite_ = E::CreateSprite(image_);  // 100001
        ASSERT_NE(sprite_, 0u);
        // Clears what starting up reported, so the list holds only what the test's own commands
        // add.
        errors.clear();
    }

    void TearDown() override
    {
        // The ceilings are set through static calls and would outlast the test, so a ceiling of 1
        // must not reach the next one.
        ImageFreeId::SetHighestForTesting(0);
        SpriteCommandsShared::SetHighestFreeIdForTesting(0);
    }

    std::uint32_t image_ = 0;
    std::uint32_t sprite_ = 0;
};

// One row of the tables below. The calls are stored and not run while the table is built, so that
// ExpectNothingMade can count before and after each of them.
struct Creator {
    const char* label;
    std::function<std::uint32_t()> create;  // a call that cannot make its object
    std::function<std::uint32_t()> count;   // the registry the object would join
    // False only drops the check for a report; it does not demand silence.
    bool reports = true;                     // false for a command that fails silently
};

std::uint32_t Images()
{
    return E::imageRegistry.GetCount();
}

std::uint32_t Sprites()
{
    return E::spriteRegistry.GetCount();
}

// Runs one row and compares counts before and after. Differences are needed because the registries
// already hold the fixture's objects and the error list grows from row to row.
void ExpectNothingMade(const Creator& c, const std::vector<std::string>& errors)
{
    // Adds the row's label to a failure message, since all rows fail on the same lines.
    SCOPED_TRACE(c.label);
    const std::uint32_t before = c.count();
    const std::size_t reportsBefore = errors.size();
    EXPECT_EQ(c.create(), 0u);
    EXPECT_EQ(c.count(), before);
    if (c.reports) {
        EXPECT_GT(errors.size(), reportsBefore);
    }
}

TEST_F(FreeIdCreators, WhatIsNotMadeGetsNoId)
{
    const std::string missingFile = "raw:/nonexistent-folder/none.txt";
    const Creator creators[] = {
        {"LoadSubImage from a missing parent", [] { return E::LoadSubImage(99, "walk"); }, Images},
        {"LoadSubImage of a name the parent lacks", [this] { return E::LoadSubImage(image_, "walk"); }, Images},
        {"CopyImage of a missing image", [] { return E::CopyImage(99, 0, 0, 1, 1); }, Images},
        {"CopyImage outside its source", [this] { return E::CopyImage(image_, 0, 0, 0, 1); }, Images},
        {"CreateRenderImage with mipmaps of no power-of-two size",
         [] { return E::CreateRenderImage(300, 200, 0, 1); }, Images},
        {"EncodeQRCode of no text", [] { return E::EncodeQRCode("", 0); }, Images, false},
        {"CreateSprite of a missing image", [] { return E::CreateSprite(99); }, Sprites},
        {"CloneSprite of a missing sprite", [] { return E::CloneSprite(99); }, Sprites},
        {"CreateParticles at no position",
         [] { return E::CreateParticles(std::nanf(""), 0.0f); },
         [] { return E::particles2DRegistry.GetCount(); }},
        {"CreatePhysicsForce of no power",
         [] { return E::CreatePhysicsForce(0.0f, 0.0f, INFINITY, 0.0f, -1.0f, 0); },
         [] { return E::forceRegistry.GetCount(); }},
        {"OpenToRead of a missing file", [&missingFile] { return E::OpenToRead(missingFile.c_str()); },
         [] { return E::fileRegistry.GetCount(); }},
        {"OpenRawFolder of a missing folder", [] { return E::OpenRawFolder("/nonexistent-folder"); },
         [] { return E::rawFolderRegistry.GetCount(); }, false},
    };
    for (const Creator& c : creators)
        ExpectNothingMade(c, errors);

    // Nothing was taken: the next IDs are the ones after the fixture's.
    EXPECT_EQ(E::CreateColorImage(1, 2, 3, 255), 100002u);
    // Images and sprites are numbered separately, so both continue with 100002. Image 0 stands for
    // no image, and the sprite is made all the same.
    EXPECT_EQ(E::CreateSprite(0), 100002u);
}

TEST_F(FreeIdCreators, NoFreeIdLeftGivesZero)
{
    // The only image and sprite IDs left are taken.
    E::CreateColorImage(1, 1, 2, 3, 255);
    // The forms with a leading ID take exactly that ID, here 1, and do not search for a free one.
    E::CreateSprite(1, 0);
    // With the ceiling at 1 and ID 1 taken, the search has nothing left to find; the fixture's own
    // 100001 lies above the ceiling.
    ImageFreeId::SetHighestForTesting(1);
    SpriteCommandsShared::SetHighestFreeIdForTesting(1);
    // Several of these calls, such as CloneSprite of an existing sprite, would succeed with an ID
    // to spare, so the lack of one is what stops them. EncodeQRCode has to report here, although
    // it may stay silent when given no text.
    const Creator creators[] = {
        {"LoadImage", [] { return E::LoadImage("/Missing.png"); }, Images},
        {"LoadSubImage", [this] { return E::LoadSubImage(image_, "walk"); }, Images},
        {"CreateColorImage", [] { return E::CreateColorImage(1, 2, 3, 4); }, Images},
        {"CreateRenderImage", [] { return E::CreateRenderImage(16, 16, 0, 0); }, Images},
        {"CopyImage", [this] { return E::CopyImage(image_, 0, 0, 1, 1); }, Images},
        {"GetImage", [] { return E::GetImage(0.0f, 0.0f, 10.0f, 10.0f); }, Images},
        {"EncodeQRCode", [] { return E::EncodeQRCode("A", 0); }, Images},
        {"LoadImageResized", [] { return E::LoadImageResized("/Missing.png", 0.5f, 0.5f, 0); }, Images},
        {"CreateSprite", [] { return E::CreateSprite(0); }, Sprites},
        {"LoadSprite", [] { return E::LoadSprite("/Missing.png"); }, Sprites},
        {"CreateDummySprite", [] { return E::CreateDummySprite(); }, Sprites},
        {"CloneSprite", [this] { return E::CloneSprite(sprite_); }, Sprites},
    };
    for (const Creator& c : creators)
        ExpectNothingMade(c, errors);
}

} // namespace
