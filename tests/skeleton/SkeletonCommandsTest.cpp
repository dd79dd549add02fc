// The skeleton commands: creation and loading by given and free IDs, the
// sprite manager's draw list, every command's message for a missing
// skeleton, and bone indexes out of range.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "tests/skeleton/SkeletonFixture.h"
#include "tests/skeleton/SpineDocs.h"

namespace {

using namespace skeletontest;

// Adds a count over the sprite manager's draw list to the shared skeleton fixture, so that the
// tests can check registry and list together: a skeleton has to enter and leave both.
class SkeletonCommands : public SkeletonTest {
protected:
    // Draw-list entries of kind 5 that point at the skeleton.
    static int EntriesOf(const cSkeletonRig2D* skeleton)
    {
        int found = 0;
        // Runs through the whole list instead of stopping at the first match, so a skeleton
        // entered twice gives 2. The kind is compared as well because entries of other kinds can
        // stand in the same list.
        for (const SpriteDrawEntry* entry = E::spriteManager.GetFirstEntry(); entry; entry = entry->next)
            if (entry->kind == kDrawKindSkeleton && entry->object == skeleton)
                ++found;
        return found;
    }
};

TEST_F(SkeletonCommands, CreateAndDeleteByGivenAndFreeIDs)
{
    // ID 0 is refused before anything is registered, as the count below shows.
    E::CreateSkeleton2D(0);
    EXPECT_EQ(LastError(), "Failed to create 2D skeleton 0, ID must be greater than 0");
    EXPECT_EQ(E::skeleton2DRegistry.GetCount(), 0u);

    E::CreateSkeleton2D(5);
    cSkeletonRig2D* five = E::skeleton2DRegistry.GetItem(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->GetID(), 5u);
    EXPECT_EQ(EntriesOf(five), 1);
    EXPECT_EQ(E::GetSkeleton2DExists(5), 1);
    E::CreateSkeleton2D(5);
    EXPECT_EQ(LastError(), "Failed to create 2D skeleton 5 - ID already exists");
    // The refused second creation must not replace the first skeleton, so the pointer is compared
    // and not just the existence of the ID.
    EXPECT_EQ(E::skeleton2DRegistry.GetItem(5), five);

    // The ID is printed as an unsigned number.
    E::CreateSkeleton2D(4294967295u);
    // The first call took this ID, the largest 32-bit value; only the second one fails. Printed as
    // a signed number it would read -1.
    E::CreateSkeleton2D(4294967295u);
    EXPECT_EQ(LastError(), "Failed to create 2D skeleton 4294967295 - ID already exists");

    // Automatic IDs start at 100001 and do not continue from the highest ID in use, which is
    // 4294967295 here.
    const uint32_t automatic = E::CreateSkeleton2D();
    EXPECT_EQ(automatic, 100001u);
    EXPECT_EQ(E::CreateSkeleton2D(), 100002u);

    // A new skeleton: visible, depth 10, no animation, speed 1.
    EXPECT_EQ(five->GetFlags(), cSkeletonRig2D::kVisible);
    // The pointer to skeleton 5 may be used only up to its deletion below.
    EXPECT_EQ(five->GetDepth(), 10);
    EXPECT_EQ(five->GetCurrentAnimation(), -1);
    EXPECT_EQ(five->GetSpeed(), 1.0f);

    // Messages from the refused creations are still in the list, so its size is compared instead
    // of expecting it to be empty.
    const size_t reported = errors.size();
    E::DeleteSkeleton2D(5);
    EXPECT_EQ(E::GetSkeleton2DExists(5), 0);
    E::DeleteSkeleton2D(5);  // silent the second time
    E::DeleteSkeleton2D(77);
    EXPECT_EQ(errors.size(), reported);
    int left = 0;
    for (const SpriteDrawEntry* entry = E::spriteManager.GetFirstEntry(); entry; entry = entry->next)
        left += entry->kind == kDrawKindSkeleton ? 1 : 0;
    // Left are 4294967295, 100001 and 100002; the entry of skeleton 5 went with it.
    EXPECT_EQ(left, 3);

    // The engine reset takes every skeleton off the registry and the list.
    SkeletonHooks::DeleteAllSkeletons2D();
    EXPECT_EQ(E::skeleton2DRegistry.GetCount(), 0u);
    // The tests' skeletons were the only entries, so the list has to be empty now.
    EXPECT_EQ(E::spriteManager.GetFirstEntry(), nullptr);
    // With the registry emptied, the automatic IDs begin again at 100001.
    EXPECT_EQ(E::CreateSkeleton2D(), 100001u);
}

TEST_F(SkeletonCommands, LoadsRefuseBadIDsAndMissingAtlases)
{
    // Kept in a variable because its c_str() is passed to many loads below.
    const std::string spine = Put("arm.json", kSpineArm);
    E::LoadSkeleton2DFromSpineFile(0, spine.c_str(), 1.0f, 0, 1);
    EXPECT_EQ(LastError(), "Failed to load 2D skeleton 0, ID must be greater than 0");
    E::LoadSkeleton2DFromSpriterFile(0, spine.c_str(), 1.0f, 0);
    EXPECT_EQ(LastError(), "Failed to load 2D skeleton 0, ID must be greater than 0");

    // Drops the two expected messages, so that the check for no errors covers just the load that
    // should succeed.
    errors.clear();
    // Atlas 0 stands for no atlas image and is accepted; a number other than 0 has to name an
    // existing image.
    E::LoadSkeleton2DFromSpineFile(7, spine.c_str(), 1.0f, 0, 1);
    ASSERT_EQ(E::GetSkeleton2DExists(7), 1);
    EXPECT_TRUE(errors.empty()) << LastError();
    E::LoadSkeleton2DFromSpineFile(7, spine.c_str(), 1.0f, 0, 1);
    EXPECT_EQ(LastError(), "Failed to load 2D skeleton 7 - ID already exists");
    // The file is a Spine document, yet the message is about the ID: the ID is checked before the
    // content is looked at.
    E::LoadSkeleton2DFromSpriterFile(7, spine.c_str(), 1.0f, 0);
    EXPECT_EQ(LastError(), "Failed to load 2D skeleton 7 - ID already exists");

    // An atlas that is not there: nothing is created.
    E::LoadSkeleton2DFromSpineFile(8, spine.c_str(), 1.0f, 99, 1);
    EXPECT_EQ(LastError(), "Failed to load 2D skeleton 8 - Atlas image 99 does not exist");
    EXPECT_EQ(E::GetSkeleton2DExists(8), 0);
    // A different atlas number than before, so that the message of the previous call cannot pass
    // for this one.
    E::LoadSkeleton2DFromSpriterFile(8, spine.c_str(), 1.0f, 98);
    EXPECT_EQ(LastError(), "Failed to load 2D skeleton 8 - Atlas image 98 does not exist");
    EXPECT_EQ(E::GetSkeleton2DExists(8), 0);
    // Without a given ID the command picks one and returns it, or 0 on failure. The message names
    // 100001, so the ID is picked before the atlas is checked.
    EXPECT_EQ(E::LoadSkeleton2DFromSpineFile(spine.c_str(), 1.0f, 99, 1), 0u);
    EXPECT_EQ(LastError(), "Failed to load 2D skeleton 100001 - Atlas image 99 does not exist");
    EXPECT_EQ(E::LoadSkeleton2DFromSpriterFile(spine.c_str(), 1.0f, 99), 0u);
    // Only skeleton 7 is registered; the four refused atlases left nothing behind.
    EXPECT_EQ(E::skeleton2DRegistry.GetCount(), 1u);

    // A load that fails still registers the ID, with what it read.
    errors.clear();
    // The path returned by Put is a temporary that lives until the end of this full expression, so
    // its c_str() is valid during the load.
    const uint32_t broken = E::LoadSkeleton2DFromSpineFile(Put("broken.json", R"({"bones": 3})").c_str(), 1.0f, 0, 1);
    // The refused loads did not use up an automatic ID: 100001 is still the first one given out.
    EXPECT_EQ(broken, 100001u);
    EXPECT_EQ(LastError(), "Failed to load Spine skeleton, JSON bones is missing or not an array");
    EXPECT_EQ(E::GetSkeleton2DExists(broken), 1);
    // The failed skeleton is in the draw list too, so it has to be deleted like any other.
    EXPECT_EQ(EntriesOf(E::skeleton2DRegistry.GetItem(broken)), 1);
    // A Spine file read as Spriter fails the same way.
    const uint32_t wrong = E::LoadSkeleton2DFromSpriterFile(spine.c_str(), 1.0f, 0);
    // The returned ID is not 0 although the load failed, so a caller cannot detect a bad document
    // by the ID; only the message tells.
    EXPECT_EQ(E::GetSkeleton2DExists(wrong), 1);
    EXPECT_EQ(LastError(), "Failed to load Spriter skeleton, folder element is missing or is not an array");
}

TEST_F(SkeletonCommands, PlacementDisplayAndDepth)
{
    cSkeletonRig2D* skeleton = LoadSpine(kSpineArm);
    ASSERT_NE(skeleton, nullptr);
    const uint32_t id = skeleton->GetID();

    E::SetSkeleton2DPosition(id, 3.0f, 4.0f);
    E::SetSkeleton2DRotation(id, 15.0f);
    EXPECT_EQ(E::GetSkeleton2DX(id), 3.0f);
    EXPECT_EQ(E::GetSkeleton2DY(id), 4.0f);
    EXPECT_EQ(E::GetSkeleton2DAngle(id), 15.0f);
    // Bone 0 is the root, which sits at the skeleton's position. No Update runs between setter and
    // getter.
    EXPECT_EQ(E::GetSkeleton2DBoneWorldX(id, 0), 3.0f);  // applied at once

    // Pairs of given and stored depth. Values outside 0 to 10000 become 10000 on both sides: -5
    // goes to 10000 and not to 0. Both limits are kept as they are.
    const std::pair<int, int> depths[] = {{300, 300}, {20000, 10000}, {-5, 10000}, {0, 0}, {10000, 10000}};
    for (const auto& [given, stored] : depths) {
        E::SetSkeleton2DDepth(id, given);
        EXPECT_EQ(skeleton->GetDepth(), stored) << given;
        // The draw list reads the depth through the functions registered for the kind, so these
        // have to agree with the skeleton's own getter.
        EXPECT_EQ(SpriteDrawEntry::GetKindCalls(kDrawKindSkeleton).getDepth(skeleton), stored);
    }

    E::SetSkeleton2DVisible(id, 0);
    EXPECT_EQ(skeleton->GetFlags() & cSkeletonRig2D::kVisible, 0u);
    E::SetSkeleton2DVisible(id, 1);
    EXPECT_NE(skeleton->GetFlags() & cSkeletonRig2D::kVisible, 0u);

    cSprite2D* hand = skeleton->GetSpriteByName("hand:a");
    ASSERT_NE(hand, nullptr);
    // Has to be true beforehand, otherwise the change to false below would prove nothing.
    ASSERT_TRUE(hand->GetFollowsView());
    E::FixSkeleton2DToScreen(id, 1);
    EXPECT_FALSE(hand->GetFollowsView());
    // The setting reaches the skeleton's other hand sprite as well, not just the first one found.
    EXPECT_FALSE(skeleton->GetSpriteByName("hand:b")->GetFollowsView());
    E::FixSkeleton2DToScreen(id, 0);
    EXPECT_TRUE(hand->GetFollowsView());
    EXPECT_TRUE(errors.empty()) << LastError();
}

TEST_F(SkeletonCommands, BoneIndexesOutOfRangeAreIgnoredSilently)
{
    cSkeletonRig2D* skeleton = LoadSpine(kSpineArm);
    ASSERT_NE(skeleton, nullptr);
    const uint32_t id = skeleton->GetID();
    // Moved away from the origin so that the world position 0 expected for bad indexes cannot be
    // mistaken for a real bone's.
    E::SetSkeleton2DPosition(id, 100.0f, 100.0f);

    EXPECT_EQ(E::GetSkeleton2DBone(id, "arm"), 1);
    // An unknown name gives -1 and no message. That value is also among the bad indexes tried
    // below, so passing it on does no harm.
    EXPECT_EQ(E::GetSkeleton2DBone(id, "leg"), -1);
    EXPECT_EQ(E::GetSkeleton2DBoneParent(id, 1), 0);
    EXPECT_EQ(E::GetSkeleton2DBoneParent(id, 0), -1);  // the root has none
    EXPECT_EQ(E::GetSkeleton2DBoneX(id, 1), 10.0f);
    EXPECT_EQ(E::GetSkeleton2DBoneY(id, 1), -5.0f);
    // Bone 1 has a parent, so the angle set here stays; for the root see the end of this test.
    E::SetSkeleton2DBoneAngle(id, 1, 33.0f);
    EXPECT_EQ(E::GetSkeleton2DBoneAngle(id, 1), 33.0f);
    E::SetSkeleton2DBoneScale(id, 1, 2.0f, 3.0f);
    // The scale goes into the bone's setup values.
    EXPECT_EQ(skeleton->GetBone(1)->setupScaleX, 2.0f);
    EXPECT_EQ(skeleton->GetBone(1)->setupScaleY, 3.0f);

    // The arm has bones 0 and 1, so 2 is the first index past the end; -1 and 1000 cover a
    // negative and a far one.
    for (int bone : {2, -1, 1000}) {
        EXPECT_EQ(E::GetSkeleton2DBoneParent(id, bone), -1);
        EXPECT_EQ(E::GetSkeleton2DBoneX(id, bone), 0.0f);
        EXPECT_EQ(E::GetSkeleton2DBoneY(id, bone), 0.0f);
        EXPECT_EQ(E::GetSkeleton2DBoneAngle(id, bone), 0.0f);
        EXPECT_EQ(E::GetSkeleton2DBoneWorldX(id, bone), 0.0f);
        EXPECT_EQ(E::GetSkeleton2DBoneWorldY(id, bone), 0.0f);
        EXPECT_EQ(E::GetSkeleton2DBoneWorldAngle(id, bone), 0.0f);
        // The setters return nothing, so for them the test can only see that they come back and
        // that the error list after the loop is still empty.
        E::SetSkeleton2DBonePosition(id, bone, 1.0f, 1.0f);
        E::SetSkeleton2DBoneAngle(id, bone, 1.0f);
        E::SetSkeleton2DBoneScale(id, bone, 1.0f, 1.0f);
        E::SetSkeleton2DBoneAnimated(id, bone, 0);
    }
    EXPECT_TRUE(errors.empty()) << LastError();
    // Root bones take the skeleton's place and angle at every update: the
    // setters have no lasting effect on them, the scale setter has.
    E::SetSkeleton2DBonePosition(id, 0, 50.0f, 50.0f);
    E::SetSkeleton2DBoneScale(id, 0, 2.0f, 2.0f);
    // Update puts the root back at the skeleton's position, so 100 is expected below and not 50.
    // The root's scale survives: bone 1 sits 10 along x from the root, and 100 + 10 * 2 = 120.
    skeleton->Update(0.0f);
    EXPECT_EQ(E::GetSkeleton2DBoneWorldX(id, 0), 100.0f);
    EXPECT_EQ(E::GetSkeleton2DBoneWorldX(id, 1), 120.0f);
}

// One command called with an ID that does not exist. The result is a double so that integer and
// float getters fit into one table.
struct MissingCase {
    const char* message;
    std::function<double()> call;  // the command's result (0 for none)
    // 0 for most commands; the bone search and the bone parent give -1, since 0 is a valid bone
    // index.
    double expected;
};

TEST_F(SkeletonCommands, EveryCommandReportsAMissingSkeleton)
{
    const uint32_t id = 42;
    // The messages are compared as whole strings, so changing a single word in a command fails its
    // row. The wording is not uniform: the bone getters share one text, and
    // SetSkeleton2DBoneAnimated uses that same text although it is a setter. The lambdas capture
    // id by reference, which is fine as they run only inside this test.
    const MissingCase cases[] = {
        {"Failed to set position for skeleton 42 - ID does not exist",
         [&] { E::SetSkeleton2DPosition(id, 1, 2); return 0.0; }, 0},
        {"Failed to set rotation for skeleton 42 - ID does not exist",
         [&] { E::SetSkeleton2DRotation(id, 1); return 0.0; }, 0},
        {"Failed to set flip mode for skeleton 42 - ID does not exist",
         [&] { E::SetSkeleton2DFlip(id, 1, 1); return 0.0; }, 0},
        {"Failed to set depth for skeleton 42 - ID does not exist",
         [&] { E::SetSkeleton2DDepth(id, 1); return 0.0; }, 0},
        {"Failed to fix skeleton 42 to screen - ID does not exist",
         [&] { E::FixSkeleton2DToScreen(id, 1); return 0.0; }, 0},
        {"Failed to set skeleton 42 visibility - ID does not exist",
         [&] { E::SetSkeleton2DVisible(id, 1); return 0.0; }, 0},
        {"Failed to get X position for skeleton 42 - ID does not exist", [&] { return double(E::GetSkeleton2DX(id)); }, 0},
        {"Failed to get Y position for skeleton 42 - ID does not exist", [&] { return double(E::GetSkeleton2DY(id)); }, 0},
        {"Failed to get angle for skeleton 42 - ID does not exist", [&] { return double(E::GetSkeleton2DAngle(id)); }, 0},
        {"Failed to get bone for skeleton 42 - ID does not exist", [&] { return double(E::GetSkeleton2DBone(id, "a")); }, -1},
        {"Failed to get bone for skeleton 42 - ID does not exist",
         [&] { return double(E::GetSkeleton2DBoneParent(id, 0)); }, -1},
        {"Failed to get bone for skeleton 42 - ID does not exist", [&] { return double(E::GetSkeleton2DBoneX(id, 0)); }, 0},
        {"Failed to get bone for skeleton 42 - ID does not exist", [&] { return double(E::GetSkeleton2DBoneY(id, 0)); }, 0},
        {"Failed to get bone for skeleton 42 - ID does not exist",
         [&] { return double(E::GetSkeleton2DBoneAngle(id, 0)); }, 0},
        {"Failed to get bone for skeleton 42 - ID does not exist",
         [&] { return double(E::GetSkeleton2DBoneWorldX(id, 0)); }, 0},
        {"Failed to get bone for skeleton 42 - ID does not exist",
         [&] { return double(E::GetSkeleton2DBoneWorldY(id, 0)); }, 0},
        {"Failed to get bone for skeleton 42 - ID does not exist",
         [&] { return double(E::GetSkeleton2DBoneWorldAngle(id, 0)); }, 0},
        {"Failed to set bone position for skeleton 42 - ID does not exist",
         [&] { E::SetSkeleton2DBonePosition(id, 0, 1, 1); return 0.0; }, 0},
        {"Failed to set bone angle for skeleton 42 - ID does not exist",
         [&] { E::SetSkeleton2DBoneAngle(id, 0, 1); return 0.0; }, 0},
        {"Failed to set bone scale for skeleton 42 - ID does not exist",
         [&] { E::SetSkeleton2DBoneScale(id, 0, 1, 1); return 0.0; }, 0},
        {"Failed to get bone for skeleton 42 - ID does not exist",
         [&] { E::SetSkeleton2DBoneAnimated(id, 0, 1); return 0.0; }, 0},
        {"Failed to play animation for skeleton 42 - ID does not exist",
         [&] { E::PlaySkeleton2DAnimation(id, "a", 0, 0, 0); return 0.0; }, 0},
        {"Failed to set animation frame for skeleton 42 - ID does not exist",
         [&] { E::SetSkeleton2DAnimationFrame(id, "a", 0, 0); return 0.0; }, 0},
        {"Failed to set animation speed for skeleton 42 - ID does not exist",
         [&] { E::SetSkeleton2DAnimationSpeed(id, 2); return 0.0; }, 0},
        {"Failed to get current time for skeleton 42 - ID does not exist",
         [&] { return double(E::GetSkeleton2DCurrentTime(id)); }, 0},
        {"Failed to stop animation for skeleton 42 - ID does not exist",
         [&] { E::StopSkeleton2DAnimation(id); return 0.0; }, 0},
        {"Failed to get is animating for skeleton 42 - ID does not exist",
         [&] { return double(E::GetSkeleton2DIsAnimating(id)); }, 0},
        {"Failed to get is tweening for skeleton 42 - ID does not exist",
         [&] { return double(E::GetSkeleton2DIsTweening(id)); }, 0},
        {"Failed to get animation time for skeleton 42 - ID does not exist",
         [&] { return double(E::GetSkeleton2DAnimationTime(id, "a")); }, 0},
    };
    for (const MissingCase& c : cases) {
        // Cleared for each row, so the count of 1 below belongs to this command alone and also
        // catches a command that reports twice.
        errors.clear();
        EXPECT_EQ(c.call(), c.expected) << c.message;
        // An ASSERT, because front() on an empty vector is undefined.
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_EQ(errors.front(), c.message);
    }
    errors.clear();
    // The exception: asking whether a skeleton exists is a valid question for any ID, so it
    // answers 0 without a message.
    EXPECT_EQ(E::GetSkeleton2DExists(id), 0);
    EXPECT_TRUE(errors.empty());
}

} // namespace
