// The inspector's window on the real scene model (the scene manager's
// selection seen through the inspector's interfaces) and the "Dynamic
// Res." switch every page shares, on the headless engine host.

#include <gtest/gtest.h>

#include "editor/project/ProjectSettings.h"
#include "editor/properties/DynamicResChange.h"
#include "editor/properties/SceneSelection.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/EntityVirtualButton.h"
#include "tests/editor/scene/SceneManagerFixture.h"

namespace {

using E = EngineCommands;
using Kind = cSelectedEntity::Kind;
using zntest::Rgba;

// Runs the inspector's view of the selection, and the switch between automatic and manual layouts,
// against a real scene manager. A test adds a scene, makes entities and picks one through the
// manager; the selection then hands out a view of that entity, and writes through the view must
// arrive in the entity itself. The fixture also supplies a fixed list of resolutions and a way to
// show one of them. Picking has to come before asking for the view, since with nothing picked
// there is none.
class SceneSelectionTest : public zntest::SceneManagerOnHost {
protected:
    void SetUp() override
    {
        SceneManagerOnHost::SetUp();
        // The base SetUp runs first. The lambda returns the member as it stands at the time of the
        // call, so a test may change the list after this point.
        manager.SetResolutionSource([this] { return resolutions; });
    }

    // Switches the shown resolution. The sizes and the base flag are set first because the layout
    // calls after them depend on which resolution is shown. The sizes are static members of
    // ProjectSettings, so they stay as set here until something sets them again.
    void ShowResolution(float width, float height)
    {
        ProjectSettings::width = width;
        ProjectSettings::height = height;
        manager.SetBaseResolutionFlag(width == ProjectSettings::baseWidth && height == ProjectSettings::baseHeight);
        manager.RecomputeLayouts();
        manager.FitBaseToView();
        manager.ApplyAutomaticLayouts();
    }

    // The base size, two sizes that differ from it on both sides, and two that share one side with
    // it. The layout test needs both groups, because turning automatic off spares the sizes that
    // share a side.
    std::vector<LayoutResolution> resolutions = {{kWidth, kHeight}, {640, 480}, {800, 600}, {kWidth, 600}, {640, kHeight}};
    cSceneSelection selection{manager};
};

TEST_F(SceneSelectionTest, EditsGoSomewhereOnlyWhenTheCurrentSceneHoldsAnEntity)
{
    EXPECT_FALSE(selection.HasEntitiesToEdit()) << "no scene";
    manager.AddScene();
    manager.SetCurrentScene(0);
    EXPECT_FALSE(selection.HasEntitiesToEdit()) << "an empty scene";
    cEntity* text = manager.CreateTextEntity(10, 10, "t");
    EXPECT_TRUE(selection.HasEntitiesToEdit());
    EXPECT_EQ(selection.GetFirstSelected(), nullptr) << "nothing selected";
    ASSERT_TRUE(manager.PickEntityAt(text));
    ASSERT_NE(selection.GetFirstSelected(), nullptr);
    EXPECT_EQ(selection.GetFirstSelected()->GetKind(), Kind::kText);
    EXPECT_EQ(selection.GetFirstEntity(), text);
    // A text entity has no key lists, so callers have to test this pointer before using it.
    EXPECT_EQ(selection.GetFirstSelected()->GetParticleKeys(), nullptr);
    // Just one scene was added, yet index 1 can be made current. The text still exists in scene 0,
    // but it no longer counts as something to edit.
    manager.SetCurrentScene(1);
    EXPECT_FALSE(selection.HasEntitiesToEdit()) << "another scene, made empty";
}

TEST_F(SceneSelectionTest, EachKindIsSeenAsItsOwn)
{
    manager.AddScene();
    manager.SetCurrentScene(0);
    WriteMediaPng("ship.png", 8, 8, Rgba{255, 0, 0, 255});
    // Empty image names are accepted for the button and the particles: the entity is made without
    // an image instead of coming back null.
    const std::pair<cEntity*, Kind> made[] = {
        {manager.CreateSpriteEntity(0, 0, "ship.png"), Kind::kSprite},
        {manager.CreateTextEntity(0, 0, "t"), Kind::kText},
        {manager.CreateEditBoxEntity(0, 0, "e"), Kind::kEditBox},
        {manager.CreateVirtualButtonEntity(0, 0, ""), Kind::kVirtualButton},
        {manager.CreateParticlesEntity(0, 0, ""), Kind::kParticles},
    };
    for (const auto& [entity, kind] : made) {
        ASSERT_NE(entity, nullptr);
        ASSERT_TRUE(manager.PickEntityAt(entity));
        // The kind is asked twice, through the picked view and straight from the entity, and both
        // answers must agree.
        EXPECT_EQ(selection.GetFirstSelected()->GetKind(), kind) << entity->GetKindName();
        EXPECT_EQ(cSceneEntityView::KindOf(*entity), kind);
    }
}

TEST_F(SceneSelectionTest, TheDialogsWriteIntoTheSelectedEntity)
{
    manager.AddScene();
    manager.SetCurrentScene(0);
    auto* particles = manager.CreateParticlesEntity(50, 50, "");
    ASSERT_TRUE(manager.PickEntityAt(particles));
    cSelectedEntity* seen = selection.GetFirstSelected();
    // The key lists belong to the entity behind the view; nothing here deletes them or the view.
    cParticleKeyLists* keys = seen->GetParticleKeys();
    ASSERT_NE(keys, nullptr);
    keys->AddColourKey(0.5f, 1, 2, 3, 4);
    keys->AddScaleKey(1.0f, 2.0f);
    keys->AddForce(0, 1, 5, 6);
    ASSERT_EQ(particles->GetColourKeyCount(), 1u);
    EXPECT_EQ(keys->GetColourKeyBlue(0), 3);
    EXPECT_FLOAT_EQ(keys->GetScaleKeyScale(0), 2.0f);
    EXPECT_FLOAT_EQ(keys->GetForceY(0), 6.0f);
    keys->ClearForces();
    EXPECT_EQ(particles->GetForceCount(), 0u);
    EXPECT_EQ(selection.GetFirstSelected(), seen) << "the same entity keeps its view";

    const std::string spark = "raw:" + WriteMediaPng("spark.png", 4, 4, Rgba{0, 255, 0, 255});
    seen->SetImage(wxString::FromUTF8(spark));
    EXPECT_EQ(particles->GetParticleImage(), spark);
    // A width of 4 shows that the file was loaded into the engine and that its path was not merely
    // noted.
    EXPECT_FLOAT_EQ(E::GetImageWidth(particles->GetParticleImageId()), 4);
    seen->SetImageUp("up.png");  // not a button: nothing
    EXPECT_EQ(particles->GetParticleImage(), spark);

    auto* button = manager.CreateVirtualButtonEntity(10, 10, "");
    ASSERT_TRUE(manager.PickEntityAt(button));
    // The earlier view belongs to the particles, so it has to be fetched again after another
    // entity is picked.
    seen = selection.GetFirstSelected();
    EXPECT_EQ(seen->GetKind(), Kind::kVirtualButton);
    const std::string up = "raw:" + WriteMediaPng("up.png", 6, 6, Rgba{0, 0, 255, 255});
    seen->SetImageUp(wxString::FromUTF8(up));
    // This file does not exist, yet its path is kept as given, so a missing image does not wipe
    // what the user entered.
    seen->SetImageDown("raw:/nowhere/down.png");
    // A button takes its images for up and down only; the checks below show that the plain image
    // call changes neither.
    seen->SetImage("ignored.png");
    EXPECT_EQ(button->GetImageUp(), up);
    EXPECT_FLOAT_EQ(E::GetImageWidth(button->GetUpImage()), 6);
    EXPECT_EQ(button->GetImageDown(), "raw:/nowhere/down.png");
}

TEST_F(SceneSelectionTest, DynamicResOffMakesThisAndEveryOtherNonBaseLayoutManual)
{
    manager.AddScene();
    manager.SetCurrentScene(0);
    WriteMediaPng("ship.png", 32, 32, Rgba{255, 0, 0, 255});
    auto* sprite = manager.CreateSpriteEntity(40, 60, "ship.png");
    ShowResolution(640, 480);
    ASSERT_TRUE(sprite->GetAutoLayout(640, 480));
    // Where the automatic layout put the sprite at 640 x 480. These values are used twice: first
    // as what the manual record must take over, then as where the sprite must return.
    const float x = sprite->GetX(), y = sprite->GetY(), w = sprite->GetWidth();

    ApplyDynamicResChange(manager, *sprite, false);
    EXPECT_FALSE(sprite->GetAutoLayout(640, 480));
    EXPECT_FALSE(sprite->GetAutoLayout(800, 600)) << "both sides differ from the base";
    EXPECT_TRUE(sprite->GetAutoLayout(kWidth, 600)) << "shares the base's width";
    EXPECT_TRUE(sprite->GetAutoLayout(640, kHeight)) << "shares the base's height";
    for (const EntityLayoutRecord& record : sprite->GetLayoutRecords())
        if (record.resolutionWidth == 640 && record.resolutionHeight == 480) {
            EXPECT_FLOAT_EQ(record.x, x) << "the layout takes where the entity stands";
            EXPECT_FLOAT_EQ(record.y, y);
            EXPECT_FLOAT_EQ(record.width, w);
        }
    EXPECT_FALSE(history.CanUndo()) << "no undo step";

    // Placed by hand, then back to automatic: the entity follows its base
    // layout again, and only this resolution's record changes.
    sprite->SetPosition(5, 5);
    ApplyDynamicResChange(manager, *sprite, true);
    EXPECT_TRUE(sprite->GetAutoLayout(640, 480));
    // Turning automatic on again does not undo what turning it off did to the other resolutions.
    EXPECT_FALSE(sprite->GetAutoLayout(800, 600));
    EXPECT_FLOAT_EQ(sprite->GetX(), x);
    EXPECT_FLOAT_EQ(sprite->GetY(), y);

    // Off while already off touches no other record.
    ApplyDynamicResChange(manager, *sprite, false);
    // Sets one other record back to automatic as a marker. If a second "off" repeated its pass
    // over the other resolutions, this one would turn manual again.
    sprite->SetLayout(800, 600, 0, 0, 0, 0, true);
    ApplyDynamicResChange(manager, *sprite, false);
    EXPECT_TRUE(sprite->GetAutoLayout(800, 600));
}

}  // namespace
