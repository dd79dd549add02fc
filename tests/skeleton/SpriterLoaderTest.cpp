// The Spriter loader on projects the tests write: the hierarchy and the
// placements from the first key, key lists from mainline and timelines,
// curves and alpha, every index the file gives checked against what is
// there, and picture names kept inside the project's folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/SpriterSkeletonLoader.h"
#include "engine/sprites/Sprite2D.h"
#include "tests/skeleton/SkeletonFixture.h"
#include "tests/skeleton/SpriterDocs.h"

namespace {

using namespace skeletontest;

// Builds Spriter projects as JSON text, loads them and compares the resulting skeleton and the
// recorded messages with values worked out by hand. Most documents start from the shared template,
// where Load swaps marker text through SpriterParts; a few tests edit the finished text instead,
// and the table of failures builds its own small documents from nested string helpers. A load that
// fails still returns a skeleton, so failure shows in the errors list and in what was left
// unbuilt. That list keeps growing over the loads of one test, so a loop that expects failures
// clears it before each load.
class SpriterLoader : public SkeletonTest {
protected:
    // Uses EXPECT because the ASSERT macros return without a value and can't stand in a function
    // that returns one. A null pointer is therefore reported here but still handed back, and
    // callers repeat the check with ASSERT before they dereference it. Errors are not looked at,
    // since several tests load documents that are meant to fail.
    cSkeletonRig2D* Load(const SpriterParts& parts = SpriterParts(), float scale = 1.0f)
    {
        cSkeletonRig2D* skeleton = LoadSpriter(SpriterDoc(parts), scale);
        EXPECT_NE(skeleton, nullptr);
        return skeleton;
    }

    // The reference points into the skeleton's own animation, so it is good only as long as that
    // skeleton. The animation must have at least one bone track: one whose first mainline key
    // lists no bones has none, and index 0 would then be out of range.
    static const Anim2DBone& BoneTrack(const cSkeletonRig2D& s, uint32_t animation = 0)
    {
        return s.GetAnimation(animation)->boneTracks[0];
    }
    // Has the same limits as BoneTrack. Slot track 0 belongs to the template's only object, "arm".
    static const Anim2DSlot& SlotTrack(const cSkeletonRig2D& s, uint32_t animation = 0)
    {
        return s.GetAnimation(animation)->slotTracks[0];
    }
};

// Loads at scale 2 so that a length which missed the scale shows up at once. Expected lengths and
// offsets are the template's numbers doubled, while angles and flags don't depend on the scale.
TEST_F(SpriterLoader, TakesTheHierarchyAndPlacesFromTheFirstKey)
{
    cSkeletonRig2D* skeleton = Load({}, 2.0f);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(errors.empty()) << LastError();

    // One bone comes from the "Bone" entry of obj_info and one is made for the object, so the
    // count is two although the document names a single bone. The capital B also shows that the
    // type is matched without regard to case.
    ASSERT_EQ(skeleton->GetBoneCount(), 2u);
    const Bone2D* pelvis = skeleton->GetBone(0);
    EXPECT_STREQ(pelvis->name.GetStr(), "pelvis");
    // The template gives w as 100, times the load scale of 2.
    EXPECT_EQ(pelvis->length, 200.0f);
    EXPECT_EQ(pelvis->flags, Bone2D::kDefaultFlags | Bone2D::kRoot | Bone2D::kSpritesTakeScale);
    EXPECT_STREQ(skeleton->GetBone(1)->name.GetStr(), "");  // objects give unnamed bones
    // Comparing the whole value also proves that kRoot and kSpritesTakeScale are absent here,
    // which a test of single bits would miss.
    EXPECT_EQ(skeleton->GetBone(1)->flags, Bone2D::kDefaultFlags);

    // There is one sprite for each file of the project, not one for each object: "arm" is a single
    // object but can show either of two pictures.
    ASSERT_EQ(skeleton->GetSpriteCount(), 2u);
    const cSprite2D* first = skeleton->GetSprite(0);
    const cSprite2D* second = skeleton->GetSprite(1);
    EXPECT_EQ(first->GetID(), 0u);
    EXPECT_EQ(second->GetID(), 1u);
    EXPECT_FLOAT_EQ(first->GetWidth(), 40.0f);
    EXPECT_FLOAT_EQ(first->GetHeight(), 20.0f);
    EXPECT_FLOAT_EQ(first->GetOffsetX(), 0.0f);  // pivot (0, 1): the top left corner
    EXPECT_FLOAT_EQ(first->GetOffsetY(), 0.0f);
    // The object's first key shows file 0, so the sprite of file 1 stays hidden until an animation
    // switches to it.
    EXPECT_FALSE(second->GetVisible());

    ASSERT_EQ(skeleton->GetSlotCount(), 1u);
    const Slot2D* slot = skeleton->GetSlot(0);
    // The slot hangs on the pelvis because the object reference of the first mainline key has
    // parent 0.
    EXPECT_EQ(slot->bone, pelvis);
    EXPECT_EQ(slot->setupAttachment, first);
    EXPECT_TRUE(first->GetVisible());
    EXPECT_EQ(first->GetBone(), pelvis);
    // Spriter's y axis points up and its angles turn the other way, so the loader negates both.
    // The key's angle of 30 becomes -30, which reads back as 330; x is 5 * 2 = 10 and y is -(6 *
    // 2) = -12.
    EXPECT_FLOAT_EQ(first->GetAngle(), 330.0f);
    EXPECT_FLOAT_EQ(first->GetXByOffset(), 10.0f);
    EXPECT_FLOAT_EQ(first->GetYByOffset(), -12.0f);

    // Posed at the start of the first animation, not playing.
    EXPECT_EQ(skeleton->GetCurrentAnimation(), 0);
    EXPECT_EQ(E::GetSkeleton2DCurrentTime(skeleton->GetID()), 0.0f);
    EXPECT_EQ(E::GetSkeleton2DIsAnimating(skeleton->GetID()), 0);
}

// The template has two keys in each timeline, yet three are expected. The third is a copy of key 0
// at the animation's length, which lets the pose run back to its start instead of holding key 1
// until the loop jumps.
TEST_F(SpriterLoader, BuildsKeyListsAndClosesTheLoop)
{
    cSkeletonRig2D* skeleton = Load({}, 2.0f);
    ASSERT_NE(skeleton, nullptr);
    const Animation2D* idle = skeleton->GetAnimation(0);
    EXPECT_STREQ(idle->name.GetStr(), "idle");
    // The document counts in milliseconds and the skeleton in seconds, so a length of 1000 becomes
    // 1.0.
    EXPECT_FLOAT_EQ(idle->duration, 1.0f);
    const Anim2DBone& bone = BoneTrack(*skeleton);
    EXPECT_EQ(bone.boneIndex, 0);
    // The last mainline key is 500 ms short of the end: key 0 again at 1 s.
    ASSERT_EQ(bone.positions.size(), 3u);
    ASSERT_EQ(bone.rotations.size(), 3u);
    ASSERT_EQ(bone.scales.size(), 3u);
    EXPECT_FLOAT_EQ(bone.positions[1]->time, 0.5f);
    // Key 1 places the bone at (10, 20) with angle 90. At scale 2 and with y and angle negated
    // that gives (20, -40) and -90.
    EXPECT_FLOAT_EQ(bone.positions[1]->x, 20.0f);
    EXPECT_FLOAT_EQ(bone.positions[1]->y, -40.0f);
    EXPECT_FLOAT_EQ(bone.rotations[1]->angle, -90.0f);
    // The bone's own scale is a ratio, so the load scale must not multiply it: scale_x of 2 stays
    // 2 rather than becoming 4. The key has no scale_y, which then counts as 1.
    EXPECT_FLOAT_EQ(bone.scales[1]->x, 2.0f);
    EXPECT_FLOAT_EQ(bone.scales[1]->y, 1.0f);
    EXPECT_FLOAT_EQ(bone.positions[2]->time, 1.0f);
    EXPECT_FLOAT_EQ(bone.positions[2]->x, 0.0f);

    const Anim2DSlot& slot = SlotTrack(*skeleton);
    ASSERT_EQ(slot.attachments.size(), 3u);
    EXPECT_EQ(slot.attachments[0]->sprite, skeleton->GetSprite(0));
    EXPECT_EQ(slot.attachments[1]->sprite, skeleton->GetSprite(1));
    EXPECT_EQ(slot.attachments[2]->sprite, skeleton->GetSprite(0));
    EXPECT_FLOAT_EQ(slot.attachments[2]->time, 1.0f);
    ASSERT_EQ(slot.colors.size(), 3u);
    // The object's keys give no alpha, and a missing one means fully opaque.
    EXPECT_EQ(slot.colors[1]->alpha, 255);

    // Played, the object switches pictures and the bone moves.
    const uint32_t id = skeleton->GetID();
    E::SetSkeleton2DPosition(id, 50.0f, 60.0f);
    E::PlaySkeleton2DAnimation(id, "idle", 0.0f, 1, 0.0f);
    // At 0.75 s the time lies midway between key 1 at 0.5 s and the copy of key 0 at 1 s. The
    // bone's offset is then half of (20, -40), so (10, -20), and with the skeleton at (50, 60) the
    // world position is (60, 40). The angle is half of -90.
    skeleton->Update(0.75f);
    // Pictures don't blend: the one set at 0.5 s holds until the copied key at 1 s, so sprite 1 is
    // still shown.
    EXPECT_EQ(skeleton->GetSlot(0)->currentAttachment, skeleton->GetSprite(1));
    EXPECT_FLOAT_EQ(E::GetSkeleton2DBoneWorldX(id, 0), 60.0f);   // halfway back from +20 to 0
    EXPECT_FLOAT_EQ(E::GetSkeleton2DBoneWorldY(id, 0), 40.0f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DBoneWorldAngle(id, 0), -45.0f);

    // 25 ms or less short of the end: no copy.
    skeleton = Load({.lastTime = "980"});
    ASSERT_NE(skeleton, nullptr);
    // Mainline key 1 at 980 ms is 20 ms short of the end. The timeline key it refers to is still
    // at 500 ms, so the gap is measured from the mainline key, not from the last key in the track.
    EXPECT_EQ(BoneTrack(*skeleton).positions.size(), 2u);
    EXPECT_EQ(SlotTrack(*skeleton).attachments.size(), 2u);
}

TEST_F(SpriterLoader, RepeatedAndOutOfOrderKeyReferencesMakeOneKeyEach)
{
    // Mainline key 2 shows the bone's key 1 again (skipped), then key 3
    // goes back to key 0 of the object: the list keeps one key per index,
    // the last one stored.
    SpriterParts parts;
    // Mainline key 1 moves to 300 ms while the timeline key it refers to stays at 500 ms. The 0.5
    // expected at the end of this test proves that a stored key takes its time from the timeline,
    // not from the mainline.
    parts.lastTime = "300";
    parts.moreKeys = R"(, {"id": 2, "time": 600, "bone_ref": [{"timeline": "0", "key": 1}],
                          "object_ref": [{"parent": 0, "timeline": "1", "key": 1}]},
                        {"id": 3, "time": 990, "bone_ref": [{"timeline": "0", "key": 1}],
                          "object_ref": [{"parent": 0, "timeline": "1", "key": 0}]})";
    cSkeletonRig2D* skeleton = Load(parts);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(errors.empty()) << LastError();
    // The last mainline key is at 990 ms, within 25 ms of the end, so no loop copy adds to the
    // counts and two keys means exactly one for each timeline key.
    EXPECT_EQ(BoneTrack(*skeleton).positions.size(), 2u);
    const Anim2DSlot& slot = SlotTrack(*skeleton);
    ASSERT_EQ(slot.attachments.size(), 2u);
    // Key 0 of the object is referred to first at 0 ms and again at 990 ms. It must keep its own
    // time of 0, and the list must stay in time order rather than gain a late entry at the end.
    EXPECT_FLOAT_EQ(slot.attachments[0]->time, 0.0f);
    EXPECT_FLOAT_EQ(slot.attachments[1]->time, 0.5f);
}

// The curve members go into mainline key 1, so index 1 of each track is the key to look at. A
// curve_type that is not text, such as 5, counts as linear and raises no error.
TEST_F(SpriterLoader, CurveTypes)
{
    struct CurveCase {
        const char* members;
        const char* error;  // empty: loads
        int kind;           // 0 linear, 1 stepped, 2 curved
    };
    const CurveCase cases[] = {
        {"", "", 0},
        {R"(, "curve_type": "LINEAR")", "", 0},
        {R"(, "curve_type": 5)", "", 0},
        {R"(, "curve_type": "instant")", "", 1},
        {R"(, "curve_type": "Bezier", "c1": 0.1, "c2": 0.2, "c3": 0.3, "c4": 0.4)", "", 2},
        {R"(, "curve_type": "bezier", "c1": 0.1, "c2": 0.2, "c4": 0.4)", "bezier curve is missing some values", 0},
        {R"(, "curve_type": "quadratic")",
         "unsupported curve type, only instant, linear, and bezier curves are supported", 0},
    };
    for (const CurveCase& c : cases) {
        errors.clear();
        cSkeletonRig2D* skeleton = Load({.curve = c.members});
        ASSERT_NE(skeleton, nullptr);
        // After a curve error the tracks may be shorter than three keys, so the checks below,
        // which index key 1 and the loop copy, must not run.
        if (*c.error) {
            EXPECT_EQ(LastError(), std::string("Failed to load Spriter skeleton, ") + c.error) << c.members;
            continue;
        }
        EXPECT_TRUE(errors.empty()) << c.members << ": " << LastError();
        const Anim2DBone& bone = BoneTrack(*skeleton);
        ASSERT_EQ(bone.rotations.size(), 3u);
        const Anim2DKeyFrameRotation* key = bone.rotations[1].get();
        const Anim2DKeyFramePosition* scale = bone.scales[1].get();
        const Anim2DKeyFrameColor* colour = SlotTrack(*skeleton).colors[1].get();
        // typeid compares the exact class. A dynamic_cast to the linear class would also accept a
        // class derived from it, so a curved key could pass as linear.
        switch (c.kind) {
        case 0:
            EXPECT_EQ(typeid(*key), typeid(Anim2DKeyFrameRotation)) << c.members;
            EXPECT_EQ(typeid(*scale), typeid(Anim2DKeyFrameScale)) << c.members;
            break;
        case 1:
            EXPECT_EQ(typeid(*key), typeid(Anim2DKeyFrameRotationStepped)) << c.members;
            EXPECT_EQ(typeid(*colour), typeid(Anim2DKeyFrameColorStepped)) << c.members;
            break;
        default: {
            // The four values map in order: c1 and c2 are x and y of the first control point, c3
            // and c4 those of the second. The different numbers would show a swapped pair.
            const auto* curved = dynamic_cast<const Anim2DKeyFramePositionCurved*>(bone.positions[1].get());
            ASSERT_NE(curved, nullptr);
            EXPECT_FLOAT_EQ(curved->cx1, 0.1f);
            EXPECT_FLOAT_EQ(curved->cy1, 0.2f);
            EXPECT_FLOAT_EQ(curved->cx2, 0.3f);
            EXPECT_FLOAT_EQ(curved->cy2, 0.4f);
            EXPECT_EQ(typeid(*colour), typeid(Anim2DKeyFrameColorCurved));
        }
        }
        // The copy at the end has the class of the first key.
        EXPECT_EQ(typeid(*bone.rotations[2]), typeid(*bone.rotations[0]));
    }
}

TEST_F(SpriterLoader, AlphaAndMissingPictures)
{
    // Alpha goes from 0..1 to 0..255, rounded and then held in range: 0.5 * 255 = 127.5 gives 128
    // and 0.1 * 255 = 25.5 gives 26, where cutting off the fraction would give 127 and 25. Values
    // of 1.2 and -1 end at 255 and 0.
    const std::pair<const char*, int> alphas[] = {
        {R"(, "a": 0.5)", 128}, {R"(, "a": 1.2)", 255}, {R"(, "a": -1)", 0}, {"", 255}, {R"(, "a": 0.1)", 26}};
    for (const auto& [members, alpha] : alphas) {
        cSkeletonRig2D* skeleton = Load({.object1 = members});
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(SlotTrack(*skeleton).colors[1]->alpha, alpha) << members;
    }

    // An object key whose file is missing, negative or beyond the table
    // shows nothing from its time on.
    for (const char* place : {R"("folder": 0, "file": -1)", R"("folder": 0, "file": 2)", R"("folder": 1, "file": 0)",
                              R"("folder": -1, "file": 0)", R"("folder": 0)", R"("folder": 0, "file": 1e30)"}) {
        std::string doc = SpriterDoc();
        // The space before the closing brace is what the template leaves once OBJECT1 is replaced
        // by nothing. The search text must match it exactly, because ReplaceAll changes nothing
        // and reports nothing when the marker isn't found.
        ReplaceAll(doc, R"("object": {"folder": 0, "file": 1 })", std::string("\"object\": {") + place + "}");
        cSkeletonRig2D* skeleton = LoadSpriter(doc);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_TRUE(errors.empty()) << place << ": " << LastError();
        // The key without a picture is still stored. If it were dropped, the picture of key 0
        // would stay on screen past 0.5 s.
        ASSERT_EQ(SlotTrack(*skeleton).attachments.size(), 3u) << place;
        EXPECT_EQ(SlotTrack(*skeleton).attachments[1]->sprite, nullptr) << place;
        // Starting at 0.6 s puts the time past key 1 at 0.5 s, and the update by 0 applies the
        // pose without moving on. Sprite 0, visible after loading, must now be hidden.
        E::PlaySkeleton2DAnimation(skeleton->GetID(), "idle", 0.6f, 0, 0.0f);
        skeleton->Update(0.0f);
        EXPECT_EQ(skeleton->GetSlot(0)->currentAttachment, nullptr) << place;
        EXPECT_FALSE(skeleton->GetSprite(0)->GetVisible()) << place;
    }
}

// Each case edits one reference of the good template, so only that index can cause the error. The
// template has two timelines with two keys each, which makes key 2 the first one out of range; a
// reference with no key at all is refused too, not read as key 0. The last two cases have valid
// indexes but point a bone at the object's timeline and the object at the bone's.
TEST_F(SpriterLoader, BadIndexesAreRefusedNotFollowed)
{
    struct IndexCase {
        const char* from;
        const char* to;
        const char* error;
    };
    const IndexCase cases[] = {
        {R"("timeline": "0", "key": 1)", R"("timeline": "7", "key": 1)", "mainline key references an invalid timeline"},
        {R"("timeline": "0", "key": 1)", R"("timeline": "-1", "key": 1)", "mainline key references an invalid timeline"},
        {R"("timeline": "0", "key": 1)", R"("timeline": "0", "key": 2)", "mainline key references an invalid timeline key"},
        {R"("timeline": "0", "key": 1)", R"("timeline": "0", "key": -4)", "mainline key references an invalid timeline key"},
        // A huge index never sizes a list.
        {R"("timeline": "0", "key": 1)", R"("timeline": "0", "key": 3e9)", "mainline key references an invalid timeline key"},
        {R"("timeline": "0", "key": 1)", R"("timeline": "0")", "mainline key references an invalid timeline key"},
        {R"("timeline": "0", "key": 1)", R"("timeline": "1", "key": 1)",
         "mainline bone references a timeline without a bone key"},
        {R"("parent": 0, "timeline": "1", "key": 1)", R"("parent": 0, "timeline": "0", "key": 1)",
         "mainline object references a timeline without an object key"},
    };
    for (const IndexCase& c : cases) {
        std::string doc = SpriterDoc();
        // Only mainline key 1's reference changes.
        const size_t at = doc.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        // find gives the first match, and this text occurs once: mainline key 0 refers to key 0,
        // so its references don't match.
        doc.replace(at, std::string(c.from).size(), c.to);
        errors.clear();
        cSkeletonRig2D* skeleton = LoadSpriter(doc);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(LastError(), std::string("Failed to load Spriter skeleton, ") + c.error) << c.to;
        // The keys made before the failure stay; no loop copy is added.
        const Anim2DBone& bone = BoneTrack(*skeleton);
        ASSERT_FALSE(bone.positions.empty()) << c.to;
        // The animation lasts 1 s, so a loop copy would sit at exactly 1.0. In the bone cases only
        // key 0 was stored; in the object case the bone's key 1 at 0.5 s was stored too, before
        // the object was reached.
        EXPECT_LT(bone.positions.back()->time, 1.0f) << c.to;
    }
}

TEST_F(SpriterLoader, LaterAnimationsMustKeepTheHierarchy)
{
    // Three bone references stand against the skeleton's two bones. The text starts with a comma
    // because the marker follows the closing brace of "idle".
    const std::string twoBones = R"(, {"name": "wide", "length": 100, "mainline": {"key": [
        {"bone_ref": [{"timeline": "0", "key": 0}, {"timeline": "0", "key": 0}, {"timeline": "0", "key": 0}],
         "object_ref": []}]}, "timeline": []})";
    cSkeletonRig2D* skeleton = Load({.moreAnimations = twoBones});
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(LastError(),
              "Failed to load Spriter skeleton, animation mainline contains more bone references than there are "
              "bones. Make sure your heirarchy contains the same structure across all animations, use the alpha "
              "setting to hide items rather than removing them from the heirarchy");

    // Two object references stand against a skeleton with one slot.
    const std::string twoObjects = R"(, {"name": "many", "length": 100, "mainline": {"key": [
        {"bone_ref": [], "object_ref": [{"timeline": "1", "key": 0}, {"timeline": "1", "key": 0}]}]},
        "timeline": []})";
    skeleton = Load({.moreAnimations = twoObjects});
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(LastError(),
              "Failed to load Spriter skeleton, animation mainline contains more object references than there are "
              "objects. Make sure your heirarchy contains the same structure across all animations, use the alpha "
              "setting to hide items rather than removing them from the heirarchy");

    // References beyond the first key's have no track and are passed over;
    // an animation without mainline keys keeps its name and length only.
    errors.clear();
    // The first key of "grow" lists nothing, so the animation has no tracks. Its second key refers
    // to timeline 9, which doesn't exist, and that must raise no error because a reference without
    // a track is dropped before its indexes are checked. Empty reference lists are allowed only in
    // later animations: the first one defines the hierarchy and is refused without them.
    const std::string extra = R"(, {"name": "grow", "length": 100, "mainline": {"key": [
        {"bone_ref": [], "object_ref": []},
        {"time": 50, "bone_ref": [{"timeline": "9", "key": 9}], "object_ref": [{"timeline": "9", "key": 9}]}]},
        "timeline": []}, {"name": "bare", "length": 250, "mainline": {"key": []}})";
    skeleton = Load({.moreAnimations = extra});
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(errors.empty()) << LastError();
    ASSERT_EQ(skeleton->GetAnimationCount(), 3u);
    EXPECT_EQ(skeleton->GetAnimation(1)->boneTrackCount, 0u);
    EXPECT_STREQ(skeleton->GetAnimation(2)->name.GetStr(), "bare");
    EXPECT_FLOAT_EQ(skeleton->GetAnimation(2)->duration, 0.25f);
    EXPECT_EQ(skeleton->GetAnimation(2)->boneTrackCount, 0u);
}

// The names climb out of the folder with either kind of slash, start at the root, or carry a
// "raw:" or drive prefix. The folder check must stop each of them before the image is loaded.
TEST_F(SpriterLoader, PictureNamesMustStayInTheProjectsFolder)
{
    for (const char* name : {"../secret.png", "img/../../secret.png", "..\\secret.png", "/etc/hostname",
                             "raw:/etc/hostname", "C:/x.png"}) {
        errors.clear();
        std::string escaped = name;
        // A backslash has to be doubled inside a JSON string. ReplaceAll goes on after the text it
        // inserted, so the new pair isn't doubled again. The expected message uses the plain name,
        // since parsing undoes the escape.
        ReplaceAll(escaped, "\\", "\\\\");
        cSkeletonRig2D* skeleton = Load({.file0 = ", \"name\": \"" + escaped + "\""});
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(LastError(), std::string("Failed to load Spriter skeleton, image ") + name +
                                   " is not inside the skeleton's folder");
        // Sprites are made before bones, so the sprite of file 0 already exists, without an image,
        // when the load stops.
        EXPECT_EQ(skeleton->GetSprite(0)->GetImage(), nullptr);
        EXPECT_EQ(skeleton->GetBoneCount(), 0u);  // the load stopped there
    }
    // A name that is fine but names no file.
    errors.clear();
    cSkeletonRig2D* skeleton = Load({.file0 = R"(, "name": "parts/arm.png")"});
    ASSERT_NE(skeleton, nullptr);
    // A different message from the one above proves that the name passed the folder check and that
    // only the loading failed.
    EXPECT_EQ(LastError(), "Failed to load Spriter skeleton, image parts/arm.png failed to load");

    // The result keeps a "raw:" prefix and the final slash, so a picture name can be appended
    // directly, and backslashes come out as forward slashes. A path without a folder, one whose
    // only slash is its first character, and null give an empty string.
    EXPECT_EQ(SpriterSkeletonLoader::BaseFolderOf("raw:/a/b/c.json"), "raw:/a/b/");
    EXPECT_EQ(SpriterSkeletonLoader::BaseFolderOf("a\\b\\c.json"), "a/b/");
    EXPECT_EQ(SpriterSkeletonLoader::BaseFolderOf("c.json"), "");
    EXPECT_EQ(SpriterSkeletonLoader::BaseFolderOf("/c.json"), "");
    EXPECT_EQ(SpriterSkeletonLoader::BaseFolderOf(nullptr), "");
    EXPECT_TRUE(SpriterSkeletonLoader::IsNameInsideFolder("arm.png"));
    // Two dots inside a longer name are no step upwards, so a plain search for ".." would refuse
    // too much.
    EXPECT_TRUE(SpriterSkeletonLoader::IsNameInsideFolder("parts/arm..png"));
    // An empty name is refused here, while a file entry with no name member loads without an
    // error, as the template's own files do.
    EXPECT_FALSE(SpriterSkeletonLoader::IsNameInsideFolder(""));
}

TEST_F(SpriterLoader, MoreThanOneEntityWarnsAndReadsTheFirst)
{
    std::string doc = SpriterDoc();
    // After the first entity's closing brace, inside the entity list.
    const size_t end = doc.rfind("]}");
    // The document ends with "]}]", a line break and "}", so the last "]}" closes the animation
    // list and the first entity. Two characters further on is still inside the entity list.
    doc.insert(end + 2, R"(, {"name": "second"})");
    cSkeletonRig2D* skeleton = LoadSpriter(doc);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(errors.empty()) << LastError();
    // Comparing the whole list means exactly one warning. The second entity has no obj_info, which
    // would be an error if it were read.
    EXPECT_EQ(warnings,
              std::vector<std::string>{"Spriter skeleton contains more than one entity, ZNT will only load the first entity"});
    EXPECT_EQ(skeleton->GetBoneCount(), 2u);
}

struct FailureCase {
    const char* name;
    // Points into a string of kFailureDocs and owns nothing, so copies of a case stay valid only
    // while that array exists.
    const char* doc;
    const char* message;  // after "Failed to load Spriter skeleton, "
};

// GoogleTest finds this by the argument's type and uses it to print the parameter. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

// A project whose entity holds the given members; one folder, one file.
std::string Entity(const std::string& members)
{
    return R"({"folder": [{"file": [{}]}], "entity": [{)" + members + "}]}";
}

// Two bones, so parent index 2 is the first out of range and three references are one too many.
const std::string kBones = R"("obj_info": [{"type": "bone", "name": "b"}, {"type": "bone", "name": "c"}])";

// The members land inside the braces of the first animation. Text that closes those braces itself
// can add further entries, as the last document in the table does.
std::string FirstAnimation(const std::string& members)
{
    return Entity(kBones + R"(, "animation": [{)" + members + "}]");
}

// The default timeline holds one key with an object, so a reference to timeline 0 is good and
// timeline 1 is the first out of range. Cases about a broken timeline pass their own list.
std::string FirstKey(const std::string& members, const std::string& timelines = R"([{"key": [{"object": {}}]}])")
{
    return FirstAnimation(R"("name": "a", "length": 1, "timeline": )" + timelines + R"(, "mainline": {"key": [{)" +
                          members + "}]}");
}

const std::string kOneBone = R"("bone_ref": [{"timeline": "0", "key": 0}])";

// The documents follow the loader's checks: each gets past the earlier ones and fails at the next.
// Some show the order itself: the one with an empty key list and no timeline must report the
// timeline. Two empty folders show that files are counted over all folders. In the last document
// one timeline key holds both a bone and an object, so both references of the first animation are
// good and only the 5 after it is left to report.
const std::string kFailureDocs[] = {
    "[]",
    R"({"folder": {}})",
    R"({"folder": []})",
    R"({"folder": [1]})",
    R"({"folder": [{"file": {}}]})",
    R"({"folder": [{"file": []}, {"file": []}]})",
    R"({"folder": [{"file": [{}, 2]}]})",
    R"({"folder": [{"file": [{}]}]})",
    R"({"folder": [{"file": [{}]}], "entity": []})",
    R"({"folder": [{"file": [{}]}], "entity": [[]]})",
    Entity(R"("animation": [])"),
    Entity(R"("obj_info": [])"),
    Entity(R"("obj_info": [1])"),
    Entity(R"("obj_info": [{}])"),
    Entity(R"("obj_info": [{"type": "BONE"}])"),
    Entity(R"("obj_info": [{"type": "bone", "name": 1}])"),
    Entity(kBones),
    Entity(kBones + R"(, "animation": [])"),
    Entity(kBones + R"(, "animation": [3])"),
    Entity(kBones + R"(, "animation": [{}])"),
    FirstAnimation(R"("name": 1)"),
    FirstAnimation(R"("name": "a")"),
    FirstAnimation(R"("name": "a", "mainline": {})"),
    FirstAnimation(R"("name": "a", "mainline": {"key": []})"),
    FirstAnimation(R"("name": "a", "mainline": {"key": []}, "timeline": [])"),
    FirstAnimation(R"("name": "a", "mainline": {"id": 0}, "timeline": [{}])"),
    FirstAnimation(R"("name": "a", "mainline": {"key": []}, "timeline": [{}])"),
    FirstAnimation(R"("name": "a", "mainline": {"key": [0]}, "timeline": [{}])"),
    FirstKey(R"("bone_ref": {})"),
    FirstKey(R"("bone_ref": [])"),
    FirstKey(R"("bone_ref": [{}, {}, {}])"),
    FirstKey(R"("bone_ref": [0])"),
    FirstKey(R"("bone_ref": [{"parent": 2}])"),
    FirstKey(R"("bone_ref": [{"parent": -1}])"),
    FirstKey(kOneBone),
    FirstKey(kOneBone + R"(, "object_ref": [])"),
    FirstKey(kOneBone + R"(, "object_ref": [null])"),
    FirstKey(kOneBone + R"(, "object_ref": [{"parent": 5}])"),
    FirstKey(kOneBone + R"(, "object_ref": [{"timeline": "1"}])"),
    FirstKey(kOneBone + R"(, "object_ref": [{"timeline": "0"}])", "[[]]"),
    FirstKey(kOneBone + R"(, "object_ref": [{"timeline": "0"}])", "[{}]"),
    FirstKey(kOneBone + R"(, "object_ref": [{"timeline": "0"}])", R"([{"key": []}])"),
    FirstKey(kOneBone + R"(, "object_ref": [{"timeline": "0"}])", R"([{"key": [5]}])"),
    FirstKey(kOneBone + R"(, "object_ref": [{"timeline": "0"}])", R"([{"key": [{"bone": {}}]}])"),
    FirstAnimation(R"("name": "a", "length": 1, "timeline": [{"key": [{"bone": {}, "object": {}}]}],
                   "mainline": {"key": [{)" + kOneBone +
                   R"(, "object_ref": [{"timeline": "0", "key": 0}]}]}}, 5, {"name": "x")"),
};

// Cases are tied to documents by position, so a document added in the middle shifts the indexes of
// all that follow. This table must also stay below kFailureDocs: globals in one source file are
// initialised from top to bottom, and c_str() needs strings that already exist.
const FailureCase kFailures[] = {
    {"RootNotAnObject", kFailureDocs[0].c_str(), "JSON root is not an object"},
    {"FolderNotAnArray", kFailureDocs[1].c_str(), "folder element is missing or is not an array"},
    {"NoFolders", kFailureDocs[2].c_str(), "no sprite folders found"},
    {"FolderNotAnObject", kFailureDocs[3].c_str(), "folder is not a JSON object"},
    {"FileNotAnArray", kFailureDocs[4].c_str(), "file element is missing or is not an array"},
    {"NoFiles", kFailureDocs[5].c_str(), "no sprite files found"},
    {"FileNotAnObject", kFailureDocs[6].c_str(), "files is not a JSON object"},
    {"NoEntity", kFailureDocs[7].c_str(), "JSON entity is missing or not an array"},
    {"NoEntities", kFailureDocs[8].c_str(), "no entities found"},
    {"EntityNotAnObject", kFailureDocs[9].c_str(), "entity 0 is not an object"},
    {"NoObjectInfo", kFailureDocs[10].c_str(), "JSON entity obj_info is missing or not an array"},
    {"EmptyObjectInfo", kFailureDocs[11].c_str(), "no bones found"},
    {"InfoNotAnObject", kFailureDocs[12].c_str(), "bone is not an object"},
    {"InfoEmpty", kFailureDocs[13].c_str(), "bone has no elements"},
    {"BoneWithoutName", kFailureDocs[14].c_str(), "bone has no name"},
    {"BoneNameNotText", kFailureDocs[15].c_str(), "bone name is not a string"},
    {"NoAnimationData", kFailureDocs[16].c_str(),
     "JSON entity has no animation data. Spriter stores its bone heirarchy in the animation data"},
    {"NoAnimations", kFailureDocs[17].c_str(), "no animations found"},
    {"AnimationNotAnObject", kFailureDocs[18].c_str(), "animation is not a JSON object"},
    {"AnimationEmpty", kFailureDocs[19].c_str(), "animation has no elements"},
    {"AnimationNameNotText", kFailureDocs[20].c_str(), "animation 0 has no name"},
    {"NoMainline", kFailureDocs[21].c_str(), "animation 0 has no mainline object"},
    {"MainlineEmpty", kFailureDocs[22].c_str(), "animation mainline has no elements"},
    {"NoTimelines", kFailureDocs[23].c_str(), "animation 0 has no timeline array"},
    {"TimelinesEmpty", kFailureDocs[24].c_str(), "animation timeline has no elements"},
    {"NoKeyArray", kFailureDocs[25].c_str(), "animation mainline has no key array"},
    {"KeysEmpty", kFailureDocs[26].c_str(), "animation mainline key array has no elements"},
    {"KeyNotAnObject", kFailureDocs[27].c_str(), "mainline key is not an object"},
    {"BoneRefNotAnArray", kFailureDocs[28].c_str(), "mainline key bone_ref is not an array"},
    {"BoneRefEmpty", kFailureDocs[29].c_str(), "bone_ref keys has no elements"},
    {"MoreBoneRefsThanBones", kFailureDocs[30].c_str(), "animation contains more bone references than there are bones"},
    {"BoneRefNotAnObject", kFailureDocs[31].c_str(), "bone reference is not a JSON object"},
    {"BoneParentTooHigh", kFailureDocs[32].c_str(), "bone reference parent is out of range"},
    {"BoneParentNegative", kFailureDocs[33].c_str(), "bone reference parent is out of range"},
    {"NoObjectRef", kFailureDocs[34].c_str(), "mainline key object_ref is not an array"},
    {"ObjectRefEmpty", kFailureDocs[35].c_str(), "object_ref keys has no elements"},
    {"ObjectRefNotAnObject", kFailureDocs[36].c_str(), "object reference is not a JSON object"},
    {"ObjectParentOutOfRange", kFailureDocs[37].c_str(), "object reference parent is out of range"},
    {"ObjectTimelineOutOfRange", kFailureDocs[38].c_str(), "object reference timeline is out of range"},
    {"TimelineNotAnObject", kFailureDocs[39].c_str(), "timeline entry is not an object"},
    {"TimelineWithoutKeys", kFailureDocs[40].c_str(), "timeline does not contain any keys, or keys is not an array"},
    {"TimelineKeysEmpty", kFailureDocs[41].c_str(), "timeline has 0 keys"},
    {"TimelineKeyNotAnObject", kFailureDocs[42].c_str(), "timeline key is not an object"},
    {"TimelineKeyWithoutObject", kFailureDocs[43].c_str(), "timeline key does not contain an object"},
    {"LaterAnimationNotAnObject", kFailureDocs[44].c_str(), "animation entry is not an object"},
};

class SpriterLoaderFailure : public SkeletonTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SpriterLoaderFailure, ReportsTheElementAndStops)
{
    cSkeletonRig2D* skeleton = LoadSpriter(GetParam().doc);
    ASSERT_NE(skeleton, nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), std::string("Failed to load Spriter skeleton, ") + GetParam().message);
    // One bad element gives one message. A second would mean that the loader went on reading after
    // the first error.
    EXPECT_EQ(errors.size(), 1u);
}

// GoogleTest requires each generated name to be unique and made of letters, digits or underscores,
// which is why the cases are named without spaces.
INSTANTIATE_TEST_SUITE_P(Messages, SpriterLoaderFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// These entries come after a good "idle", so they meet the checks for later animations, whose
// wording differs from that for the first. The last case needs one mainline key to fail: with an
// empty key list a missing timeline is accepted.
TEST_F(SpriterLoader, LaterAnimationMessages)
{
    const std::pair<std::string, const char*> cases[] = {
        {R"(, {"name": "b"})", "animation entry does not have a length"},
        {R"(, {"length": 5, "mainline": []})",
         "animation entry does not have a mainline or the mainline is not an object"},
        {R"(, {"length": 5, "mainline": {"key": {}}})",
         "animation mainline does not contain any keys or the keys are not an array"},
        {R"(, {"length": 5, "mainline": {"key": [{}]}})",
         "animation entry does not have a timeline or the timeline is not an array"},
    };
    for (const auto& [animation, message] : cases) {
        errors.clear();
        cSkeletonRig2D* skeleton = Load({.moreAnimations = animation});
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(LastError(), std::string("Failed to load Spriter skeleton, ") + message);
        // The entry that failed is still counted, so a count of two doesn't mean that both
        // animations were read.
        EXPECT_EQ(skeleton->GetAnimationCount(), 2u);
        EXPECT_EQ(BoneTrack(*skeleton).positions.size(), 3u);  // the first animation is complete
    }
}

} // namespace
