// The sprite manager after long runs of additions and removals in every
// order, with depth changes between them: the list must hold exactly the
// entries still added (no entry of a removed object left behind to be
// drawn after its object is gone), in the order that settles ties, and the
// draw must show the nearest object.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "tests/sprites/SpriteHostFixture.h"

namespace {

using namespace spritetest;

// A stand-in for a text: an object of kind 3 that draws a sprite of its own.
struct FakeText {
    std::unique_ptr<cSprite2D> look;
    int32_t depth = 0;
    int draws = 0;
};

void RegisterFakeTexts()
{
    SpriteDrawKindCalls calls;
    calls.getDepth = [](const void* object) { return static_cast<const FakeText*>(object)->depth; };
    calls.getTransparency = [](const void*) { return 0; };
    calls.draw = [](void* object) {
        auto* text = static_cast<FakeText*>(object);
        ++text->draws;
        text->look->Draw();
    };
    SpriteDrawEntry::SetKindCalls(kDrawKindText, calls);
}

// One live object of the run and what the list should say of it.
struct Live {
    int id = 0;
    std::unique_ptr<cSprite2D> sprite;  // a sprite the manager draws...
    std::unique_ptr<FakeText> text;     // ...or an object that draws itself
    int entries = 0;                    // times it is on the list
    int expectedDraws = 0;

    const void* Object() const { return sprite ? static_cast<const void*>(sprite.get()) : text.get(); }
    int32_t Depth() const { return sprite ? sprite->GetDepth() : text->depth; }
};

// Colours far enough apart to tell 256 objects by one pixel.
Rgba ColourOf(int id)
{
    return Rgba{static_cast<uint8_t>(16 * (id % 16) + 8), static_cast<uint8_t>(16 * ((id / 16) % 16) + 8), 128, 255};
}

class SpriteChurn : public SpritesOnHost {
protected:
    void TearDown() override
    {
        E::spriteManager.Clear();
        live_.clear();
        SpritesOnHost::TearDown();
    }

    cSprite2D* NewLook(int id)
    {
        auto sprite = std::make_unique<cSprite2D>(MakeSolidImage(2, 2, ColourOf(id)));
        sprite->SetSize(kSize, kSize);
        sprite->SetPosition(0, 0);
        return sprite.release();
    }

    // The list the manager should hold: objects of other kinds newest
    // entry first, then sprites newest first.
    std::vector<const void*> ExpectedList() const
    {
        std::vector<const void*> list(otherEntries_.rbegin(), otherEntries_.rend());
        for (auto it = live_.rbegin(); it != live_.rend(); ++it)
            if ((*it)->sprite && (*it)->entries > 0)
                list.push_back((*it)->sprite.get());
        return list;
    }

    static std::vector<const void*> ActualList()
    {
        std::vector<const void*> list;
        for (const SpriteDrawEntry* entry = E::spriteManager.GetFirstEntry(); entry; entry = entry->next)
            list.push_back(entry->object);
        return list;
    }

    // Draws and checks the centre shows the first entry of the list at the
    // nearest depth (ties go to the list's order), and every self-drawing
    // object drew once per entry.
    void DrawAndCheck()
    {
        const std::vector<const void*> list = ExpectedList();
        ASSERT_EQ(ActualList(), list);
        const Live* top = nullptr;
        for (const void* object : list) {
            const Live* item = Find(object);
            if (!top || item->Depth() < top->Depth())
                top = item;
        }
        for (const auto& item : live_) {
            if (item->text)
                item->expectedDraws += item->entries;
        }
        ClearScreen();
        E::spriteManager.DrawAll(5000, 0);
        ReadBack();
        ExpectPixel(32, 32, top ? ColourOf(top->id) : Rgba{0, 0, 0, 255});
        for (const auto& item : live_) {
            if (item->text) {
                EXPECT_EQ(item->text->draws, item->expectedDraws) << "object " << item->id;
            }
        }
    }

    const Live* Find(const void* object) const
    {
        for (const auto& item : live_)
            if (item->Object() == object)
                return item.get();
        return nullptr;
    }

    void AddSprite(std::mt19937& random)
    {
        auto item = std::make_unique<Live>();
        item->id = nextId_++;
        item->sprite.reset(NewLook(item->id));
        item->sprite->SetDepth(static_cast<int32_t>(random() % 4));
        E::spriteManager.AddSprite(item->sprite.get());
        // A second add is refused.
        if (random() % 4 == 0)
            E::spriteManager.AddSprite(item->sprite.get());
        item->entries = 1;
        live_.push_back(std::move(item));
    }

    void AddText(std::mt19937& random)
    {
        auto item = std::make_unique<Live>();
        item->id = nextId_++;
        item->text = std::make_unique<FakeText>();
        item->text->look.reset(NewLook(item->id));
        item->text->depth = static_cast<int32_t>(random() % 4);
        const int times = random() % 5 == 0 ? 2 : 1;  // entered twice by mistake now and then
        for (int i = 0; i < times; ++i) {
            E::spriteManager.AddText(reinterpret_cast<cTextBlock*>(item->text.get()));
            otherEntries_.push_back(item->text.get());
        }
        item->entries = times;
        live_.push_back(std::move(item));
    }

    // Removes the object from the manager and destroys it, as its owner would.
    void RemoveOne(std::mt19937& random)
    {
        const size_t at = random() % live_.size();
        Live& item = *live_[at];
        if (item.sprite) {
            E::spriteManager.RemoveSprite(item.sprite.get());
        } else {
            E::spriteManager.RemoveText(reinterpret_cast<cTextBlock*>(item.text.get()));
            otherEntries_.erase(std::remove(otherEntries_.begin(), otherEntries_.end(), item.text.get()),
                                otherEntries_.end());
        }
        live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(at));
    }

    void ChangeDepth(std::mt19937& random)
    {
        Live& item = *live_[random() % live_.size()];
        const auto depth = static_cast<int32_t>(random() % 4);
        if (item.sprite)
            item.sprite->SetDepth(depth);
        else
            item.text->depth = depth;
    }

    void RemoveAllSprites()
    {
        E::spriteManager.RemoveAllSprites();
        // The sprites are off the list but still alive; they come back later.
        for (auto& item : live_) {
            if (item->sprite)
                item->entries = 0;
        }
    }

    void ReAddSprites()
    {
        for (auto& item : live_) {
            if (item->sprite && item->entries == 0) {
                E::spriteManager.AddSprite(item->sprite.get());
                item->entries = 1;
            }
        }
    }

    std::vector<std::unique_ptr<Live>> live_;  // in creation order
    std::vector<const void*> otherEntries_;    // entries of other kinds, oldest first
    int nextId_ = 1;
};

TEST_F(SpriteChurn, RandomAdditionsRemovalsAndDepthChangesKeepListAndPictureRight)
{
    RegisterFakeTexts();
    for (const unsigned seed : {1u, 7u, 42u, 2026u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        for (int step = 0; step < 400 && nextId_ < 250; ++step) {
            const unsigned roll = random() % 100;
            if (live_.empty() || roll < 30)
                AddSprite(random);
            else if (roll < 50)
                AddText(random);
            else if (roll < 80)
                RemoveOne(random);
            else if (roll < 97)
                ChangeDepth(random);
            else if (roll < 99)
                RemoveAllSprites();
            else
                ReAddSprites();
            if (step % 10 == 0) {
                ReAddSprites();
                ASSERT_NO_FATAL_FAILURE(DrawAndCheck());
            }
        }
        // Everything goes, in the run's own order, and the list is empty.
        while (!live_.empty())
            RemoveOne(random);
        EXPECT_EQ(E::spriteManager.GetFirstEntry(), nullptr);
        EXPECT_EQ(E::spriteManager.GetLastEntry(), nullptr);
        ASSERT_NO_FATAL_FAILURE(DrawAndCheck());
        nextId_ = 1;
    }
}

TEST_F(SpriteChurn, RemovalInCreationOrderReverseOrderAndShuffledEmptiesTheList)
{
    RegisterFakeTexts();
    enum Order { kOldestFirst, kNewestFirst, kShuffled };
    for (const Order order : {kOldestFirst, kNewestFirst, kShuffled}) {
        SCOPED_TRACE(testing::Message() << "order " << int(order));
        std::mt19937 random(5);
        for (int i = 0; i < 60; ++i)
            (i % 3 == 0) ? AddText(random) : AddSprite(random);
        std::vector<size_t> positions(live_.size());
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] = i;
        if (order == kNewestFirst)
            std::reverse(positions.begin(), positions.end());
        if (order == kShuffled)
            std::shuffle(positions.begin(), positions.end(), random);
        // Removed by identity, one at a time; the picture checked now and then.
        std::vector<const void*> objects;
        for (const auto& item : live_)
            objects.push_back(item->Object());
        for (size_t n = 0; n < positions.size(); ++n) {
            const void* object = objects[positions[n]];
            const auto it = std::find_if(live_.begin(), live_.end(),
                                         [object](const auto& item) { return item->Object() == object; });
            ASSERT_NE(it, live_.end());
            if ((*it)->sprite) {
                E::spriteManager.RemoveSprite((*it)->sprite.get());
            } else {
                E::spriteManager.RemoveText(reinterpret_cast<cTextBlock*>((*it)->text.get()));
                otherEntries_.erase(std::remove(otherEntries_.begin(), otherEntries_.end(), object),
                                    otherEntries_.end());
            }
            live_.erase(it);
            if (n % 7 == 0) {
                ASSERT_NO_FATAL_FAILURE(DrawAndCheck());
            }
        }
        EXPECT_EQ(E::spriteManager.GetFirstEntry(), nullptr);
        EXPECT_EQ(E::spriteManager.GetLastEntry(), nullptr);
    }
}

} // namespace
