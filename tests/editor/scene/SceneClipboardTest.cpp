// The clipboard: cut, copy, paste and cloning by drop, with every entity
// destroyed on the one road that also purges its undo steps; and a random
// run of scene and clipboard operations against a model of the entities
// each scene holds.

#include <gtest/gtest.h>

#include <random>

#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "tests/editor/scene/SceneManagerFixture.h"

namespace {

using E = EngineCommands;
using zntest::EngineObjectCounts;

// Drives the scene manager through its clipboard calls and checks three things after them: which
// entities the scenes hold, which pointers the clipboard holds, and how many objects the engine
// still has. Each test starts with two empty scenes, the first one current, and most follow the
// same path: create, pick, cut or copy, then paste. The object counts taken at the end of the
// set-up are the baseline, so an entity that left its scene without being destroyed shows up as a
// surplus. The random test repeats this over many mixed steps.
class SceneClipboard : public zntest::SceneManagerOnHost {
protected:
    void SetUp() override
    {
        SceneManagerOnHost::SetUp();
        manager.AddScene();
        manager.AddScene();
        manager.SetCurrentScene(0);
        // Asked for before the baseline is counted, so that the image belongs to it and a later
        // use of it does not look like a leak.
        manager.GetMissingImage();  // the manager's own, for as long as it lives
        empty = EngineObjectCounts::Now();
    }

    // A move of the entity recorded as one undo step.
    void Move(cEntity& entity, float x, float y)
    {
        // The order matters: the old place has to be remembered before the entity moves, because
        // recording needs both the state before and the state after.
        manager.RememberTransform(entity);
        entity.SetPosition(x, y);
        manager.RecordTransformChange(entity);
    }

    EngineObjectCounts empty;
};

// A cut entity stays alive in the clipboard until the next cut replaces it. An undo step that
// still pointed to it would then use a destroyed object, so destroying the entity has to remove
// its steps as well.
TEST_F(SceneClipboard, CutCutUndoNeverTouchesTheDestroyedEntity)
{
    cEntity* first = manager.CreateTextEntity(10, 10, "first");
    cEntity* second = manager.CreateTextEntity(50, 50, "second");
    manager.PickEntityAt(first);
    Move(*first, 20, 20);
    manager.CutSelection();
    EXPECT_EQ(manager.GetCutEntity(), first);
    // Cutting hides the engine text and takes the entity out of its scene, but the object itself
    // lives on as the source for pasting.
    EXPECT_EQ(E::GetTextVisible(first->GetEngineId()), 0);
    EXPECT_EQ(EntitiesIn(0), 1u);
    manager.PickEntityAt(second);
    Move(*second, 60, 60);
    manager.CutSelection();  // the first cut entity goes, with its undo step
    EXPECT_EQ(manager.GetCutEntity(), second);
    // Two moves were recorded and one step is left: the move of the first entity went with it, and
    // that of the second stays although it is cut too.
    ASSERT_EQ(history.GetUndoQueue().size(), 1u);
    EXPECT_EQ(history.GetUndoQueue()[0]->GetEntity(), second);
    manager.Undo();
    // The first undo uses up the one step and brings x from 60 back to 50; the second finds the
    // queue empty and must change nothing.
    manager.Undo();
    EXPECT_EQ(second->GetX(), 50);
    // One text above the baseline is the second entity, held by the clipboard; the first is gone
    // from the engine.
    EXPECT_EQ(EngineObjectCounts::Now().texts, empty.texts + 1);
    EXPECT_TRUE(errors.empty());
}

// The cut entity itself never goes back into a scene here: each paste makes a new clone, so one
// cut can be pasted repeatedly.
TEST_F(SceneClipboard, PastingACutEntityClonesItAtTheMouseEachTime)
{
    cEntity* box = manager.CreateEditBoxEntity(10, 10, "box");
    manager.PickEntityAt(box);
    manager.CutSelection();
    EXPECT_TRUE(manager.IsClipboardFilled());
    EXPECT_FALSE(manager.IsSelectionShown());
    manager.SetMousePosition(100, 120);
    manager.Paste();
    manager.SetMousePosition(30, 40);
    manager.Paste();
    ASSERT_EQ(EntitiesIn(0), 2u);
    EXPECT_EQ(Entity(0, 0)->GetX(), 100);
    EXPECT_EQ(Entity(0, 1)->GetY(), 40);
    EXPECT_EQ(manager.GetSelectedEntity(), Entity(0, 1));
    EXPECT_TRUE(manager.IsSelectionShown());
    // The source was hidden by the cut, so the clone must be made visible and not take over the
    // hidden state.
    EXPECT_EQ(E::GetEditBoxVisible(Entity(0, 1)->GetEngineId()), 1);
    // The tree lists the two clones, without the cut entity.
    EXPECT_EQ(tree.items.size(), 2u);
    // Three edit boxes above the baseline: two clones and the cut original, still held by the
    // clipboard.
    EXPECT_EQ(EngineObjectCounts::Now().editBoxes, empty.editBoxes + 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneClipboard, ACopyPastedIntoAnotherSceneKeepsItsPlace)
{
    cEntity* text = manager.CreateTextEntity(70, 80, "copied");
    manager.PickEntityAt(text);
    manager.CopySelection();
    manager.SetCurrentScene(1);
    manager.SetMousePosition(5, 5);
    manager.Paste();
    ASSERT_EQ(EntitiesIn(1), 1u);
    // The mouse is at 5, 5, yet the clone lands at 70, 80: pasting into a scene other than the
    // source's copies the position.
    EXPECT_EQ(Entity(1, 0)->GetX(), 70);
    EXPECT_EQ(Entity(1, 0)->GetY(), 80);
    EXPECT_EQ(Entity(1, 0)->GetSceneIndex(), 1);
    // In its own scene a paste goes to the mouse.
    manager.SetCurrentScene(0);
    manager.SetMousePosition(5, 6);
    manager.Paste();
    EXPECT_EQ(Entity(0, 1)->GetX(), 5);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneClipboard, CopyingAfterACutAndClearingDestroyTheCutEntity)
{
    cEntity* a = manager.CreateTextEntity(0, 0, "a");
    cEntity* b = manager.CreateTextEntity(0, 0, "b");
    manager.PickEntityAt(a);
    manager.CutSelection();
    manager.PickEntityAt(b);
    manager.CopySelection();
    EXPECT_EQ(manager.GetCutEntity(), nullptr);
    EXPECT_EQ(manager.GetCopySource(), b);
    // Two texts were made and one is left, so copying b destroyed a, which was held by the
    // clipboard alone.
    EXPECT_EQ(EngineObjectCounts::Now().texts, empty.texts + 1);

    // b is still selected after the copy, so this turns it from copy source into cut entity. No
    // scene holds it then, and ClearAll has to destroy it through the clipboard.
    manager.CutSelection();
    ASSERT_EQ(manager.GetCutEntity(), b);
    manager.ClearAll();
    EXPECT_EQ(manager.GetCutEntity(), nullptr);
    EXPECT_EQ(manager.GetCopySource(), nullptr);
    EXPECT_FALSE(manager.IsClipboardFilled());
    EXPECT_EQ(manager.GetSceneCount(), 0u);
    EXPECT_EQ(EngineObjectCounts::Now(), empty);
    manager.Paste();  // an empty clipboard pastes nothing
    EXPECT_EQ(manager.GetSceneCount(), 0u);
}

TEST_F(SceneClipboard, ADropClonesTheEntityOfThatIdAndKindOnly)
{
    cEntity* text = manager.CreateTextEntity(0, 0, "drop me");
    cEntity* other = manager.CreateTextEntity(0, 0, "source");
    manager.PickEntityAt(other);
    manager.CopySelection();
    const std::uint32_t id = text->GetEngineId();
    // The id is right but the label names a sprite while the entity is a text, so nothing may be
    // cloned and the count stays at 2.
    manager.CloneDroppedEntity(id, "clone sprite " + std::to_string(id), 40, 50);
    EXPECT_EQ(EntitiesIn(0), 2u);
    manager.CloneDroppedEntity(id, "clone text " + std::to_string(id), 40.7f, 50.2f);
    ASSERT_EQ(EntitiesIn(0), 3u);
    // The drop position loses its fraction: 40.7 becomes 40.
    EXPECT_EQ(Entity(0, 2)->GetX(), 40);
    EXPECT_EQ(static_cast<cEntityText*>(Entity(0, 2))->GetText(), "drop me");
    // A drop clones without going through the clipboard, so the earlier copy source stays in
    // place.
    EXPECT_EQ(manager.GetCopySource(), other);
    EXPECT_TRUE(errors.empty());
}

// Each step updates a small model first or alongside the manager, then compares the two. The
// pointers in the model must be cleared before the call that destroys their entity, as they are
// compared with the manager's afterwards.
TEST_F(SceneClipboard, RandomSceneAndClipboardOperationsKeepTheModelsCounts)
{
    // The fixed seed repeats the same sequence in every run, so the step number in a failure
    // message can be reached again.
    std::mt19937 random(7);
    auto below = [&](size_t n) { return static_cast<size_t>(random() % n); };
    std::vector<size_t> model{0, 0};  // entities per scene
    // The copy source and the cut flag are tracked apart because both can be set at once: cutting
    // one entity leaves another one's copy in place.
    cEntity* copy = nullptr;
    bool cut = false;
    size_t current = 0;

    for (int step = 0; step < 800; ++step) {
        SceneInfo* scene = manager.GetCurrentScene();
        ASSERT_NE(scene, nullptr);
        const int what = static_cast<int>(below(14));
        cEntity* selected = manager.GetSelectedEntity();
        switch (what) {
        case 0:
            manager.AddScene();
            model.push_back(0);
            break;
        case 1:
            // The last scene is kept, because every step starts by requiring a current scene.
            if (model.size() > 1) {
                const size_t doomed = below(model.size());
                // Has to be asked before the deletion, while the copy source still belongs to a
                // scene. A cut entity belongs to none, so the cut flag is left alone.
                if (copy && manager.FindSceneOf(copy) == static_cast<int>(doomed))
                    copy = nullptr;
                manager.DeleteScene(static_cast<int>(doomed));
                // Later scenes move down by one, as in the manager: deleting scene 1 of 0, 1, 2
                // leaves the old scene 2 as number 1.
                model.erase(model.begin() + static_cast<long>(doomed));
                current = 0;
                manager.SetCurrentScene(0);
            }
            break;
        case 2:
            current = below(model.size());
            manager.SetCurrentScene(static_cast<int>(current));
            break;
        case 3: {
            const float x = static_cast<float>(below(300)), y = static_cast<float>(below(200));
            switch (below(5)) {
            case 0: manager.CreateSpriteEntity(x, y, "nothing-here.png"); break;
            case 1: manager.CreateTextEntity(x, y, "t"); break;
            case 2: manager.CreateEditBoxEntity(x, y, ""); break;
            case 3: manager.CreateVirtualButtonEntity(x, y, ""); break;
            default: manager.CreateParticlesEntity(x, y, ""); break;
            }
            ++model[current];
            break;
        }
        case 4:
        case 5:
            if (!scene->entities.empty())
                manager.PickEntityAt(scene->entities[below(scene->entities.size())].get());
            break;
        case 6:
            if (selected) {
                copy = selected;
                cut = false;
            }
            // Called without a selection too, where it must leave the clipboard as it was; the cut
            // below is tried the same way.
            manager.CopySelection();
            break;
        case 7:
            if (selected) {
                if (copy == selected)
                    copy = nullptr;
                cut = true;
                --model[current];
            }
            manager.CutSelection();
            break;
        case 8:
            // A paste adds one entity even when both a copy source and a cut entity exist, and
            // none when the clipboard is empty.
            if (copy || cut)
                ++model[current];
            manager.SetMousePosition(static_cast<int>(below(300)), static_cast<int>(below(200)));
            manager.Paste();
            break;
        case 9:
            if (selected) {
                if (copy == selected)
                    copy = nullptr;
                --model[current];
                manager.RemoveEntity(selected, true);
            }
            break;
        case 10:
            if (selected) {
                manager.RememberTransform(*selected);
                selected->SetPosition(static_cast<float>(below(300)), static_cast<float>(below(200)));
                manager.RecordTransformChange(*selected);
            }
            break;
        case 11:
            // Undo and redo leave the model untouched: the steps recorded here are moves, so they
            // may not add or remove entities, and steps of destroyed entities must be gone.
            manager.Undo();
            break;
        case 12:
            manager.Redo();
            break;
        default:
            if (!scene->entities.empty()) {
                cEntity* source = scene->entities[below(scene->entities.size())].get();
                // The label has to name the real kind, or the drop would be refused and the model
                // would be one ahead.
                const char* kind = dynamic_cast<cEntityText*>(source)       ? "clone text "
                                   : dynamic_cast<cEntitySprite*>(source)   ? "clone sprite "
                                   : dynamic_cast<cEntityEditBox*>(source)  ? "clone edit box "
                                   : dynamic_cast<cEntityParticles*>(source) ? "clone particles "
                                                                             : "clone virtual button ";
                manager.CloneDroppedEntity(source->GetEngineId(), kind + std::to_string(source->GetEngineId()), 9, 9);
                ++model[current];
            }
            break;
        }
        ASSERT_EQ(manager.GetSceneCount(), model.size()) << step;
        for (size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(EntitiesIn(static_cast<unsigned>(i)), model[i]) << "scene " << i << " at step " << step;
        ASSERT_EQ(manager.GetCopySource(), copy) << step;
        ASSERT_EQ(manager.GetCutEntity() != nullptr, cut) << step;
        // The tree must not show entities that were destroyed or belong to another scene. Its
        // pointers are just looked up in the set, never followed, so a stale one fails the check
        // instead of crashing.
        std::set<cEntity*> shown;
        for (const auto& entity : manager.GetCurrentScene()->entities)
            shown.insert(entity.get());
        for (cEntity* item : tree.items)
            ASSERT_TRUE(shown.count(item)) << step;
    }
    manager.ClearAll();
    // Scenes, copy source and cut entity are all cleared by now, so a surplus over the baseline is
    // an object lost somewhere in the 800 steps.
    EXPECT_EQ(EngineObjectCounts::Now(), empty);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
