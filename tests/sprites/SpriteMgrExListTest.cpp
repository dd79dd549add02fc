// The sprite manager's draw list: where entries go, what removal takes away.
// No drawing here, so no GL context.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteMgrEx.h"

namespace {

// Stand-ins for the objects of the other kinds: the list only keeps their
// addresses.
struct Other {
    // The value is never read; the two elements only supply distinct addresses to put on the list.
    int tag;
};

// Follows next from the first entry and gathers the object addresses. They come back as const
// void* so that sprites and Other objects can be compared in a single vector. An empty list gives
// an empty vector.
std::vector<const void*> Objects(const cSpriteMgrEx& manager)
{
    std::vector<const void*> objects;
    for (const SpriteDrawEntry* entry = manager.GetFirstEntry(); entry; entry = entry->next)
        objects.push_back(entry->object);
    return objects;
}

// Follows previous from the last entry and puts each address in front of those already gathered,
// so the result also reads head to tail. A wrong previous link then shows as a missing or
// misplaced address against the same expected vector.
std::vector<const void*> ObjectsBackwards(const cSpriteMgrEx& manager)
{
    std::vector<const void*> objects;
    for (const SpriteDrawEntry* entry = manager.GetLastEntry(); entry; entry = entry->previous)
        objects.insert(objects.begin(), entry->object);
    return objects;
}

class SpriteListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creation order matters, because the list sorts sprites by it: sprites[0] is the oldest
        // and sprites[3] the newest.
        for (auto& sprite : sprites)
            sprite = std::make_unique<cSprite2D>();
    }
    // Members are destroyed in reverse order, so the sprites go before the manager. Clearing here
    // empties the list while the objects it points to still exist.
    void TearDown() override { manager.Clear(); }

    // Takes the expected order from head to tail and checks it along both link directions, since
    // an insertion or removal could repair one and leave the other broken.
    void ExpectOrder(const std::vector<const void*>& expected)
    {
        EXPECT_EQ(Objects(manager), expected);
        // The backward links tell the same story.
        EXPECT_EQ(ObjectsBackwards(manager), expected);
    }

    cSpriteMgrEx manager;
    std::unique_ptr<cSprite2D> sprites[4];  // in creation order
    Other texts[2]{{1}, {2}};
};

// Added as 1, 3, 0, 2, the sprites must come out as 3, 2, 1, 0. This covers an insertion into an
// empty list, at the front, at the back and in the middle.
TEST_F(SpriteListTest, SpritesSortByDescendingCreationWhateverTheOrderAdded)
{
    manager.AddSprite(sprites[1].get());
    manager.AddSprite(sprites[3].get());
    manager.AddSprite(sprites[0].get());
    manager.AddSprite(sprites[2].get());
    ExpectOrder({sprites[3].get(), sprites[2].get(), sprites[1].get(), sprites[0].get()});
}

// The list grows as s0, then t0 s0, then t0 s2 s0, then t1 t0 s2 s0. The newer sprite goes ahead
// of the older one but stays behind the text.
TEST_F(SpriteListTest, OtherKindsGoAtTheHeadNewestFirstAheadOfEverySprite)
{
    manager.AddSprite(sprites[0].get());
    // An Other is no cTextBlock; the cast works here because the manager stores the pointer
    // without reading through it.
    manager.AddText(reinterpret_cast<cTextBlock*>(&texts[0]));
    manager.AddSprite(sprites[2].get());
    manager.AddParticles(reinterpret_cast<cParticleEmitter2D*>(&texts[1]));
    ExpectOrder({&texts[1], &texts[0], sprites[2].get(), sprites[0].get()});
    EXPECT_EQ(manager.GetFirstEntry()->kind, static_cast<uint32_t>(kDrawKindParticles));
    EXPECT_EQ(manager.GetLastEntry()->kind, static_cast<uint32_t>(kDrawKindSprite));
}

TEST_F(SpriteListTest, NullObjectsAndKindZeroEntriesAreRefused)
{
    manager.AddSprite(nullptr);
    manager.AddText(nullptr);
    EXPECT_EQ(manager.GetFirstEntry(), nullptr);
    // InsertEntry tells the caller about a refusal through its result, while the Add methods drop
    // a null object silently.
    EXPECT_FALSE(manager.InsertEntry(nullptr));
    // The object is valid here, so the kind of zero alone causes the refusal. The entry lives on
    // the stack, and being refused keeps its address off the list once the test returns.
    SpriteDrawEntry noKind(0, sprites[0].get());
    EXPECT_FALSE(manager.InsertEntry(&noKind));
    EXPECT_EQ(manager.GetFirstEntry(), nullptr);
}

TEST_F(SpriteListTest, ASpriteIsOnTheListOnce)
{
    manager.AddSprite(sprites[0].get());
    manager.AddSprite(sprites[2].get());
    manager.AddSprite(sprites[1].get());
    // The list is 2, 1, 0 at this point, so the three repeats hit its tail, its head and its
    // middle in turn. None may add a second entry or move the first.
    manager.AddSprite(sprites[0].get());
    manager.AddSprite(sprites[2].get());
    manager.AddSprite(sprites[1].get());
    ExpectOrder({sprites[2].get(), sprites[1].get(), sprites[0].get()});
    // The rule also holds for a ready-made entry given to InsertEntry, not just for AddSprite.
    SpriteDrawEntry again(kDrawKindSprite, sprites[1].get());
    EXPECT_FALSE(manager.InsertEntry(&again));

    // One removal and it is gone, wherever it stood.
    manager.RemoveSprite(sprites[1].get());
    ExpectOrder({sprites[2].get(), sprites[0].get()});
    manager.RemoveSprite(sprites[0].get());
    ExpectOrder({sprites[2].get()});
}

// Texts, unlike sprites, may be entered more than once. Before the first removal the list is t0 t1
// t0 s1 s0, five entries.
TEST_F(SpriteListTest, RemovingTakesEveryEntryOfThatObjectAndKindOnly)
{
    manager.AddSprite(sprites[0].get());
    manager.AddSprite(sprites[1].get());
    manager.AddText(reinterpret_cast<cTextBlock*>(&texts[0]));
    manager.AddText(reinterpret_cast<cTextBlock*>(&texts[1]));
    manager.AddText(reinterpret_cast<cTextBlock*>(&texts[0]));  // entered twice by mistake

    // The same address under another kind is not that object.
    manager.RemoveText(reinterpret_cast<cTextBlock*>(sprites[0].get()));
    // A match needs both the address and the kind, so asking for a text at the address of
    // sprites[0] leaves all five entries.
    EXPECT_EQ(Objects(manager).size(), 5u);

    manager.RemoveText(reinterpret_cast<cTextBlock*>(&texts[0]));
    // Both entries of texts[0] went in one call, the one at the head and the one between texts[1]
    // and the sprites.
    ExpectOrder({&texts[1], sprites[1].get(), sprites[0].get()});
    manager.RemoveText(reinterpret_cast<cTextBlock*>(&texts[1]));
    manager.RemoveSprite(sprites[0].get());
    ExpectOrder({sprites[1].get()});
    manager.AddText(reinterpret_cast<cTextBlock*>(&texts[0]));

    // Not in the list: nothing happens.
    manager.RemoveSprite(sprites[3].get());
    manager.RemoveSprite(nullptr);
    ExpectOrder({&texts[0], sprites[1].get()});

    manager.RemoveSprite(sprites[1].get());
    manager.RemoveText(reinterpret_cast<cTextBlock*>(&texts[0]));
    // Removing the last entry has to reset both ends; a tail left behind would point at an entry
    // that is no longer listed.
    EXPECT_EQ(manager.GetFirstEntry(), nullptr);
    EXPECT_EQ(manager.GetLastEntry(), nullptr);
}

TEST_F(SpriteListTest, RemoveAllSpritesKeepsTheOtherKinds)
{
    manager.AddSprite(sprites[0].get());
    manager.AddText(reinterpret_cast<cTextBlock*>(&texts[0]));
    manager.AddSprite(sprites[1].get());
    manager.AddEditBox(reinterpret_cast<cEditBoxWidget*>(&texts[1]));
    manager.RemoveAllSprites();
    ExpectOrder({&texts[1], &texts[0]});
    // With no sprites left, both capacities are back at zero.
    EXPECT_EQ(manager.GetQuadCapacity(), 0);
    EXPECT_EQ(manager.GetSortCapacity(), 0);

    // Sprites added afterwards still go behind.
    manager.AddSprite(sprites[2].get());
    // No sprite remained to mark where the sprites begin, yet the new one still lands behind both
    // other entries.
    ExpectOrder({&texts[1], &texts[0], sprites[2].get()});
}

// Two sprites and one text are listed, so the count is 2. It is taken afresh by each update and
// does not add up: the second update, with no sprites listed, reports 0.
TEST_F(SpriteListTest, UpdateCountsTheSpriteEntriesOnly)
{
    manager.AddSprite(sprites[0].get());
    manager.AddSprite(sprites[1].get());
    manager.AddText(reinterpret_cast<cTextBlock*>(&texts[0]));
    manager.UpdateAll(0.016f);
    EXPECT_EQ(manager.GetUpdatedSpriteCount(), 2);
    EXPECT_EQ(manager.GetReservedCount(), 0);
    manager.RemoveAllSprites();
    manager.UpdateAll(0.016f);
    EXPECT_EQ(manager.GetUpdatedSpriteCount(), 0);
}

// Checks that the place for new sprites stays right as the entries around it go: first the front
// sprite, then the texts ahead, and at last all the sprites.
TEST_F(SpriteListTest, NewSpritesFindTheirPlaceAfterTheFrontSpriteOrTheTextsAroundItGo)
{
    manager.AddText(reinterpret_cast<cTextBlock*>(&texts[0]));
    manager.AddSprite(sprites[0].get());
    manager.AddSprite(sprites[2].get());
    manager.AddText(reinterpret_cast<cTextBlock*>(&texts[1]));
    // The front sprite goes; the next one takes its place.
    manager.RemoveSprite(sprites[2].get());
    // The list is t1 t0 s0 here. Sprite 1 is newer than sprite 0, so it goes between texts[0] and
    // sprites[0].
    manager.AddSprite(sprites[1].get());
    ExpectOrder({&texts[1], &texts[0], sprites[1].get(), sprites[0].get()});
    // The entries ahead of the sprites go.
    manager.RemoveText(reinterpret_cast<cTextBlock*>(&texts[0]));
    manager.RemoveText(reinterpret_cast<cTextBlock*>(&texts[1]));
    // Nothing stands ahead of the sprites now, so the newest one becomes the head of the whole
    // list.
    manager.AddSprite(sprites[3].get());
    ExpectOrder({sprites[3].get(), sprites[1].get(), sprites[0].get()});
    // Every sprite goes, then one comes again behind a text.
    manager.RemoveSprite(sprites[0].get());
    manager.RemoveSprite(sprites[1].get());
    manager.RemoveSprite(sprites[3].get());
    // The list is empty at this point; the text starts it again and the sprite must then follow
    // the text.
    manager.AddText(reinterpret_cast<cTextBlock*>(&texts[0]));
    manager.AddSprite(sprites[2].get());
    ExpectOrder({&texts[0], sprites[2].get()});
}

} // namespace
