// The undo history: the queues' order, what a new change does to redo, the
// order a command restores values in, purging an entity's commands, and a
// random run of transforms, undos and redos against a model.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/scene/UndoHistory.h"
#include "tests/editor/scene/EntityMaking.h"
#include "tests/editor/scene/SceneFixture.h"

namespace {

// An entity whose transform is plain fields, and which logs the setters.
class FakeEntity : public cEntity {
public:
    FakeEntity() : cEntity("Fake") {}
    void SetPosition(float newX, float newY) override { log += "P"; t.x = newX; t.y = newY; }
    void SetSize(float w, float h) override { log += "S"; t.width = w; t.height = h; }
    void SetAngle(float a) override { log += "A"; t.angle = a; }
    void SetDepth(int d) override { log += "D"; t.depth = d; }
    float GetX() const override { return t.x; }
    float GetY() const override { return t.y; }
    float GetWidth() const override { return t.width; }
    float GetHeight() const override { return t.height; }
    float GetAngle() const override { return t.angle; }
    int GetDepth() const override { return t.depth; }

    // A test may assign this directly to set a starting state, which leaves the log untouched.
    EntityTransform t;
    // One letter for each setter call, in call order: P position, S size, A angle, D depth.
    std::string log;
};

// Changes the entity to `to` and records the change as the editor does.
std::shared_ptr<EditorCommand> Change(cEntity& entity, const EntityTransform& to)
{
    // Read before the change, since these old values are what the command is given. The new ones
    // are not passed, so the command can only get them from the entity.
    const EntityTransform before = EntityTransform::Of(entity);
    to.ApplyTo(entity);
    return std::make_shared<EditorCommand>(&entity, before.x, before.y, before.width, before.height, before.angle,
                                           before.depth);
}

TEST(UndoHistoryTest, UndoneCommandsQueueForRedoNewestLast)
{
    FakeEntity entity;
    cUndoHistory history;
    // The values are x, y, width, height, angle and depth, in that order.
    auto a = Change(entity, {1, 1, 10, 10, 0, 5});
    history.Push(a);
    auto b = Change(entity, {2, 2, 10, 10, 0, 5});
    history.Push(b);
    // The first undo takes b and the second a, so the redo queue becomes b, a. Its back is the
    // command undone last, which is the one to redo first.
    history.Undo();
    history.Undo();
    EXPECT_FALSE(history.CanUndo());
    ASSERT_EQ(history.GetRedoQueue().size(), 2u);
    EXPECT_EQ(history.GetRedoQueue()[0], b);
    EXPECT_EQ(history.GetRedoQueue()[1], a);
    EXPECT_EQ(entity.t.x, 0);
    // Takes a from the back: x goes from 0 to 1, not to the 2 of b. Now a can be undone again
    // while b still waits for redo, so both queues have something.
    history.Redo();
    EXPECT_EQ(entity.t.x, 1);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());
}

TEST(UndoHistoryTest, ANewChangeEmptiesRedo)
{
    FakeEntity entity;
    cUndoHistory history;
    history.Push(Change(entity, {1, 0, 0, 0, 0, 0}));
    history.Undo();
    // The undone change to x = 1 is waiting for redo here; pushing a new change must drop it, as
    // it no longer follows from the current state.
    history.Push(Change(entity, {2, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(history.CanRedo());
    // With redo emptied this does nothing and x stays 2; a leftover command would have set it to
    // 1.
    history.Redo();
    EXPECT_EQ(entity.t.x, 2);
    // Empty queues do nothing.
    cUndoHistory empty;
    empty.Undo();
    empty.Redo();
    EXPECT_FALSE(empty.CanUndo());
}

TEST(UndoHistoryTest, SizeAngleThenPositionThenDepth)
{
    FakeEntity entity;
    entity.t = {10, 20, 100, 50, 0, 3};
    auto command = Change(entity, {5, 15, 110, 60, 45, 4});
    // Change has already called the setters through ApplyTo, so the log is cleared to hold the
    // calls of Undo alone.
    entity.log.clear();
    command->Undo();
    // The fake's setters do not affect each other, so the end values would be the same in any
    // order; only the log can prove it.
    EXPECT_EQ(entity.log, "SAPD");
    EXPECT_EQ(entity.t.x, 10);
    EXPECT_EQ(entity.t.width, 100);
    EXPECT_EQ(entity.t.depth, 3);
    command->Redo();
    EXPECT_EQ(entity.t.angle, 45);

    // A command without an entity must do nothing; the test passes if both calls simply return.
    EditorCommand orphan(nullptr, 1, 2, 3, 4, 5, 6);
    orphan.Undo();
    orphan.Redo();
}

TEST(UndoHistoryTest, ForgettingAnEntityDropsOnlyItsCommands)
{
    FakeEntity kept;
    FakeEntity gone;
    cUndoHistory history;
    history.Push(Change(kept, {1, 0, 0, 0, 0, 0}));
    history.Push(Change(gone, {2, 0, 0, 0, 0, 0}));
    history.Push(Change(kept, {3, 0, 0, 0, 0, 0}));
    history.Push(Change(gone, {4, 0, 0, 0, 0, 0}));
    // Takes back the last change, so gone returns from 4 to 2 and its command moves to redo. Now
    // both queues hold a command of gone.
    history.Undo();
    // Must purge both queues: the change to 2 from undo and the change to 4 from redo. The two
    // commands of kept remain in their order.
    history.Forget(&gone);
    ASSERT_EQ(history.GetUndoQueue().size(), 2u);
    EXPECT_TRUE(history.GetRedoQueue().empty());
    for (const auto& command : history.GetUndoQueue())
        EXPECT_EQ(command->GetEntity(), &kept);
    // The two remaining commands take kept from 3 to 1 and then to 0, with no gap where the purged
    // ones were.
    history.Undo();
    history.Undo();
    EXPECT_EQ(kept.t.x, 0);
    EXPECT_EQ(gone.t.x, 2);  // as the one undo left it
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

// Uses real sprites, whose setters and getters go through the engine, where the fake only stores
// fields.
class UndoOnHost : public zntest::SceneOnHost {};

TEST_F(UndoOnHost, RandomTransformsUndosAndRedosMatchAModel)
{
    const std::string path = "raw:" + WriteMediaPng("a.png", 16, 16, {255, 0, 0, 255});
    std::vector<std::unique_ptr<cEntitySprite>> sprites;
    for (int i = 0; i < 4; ++i) {
        sprites.push_back(zntest::MakeSpriteEntity(path, "a.png"));
        // Depths 100 to 103 differ, so a value restored to the wrong sprite shows up.
        sprites.back()->SetDepth(100 + i);
    }
    // The model: every sprite's transform, and the two queues as pairs of
    // (sprite, before, after).
    struct Step {
        size_t sprite;
        EntityTransform before, after;
    };
    std::vector<EntityTransform> model;
    // Starts from what the sprites report, so the model needs no assumption about their initial
    // transform.
    for (auto& sprite : sprites)
        model.push_back(EntityTransform::Of(*sprite));
    std::vector<Step> undo, redo;

    cUndoHistory history;
    // A fixed seed repeats the same run, so a failing step number can be reached again. The
    // standard leaves the distributions' algorithms open, so another library may give another run.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_real_distribution<float> place(-200, 400);
    std::uniform_real_distribution<float> side(1, 300);
    std::uniform_int_distribution<int> turn(0, 359);
    std::uniform_int_distribution<int> depth(1, 9999);
    for (int step = 0; step < 2000; ++step) {
        // 0 to 4 makes a change, 5 to 7 undoes and 8 or 9 redoes: half, three tenths and two
        // tenths of the steps.
        const int what = pick(random);
        if (what < 5) {
            const size_t index = static_cast<size_t>(random() % sprites.size());
            // Whole numbers keep float rounding small, and sides start at 1, so none rounds to
            // zero. Values in braces are evaluated left to right, which fixes the order of the
            // random draws.
            const EntityTransform to{std::round(place(random)), std::round(place(random)), std::round(side(random)),
                                     std::round(side(random)), static_cast<float>(turn(random)), depth(random)};
            history.Push(Change(*sprites[index], to));
            // model[index] still holds the old transform here, so it serves as the step's before
            // value; it may be overwritten only after this.
            undo.push_back({index, model[index], to});
            redo.clear();
            model[index] = to;
        } else if (what < 8) {
            // Called even when nothing can be undone; the history must then do nothing, just as
            // the model skips the step.
            history.Undo();
            if (!undo.empty()) {
                model[undo.back().sprite] = undo.back().before;
                redo.push_back(undo.back());
                undo.pop_back();
            }
        } else {
            history.Redo();
            if (!redo.empty()) {
                model[redo.back().sprite] = redo.back().after;
                // A redone step goes back to undo, but the rest of redo stays; only a new change
                // clears it.
                undo.push_back(redo.back());
                redo.pop_back();
            }
        }
        ASSERT_EQ(history.GetUndoQueue().size(), undo.size()) << step;
        ASSERT_EQ(history.GetRedoQueue().size(), redo.size()) << step;
        // Every sprite is compared after every step, so a command that hits the wrong sprite fails
        // at once and not many steps later.
        for (size_t i = 0; i < sprites.size(); ++i) {
            const EntityTransform now = EntityTransform::Of(*sprites[i]);
            // Floats may come back from the engine slightly off, so they get a tolerance; depth is
            // an integer and must match exactly.
            ASSERT_NEAR(now.x, model[i].x, 1e-3) << step << " sprite " << i;
            ASSERT_NEAR(now.y, model[i].y, 1e-3) << step << " sprite " << i;
            ASSERT_NEAR(now.width, model[i].width, 1e-3) << step << " sprite " << i;
            ASSERT_NEAR(now.height, model[i].height, 1e-3) << step << " sprite " << i;
            ASSERT_NEAR(now.angle, model[i].angle, 1e-3) << step << " sprite " << i;
            ASSERT_EQ(now.depth, model[i].depth) << step << " sprite " << i;
        }
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
