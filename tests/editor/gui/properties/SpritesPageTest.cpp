// The "Sprites" page over a real sprite entity: what it shows, what each
// edit does to the engine sprite and the entity, and which edits are undo
// steps.

#include <gtest/gtest.h>

#include <set>

#include <wx/propgrid/advprops.h>

#include "editor/EditorState.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/properties/PageValues.h"
#include "editor/properties/PropertyWrappers.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/SceneTreeView.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"
#include "tests/editor/gui/properties/PagesFixture.h"

namespace {

using E = EngineCommands;
using zntest::PagesTest;

// Checks the property inspector's first page from both sides: tests either change the engine
// sprite and call Refresh to read the grid, or send a value through Edit and read the entity and
// the engine. SetUp leaves one 100 x 100 sprite shown, and its pointer and engine id are shared by
// the tests. Undo steps are counted from the manager's history, which is empty when a test body
// starts. The animation tests put a second sprite with two animations in place of the first one,
// and the layout tests switch the shown resolution before they refresh.
wxSize PairOf(wxPGProperty* property)
{
    return PageValues::PairFrom(property->GetValue());
}

// Holds red, green and blue as the page shows them. The sprite's alpha is a property of its own,
// so a sprite with alpha 40 is still expected to give the plain wxColour(10, 20, 30) here.
wxColour ColourOf(wxPGProperty* property)
{
    return PageValues::ColourFrom(property->GetValue());
}

// The scene list's labels as the inspector sets them.
class LabelTree : public cSceneTreeView {
public:
    // Adding and removing are ignored, so labels holds nothing but renames.
    void AddEntityItem(cEntity*, cMediaList*) override {}
    void RemoveEntityItem(cEntity*) override {}
    // Copies the name at the moment of the call. The entity must therefore already carry its new
    // name when the list is told, or the old one would be recorded.
    void UpdateEntityName(cEntity* entity) override { labels.push_back(entity->GetName()); }
    std::vector<std::string> labels;
};

class SpritesPageTest : public PagesTest {
protected:
    // The base SetUp has to run first, because the manager and the inspector are used right after
    // it. A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so tests can
    // use sprite without a null check.
    void SetUp() override
    {
        PagesTest::SetUp();
        // With a 100 x 100 image the size in pixels and the scale in percent are the same number:
        // a width of 30 is a scale of 30. The sprite stands at (10, 20), which later tests expect
        // as the starting position.
        sprite = MakeSprite("ship.png", 100, 100, 10, 20);
        ASSERT_NE(sprite, nullptr);
        id = sprite->GetEngineId();
        Show(sprite);
    }

    // Length of the undo queue. Creating and showing a sprite adds nothing to it, so the first
    // undoable edit of a test brings it to 1.
    size_t UndoSteps() { return manager().GetHistory().GetUndoQueue().size(); }

    cEntitySprite* sprite = nullptr;
    // The engine's handle of sprite. It has to be set again whenever sprite is pointed at another
    // entity, or the engine checks would read the wrong sprite.
    std::uint32_t id = 0;
};

TEST_F(SpritesPageTest, TheInspectorHasItsFivePagesInOrder)
{
    std::vector<wxString> names;
    for (const auto& page : inspector()->GetPages())
        names.push_back(page->name);
    EXPECT_EQ(names, (std::vector<wxString>{"Sprites", "Text", "Edit Box", "Virtual Button", "Particles"}));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(inspector()->GetPageName(static_cast<int>(i)), names[i]);
}

TEST_F(SpritesPageTest, ThePageHoldsItsPropertiesInItsHandlersOrderAndImageNameStaysReadOnly)
{
    // The page keeps its properties in two orders: properties is the handlers' order, enableList
    // the order in the grid. readOnly runs parallel to enableList, not to properties.
    const PropertyPageInfo* page = inspector()->GetPages()[0].get();
    // These are ASSERTs because the loops below index the three lists up to 32.
    ASSERT_EQ(page->properties.size(), 33u);
    ASSERT_EQ(page->enableList.size(), 33u);
    ASSERT_EQ(page->readOnly.size(), 33u);
    const char* const order[] = {"Position", "Size", "Scale", "Angle", "Depth", "Colour", "Visible",
                                 "Flip Horizontal", "Alpha", "Physics", "Type", "Sprite Name", "Dynamic Res.",
                                 "Flip Vertical", "Image Name", "Mass", "Centre of Mass", "Can Rotate", "Is Bullet",
                                 "Is Sensor", "Angular Damping", "Damping", "Friction", "Restitution",
                                 "Fix To Screen", "Set", "Play", "Loop", "Anim Speed", "A", "B", "C", "D"};
    // A property's place in this array is also the index that FindPropertyIndex must return. A
    // property put in the middle moves the index of those behind it, so this array and the
    // handlers have to change together.
    for (size_t i = 0; i < 33; ++i) {
        EXPECT_EQ(page->properties[i]->GetName(), order[i]) << i;
        EXPECT_EQ(inspector()->FindPropertyIndex(order[i]), int(i));
    }
    EXPECT_EQ(page->enableList[0]->GetName(), "Sprite Name") << "grid order";
    // The flag is looked up by grid position. Image Name has index 14 in the handlers' order, but
    // that number says nothing about its place in readOnly.
    for (size_t i = 0; i < 33; ++i)
        EXPECT_EQ(page->readOnly[i], page->enableList[i]->GetName() == "Image Name");
    EXPECT_EQ(inspector()->animationProperty, Prop("Set"));
    EXPECT_FALSE(Prop("Image Name")->IsEnabled());
    EXPECT_TRUE(Prop("Sprite Name")->IsEnabled());
    EXPECT_NE(dynamic_cast<wxColourPropertyEx*>(Prop("Colour")), nullptr);
    // Compares just the first 22 characters, so the rest of the help text may be reworded freely.
    EXPECT_EQ(Prop("Is Bullet")->GetHelpString().substr(0, 22), "Set this to true if th");
}

TEST_F(SpritesPageTest, WithNothingSelectedThePageIsBlankAndDisabled)
{
    // The page still shows the sprite from SetUp at this point, so the blank values below also
    // prove that the old ones, such as position (10, 20), are gone.
    manager().ClearSelection();
    inspector()->EnableCurrentPage(false);
    EXPECT_EQ(PairOf(Prop("Position")), wxSize(0, 0));
    EXPECT_EQ(PairOf(Prop("Scale")), wxSize(0, 0));
    // Blank does not mean zero for each property: Alpha goes to 255, Can Rotate to true and Type
    // to its Polygon choice.
    EXPECT_EQ(Prop("Alpha")->GetValue().GetLong(), 255);
    EXPECT_TRUE(Prop("Can Rotate")->GetValue().GetBool());
    EXPECT_EQ(ColourOf(Prop("Colour")), wxColour(0, 0, 0));
    EXPECT_EQ(Prop("Type")->GetValueAsString(), "Polygon");
    EXPECT_EQ(Prop("Sprite Name")->GetValueAsString(), "");
    EXPECT_FALSE(Prop("Visible")->GetValue().GetBool());
    for (wxPGProperty* property : inspector()->GetPages()[0]->enableList)
        EXPECT_FALSE(property->IsEnabled()) << property->GetName();
    EXPECT_TRUE(Prop("Dynamic Res.")->HasFlag(wxPG_PROP_HIDDEN)) << "hidden at the base resolution";
}

TEST_F(SpritesPageTest, TheRefreshShowsTheEngineSprite)
{
    // These values go straight to the engine and the entity, past the page, so the grid can learn
    // of them only through Refresh.
    E::SetSpriteSize(id, 150, 50);
    E::SetSpriteAngle(id, 30);
    E::SetSpriteColor(id, 10, 20, 30, 40);
    sprite->SetName("hero");
    // Custom strings are numbered from 0, so index 2 belongs to the property C.
    sprite->SetCustomString(2, "third");
    sprite->SetPhysicsMass(2.5f);
    // The entity keeps the whole name with its backslashes; the page is expected to show just the
    // last part, ship.png.
    sprite->SetImageName("levels\\one\\ship.png");
    Refresh();
    EXPECT_EQ(PairOf(Prop("Position")), wxSize(10, 20));
    EXPECT_EQ(PairOf(Prop("Size")), wxSize(150, 50));
    EXPECT_EQ(PairOf(Prop("Scale")), wxSize(150, 50)) << "a 100 x 100 image";
    // The fractions used in these tests, such as 2.5, 0.25 and 12.5, are exact in binary. A float
    // widened to double therefore still equals the literal; 0.1 would not.
    EXPECT_DOUBLE_EQ(Prop("Angle")->GetValue().GetDouble(), 30.0);
    EXPECT_EQ(Prop("Depth")->GetValue().GetLong(), 5000);
    EXPECT_EQ(ColourOf(Prop("Colour")), wxColour(10, 20, 30));
    EXPECT_EQ(Prop("Alpha")->GetValue().GetLong(), 40);
    EXPECT_EQ(Prop("Sprite Name")->GetValueAsString(), "hero");
    EXPECT_EQ(Prop("C")->GetValueAsString(), "third");
    EXPECT_DOUBLE_EQ(Prop("Mass")->GetValue().GetDouble(), 2.5);
    EXPECT_EQ(Prop("Image Name")->GetValueAsString(), "ship.png");
    EXPECT_FALSE(Prop("Image Name")->IsEnabled());

    // 99.5 tells cutting off from rounding: a rounded value would be 100, the page must show 99.
    // The scale is 99.5 percent of the 100 pixel image and is cut to 99 as well.
    E::SetSpriteSize(id, 99.5f, 50);
    Refresh();
    EXPECT_EQ(PairOf(Prop("Size")).x, 99);
    EXPECT_EQ(PairOf(Prop("Scale")).x, 99);
}

TEST_F(SpritesPageTest, WhileAnEditorHoldsTheKeyboardTheRefreshChangesNothing)
{
    E::SetSpritePosition(id, 70, 80);
    // Stands for a user typing in a grid editor. A refresh during that time would overwrite the
    // entry, so the page keeps the old (10, 20) although the engine is already at (70, 80).
    uiHasKeyboard = true;
    Refresh();
    EXPECT_EQ(PairOf(Prop("Position")), wxSize(10, 20));
    // The skipped refresh is not lost: the next one after the keyboard is free reads the engine's
    // current position.
    uiHasKeyboard = false;
    Refresh();
    EXPECT_EQ(PairOf(Prop("Position")), wxSize(70, 80));
}

TEST_F(SpritesPageTest, AScaleEditSetsTheSizeFromTheImageAsOneUndoStep)
{
    // The image is not square so that mixed-up sides show. 50 percent of 64 is 32 and 200 percent
    // of 32 is 64; taking the width from the image's height would give 16.
    WritePng("wide.png", 64, 32);
    cEntitySprite* wide = manager().CreateSpriteEntity(100, 100, "wide.png");
    Show(wide);
    const std::uint32_t wideId = wide->GetEngineId();
    // Creating and showing the second sprite must leave the history empty, or the count of 1 below
    // would prove nothing.
    ASSERT_EQ(UndoSteps(), 0u);
    Edit("Scale", PageValues::PairValue(50, 200));
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(wideId), 32);
    EXPECT_FLOAT_EQ(E::GetSpriteHeight(wideId), 64);
    EXPECT_EQ(PairOf(Prop("Size")), wxSize(32, 64)) << "the page is refreshed at once";
    EXPECT_EQ(PairOf(Prop("Scale")), wxSize(50, 200));
    EXPECT_EQ(UndoSteps(), 1u);
    // One undo has to bring back both sides, since the edit was recorded as a single step.
    manager().Undo();
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(wideId), 64);
    EXPECT_FLOAT_EQ(E::GetSpriteHeight(wideId), 32);
}

TEST_F(SpritesPageTest, TransformEditsAreOneUndoStepEachAndOtherEditsNone)
{
    Edit("Position", PageValues::PairValue(40, 50));
    EXPECT_FLOAT_EQ(E::GetSpriteX(id), 40);
    EXPECT_FLOAT_EQ(E::GetSpriteY(id), 50);
    EXPECT_EQ(UndoSteps(), 1u);
    Edit("Size", PageValues::PairValue(30, 60));
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(id), 30);
    // Size and Scale describe the same thing, so an edit of one must show in the other: 30 x 60
    // pixels of a 100 x 100 image is 30 and 60 percent.
    EXPECT_EQ(PairOf(Prop("Scale")), wxSize(30, 60));
    EXPECT_EQ(UndoSteps(), 2u);
    Edit("Angle", wxVariant(12.5));
    EXPECT_FLOAT_EQ(E::GetSpriteAngle(id), 12.5f);
    EXPECT_EQ(UndoSteps(), 3u);
    for (const char* name : {"Visible", "Physics", "Is Bullet", "Flip Horizontal"})
        Edit(name, wxVariant(true));
    Edit("Friction", wxVariant(0.5));
    EXPECT_EQ(UndoSteps(), 3u) << "no undo for flags and physics values";
    // Steps come back last first: angle, size, position. The flag and friction edits made after
    // the angle left no step, so the first undo already reaches the angle.
    manager().Undo();
    EXPECT_FLOAT_EQ(E::GetSpriteAngle(id), 0);
    manager().Undo();
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(id), 100);
    manager().Undo();
    EXPECT_FLOAT_EQ(E::GetSpriteX(id), 10);
}

TEST_F(SpritesPageTest, DepthIsClampedAndAnUnchangedDepthAddsNoStep)
{
    // The L suffix matters: Depth holds a long, and the variant is built with that type.
    Edit("Depth", wxVariant(-5L));
    EXPECT_EQ(sprite->GetDepth(), 1) << "-5 is applied as 0, which the sprite takes as 1";
    EXPECT_EQ(UndoSteps(), 1u);
    Edit("Depth", wxVariant(20000L));
    EXPECT_EQ(sprite->GetDepth(), 10000);
    EXPECT_EQ(E::GetSpriteDepth(id), 10000);
    EXPECT_EQ(UndoSteps(), 2u);
    // 10000 is what the clamped 20000 became, so this edit asks for the value the sprite already
    // has, and the count stays at 2.
    Edit("Depth", wxVariant(10000L));
    EXPECT_EQ(UndoSteps(), 2u) << "the depth did not change";
}

TEST_F(SpritesPageTest, ColourKeepsTheAlphaAndAlphaKeepsTheColour)
{
    // An alpha other than 255 is needed here. The wxColour below is opaque, and if its own alpha
    // were passed on, the sprite would jump from 100 to 255.
    E::SetSpriteColorAlpha(id, 100);
    wxVariant colour;
    // wxVariant has no constructor for wxColour; the colour is put in with the stream operator.
    colour << wxColour(200, 100, 50);
    Edit("Colour", colour);
    EXPECT_EQ(E::GetSpriteColorRed(id), 200);
    EXPECT_EQ(E::GetSpriteColorGreen(id), 100);
    EXPECT_EQ(E::GetSpriteColorBlue(id), 50);
    EXPECT_EQ(E::GetSpriteColorAlpha(id), 100);
    Edit("Alpha", wxVariant(60L));
    EXPECT_EQ(E::GetSpriteColorAlpha(id), 60);
    EXPECT_EQ(E::GetSpriteColorRed(id), 200);
    // Expecting 255 also rules out a value wrapped to one byte, which would be 999 - 3 x 256 =
    // 231.
    Edit("Alpha", wxVariant(999L));
    EXPECT_EQ(E::GetSpriteColorAlpha(id), 255) << "the engine caps it";
}

TEST_F(SpritesPageTest, FlipsKeepEachOtherAndShowOnTheScreen)
{
    // Red on the left half, blue on the right.
    std::vector<unsigned char> pixels;
    // Writes four bytes for each pixel, row by row. All rows are alike, so a vertical flip does
    // not change the picture and is checked through the entity's flags instead.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            pixels.insert(pixels.end(), {static_cast<unsigned char>(x < 20 ? 255 : 0), 0,
                                         static_cast<unsigned char>(x < 20 ? 0 : 255), 255});
    // The file goes into the project's media folder because the sprite is then created from the
    // bare file name.
    ASSERT_TRUE(EncodePNGFile((project / "media/halves.png").string().c_str(), 40, 40, pixels.data()));
    cEntitySprite* halves = manager().CreateSpriteEntity(200, 100, "halves.png");
    Show(halves);
    // Draws a new frame on each call. The sprite starts at x 200 and is 40 wide, so x 205 lies in
    // its left half and x 235 in its right. A frame without the sprite would also give false,
    // which is why the first check expects true.
    auto leftIsRed = [&] {
        const zntest::PixelReadback frame = RenderAndRead();
        return frame.colourAt(205, 120).r > 200 && frame.colourAt(235, 120).b > 200;
    };
    EXPECT_TRUE(leftIsRed());
    Edit("Flip Horizontal", wxVariant(true));
    EXPECT_FALSE(leftIsRed()) << "flipped";
    Edit("Flip Vertical", wxVariant(true));
    EXPECT_TRUE(halves->GetFlipHorizontal()) << "the vertical flip keeps the horizontal one";
    EXPECT_TRUE(halves->GetFlipVertical());
    EXPECT_FALSE(leftIsRed());
    // Taking back the horizontal flip must leave the vertical one on, the same rule as above in
    // the other direction.
    Edit("Flip Horizontal", wxVariant(false));
    EXPECT_TRUE(leftIsRed());
    EXPECT_TRUE(halves->GetFlipVertical());
}

TEST_F(SpritesPageTest, PhysicsValuesReachTheSpriteEachOnItsOwn)
{
    // Set before the Friction edit to show that editing one physics value does not write back
    // others: Damping must still be 0.25 afterwards.
    sprite->SetPhysicsDamping(0.25f);
    Edit("Friction", wxVariant(0.75));
    Refresh();
    EXPECT_FLOAT_EQ(sprite->GetPhysicsFriction(), 0.75f);
    EXPECT_DOUBLE_EQ(Prop("Damping")->GetValue().GetDouble(), 0.25);
    Edit("Centre of Mass", PageValues::PairValue(10, 20));
    EXPECT_EQ(sprite->GetCentreOfMassX(), 10);
    EXPECT_EQ(sprite->GetCentreOfMassY(), 20);
    // The edit carries the number of the choice, not its label, and the sprite stores that number.
    Edit("Type", wxVariant(2L));
    EXPECT_EQ(sprite->GetPhysicsType(), 2);
    // Can Rotate gets false and the other three true. The std::string is needed because comparing
    // two char pointers would compare addresses, not text.
    for (const char* name : {"Physics", "Can Rotate", "Is Bullet", "Is Sensor"})
        Edit(name, wxVariant(name != std::string("Can Rotate")));
    EXPECT_TRUE(sprite->GetPhysicsEnabled());
    EXPECT_FALSE(sprite->GetPhysicsCanRotate());
    EXPECT_TRUE(sprite->GetPhysicsIsBullet());
    EXPECT_TRUE(sprite->GetPhysicsIsSensor());
    for (const char* name : {"Mass", "Angular Damping", "Damping", "Restitution"})
        Edit(name, wxVariant(1.5));
    EXPECT_FLOAT_EQ(sprite->GetPhysicsMass(), 1.5f);
    EXPECT_FLOAT_EQ(sprite->GetPhysicsAngularDamping(), 1.5f);
    EXPECT_FLOAT_EQ(sprite->GetPhysicsDamping(), 1.5f);
    EXPECT_FLOAT_EQ(sprite->GetPhysicsRestitution(), 1.5f);
}

TEST_F(SpritesPageTest, ACustomStringEditChangesOnlyItsString)
{
    Edit("A", wxVariant("alpha"));
    EXPECT_EQ(sprite->GetCustomString(0), "alpha");
    // Indexes 1 to 3 belong to B, C and D, which must stay empty.
    for (unsigned i = 1; i < 4; ++i)
        EXPECT_EQ(sprite->GetCustomString(i), "");
    Refresh();
    EXPECT_EQ(Prop("A")->GetValueAsString(), "alpha");
    EXPECT_EQ(Prop("B")->GetValueAsString(), "");
}

TEST_F(SpritesPageTest, RenamingRelabelsTheSceneListItem)
{
    LabelTree tree;
    manager().SetSceneList(&tree);
    Edit("Sprite Name", wxVariant("player"));
    // The tree is a local object and the manager belongs to the fixture, so the pointer is taken
    // back before the tree goes out of scope.
    manager().SetSceneList(nullptr);
    EXPECT_EQ(sprite->GetName(), "player");
    // Comparing the whole list checks two things: the item was relabelled exactly once, and with
    // the new name.
    EXPECT_EQ(tree.labels, std::vector<std::string>{"player"});
    EXPECT_EQ(Prop("Sprite Name")->GetValueAsString(), "player");
}

TEST_F(SpritesPageTest, VisibleHidesTheSpriteAndFixToScreenIsKept)
{
    Edit("Visible", wxVariant(false));
    EXPECT_FALSE(sprite->IsVisible());
    // The engine answers with 0 or 1, not a bool, so the entity and the engine are checked
    // separately.
    EXPECT_EQ(E::GetSpriteVisible(id), 0);
    Edit("Visible", wxVariant(true));
    EXPECT_EQ(E::GetSpriteVisible(id), 1);
    Edit("Fix To Screen", wxVariant(true));
    EXPECT_TRUE(sprite->GetFixToScreen());
}

class SpriteAnimationsTest : public SpritesPageTest {
protected:
    // Points sprite and id at a new sprite, so the inherited helpers and members work on the
    // animated one. The first sprite stays in the scene.
    void SetUp() override
    {
        SpritesPageTest::SetUp();
        // The images must be on disk before a test chooses an animation, because that is when its
        // frames are loaded.
        for (const char* frame : {"a1.png", "a2.png", "b1.png"})
            WritePng(frame, 16, 16);
        const std::string media = GetMediaFolder();
        // A sprite of its own: the page lists a sprite's animations when it
        // shows another sprite than before.
        sprite = MakeSprite("animated.png", 16, 16, 150, 150);
        id = sprite->GetEngineId();
        // The two differ in frame count (2 and 1) and speed (8 and 12), so a test can tell which
        // one was loaded or edited. They are set before Show, which fills the Set choices.
        sprite->animations = {Animation("walk", media, {"a1.png", "a2.png"}, true, 8),
                              Animation("jump", media, {"b1.png"}, true, 12)};
        // Playing is on from the start, since an edit of loop or speed restarts an animation only
        // if it is playing.
        sprite->SetAnimationPlaying(true);
        Show(sprite);
    }

    static std::string GetMediaFolder() { return GetProjectFile().GetMediaFolder(); }

    static AnimationInfo Animation(const char* name, const std::string& media, std::vector<std::string> frames,
                                   bool loop, float speed)
    {
        AnimationInfo animation;
        animation.name = name;
        animation.loop = loop;
        animation.speed = speed;
        for (const std::string& frame : frames) {
            AnimationFrameInfo info;
            // media and the file name are joined as they are, so media has to end with a
            // separator. The image gets the full path, mediaName the bare file name.
            info.image = wxString::FromUTF8("raw:" + media + frame);
            info.mediaName = wxString::FromUTF8(frame);
            animation.frames.push_back(info);
        }
        return animation;
    }
};

TEST_F(SpriteAnimationsTest, SetListsTheSpritesAnimationsAndAnotherSpriteReplacesThem)
{
    // The property object stays the same while sprites change; only its choices are replaced, so
    // this pointer can be kept for the whole test.
    wxPGProperty* set = Prop("Set");
    ASSERT_EQ(set->GetChoices().GetCount(), 2u);
    EXPECT_EQ(set->GetChoices().GetLabel(0), "walk");
    EXPECT_EQ(set->GetChoices().GetLabel(1), "jump");
    EXPECT_EQ(set->GetChoiceSelection(), -1) << "the refresh never chooses";
    // Both animations loop, so a false here cannot come from either of them.
    EXPECT_FALSE(Prop("Loop")->GetValue().GetBool()) << "no animation chosen";
    EXPECT_DOUBLE_EQ(Prop("Anim Speed")->GetValue().GetDouble(), 0.0);

    cEntitySprite* other = MakeSprite("other.png", 20, 20, 200, 150);
    Show(other);
    EXPECT_EQ(set->GetChoices().GetCount(), 0u) << "a sprite without animations";
    EXPECT_FALSE(Prop("Loop")->GetValue().GetBool());
    Show(sprite);
    EXPECT_EQ(set->GetChoices().GetCount(), 2u);
    // Sets the choice in the grid alone, without an edit reaching the sprite. The speed of 12 read
    // below therefore shows that the refresh goes by the grid's choice.
    set->SetChoiceSelection(1);
    Show(sprite);
    EXPECT_EQ(set->GetChoiceSelection(), 1) << "the same sprite keeps its choices and the choice";
    EXPECT_DOUBLE_EQ(Prop("Anim Speed")->GetValue().GetDouble(), 12.0);
}

TEST_F(SpriteAnimationsTest, LoopAndSpeedEditTheChosenAnimationAndSetLoadsItsFrames)
{
    // Choosing an animation stores its index in the sprite and loads its frames into the engine
    // sprite; Loop and Anim Speed then act on that animation.
    Edit("Set", wxVariant(1L));
    EXPECT_EQ(sprite->GetAnimationIndex(), 1);
    EXPECT_EQ(E::GetSpriteFrameCount(id), 1) << "jump has one frame";
    Edit("Loop", wxVariant(false));
    EXPECT_FALSE(sprite->GetAnimationLoop(1));
    EXPECT_TRUE(sprite->GetAnimationLoop(0)) << "only the chosen animation";
    Edit("Anim Speed", wxVariant(3.5));
    EXPECT_FLOAT_EQ(sprite->GetAnimationSpeed(1), 3.5f);
    EXPECT_FLOAT_EQ(sprite->GetAnimationSpeed(0), 8.0f);
    EXPECT_EQ(E::GetSpritePlaying(id), 1) << "a playing animation restarts";
    // Going back to walk must replace the frames, not add to them: 2, not 3.
    Edit("Set", wxVariant(0L));
    EXPECT_EQ(E::GetSpriteFrameCount(id), 2);
    Edit("Play", wxVariant(false));
    EXPECT_FALSE(sprite->IsAnimationPlaying());
    EXPECT_EQ(E::GetSpritePlaying(id), 0);
    // Same edit as before, but now after Play was turned off, so no restart may follow.
    Edit("Loop", wxVariant(false));
    EXPECT_EQ(E::GetSpritePlaying(id), 0) << "a stopped animation stays stopped";
}

TEST_F(SpriteAnimationsTest, AnAnimationWithoutFramesOrNoneChosenPlaysNothingAndTheEditorGoesOn)
{
    // An animation with a name but no frames. Choosing it must leave the engine sprite with 0
    // frames and still in existence.
    AnimationInfo empty;
    empty.name = "empty";
    sprite->animations.push_back(empty);
    cEntitySprite* other = MakeSprite("other.png", 20, 20, 200, 150);
    Show(other);
    Show(sprite);  // another sprite before: the choices are made again
    ASSERT_EQ(Prop("Set")->GetChoices().GetCount(), 3u);
    Edit("Set", wxVariant(2L));
    EXPECT_EQ(sprite->GetAnimationIndex(), 2);
    EXPECT_EQ(E::GetSpriteFrameCount(id), 0);
    Edit("Play", wxVariant(true));
    Edit("Anim Speed", wxVariant(4.0));
    EXPECT_FLOAT_EQ(sprite->GetAnimationSpeed(2), 4.0f);
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(id), 16) << "the sprite is still there";

    // No animation chosen: the edits reach no animation.
    Prop("Set")->SetValue(wxVariant(80L));
    Edit("Loop", wxVariant(false));
    Edit("Anim Speed", wxVariant(9.0));
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_TRUE(sprite->GetAnimationLoop(i)) << i;
        // The speeds are 8, 12 and 4 at this point, so a 9 anywhere would mean the edit had
        // reached an animation.
        EXPECT_NE(sprite->GetAnimationSpeed(i), 9.0f) << i;
    }
    EXPECT_EQ(sprite->GetAnimationIndex(), -1);
}

TEST_F(SpritesPageTest, OutsideTheBaseAnAutomaticLayoutShowsDynamicResAndLocksTheTransform)
{
    ShowResolution(640, 480);
    Refresh();
    wxPGProperty* dynamicRes = Prop("Dynamic Res.");
    EXPECT_FALSE(dynamicRes->HasFlag(wxPG_PROP_HIDDEN));
    EXPECT_TRUE(dynamicRes->GetValue().GetBool());
    // An automatic layout computes position and size itself, so these three are locked, while the
    // angle stays free to edit.
    for (const char* name : {"Position", "Size", "Scale"})
        EXPECT_FALSE(Prop(name)->IsEnabled()) << name;
    EXPECT_TRUE(Prop("Angle")->IsEnabled());
    // The counter shows whether the grid was touched. A second refresh with nothing changed must
    // leave it alone, or the grid would be updated on each refresh.
    const unsigned long updates = inspector()->GetGridUpdateCount();
    Refresh();
    EXPECT_EQ(inspector()->GetGridUpdateCount(), updates) << "a refresh of the same values switches nothing";

    ShowResolution(kWidth, kHeight);
    Refresh();
    EXPECT_TRUE(dynamicRes->HasFlag(wxPG_PROP_HIDDEN));
    // Hiding must hit Dynamic Res. alone; another property is checked to show that the rest of the
    // page stays visible.
    EXPECT_FALSE(Prop("Visible")->HasFlag(wxPG_PROP_HIDDEN));
    EXPECT_TRUE(Prop("Position")->IsEnabled());
}

TEST_F(SpritesPageTest, TurningDynamicResOffMakesTheOtherNonBaseLayoutsManual)
{
    // Turning the setting off at 640 x 480 also reaches layouts that differ from the base in both
    // width and height. This one has the base's width, so it must stay automatic.
    resolutions.push_back({kWidth, 600});  // shares the base's width
    ShowResolution(640, 480);
    Refresh();
    Edit("Dynamic Res.", wxVariant(false));
    EXPECT_FALSE(sprite->GetAutoLayout(640, 480));
    EXPECT_FALSE(sprite->GetAutoLayout(800, 600)) << "both sides differ from the base";
    EXPECT_TRUE(sprite->GetAutoLayout(kWidth, 600)) << "shares the base's width";
    Refresh();
    EXPECT_TRUE(Prop("Position")->IsEnabled()) << "a manual layout is placed here";
    Edit("Position", PageValues::PairValue(5, 6));
    EXPECT_FLOAT_EQ(E::GetSpriteX(id), 5);

    Edit("Dynamic Res.", wxVariant(true));
    EXPECT_TRUE(sprite->GetAutoLayout(640, 480));
    EXPECT_FALSE(sprite->GetAutoLayout(800, 600)) << "turning it on touches only this resolution";
    // The manual x of 5 has to disappear, because the layout computes the position again as soon
    // as it is automatic.
    EXPECT_NE(E::GetSpriteX(id), 5) << "the automatic layout is applied again";
}

TEST_F(SpritesPageTest, EditsSurviveSavingAndReopening)
{
    Edit("Position", PageValues::PairValue(33, 44));
    Edit("Size", PageValues::PairValue(120, 80));
    Edit("Angle", wxVariant(15.0));
    Edit("Depth", wxVariant(123L));
    wxVariant colour;
    colour << wxColour(1, 2, 3);
    Edit("Colour", colour);
    Edit("Alpha", wxVariant(77L));
    Edit("Sprite Name", wxVariant("saved"));
    Edit("Flip Vertical", wxVariant(true));
    Edit("Physics", wxVariant(true));
    Edit("Type", wxVariant(1L));
    Edit("Mass", wxVariant(4.0));
    Edit("Restitution", wxVariant(0.5));
    Edit("Centre of Mass", PageValues::PairValue(3, 4));
    Edit("Can Rotate", wxVariant(false));
    Edit("Fix To Screen", wxVariant(true));
    Edit("D", wxVariant("delta"));
    // Writes the project and loads it again, so the values below come from the file and not from
    // the sprite edited above.
    SaveAndReopen();

    // The entity is fetched anew as the first of the reopened scene; sprite and id still refer to
    // the one from before. The cast gives null if another kind of entity came back.
    auto* reopened = dynamic_cast<cEntitySprite*>(EntityAt(0));
    ASSERT_NE(reopened, nullptr);
    Show(reopened);
    EXPECT_EQ(PairOf(Prop("Position")), wxSize(33, 44));
    EXPECT_EQ(PairOf(Prop("Size")), wxSize(120, 80));
    EXPECT_DOUBLE_EQ(Prop("Angle")->GetValue().GetDouble(), 15.0);
    EXPECT_EQ(Prop("Depth")->GetValue().GetLong(), 123);
    EXPECT_EQ(ColourOf(Prop("Colour")), wxColour(1, 2, 3));
    EXPECT_EQ(Prop("Alpha")->GetValue().GetLong(), 77);
    EXPECT_EQ(Prop("Sprite Name")->GetValueAsString(), "saved");
    EXPECT_TRUE(Prop("Flip Vertical")->GetValue().GetBool());
    EXPECT_TRUE(Prop("Physics")->GetValue().GetBool());
    // Type 1 was sent as a number and comes back as that choice's label.
    EXPECT_EQ(Prop("Type")->GetValueAsString(), "Circle");
    EXPECT_DOUBLE_EQ(Prop("Mass")->GetValue().GetDouble(), 4.0);
    EXPECT_DOUBLE_EQ(Prop("Restitution")->GetValue().GetDouble(), 0.5);
    EXPECT_EQ(PairOf(Prop("Centre of Mass")), wxSize(3, 4));
    EXPECT_FALSE(Prop("Can Rotate")->GetValue().GetBool());
    EXPECT_TRUE(Prop("Fix To Screen")->GetValue().GetBool());
    EXPECT_EQ(Prop("D")->GetValueAsString(), "delta");
}

}  // namespace
