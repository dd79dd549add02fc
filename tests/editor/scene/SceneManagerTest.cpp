// The scene manager's scenes and selection: adding, switching, deleting and
// renumbering scenes, picking by depth, size and ID, the front and back
// depths, and entities that always leave every list when they go.

#include <gtest/gtest.h>

#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "tests/editor/scene/SceneManagerFixture.h"

namespace {

using E = EngineCommands;
using zntest::EngineObjectCounts;

// Covers the life of scenes and the entities they own, and the state that refers to those
// entities: selection, copy source, undo history and scene tree. Tests add a scene, make it
// current, create entities in it and then check the manager, the recording tree and the engine's
// own objects against one another. Scenes are selected by position, and the current one decides
// where new entities go. Entity pointers are borrowed from the scenes, so they end with a removal
// or a scene deletion. A lower depth number lies nearer the front.
class SceneManagerTest : public zntest::SceneManagerOnHost {
protected:
    cEntity* Box(float x, float y, float width, float height, int depth)
    {
        cEntity* box = manager.CreateEditBoxEntity(x, y, "box");
        box->SetSize(width, height);
        box->SetDepth(depth);
        return box;
    }
};

TEST_F(SceneManagerTest, ScenesSwitchShowTheirEntitiesAndFillTheTree)
{
    manager.AddScene();
    manager.AddScene();
    ASSERT_EQ(manager.GetSceneCount(), 2u);
    EXPECT_EQ(manager.GetScene(1)->index, 1);
    EXPECT_TRUE(manager.GetScene(1)->autoSize);
    EXPECT_EQ(manager.GetScene(1)->width, 320u);
    manager.SetCurrentScene(0);
    cEntity* first = manager.CreateTextEntity(10, 10, "in scene 1");
    manager.SetCurrentScene(1);
    cEntity* second = manager.CreateTextEntity(10, 10, "in scene 2");
    EXPECT_EQ(second->GetSceneIndex(), 1);
    manager.GetScene(1)->red = 10;
    // Scene 1 is already current; selecting it again applies the new red to the background and
    // must not list its entity twice, which the recording tree would report.
    manager.SetCurrentScene(1);
    EXPECT_EQ(E::GetTextVisible(first->GetEngineId()), 0);
    EXPECT_EQ(E::GetTextVisible(second->GetEngineId()), 1);
    EXPECT_EQ(tree.items, std::set<cEntity*>{second});
    EXPECT_EQ(E::GetSpriteColorRed(cSceneManager::kBackground), 10);
    manager.SetCurrentScene(0);
    EXPECT_EQ(tree.items, std::set<cEntity*>{first});
    // Two texts exist by now, one in each scene, but the count is 1 because it covers the current
    // scene alone.
    EXPECT_EQ(manager.CountEntitiesOfKind(1), 1);
    EXPECT_EQ(manager.CountEntitiesOfKind(0), 0);
    EXPECT_EQ(manager.CountEntitiesOfKind(3), 0);
    // A position past the end is accepted and leaves no current scene, so callers have to expect a
    // null pointer.
    manager.SetCurrentScene(7);
    EXPECT_EQ(manager.GetCurrentScene(), nullptr);
    EXPECT_TRUE(tree.items.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneManagerTest, DeletingASceneDestroysItsEntitiesAndRenumbersTheRest)
{
    // The baseline is taken after the fixture has made the background and handles, so later
    // differences come from the test's entities alone.
    const EngineObjectCounts empty = EngineObjectCounts::Now();
    for (int i = 0; i < 3; ++i)
        manager.AddScene();
    for (int scene = 0; scene < 3; ++scene) {
        manager.SetCurrentScene(scene);
        manager.CreateTextEntity(0, 0, "t");
        manager.CreateEditBoxEntity(0, 0, "b");
    }
    manager.SetCurrentScene(1);
    // This pointer is valid until scene 1 is deleted below. It makes the selection and the copy
    // source point into the scene about to go.
    cEntity* inDeleted = manager.GetScene(1)->entities[0].get();
    manager.PickEntityAt(inDeleted);
    manager.CopySelection();
    manager.DeleteScene(1);
    ASSERT_EQ(manager.GetSceneCount(), 2u);
    // The former scene 2 moves to position 1, and both its stored index and that of its entities
    // must follow.
    EXPECT_EQ(manager.GetScene(1)->index, 1);
    for (const auto& entity : manager.GetScene(1)->entities)
        EXPECT_EQ(entity->GetSceneIndex(), 1);
    // The copy source has to be dropped with its scene, or the Paste below would read a destroyed
    // entity.
    EXPECT_EQ(manager.GetCopySource(), nullptr);
    EXPECT_TRUE(manager.GetSelection().empty());
    manager.Paste();  // nothing left to paste
    EXPECT_EQ(EntitiesIn(1), 2u);
    const EngineObjectCounts now = EngineObjectCounts::Now();
    // Three scenes held one text and one edit box each; with one scene gone, two of each remain
    // above the baseline.
    EXPECT_EQ(now.texts, empty.texts + 2);
    EXPECT_EQ(now.editBoxes, empty.editBoxes + 2);
    // A position that does not exist is ignored.
    manager.DeleteScene(5);
    EXPECT_EQ(manager.GetSceneCount(), 2u);
    manager.ClearAll();
    EXPECT_EQ(EngineObjectCounts::Now(), empty);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneManagerTest, PickTakesTheFrontDepthThenTheSmallestThenTheLargerId)
{
    manager.AddScene();
    manager.SetCurrentScene(0);
    cEntity* big = Box(0, 0, 200, 200, 10);
    cEntity* small = Box(50, 50, 40, 40, 10);
    cEntity* sameSize = Box(60, 60, 40, 40, 10);
    // The point (70, 70) lies in all three boxes, which share depth 10. Size then rules out the
    // 200 x 200 box, and the two of 40 x 40 are left to be told apart by ID.
    manager.SetMousePosition(70, 70);
    ASSERT_TRUE(manager.PickEntityAt());
    // The expected box is chosen by comparing engine IDs, so the test does not depend on the order
    // in which the engine hands them out.
    EXPECT_EQ(manager.GetSelectedEntity(), sameSize->GetEngineId() > small->GetEngineId() ? sameSize : small);
    EXPECT_EQ(manager.GetSelectedKindName(), "Edit Box");
    EXPECT_TRUE(manager.IsSelectionShown());

    big->SetDepth(5);  // in front, however large
    ASSERT_TRUE(manager.PickEntityAt());
    EXPECT_EQ(manager.GetSelectedEntity(), big);
    EXPECT_TRUE(manager.GetDragState().move);
    // The grab offset is the mouse position less the entity's: 70 - 0 = 70. It lets a drag keep
    // hold of the point that was clicked.
    EXPECT_EQ(manager.GetDragState().grab.dx, 70);

    manager.SetMousePosition(300, 230);
    EXPECT_FALSE(manager.PickEntityAt());
    EXPECT_EQ(manager.GetSelectedEntity(), big);  // a miss changes nothing

    // Outside the base resolution an automatic layout is not dragged.
    manager.SetBaseResolutionFlag(false);
    // An entity passed in is selected directly: the mouse is still at (300, 230), well outside
    // this box.
    ASSERT_TRUE(manager.PickEntityAt(small));
    EXPECT_EQ(manager.GetSelectedEntity(), small);
    EXPECT_FALSE(manager.GetDragState().move);
    small->SetLocked(true);
    // With the base flag back on, the lock is the one remaining reason for the drag to be refused.
    manager.SetBaseResolutionFlag(true);
    ASSERT_TRUE(manager.PickEntityAt(small));
    EXPECT_FALSE(manager.GetDragState().move);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneManagerTest, FrontAndBackDepths)
{
    // Without a scene, and equally with an empty one, fixed defaults are returned.
    EXPECT_EQ(manager.GetFrontDepth(), 999999);
    EXPECT_EQ(manager.GetBackDepth(), 1);
    manager.AddScene();
    manager.SetCurrentScene(0);
    EXPECT_EQ(manager.GetFrontDepth(), 999999);
    EXPECT_EQ(manager.GetBackDepth(), 1);
    cEntity* a = Box(0, 0, 10, 10, 5);
    Box(0, 0, 10, 10, 10000);
    EXPECT_EQ(manager.GetBackDepth(), 10000);
    // The front depth is one less than the smallest in use, 5 - 1 = 4, while the back depth is the
    // largest itself, 10000.
    EXPECT_EQ(manager.GetFrontDepth(), 4);
    a->SetDepth(1);
    // The result may reach 0, as 1 - 1 does here; it is not held at 1.
    EXPECT_EQ(manager.GetFrontDepth(), 0);
}

TEST_F(SceneManagerTest, AnEntityAddedWithoutItsSceneMakesTheScene)
{
    manager.SetCurrentScene(2);
    manager.CreateTextEntity(0, 0, "x");
    ASSERT_EQ(manager.GetSceneCount(), 1u);
    // The new scene keeps the requested index 2 but sits at position 0, so index and position can
    // differ.
    EXPECT_EQ(manager.GetScene(0)->index, 2);
    EXPECT_EQ(manager.GetCurrentScene(), nullptr);  // position 2 holds nothing
}

TEST_F(SceneManagerTest, RemovingAnEntityEmptiesSelectionAndHistoryAndTheTree)
{
    manager.AddScene();
    manager.SetCurrentScene(0);
    cEntity* box = Box(0, 0, 50, 50, 10);
    manager.SetCurrentScene(0);
    ASSERT_TRUE(manager.PickEntityAt(box));
    // Remember stores the state before a change and Record compares against it afterwards, so the
    // two calls belong on either side of the move.
    manager.RememberTransform(*box);
    box->SetPosition(40, 40);
    manager.RecordTransformChange(*box);
    manager.RememberTransform(*box);
    manager.RecordTransformChange(*box);  // unchanged since: no second step
    EXPECT_EQ(history.GetUndoQueue().size(), 1u);
    // Removal destroys the box, so the pointer must not be used from here on. Its undo step goes
    // too, since undoing it would act on an entity that no longer exists.
    manager.RemoveEntity(box, true);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(manager.GetSelection().empty());
    EXPECT_EQ(EntitiesIn(0), 0u);
    EXPECT_TRUE(tree.items.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneManagerTest, FitSelectionToScreen)
{
    manager.AddScene();
    manager.SetCurrentScene(0);
    cEntity* box = Box(30, 30, 50, 50, 10);
    // With an empty selection the call does nothing, so the box keeps its x of 30.
    manager.FitSelectionToScreen();  // nothing selected
    EXPECT_EQ(box->GetX(), 30);
    manager.PickEntityAt(box);
    manager.FitSelectionToScreen();
    // The box is moved to the origin and stretched to the shown 320 x 240; its square shape is not
    // kept.
    EXPECT_EQ(box->GetX(), 0);
    EXPECT_EQ(box->GetWidth(), 320);
    EXPECT_EQ(box->GetHeight(), 240);
}

} // namespace
