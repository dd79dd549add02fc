// Making, cloning and deleting sprites by ID: the IDs handed out, what goes
// on the sprite manager's draw list, and what a clone and a loaded sprite
// hold.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/renderer/ImageTexture.h"
#include "tests/sprites/SpriteCommandsFixture.h"

namespace {

using E = EngineCommands;

// Calls the sprite commands on a running headless engine and then compares what the ID registry
// returns, which sprite pointers hang on the manager's draw list, and which messages landed in
// errors. The class adds nothing to its fixture, which supplies image 7, the PNG writer and the
// list helpers and empties errors before each test. Several tests count sprites or expect 100001
// as the first free ID, so they need an engine that holds no sprites at the start.
class SpriteCreation : public zntest::SpriteCommandsOnHost {};

TEST_F(SpriteCreation, FreeIdsStartAt100001AndAgainAfterDeletingAll)
{
    const std::string file = WritePng("blue.png", 4, 4, {0, 0, 255, 255});
    // With one argument CreateSprite takes an image ID, 0 for none, and returns the sprite ID it
    // picked. The free-ID forms share one numbering, so the results run from 100001 to 100005 in
    // call order.
    EXPECT_EQ(E::CreateSprite(0), 100001u);
    EXPECT_EQ(E::CreateSprite(kRedImage), 100002u);
    EXPECT_EQ(E::LoadSprite(file.c_str()), 100003u);
    EXPECT_EQ(E::CreateDummySprite(), 100004u);
    EXPECT_EQ(E::CloneSprite(100002), 100005u);
    EXPECT_TRUE(errors.empty());
    for (std::uint32_t id = 100001; id <= 100005; ++id)
        EXPECT_EQ(E::GetSpritePtr(id)->GetID(), id);

    // Numbering starts over once the registry is empty, so an ID kept from before the deletion can
    // come to name a new sprite.
    E::DeleteAllSprites();
    EXPECT_EQ(E::spriteRegistry.GetCount(), 0u);
    EXPECT_EQ(E::CreateSprite(0), 100001u);
}

TEST_F(SpriteCreation, GivenIdsAreUsedAsGiven)
{
    E::CreateSprite(3, kRedImage);
    E::LoadSprite(4294967295u, WritePng("a.png", 2, 2, {0, 255, 0, 255}).c_str());
    E::CreateDummySprite(1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(E::GetSpritePtr(3)->GetID(), 3u);
    EXPECT_EQ(E::GetSpritePtr(4294967295u)->GetID(), 4294967295u);
    EXPECT_EQ(E::GetSpritePtr(1)->GetID(), 1u);
    EXPECT_EQ(E::GetSpriteImageID(3), kRedImage);
    // Given IDs above the automatic range do not move where it starts.
    EXPECT_EQ(E::CreateSprite(0), 100001u);
}

TEST_F(SpriteCreation, FreeIdFormsReturnZeroWhenNoIdIsFree)
{
    // Two sprites fill a range that ends at 2, which spares the test from using up the real one.
    // The fixture's TearDown calls this again with 0, so the limit does not reach the next test.
    SpriteCommandsShared::SetHighestFreeIdForTesting(2);
    E::CreateSprite(1, 0);
    E::CreateSprite(2, 0);
    ASSERT_TRUE(errors.empty());

    struct Case {
        const char* label;
        std::uint32_t (*create)();
        const char* message;
    };
    // The clone row copies sprite 1, which exists, so the lack of an ID is the one thing that can
    // fail there.
    const Case cases[] = {
        {"create", [] { return E::CreateSprite(kRedImage); }, "Failed to create sprite - no free sprite IDs found"},
        // Without a free ID the image is never looked at.
        {"create with a missing image", [] { return E::CreateSprite(99); },
         "Failed to create sprite - no free sprite IDs found"},
        {"load", [] { return E::LoadSprite("x.png"); }, "Failed to create sprite - no free sprite IDs found"},
        {"dummy", [] { return E::CreateDummySprite(); }, "Failed to create dummy sprite - no free sprite IDs found"},
        {"clone", [] { return E::CloneSprite(1); }, "Failed to clone sprite - no free sprite IDs found"},
    };
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_EQ(c.create(), 0u) << c.label;
        ASSERT_EQ(errors.size(), 1u) << c.label;
        EXPECT_EQ(errors[0], c.message) << c.label;
    }
    // After the refusals sprites 1 and 2 are still alone, in the registry and on the draw list,
    // and nothing was filed under the returned 0.
    EXPECT_EQ(E::spriteRegistry.GetCount(), 2u);
    EXPECT_EQ(E::GetSpritePtr(0), nullptr);
    EXPECT_EQ(ManagedSprites().size(), 2u);

    // A freed ID is found again.
    E::DeleteSprite(2);
    EXPECT_EQ(E::CloneSprite(1), 2u);
}

TEST_F(SpriteCreation, DrawnSpritesGoOnTheManagersListDummiesDoNot)
{
    const std::uint32_t created = E::CreateSprite(0);
    const std::uint32_t loaded = E::LoadSprite(WritePng("b.png", 2, 2, {9, 9, 9, 255}).c_str());
    const std::uint32_t dummy = E::CreateDummySprite();
    const std::uint32_t clone = E::CloneSprite(created);
    // A dummy's clone is an ordinary drawn sprite: being off the list is not copied.
    const std::uint32_t dummyClone = E::CloneSprite(dummy);
    EXPECT_TRUE(Managed(E::GetSpritePtr(created)));
    EXPECT_TRUE(Managed(E::GetSpritePtr(loaded)));
    EXPECT_FALSE(Managed(E::GetSpritePtr(dummy)));
    EXPECT_TRUE(Managed(E::GetSpritePtr(clone)));
    EXPECT_TRUE(Managed(E::GetSpritePtr(dummyClone)));
    // The created one, the loaded one and the two clones make 4. A sprite listed twice would show
    // here but not in Managed.
    EXPECT_EQ(ManagedSprites().size(), 4u);
}

TEST_F(SpriteCreation, DeleteSpriteTakesItOffTheListAndIsSilentAfterwards)
{
    const std::uint32_t kept = E::CreateSprite(0);
    const std::uint32_t gone = E::CreateSprite(kRedImage);
    const cSprite2D* keptSprite = E::GetSpritePtr(kept);
    E::DeleteSprite(gone);
    E::DeleteSprite(gone);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(E::GetSpriteExists(gone), 0);
    ASSERT_EQ(ManagedSprites().size(), 1u);
    EXPECT_EQ(ManagedSprites()[0], keptSprite);
    // The image it showed is untouched.
    EXPECT_EQ(E::GetImageExists(kRedImage), 1);
}

TEST_F(SpriteCreation, DeleteAllSpritesEmptiesTheListOfSpritesOnly)
{
    E::CreateSprite(0);
    E::CreateSprite(kRedImage);
    E::CreateDummySprite();
    // An entry of another kind (a text) stays on the list; the manager
    // never looks into it here.
    int notAText = 0;
    // Only the address of the int is used, as a token for the list. RemoveText below has to take
    // it off before the int goes out of scope, or the list would keep a dangling entry.
    auto* text = reinterpret_cast<cTextBlock*>(&notAText);
    E::spriteManager.AddText(text);

    E::DeleteAllSprites();
    EXPECT_TRUE(ManagedSprites().empty());
    // ManagedSprites skips entries whose GetSprite is null, so the text is looked for through the
    // raw list; a null next shows that it stands alone.
    const SpriteDrawEntry* entry = E::spriteManager.GetFirstEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, kDrawKindText);
    EXPECT_EQ(entry->next, nullptr);
    E::spriteManager.RemoveText(text);
    EXPECT_EQ(E::spriteManager.GetFirstEntry(), nullptr);
}

TEST_F(SpriteCreation, TheResetDeletesEverySprite)
{
    E::CreateSprite(0);
    E::CreateSprite(11, kRedImage);
    E::ResetEngine();
    EXPECT_EQ(E::spriteRegistry.GetCount(), 0u);
    EXPECT_EQ(E::spriteManager.GetFirstEntry(), nullptr);
    EXPECT_EQ(E::CreateSprite(0), 100001u);
}

TEST_F(SpriteCreation, CloneCopiesTheSourceAndStaysIndependent)
{
    E::CreateSprite(3, kRedImage);
    // The width of 12 differs from the 10 of a sprite made without an image, and paired values
    // differ from each other, so a field left out or swapped in the clone shows up.
    E::SetSpriteSize(3, 12.0f, 6.0f);
    E::SetSpritePosition(3, 5.0f, 7.0f);
    E::SetSpriteAngle(3, 45.0f);
    E::SetSpriteDepth(3, 42);
    E::SetSpriteColor(3, 10, 20, 30, 40);
    E::SetSpriteFlip(3, 1, 0);
    E::SetSpriteVisible(3, 0);
    E::SetSpriteGroup(3, -4);

    E::CloneSprite(8, 3);
    ASSERT_TRUE(errors.empty());
    const cSprite2D* source = E::GetSpritePtr(3);
    const cSprite2D* clone = E::GetSpritePtr(8);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, source);
    EXPECT_EQ(clone->GetID(), 8u);
    // Unlike the settings, the unique index is not copied, so it tells the two objects apart.
    EXPECT_NE(clone->GetUniqueIndex(), source->GetUniqueIndex());
    EXPECT_EQ(E::GetSpriteImageID(8), kRedImage);
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(8), 12.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteHeight(8), 6.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteX(8), 5.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteY(8), 7.0f);
    // Compared with the source and not with 45, so any rounding in the stored angle is the same on
    // both sides.
    EXPECT_FLOAT_EQ(E::GetSpriteAngle(8), E::GetSpriteAngle(3));
    EXPECT_EQ(E::GetSpriteDepth(8), 42);
    EXPECT_EQ(E::GetSpriteColorBlue(8), 30);
    EXPECT_EQ(E::GetSpriteColorAlpha(8), 40);
    EXPECT_TRUE(clone->GetFlipH());
    EXPECT_EQ(E::GetSpriteVisible(8), 0);
    EXPECT_EQ(E::GetSpriteGroup(8), -4);

    E::SetSpritePosition(8, 30.0f, 31.0f);
    E::SetSpriteColorRed(8, 200);
    EXPECT_FLOAT_EQ(E::GetSpriteX(3), 5.0f);
    EXPECT_EQ(E::GetSpriteColorRed(3), 10);
}

TEST_F(SpriteCreation, LoadedSpriteOwnsItsImageAndTakesItsSize)
{
    // Twice as wide as high, so exchanged sides would be noticed.
    const std::string file = WritePng("green.png", 8, 4, {0, 255, 0, 255});
    E::LoadSprite(9, file.c_str());
    ASSERT_TRUE(errors.empty());
    const cSprite2D* sprite = E::GetSpritePtr(9);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetImage(), nullptr);
    EXPECT_FALSE(sprite->GetSharedImage());
    EXPECT_EQ(sprite->GetImage()->GetWidth(), 8);
    EXPECT_EQ(sprite->GetImage()->GetHeight(), 4);
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(9), 8.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteHeight(9), 4.0f);
    // An owned image is in no registry.
    EXPECT_EQ(E::GetSpriteImageID(9), 0u);

    // Its clone loads the file again and owns its own copy.
    const std::uint32_t clone = E::CloneSprite(9);
    const cSprite2D* copy = E::GetSpritePtr(clone);
    ASSERT_NE(copy->GetImage(), nullptr);
    EXPECT_NE(copy->GetImage(), sprite->GetImage());
    // The source goes first: had the clone borrowed its image, the width read next would come from
    // a freed object.
    E::DeleteSprite(9);
    EXPECT_EQ(copy->GetImage()->GetWidth(), 8);
}

TEST_F(SpriteCreation, CreatedWithoutImageItIsAPlainSprite)
{
    const std::uint32_t id = E::CreateSprite(0);
    EXPECT_EQ(E::GetSpriteImageID(id), 0u);
    EXPECT_EQ(E::GetSpritePtr(id)->GetImage(), nullptr);
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(id), 10.0f);
}

TEST_F(SpriteCreation, ASpriteIsMadeEvenWhenItsFileCannotBeRead)
{
    const std::string missing = "raw:" + (folder_ / "missing.png").string();
    // The file is never written, so there is nothing to read, yet the ID is used up and the sprite
    // goes on the draw list. A nonzero ID therefore does not tell a caller that the picture
    // arrived.
    const std::uint32_t id = E::LoadSprite(missing.c_str());
    EXPECT_EQ(id, 100001u);
    ASSERT_NE(E::GetSpritePtr(id), nullptr);
    EXPECT_TRUE(Managed(E::GetSpritePtr(id)));
    // A null name does not stop the creation either: sprite 3 is registered all the same.
    E::LoadSprite(3, nullptr);
    EXPECT_EQ(E::GetSpriteExists(3), 1);
}

} // namespace
