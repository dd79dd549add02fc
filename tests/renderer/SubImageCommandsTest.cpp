// LoadSubImage by ID on the whole engine: the order of its checks, its
// messages, what each form registers and returns, and deleting parents
// with registered sub images.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "tests/renderer/ImageCommandsFixture.h"

namespace {

using E = EngineCommands;
using Bytes = std::vector<unsigned char>;

// Each test starts with one registered image, ID 3, whose list names two rectangles. Those names
// get image IDs of their own through LoadSubImage.
class SubImageCommands : public zntest::ImageCommandsOnHost {
protected:
    void SetUp() override
    {
        zntest::ImageCommandsOnHost::SetUp();
        sheet_ = WritePng("sheet.png", 32, 32, {10, 20, 30, 255});
        // Each line is name:x:y:width:height, so run starts at x 16 and is 16 wide and 8 high. The
        // list is read while the sheet loads, so it must be on disk first; the temporary stream
        // closes at the end of this statement, which flushes it.
        std::ofstream(FullPath("sheet subimages.txt")) << "walk:0:0:16:16\nrun:16:0:16:8\n";
        E::LoadImage(3, sheet_.c_str());
        ASSERT_EQ(E::FindImageByID(3)->GetSubImageList().IsEmpty(), false);
        ASSERT_TRUE(errors.empty());
    }

    std::string sheet_;
};

// The call is wrapped in a function so the loop can clear the errors just before running it.
struct MessageCase {
    const char* label;
    std::function<void()> command;
    std::string message;
};

TEST_F(SubImageCommands, ChecksComeInOrderWithTheirMessages)
{
    // Takes ID 5 under the name walk, which the message for an ID in use has to quote.
    E::LoadSubImage(5, 3, "walk");
    ASSERT_EQ(E::GetImageExists(5), 1);
    // Calls that break two rules at once show the order: (0, 0) reports the parent, and (5, 99)
    // reports the used ID before the missing parent. The same 32 bits can print differently:
    // 4294967295 appears as -1 in the parent check, while 3000000000 stays unsigned in the message
    // for a missing parent.
    const MessageCase cases[] = {
        {"parent 0 names the new ID", [] { E::LoadSubImage(7, 0, "walk"); },
         "Error loading sub image 7 - Parent image ID must be greater than 0"},
        {"the new ID is printed signed", [] { E::LoadSubImage(4294967295u, 0, "walk"); },
         "Error loading sub image -1 - Parent image ID must be greater than 0"},
        {"parent 0 before ID 0", [] { E::LoadSubImage(0, 0, "walk"); },
         "Error loading sub image 0 - Parent image ID must be greater than 0"},
        {"ID 0", [] { E::LoadSubImage(0, 3, "walk"); }, "Failed to add image walk - image ID must be greater than 0"},
        {"ID in use before a missing parent", [] { E::LoadSubImage(5, 99, "run"); },
         "Failed to load sub image run into image id 5 - image already added with walk"},
        {"missing parent, unsigned", [] { E::LoadSubImage(9, 3000000000u, "run"); },
         "Failed to load sub image run from parent image 3000000000 - parent image does not exist "},
        {"free ID from a missing parent", [] { E::LoadSubImage(99, "run"); },
         "Failed to load sub image run from parent image 99 - parent image does not exist "},
    };
    for (const MessageCase& c : cases) {
        errors.clear();
        c.command();
        ASSERT_EQ(errors.size(), 1u) << c.label;
        EXPECT_EQ(errors[0], c.message) << c.label;
    }
    // A refused call must leave its ID free.
    EXPECT_EQ(E::GetImageExists(7), 0);
    EXPECT_EQ(E::GetImageExists(9), 0);
}

TEST_F(SubImageCommands, ASubImageBorrowsItsRectangleOfTheParent)
{
    E::LoadSubImage(10, 3, "run");
    const std::uint32_t walk = E::LoadSubImage(3, "walk");
    EXPECT_TRUE(errors.empty());
    // Free IDs are handed out from 100001, and the IDs 3 and 10 chosen by the caller do not move
    // that start.
    EXPECT_EQ(walk, 100001u);
    EXPECT_EQ(E::GetImageExists(10), 1);
    EXPECT_EQ(E::GetImageExists(walk), 1);
    EXPECT_EQ(E::GetImageWidth(10), 16.0f);
    EXPECT_EQ(E::GetImageHeight(10), 8.0f);
    EXPECT_EQ(E::GetImageWidth(walk), 16.0f);
    // Both IDs give the same texture, so the sub image adds a rectangle and no texture of its own.
    EXPECT_EQ(E::GetImageTextureID(10), E::GetImageTextureID(3));
    char* name = E::GetImageFilename(10);
    EXPECT_STREQ(name, "run");
    // The name is a copy that the caller has to release through the engine.
    E::FreeMemory(name);
    const Bytes pixels = PixelsOf(10);
    // 16 by 8 pixels of 4 bytes make 512 bytes, so just the rectangle is read and not the 32 by 32
    // sheet. The pixel checked next, (15, 7), is its last one.
    ASSERT_EQ(pixels.size(), 16u * 8u * 4u);
    EXPECT_EQ(PixelAt(pixels, 16, 15, 7), (Bytes{10, 20, 30, 255}));
}

TEST_F(SubImageCommands, TheFreeIdFormReturnsZeroWhenNothingWasMade)
{
    // From a missing parent: reported, nothing registered, no ID handed out.
    const std::uint32_t orphan = E::LoadSubImage(99, "walk");
    EXPECT_EQ(orphan, 0u);
    EXPECT_EQ(E::GetImageExists(100001), 0);
    // The one image left is the sheet from SetUp.
    EXPECT_EQ(E::imageRegistry.GetCount(), 1u);

    // A name the parent's list lacks: the loader says so, nothing is kept.
    errors.clear();
    const std::uint32_t unnamed = E::LoadSubImage(3, "jump");
    EXPECT_EQ(unnamed, 0u);
    EXPECT_EQ(E::imageRegistry.GetCount(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Error loading sub image - Parent image does not contain sub image jump");
    E::LoadSubImage(11, 3, "jump");
    EXPECT_EQ(E::GetImageExists(11), 0);

    // The IDs the failures looked at are still the next ones given out.
    EXPECT_EQ(E::LoadSubImage(3, "walk"), 100001u);
}

TEST_F(SubImageCommands, DeleteAllImagesWithRegisteredSubImages)
{
    // A second copy of the sheet under a free ID, so that sub images can sit on both sides of a
    // parent. Deleting a parent removes its sub images during the sweep, so the sweep must cope
    // with IDs that vanish before it reaches them and with sub images deleted ahead of their
    // parent.
    const std::uint32_t parent = E::LoadImage(sheet_.c_str());
    E::LoadSubImage(2, parent, "walk");        // below its parent's ID
    const std::uint32_t run = E::LoadSubImage(3, "run");
    E::LoadSubImage(400000, 3, "walk");        // far above
    ASSERT_EQ(E::GetImageExists(run), 1);
    // The five are 3, the second sheet, 2, run and 400000.
    ASSERT_EQ(E::imageRegistry.GetCount(), 5u);

    E::DeleteAllImages();
    EXPECT_EQ(E::imageRegistry.GetCount(), 0u);
    // The counter goes back to its start, so the next free ID is 100001 again despite the 400000
    // used before.
    EXPECT_EQ(E::imageRegistry.GetLastID(), 100000u);
    EXPECT_EQ(E::LoadImage(sheet_.c_str()), 100001u);
}

TEST_F(SubImageCommands, DeletingAParentTakesItsSubImagesOutOfTheRegistry)
{
    E::LoadSubImage(10, 3, "walk");
    E::LoadSubImage(11, 3, "run");
    // Deleting one sub image leaves its parent and its sibling registered. The later delete of ID
    // 3 must then cope with a list that has already lost an entry.
    E::DeleteImage(11);
    EXPECT_EQ(E::GetImageExists(11), 0);
    EXPECT_EQ(E::GetImageExists(10), 1);
    E::DeleteImage(3);
    EXPECT_EQ(E::GetImageExists(10), 0);
    EXPECT_EQ(E::imageRegistry.GetCount(), 0u);
}

} // namespace
