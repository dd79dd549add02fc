// The Spine loader on files the tests write: what it builds from bones,
// slots, the default skin and the animations, and how it refuses each
// malformed element with its own message, keeping what came before.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/sprites/Sprite2D.h"
#include "tests/skeleton/SkeletonFixture.h"
#include "tests/skeleton/SpineDocs.h"

namespace {

using namespace skeletontest;

// These tests hand short JSON texts to LoadSpine, which writes each one to a file, loads it
// through the engine command and fetches the resulting rig from the registry by its ID. A test
// then reads bones, slots, sprites and animation tracks straight from the rig, and some go on to
// play an animation and check the pose. Errors and warnings gather in lists that are emptied
// before each test but not between two loads of one test. The malformed inputs run as one
// parameterised test: helper functions build the texts, an array keeps them alive, and a table
// pairs them by index with the expected messages.
class SpineLoader : public SkeletonTest {};

TEST_F(SpineLoader, BuildsBonesSlotsAndAttachments)
{
    // The odd entries each exercise a fallback: "stray" has a parent that is not in the list, the
    // colour 12 is a number instead of text, "missing" names no attachment, "box" is not a region
    // and "nothere" is not a slot. None of them may count as an error.
    const char* doc = R"({
      "bones": [
        {"name": "root", "length": 3, "scaleX": 2},
        {"name": "arm", "parent": "root", "x": 10, "y": 5, "rotation": 30, "scaleY": 0.5,
         "inheritRotation": false, "inheritScale": false},
        {"name": "stray", "parent": "nobody"}
      ],
      "slots": [
        {"name": "hand", "bone": "arm", "attachment": "a", "color": "ff804020"},
        {"name": "empty", "bone": "root", "attachment": "missing", "color": 12}
      ],
      "skins": {"default": {
        "hand": {"a": {"x": 1, "y": 2, "rotation": 45, "width": 4, "height": 6, "scaleX": -1, "scaleY": 2},
                 "b": {},
                 "box": {"type": "boundingbox"},
                 "c": {"type": "region", "width": 3}},
        "nothere": {"z": {}}
      }}
    })";
    // The load scale of 2 tells scaled values from unscaled ones in the checks below. Animations
    // are switched off because the document has none, and asking for them would report an error.
    cSkeletonRig2D* skeleton = LoadSpine(doc, 2.0f, 0, 0);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(errors.empty()) << LastError();

    ASSERT_EQ(skeleton->GetBoneCount(), 3u);
    const Bone2D* root = skeleton->GetBone(0);
    const Bone2D* arm = skeleton->GetBone(1);
    const Bone2D* stray = skeleton->GetBone(2);
    EXPECT_EQ(root->flags, Bone2D::kDefaultFlags | Bone2D::kRoot);
    EXPECT_EQ(root->length, 3.0f);  // not scaled
    EXPECT_EQ(root->setupScaleX, 2.0f);
    EXPECT_EQ(arm->parent, root);
    // Both inherit settings are false in the file, so exactly the animated flag remains. Comparing
    // the whole word also proves that a bone with a parent is not marked as a root.
    EXPECT_EQ(arm->flags, Bone2D::kAnimated);
    // Positions take the load scale and Y changes sign, because the file counts upward and the
    // engine downward: 10 x 2 = 20 and 5 x 2 = 10, stored as -10. The angle of 30 only changes its
    // sign.
    EXPECT_EQ(arm->setupX, 20.0f);
    EXPECT_EQ(arm->setupY, -10.0f);
    EXPECT_EQ(arm->setupAngle, -30.0f);
    EXPECT_EQ(arm->scaleY, 0.5f);  // the current pose starts as the setup pose
    // A parent that names no earlier bone leaves the bone without one, and
    // it is no root either.
    EXPECT_EQ(stray->parent, nullptr);
    EXPECT_EQ(stray->flags & Bone2D::kRoot, 0u);

    ASSERT_EQ(skeleton->GetSlotCount(), 2u);
    const Slot2D* hand = skeleton->GetSlot(0);
    EXPECT_EQ(hand->bone, arm);
    EXPECT_EQ(hand->setupColor, 0xff804020u);
    // A colour that is not text is ignored, and the slot keeps opaque white.
    EXPECT_EQ(skeleton->GetSlot(1)->setupColor, 0xFFFFFFFFu);
    EXPECT_EQ(skeleton->GetSlot(1)->currentAttachment, nullptr);  // names no sprite

    // Three regions of the hand; the bounding box takes no sprite, the
    // entry of an unknown slot none either.
    ASSERT_EQ(skeleton->GetSpriteCount(), 3u);
    // A sprite is named after its slot and its attachment with a colon between them, so equal
    // attachment names in different slots stay apart. The sprites follow the order of the skin's
    // entries.
    EXPECT_STREQ(skeleton->GetSprite(0)->GetName().GetStr(), "hand:a");
    EXPECT_STREQ(skeleton->GetSprite(1)->GetName().GetStr(), "hand:b");
    EXPECT_STREQ(skeleton->GetSprite(2)->GetName().GetStr(), "hand:c");
    const cSprite2D* a = skeleton->GetSprite(0);
    EXPECT_EQ(hand->currentAttachment, a);
    EXPECT_EQ(hand->setupAttachment, a);
    EXPECT_TRUE(a->GetVisible());
    EXPECT_EQ(a->GetBone(), arm);
    // The sprite starts with the colour of its slot; the attachment itself gives none.
    EXPECT_EQ(a->GetColor(), 0xff804020u);
    EXPECT_EQ(a->GetTransparency(), 1);
    // The attachment's offset is converted like a bone's position: 1 x 2 = 2 across, and 2 x 2 = 4
    // turned to -4 down.
    EXPECT_FLOAT_EQ(a->GetXByOffset(), 2.0f);
    EXPECT_FLOAT_EQ(a->GetYByOffset(), -4.0f);
    // The file's 45 degrees turn the other way here, and a sprite reports -45 as 315, whereas the
    // bone above keeps its negative angle of -30.
    EXPECT_FLOAT_EQ(a->GetAngle(), 315.0f);
    EXPECT_FLOAT_EQ(a->GetWidth(), 8.0f);    // 4 x load scale 2, x |scaleX| 1
    EXPECT_FLOAT_EQ(a->GetHeight(), 24.0f);  // 6 x 2 x scaleY 2
    EXPECT_TRUE(a->GetFlipH());              // scaleX -1 flips
    EXPECT_FALSE(a->GetFlipV());
    // A region without a size is 10 x 10 at any load scale.
    const cSprite2D* b = skeleton->GetSprite(1);
    // Only the attachment the slot names is shown at first; the slot's other sprites exist but
    // wait hidden for an attachment key.
    EXPECT_FALSE(b->GetVisible());
    EXPECT_FLOAT_EQ(b->GetWidth(), 10.0f);
    EXPECT_FLOAT_EQ(b->GetHeight(), 10.0f);
    // The file's width of 3 is doubled by the load scale, unlike the default size of "b".
    EXPECT_FLOAT_EQ(skeleton->GetSprite(2)->GetWidth(), 6.0f);
    EXPECT_EQ(skeleton->GetAnimationCount(), 0u);
}

TEST_F(SpineLoader, AnimationsAreReadOnlyWhenAsked)
{
    // The document is complete apart from its missing "animations", so the two loads below differ
    // only in the flag that asks for them.
    const char* doc = R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}]})";
    cSkeletonRig2D* skeleton = LoadSpine(doc, 1.0f, 0, 0);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(errors.empty()) << LastError();

    // This makes a second skeleton beside the first, which stays registered until TearDown. The
    // error list was still empty before this call, so the message read below belongs to this load.
    skeleton = LoadSpine(doc, 1.0f, 0, 1);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(LastError(), "Failed to load Spine skeleton, JSON animations is missing or not an object");
    EXPECT_EQ(skeleton->GetBoneCount(), 1u);  // built before the failure, kept
    EXPECT_EQ(skeleton->GetSlotCount(), 1u);
}

TEST_F(SpineLoader, ReadsTimelinesWithTheirCurvesAndDurations)
{
    // The three rotation keys cover the three kinds of curve. "ghost" and "nohand" name nothing
    // that exists, and the key at time 9 under "ghost" would show up in the duration if it were
    // counted. The last attachment key has no name at all, yet it is accepted and its time of 3 is
    // the greatest.
    const char* doc = R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
      "slots": [{"name": "hand", "bone": "arm", "attachment": "a"}],
      "skins": {"default": {"hand": {"a": {}}}},
      "animations": {
        "wave": {
          "bones": {
            "arm": {
              "rotate": [{"time": 0, "angle": 10, "curve": "stepped"},
                         {"time": 0.5, "angle": 20, "curve": "linear"},
                         {"time": 1, "angle": 30, "curve": [0.25, 0, 0.75, 1]}],
              "translate": [{"time": 0.25, "x": 4, "y": 2}],
              "scale": [{"time": 2.5, "x": 2, "y": 3, "curve": "stepped"}]
            },
            "ghost": {"rotate": [{"time": 9, "angle": 1}]}
          },
          "slots": {
            "hand": {
              "color": [{"time": 0, "color": "ff000080"}, {"time": 1.25, "color": "00ff00ff", "curve": [0.1, 0.2, 0.3, 0.4]}],
              "attachment": [{"time": 0.5, "name": "a"}, {"time": 0.75, "name": null}, {"time": 3}]
            },
            "nohand": {}
          }
        },
        "empty": {}
      }
    })";
    cSkeletonRig2D* skeleton = LoadSpine(doc, 2.0f);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(errors.empty()) << LastError();
    // The whole list is compared, so these two warnings must be the only ones, with the bone's
    // before the slot's. Unknown targets inside an animation do not stop the load, unlike a slot
    // whose bone is unknown.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Warning when load Spine skeleton, animation found for bone that doesn't exist",
                            "Warning when load Spine skeleton, animation found for slot that doesn't exist"}));

    ASSERT_EQ(skeleton->GetAnimationCount(), 2u);
    const Animation2D* wave = skeleton->GetAnimation(0);
    EXPECT_STREQ(wave->name.GetStr(), "wave");
    // The greatest key time read for the animation, whichever list holds it;
    // keys of a timeline that was skipped do not count.
    EXPECT_FLOAT_EQ(wave->duration, 3.0f);
    EXPECT_EQ(skeleton->GetAnimation(1)->duration, 0.0f);

    // The unknown bone still takes up a track. Code that walks the tracks must therefore expect a
    // bone index of -1, as checked below.
    ASSERT_EQ(wave->boneTrackCount, 2u);
    const Anim2DBone* arm = wave->GetBoneAnimation("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->boneIndex, 1);
    EXPECT_EQ(wave->GetBoneAnimation("ghost"), nullptr);  // its track has no name
    EXPECT_EQ(wave->boneTracks[1].boneIndex, -1);
    ASSERT_EQ(arm->rotations.size(), 3u);
    EXPECT_NE(dynamic_cast<const Anim2DKeyFrameRotationStepped*>(arm->rotations[0].get()), nullptr);
    // A dynamic_cast would also accept a class derived from the plain key, so typeid is compared
    // to prove that "linear" gives exactly the plain type.
    EXPECT_EQ(typeid(*arm->rotations[1]), typeid(Anim2DKeyFrameRotation));
    const auto* curved = dynamic_cast<const Anim2DKeyFrameRotationCurved*>(arm->rotations[2].get());
    ASSERT_NE(curved, nullptr);
    // The four numbers of a curve are kept in file order as two points, X before Y. These values
    // have exact float forms, so plain equality holds.
    EXPECT_EQ(curved->cx1, 0.25f);
    EXPECT_EQ(curved->cy1, 0.0f);
    EXPECT_EQ(curved->cx2, 0.75f);
    EXPECT_EQ(curved->cy2, 1.0f);
    // Key angles change sign just like setup angles, and the load scale leaves them alone.
    EXPECT_EQ(arm->rotations[1]->angle, -20.0f);
    ASSERT_EQ(arm->positions.size(), 1u);
    EXPECT_EQ(arm->positions[0]->x, 8.0f);   // scaled
    EXPECT_EQ(arm->positions[0]->y, -4.0f);  // and turned downward
    ASSERT_EQ(arm->scales.size(), 1u);
    EXPECT_EQ(arm->scales[0]->x, 2.0f);      // factors are not scaled
    EXPECT_NE(dynamic_cast<const Anim2DKeyFrameScaleStepped*>(arm->scales[0].get()), nullptr);

    const Anim2DSlot* hand = wave->GetSlotAnimation("hand");
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->colors.size(), 2u);
    // The text "ff000080" is split into bytes from the left, red first and alpha last.
    EXPECT_EQ(hand->colors[0]->red, 255);
    EXPECT_EQ(hand->colors[0]->alpha, 0x80);
    EXPECT_NE(dynamic_cast<const Anim2DKeyFrameColorCurved*>(hand->colors[1].get()), nullptr);
    ASSERT_EQ(hand->attachments.size(), 3u);
    // The file's key says only "a"; the loader stores the full sprite name and the sprite itself.
    EXPECT_STREQ(hand->attachments[0]->name.GetStr(), "hand:a");
    EXPECT_EQ(hand->attachments[0]->sprite, skeleton->GetSpriteByName("hand:a"));
    EXPECT_EQ(hand->attachments[1]->sprite, nullptr);  // a null name hides the attachment
    EXPECT_STREQ(hand->attachments[1]->name.GetStr(), "");

    // Played: the stepped key holds, the null attachment hides the hand.
    const uint32_t id = skeleton->GetID();
    E::PlaySkeleton2DAnimation(id, "wave", 0.0f, 0, 0.0f);
    // At 0.4 the rotation lies between the keys at 0 and 0.5. The first is stepped, so its 10
    // degrees hold and give -10; a linear blend would be at 18 and give -18. No attachment key has
    // been reached yet, so the hand still shows its setup attachment.
    skeleton->Update(0.4f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DBoneWorldAngle(id, 1), -10.0f);
    EXPECT_EQ(skeleton->GetSlot(0)->currentAttachment, skeleton->GetSpriteByName("hand:a"));
    // The time is now 0.8, past the key at 0.75 that has a null name, so the slot loses its sprite
    // and the sprite is hidden.
    skeleton->Update(0.4f);
    EXPECT_EQ(skeleton->GetSlot(0)->currentAttachment, nullptr);
    EXPECT_FALSE(skeleton->GetSpriteByName("hand:a")->GetVisible());
}

TEST_F(SpineLoader, ARootThatIsNoObjectLeavesTheSkeletonEmptyButRegistered)
{
    cSkeletonRig2D* skeleton = LoadSpine("[1, 2, 3]");
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(LastError(), "Failed to load Spine skeleton, JSON root is not an object");
    EXPECT_EQ(skeleton->GetBoneCount(), 0u);
    EXPECT_EQ(skeleton->GetSpriteCount(), 0u);
    // A file that cannot be read adds no message of the loader's own.
    errors.clear();
    // The command is called directly because LoadSpine would first write a file, and here there
    // must be none. The ID still has to name a registered skeleton.
    const uint32_t id = E::LoadSkeleton2DFromSpineFile("raw:/no/such/skeleton.json", 1.0f, 0, 1);
    EXPECT_EQ(E::GetSkeleton2DExists(id), 1);
    for (const std::string& error : errors)
        EXPECT_EQ(error.find("Failed to load Spine skeleton"), std::string::npos) << error;
}

TEST_F(SpineLoader, DuplicateSlotNamesNeverTakeMoreSpritesThanCounted)
{
    // Three slots share the name "s", but the skin lists its two attachments once. If each of
    // those slots made its own sprites there would be 3 x 2 + 1 = 7 instead of 3.
    const char* doc = R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "s", "bone": "root", "attachment": "a"},
                {"name": "s", "bone": "root", "attachment": "b"},
                {"name": "s", "bone": "root"},
                {"name": "t", "bone": "root", "attachment": "c"}],
      "skins": {"default": {"s": {"a": {}, "b": {}}, "t": {"c": {}}}}
    })";
    cSkeletonRig2D* skeleton = LoadSpine(doc, 1.0f, 0, 0);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(errors.empty()) << LastError();
    // Each attachment has one sprite, whatever slots share its name; the
    // slot after them still gets its own.
    ASSERT_EQ(skeleton->GetSpriteCount(), 3u);
    EXPECT_STREQ(skeleton->GetSprite(0)->GetName().GetStr(), "s:a");
    EXPECT_STREQ(skeleton->GetSprite(1)->GetName().GetStr(), "s:b");
    EXPECT_STREQ(skeleton->GetSprite(2)->GetName().GetStr(), "t:c");
    EXPECT_EQ(skeleton->GetSlot(3)->currentAttachment, skeleton->GetSprite(2));
    // The second "s" names the first slot of that name: that one ends up
    // with the later attachment.
    EXPECT_EQ(skeleton->GetSlot(0)->currentAttachment, skeleton->GetSprite(1));
    // The second slot named "s" stays empty even though it asked for "b", because its request went
    // to the first slot of that name.
    EXPECT_EQ(skeleton->GetSlot(1)->currentAttachment, nullptr);
}

TEST_F(SpineLoader, SlotColoursAreReadAsHexadecimalWords)
{
    // The first member is pasted into the JSON as it stands, so text carries its own quotes and
    // null has none. Short text is not padded on the right ("ff00" is 0x0000ff00), nine digits
    // keep the lowest eight, and a 0x prefix or a leading space is accepted. Text without
    // hexadecimal digits, or no text, gives white.
    const std::pair<const char*, uint32_t> cases[] = {
        {"\"ff8000c0\"", 0xff8000c0u}, {"\"FF8000C0\"", 0xff8000c0u}, {"\"0x12\"", 0x12u},
        {"\"ff00\"", 0x0000ff00u},     {"\"123456789\"", 0x23456789u}, {"\"zz\"", 0xFFFFFFFFu},
        {"\" 7f\"", 0x7fu},             {"null", 0xFFFFFFFFu},
    };
    for (const auto& [text, word] : cases) {
        const std::string doc = std::string(R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "color": )") +
                                text + "}]}";
        cSkeletonRig2D* skeleton = LoadSpine(doc, 1.0f, 0, 0);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->GetSlot(0)->setupColor, word) << text;
    }
}

TEST_F(SpineLoader, LargeFilesLoadInTimeLinearInTheirSize)
{
    // Every name of a file is looked up once per use, not searched for:
    // 40,000 bones, slots and attachments, each naming the one before.
    constexpr int kCount = 40000;
    // The first bone has no parent and is written ahead of the loop, so each later bone can begin
    // with a comma and name the bone before it.
    std::string bones = R"({"name": "b0"})";
    std::string slots;
    std::string skin;
    for (int i = 0; i < kCount; ++i) {
        const std::string n = std::to_string(i);
        if (i > 0)
            bones += R"(, {"name": "b)" + n + R"(", "parent": "b)" + std::to_string(i - 1) + "\"}";
        slots += std::string(i ? ", " : "") + R"({"name": "s)" + n + R"(", "bone": "b)" + n + R"(", "attachment": "a"})";
        skin += std::string(i ? ", " : "") + R"("s)" + n + R"(": {"a": {}})";
    }
    const std::string doc =
        R"({"bones": [)" + bones + R"(], "slots": [)" + slots + R"(], "skins": {"default": {)" + skin + "}}}";
    // The clock starts after the text is built, but it does include writing the file inside
    // LoadSpine.
    const auto start = std::chrono::steady_clock::now();
    cSkeletonRig2D* skeleton = LoadSpine(doc, 1.0f, 0, 0);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(errors.empty()) << LastError();
    // The last links are checked, so a quick load that dropped the tail of the file would not
    // pass. With one attachment per slot, sprite and slot indices agree.
    EXPECT_EQ(skeleton->GetBone(kCount - 1)->parent, skeleton->GetBone(kCount - 2));
    EXPECT_EQ(skeleton->GetSlot(kCount - 1)->currentAttachment, skeleton->GetSprite(kCount - 1));
    // Searching the bones from the front for each parent would alone cost about 40,000 x 40,000 /
    // 2 = 800 million name comparisons.
    EXPECT_LT(took, std::chrono::seconds(10));
}

// The three pointers own nothing, so the texts behind them must outlive the test run. The name
// becomes part of the test's name, which GoogleTest allows to hold only letters, digits and
// underscores and requires to be unique.
struct FailureCase {
    const char* name;
    const char* doc;
    const char* message;  // after "Failed to load Spine skeleton, "
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// FailureCase. Without it a case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

// Bones, slots and a skin every animation case shares.
std::string WithAnimations(const std::string& animations)
{
    // The argument is raw JSON and becomes the value of "animations". Everything before it is well
    // formed, so an error must come from the argument. The skin yields one sprite, "s:a".
    return std::string(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
        "skins": {"default": {"s": {"a": {}}}}, "animations": )") +
           animations + "}";
}

// Wraps a key list in one animation called "anim", under the kind and the target it belongs to.
// For "bones", "rotate" and "{}" the result is {"anim": {"bones": {"root": {"rotate": {}}}}}. The
// four closing braces match the four levels opened here.
std::string Timeline(const char* kind, const char* list, const char* keys)
{
    // The target must be a bone or slot of the shared document. An unknown one would only cause a
    // warning, and its keys would be skipped without the expected error.
    return WithAnimations(std::string(R"({"anim": {")") + kind + R"(": {")" + (std::string(kind) == "bones" ? "root" : "s") +
                          R"(": {")" + list + R"(": )" + keys + "}}}}");
}

// SkeletonTest already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class SpineLoaderFailure : public SkeletonTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SpineLoaderFailure, ReportsTheElementAndStops)
{
    // Even a failed load leaves a registered skeleton, so the pointer is expected to be valid in
    // each case.
    cSkeletonRig2D* skeleton = LoadSpine(GetParam().doc);
    ASSERT_NE(skeleton, nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), std::string("Failed to load Spine skeleton, ") + GetParam().message);
    // Exactly one message shows that the loader gave up at the first bad element and that no
    // caller added a second report.
    EXPECT_EQ(errors.size(), 1u);
}

// Builds a document with a single key and picks the kind from the list's name: colour and
// attachment lists belong to slots, the others to bones. For "rotate" and "1" the list becomes
// [1].
std::string Key(const char* list, const char* key)
{
    const char* kind = std::string(list) == "color" || std::string(list) == "attachment" ? "slots" : "bones";
    // The joined text is a temporary that lives until the end of this statement, long enough for
    // Timeline to copy it.
    return Timeline(kind, list, (std::string("[") + key + "]").c_str());
}

// These strings own the texts that kFailures points into, so the array must be defined before that
// table and live as long as it does. The table refers to them by position: inserting an entry in
// the middle shifts the later ones, so add new ones at the end or renumber.
const std::string kDocs[] = {
    R"({"bones": 5})",
    R"({"bones": []})",
    R"({"bones": [3]})",
    R"({"bones": [{}]})",
    R"({"bones": [{"length": 1}]})",
    R"({"bones": [{"name": 7}]})",
    R"({"bones": [{"name": "r"}]})",
    R"({"bones": [{"name": "r"}], "slots": []})",
    R"({"bones": [{"name": "r"}], "slots": ["s"]})",
    R"({"bones": [{"name": "r"}], "slots": [{}]})",
    R"({"bones": [{"name": "r"}], "slots": [{"bone": "r"}]})",
    R"({"bones": [{"name": "r"}], "slots": [{"name": ["s"], "bone": "r"}]})",
    R"({"bones": [{"name": "r"}], "slots": [{"name": "s"}]})",
    R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": 0}]})",
    R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "q"}]})",
    WithAnimations("[]"),
    WithAnimations("{}"),
    WithAnimations(R"({"a": 1})"),
    WithAnimations(R"({"a": {"bones": []}})"),
    WithAnimations(R"({"a": {"bones": {"root": 1}}})"),
    Timeline("bones", "rotate", "{}"),
    Key("rotate", "1"),
    Key("rotate", R"({"time": 0, "angle": 1, "curve": [1, 2, 3]})"),
    Key("rotate", R"({"time": 0, "angle": 1, "curve": [1, 2, "3", 4]})"),
    Key("rotate", R"({"angle": 1})"),
    Key("rotate", R"({"time": 0, "angle": "1"})"),
    Key("rotate", R"({"curve": [1, 2]})"),  // the curve is checked before the time
    Timeline("bones", "translate", "{}"),
    Key("translate", "[]"),
    Key("translate", R"({"time": 0, "x": 1, "y": 2, "curve": [1, 2, 3, 4, 5]})"),
    Key("translate", R"({"time": 0, "x": 1, "y": 2, "curve": [null, 2, 3, 4]})"),
    Key("translate", R"({"x": 1, "y": 2})"),
    Key("translate", R"({"time": 0, "y": 2})"),
    Key("translate", R"({"time": 0, "x": 2})"),
    Timeline("bones", "scale", "7"),
    Key("scale", "true"),
    Key("scale", R"({"time": 0, "curve": []})"),
    Key("scale", R"({"time": 0, "curve": [1, 2, 3, {}]})"),
    Key("scale", R"({"time": "0", "x": 1, "y": 1})"),
    Key("scale", R"({"time": 0, "y": 1})"),
    Key("scale", R"({"time": 0, "x": 1})"),
    WithAnimations(R"({"a": {"slots": 1}})"),
    WithAnimations(R"({"a": {"slots": {"s": []}}})"),
    Timeline("slots", "color", R"("ff")"),
    Key("color", "null"),
    Key("color", R"({"time": 0, "color": "ff", "curve": [1]})"),
    Key("color", R"({"time": 0, "color": "ff", "curve": [1, 2, 3, false]})"),
    Key("color", R"({"color": "ff"})"),
    Key("color", R"({"time": 0, "color": 255})"),
    Key("attachment", "\"a\""),
    Key("attachment", R"({"name": "a"})"),
    Timeline("slots", "attachment", "{}"),
};

// The messages are compared letter by letter. A value of the wrong type is reported as if it were
// missing: a time of "0" in quotes gives the message about needing a time value. Two rotation
// cases share the message about four values, and the second of them shows which check comes first.
const FailureCase kFailures[] = {
    {"BonesNotAnArray", kDocs[0].c_str(), "JSON bones is missing or not an array"},
    {"NoBones", kDocs[1].c_str(), "no bones found"},
    {"BoneNotAnObject", kDocs[2].c_str(), "bone is not an object"},
    {"BoneEmpty", kDocs[3].c_str(), "bone has no elements"},
    {"BoneWithoutName", kDocs[4].c_str(), "bone has no name"},
    {"BoneNameNotText", kDocs[5].c_str(), "bone name is not a string"},
    {"SlotsMissing", kDocs[6].c_str(), "JSON slots is missing or not an array"},
    {"NoSlots", kDocs[7].c_str(), "no slots found"},
    {"SlotNotAnObject", kDocs[8].c_str(), "slot is not an object"},
    {"SlotEmpty", kDocs[9].c_str(), "slot has no elements"},
    {"SlotWithoutName", kDocs[10].c_str(), "slot has no name"},
    {"SlotNameNotText", kDocs[11].c_str(), "slot name is not a string"},
    {"SlotWithoutBone", kDocs[12].c_str(), "slot has no bone"},
    {"SlotBoneNotText", kDocs[13].c_str(), "slot bone is not a string"},
    {"SlotBoneUnknown", kDocs[14].c_str(), "slot bone does not exist"},
    {"AnimationsNotAnObject", kDocs[15].c_str(), "JSON animations is missing or not an object"},
    {"NoAnimations", kDocs[16].c_str(), "no animations found"},
    {"AnimationNotAnObject", kDocs[17].c_str(), "JSON animation is missing or not an object"},
    {"BoneAnimationNotAnObject", kDocs[18].c_str(), "JSON bone animation is not an object"},
    {"BoneTimelineNotAnObject", kDocs[19].c_str(), "JSON animation bone is not an object"},
    {"RotateNotAnArray", kDocs[20].c_str(), "JSON animation bone rotation is not an array"},
    {"RotationKeyNotAnObject", kDocs[21].c_str(), "JSON rotation keyframe is not an object"},
    {"RotationCurveOfThree", kDocs[22].c_str(), "JSON rotation keyframe curve must have 4 values"},
    {"RotationCurveText", kDocs[23].c_str(), "JSON rotation keyframe curve values must be numbers"},
    {"RotationWithoutTime", kDocs[24].c_str(), "JSON rotation keyframe must have a time value"},
    {"RotationWithoutAngle", kDocs[25].c_str(), "JSON rotation keyframe must have an angle value"},
    {"BadCurveBeforeMissingTime", kDocs[26].c_str(), "JSON rotation keyframe curve must have 4 values"},
    {"TranslateNotAnArray", kDocs[27].c_str(), "JSON animation bone translation is not an array"},
    {"TranslationKeyNotAnObject", kDocs[28].c_str(), "JSON translation keyframe is not an object"},
    {"TranslationCurveOfFive", kDocs[29].c_str(), "JSON translation keyframe curve must have 4 values"},
    {"TranslationCurveNull", kDocs[30].c_str(), "JSON translation keyframe curve values must be numbers"},
    {"TranslationWithoutTime", kDocs[31].c_str(), "JSON translation keyframe must have a time value"},
    {"TranslationWithoutX", kDocs[32].c_str(), "JSON translation keyframe must have an X value"},
    {"TranslationWithoutY", kDocs[33].c_str(), "JSON translation keyframe must have a Y value"},
    {"ScaleNotAnArray", kDocs[34].c_str(), "JSON animation bone scale is not an array"},
    {"ScaleKeyNotAnObject", kDocs[35].c_str(), "JSON scale keyframe is not an object"},
    {"ScaleCurveEmpty", kDocs[36].c_str(), "JSON scale keyframe curve must have 4 values"},
    {"ScaleCurveObject", kDocs[37].c_str(), "JSON scale keyframe curve values must be numbers"},
    {"ScaleTimeText", kDocs[38].c_str(), "JSON scale keyframe must have a time value"},
    {"ScaleWithoutX", kDocs[39].c_str(), "JSON scale keyframe must have an X value"},
    {"ScaleWithoutY", kDocs[40].c_str(), "JSON scale keyframe must have a Y value"},
    {"SlotAnimationNotAnObject", kDocs[41].c_str(), "JSON slot animation is not an object"},
    {"SlotTimelineNotAnObject", kDocs[42].c_str(), "JSON animation slot is not an object"},
    {"ColorNotAnArray", kDocs[43].c_str(), "JSON animation slot color is not an array"},
    {"ColorKeyNotAnObject", kDocs[44].c_str(), "JSON color keyframe is not an object"},
    {"ColorCurveOfOne", kDocs[45].c_str(), "JSON color keyframe curve must have 4 values"},
    {"ColorCurveBool", kDocs[46].c_str(), "JSON color keyframe curve values must be numbers"},
    {"ColorWithoutTime", kDocs[47].c_str(), "JSON color keyframe must have a time value"},
    {"ColorNotText", kDocs[48].c_str(), "JSON color keyframe must have an color value"},
    {"AttachmentKeyNotAnObject", kDocs[49].c_str(), "JSON attachment keyframe is not an object"},
    {"AttachmentWithoutTime", kDocs[50].c_str(), "JSON attachment keyframe must have a time value"},
    {"AttachmentNotAnArray", kDocs[51].c_str(), "JSON animation slot attachment is not an array"},
};

// The lambda turns the case name into the last part of the test name, so one case can be picked
// with a filter. The cases are copied with their pointers only, not with the texts.
INSTANTIATE_TEST_SUITE_P(Messages, SpineLoaderFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(SpineLoader, AFailureKeepsWhatWasReadBeforeIt)
{
    // The second animation fails at its second key, which has no angle. That leaves something
    // complete before the failure, something half read, and something after it.
    const std::string doc = WithAnimations(
        R"({"first": {"bones": {"root": {"rotate": [{"time": 2, "angle": 5}]}}},
            "second": {"bones": {"root": {"rotate": [{"time": 1, "angle": 5}, {"time": 4}]}}},
            "third": {}})");
    cSkeletonRig2D* skeleton = LoadSpine(doc);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(LastError(), "Failed to load Spine skeleton, JSON rotation keyframe must have an angle value");
    EXPECT_EQ(skeleton->GetSpriteCount(), 1u);
    // The count includes "third", which comes after the failure, so a name in this list does not
    // mean that the animation's tracks were read.
    ASSERT_EQ(skeleton->GetAnimationCount(), 3u);
    EXPECT_FLOAT_EQ(skeleton->GetAnimation(0)->duration, 2.0f);
    // The good key before the bad one stays, and the bad one is not added.
    EXPECT_EQ(skeleton->GetAnimation(1)->boneTracks[0].rotations.size(), 1u);
    EXPECT_STREQ(skeleton->GetAnimation(2)->name.GetStr(), "third");
    // What was read plays.
    E::PlaySkeleton2DAnimation(skeleton->GetID(), "first", 2.0f, 0, 0.0f);
    // A step of zero applies the pose without moving the time from 2, where the only key turns the
    // root by 5 degrees in the file, which is -5 here.
    skeleton->Update(0.0f);
    EXPECT_FLOAT_EQ(E::GetSkeleton2DBoneWorldAngle(skeleton->GetID(), 0), -5.0f);
}

} // namespace
