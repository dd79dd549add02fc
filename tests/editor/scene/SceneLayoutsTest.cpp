// Resolution fitting and layouts: the engine set up for editing, the base
// fitted into the resolution shown, automatic layouts following the base,
// manual layouts from the project file, recomputing and rebasing.

#include <gtest/gtest.h>

#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntitySprite.h"
#include "engine/core/ErrorReporter.h"
#include "tests/editor/scene/SceneManagerFixture.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

// Exercises how a base resolution is scaled and centred in the shown one, and how entity layouts
// are derived from that fit. The first test checks the arithmetic on its own; the others drive a
// scene manager through the fixture below, which starts them with one scene and a project
// resolution list they can fill. Show carries the usual path: settings, shown and virtual
// resolution, base flag, fit, then layouts. The resolutions live in static ProjectSettings fields
// shared by the tests, so a test sets the base it needs before it shows anything.
constexpr Rgba kRed{255, 0, 0, 255};

TEST(ViewFitTest, TheBaseScaledToFitAndCentred)
{
    // The scale is the smaller of the two side ratios: 1280 / 640 = 2 and 720 / 960 = 0.75, so
    // 0.75 wins and the base becomes 480 x 720. The width left over, 1280 - 480 = 800, is split
    // into two margins of 400.
    const ViewFit tall = ViewFit::Compute(1280, 720, 640, 960);
    EXPECT_FLOAT_EQ(tall.fittedWidth, 480);
    EXPECT_FLOAT_EQ(tall.fittedHeight, 720);
    EXPECT_FLOAT_EQ(tall.marginX, 400);
    EXPECT_FLOAT_EQ(tall.marginY, 0);
    EXPECT_FLOAT_EQ(tall.Scale(), 0.75f);
    const ViewFit same = ViewFit::Compute(1280, 720, 1280, 720);
    EXPECT_FLOAT_EQ(same.fittedWidth, 1280);
    EXPECT_FLOAT_EQ(same.marginY, 0);
    // Here the width limits the fit: 640 / 1280 = 0.5 gives a height of 360, and (960 - 360) / 2
    // leaves 300 above and below.
    const ViewFit wide = ViewFit::Compute(640, 960, 1280, 720);
    EXPECT_FLOAT_EQ(wide.fittedHeight, 360);
    EXPECT_FLOAT_EQ(wide.marginY, 300);
    // A base of zero size must not lead to a division by zero; the scale falls back to 1.
    const ViewFit none = ViewFit::Compute(800, 600, 0, 0);
    EXPECT_FLOAT_EQ(none.Scale(), 1);
}

class SceneLayouts : public zntest::SceneManagerOnHost {
protected:
    void SetUp() override
    {
        SceneManagerOnHost::SetUp();
        manager.AddScene();
        manager.SetCurrentScene(0);
        // The lambda reads the member when it is called, so a test may fill the list after SetUp
        // and the manager still sees it.
        manager.SetResolutionSource([this] { return resolutions; });
    }

    /// Shows a resolution as the resolution toolbar does.
    void Show(float width, float height)
    {
        ProjectSettings::width = width;
        ProjectSettings::height = height;
        manager.SetShownResolution(static_cast<unsigned>(width), static_cast<unsigned>(height));
        E::SetVirtualResolution(static_cast<int>(width), static_cast<int>(height));
        // The flag is worked out from the size being shown, so a test has to set the base before
        // it calls Show.
        manager.SetBaseResolutionFlag(width == ProjectSettings::baseWidth && height == ProjectSettings::baseHeight);
        // The fit comes before the layouts, because automatic positions are computed from its
        // scale and margins.
        manager.FitBaseToView();
        manager.ApplyAutomaticLayouts();
    }

    // The box goes into the current scene, which owns it; the returned pointer is for looking and
    // changing, not for deleting.
    cEntity* Box(float x, float y, float width, float height)
    {
        cEntity* box = manager.CreateEditBoxEntity(x, y, "b");
        box->SetSize(width, height);
        return box;
    }

    std::vector<LayoutResolution> resolutions;
};

TEST_F(SceneLayouts, SetUpLeavesTheStrictErrorModeTheBackgroundAndHiddenHandles)
{
    EXPECT_EQ(ErrorReporter::GetMode(), 2);
    EXPECT_EQ(E::GetVirtualWidth(), 320);
    EXPECT_EQ(E::GetSpriteDepth(cSceneManager::kBackground), 10000);
    EXPECT_EQ(E::GetSpriteWidth(cSceneManager::kBackground), 320);
    ASSERT_EQ(manager.GetEdgeHandles().size(), 4u);
    ASSERT_EQ(manager.GetCornerHandles().size(), 5u);
    for (std::uint32_t handle : manager.GetCornerHandles()) {
        EXPECT_EQ(E::GetSpriteDepth(handle), 0);
        EXPECT_EQ(E::GetSpriteColorAlpha(handle), 150);
    }
    // One handle is enough to show that the edge handles are stretched sprites, here four times
    // their image width.
    EXPECT_FLOAT_EQ(E::GetSpriteScaleX(manager.GetEdgeHandles()[0]), 4);
    manager.GetScene(0)->red = 0;
    manager.GetScene(0)->green = 0;
    manager.GetScene(0)->blue = 255;
    // Selecting the scene again passes its changed colour on to the background sprite, which the
    // pixel read below then finds.
    manager.SetCurrentScene(0);
    RenderAndRead();
    EXPECT_TRUE(Is(160, 120, {0, 0, 255, 255}));
    // A second set-up (the canvas made again) makes no second set of handles.
    manager.SetupEngineScene();
    EXPECT_EQ(manager.GetCornerHandles().size(), 5u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneLayouts, AnAutomaticEntityFollowsTheFittedBase)
{
    ProjectSettings::baseWidth = 640;
    ProjectSettings::baseHeight = 960;
    cEntity* box = Box(0, 0, 10, 10);
    box->SetBaseLayout(100, 100, 64, 64, 640, 960);
    Show(1280, 720);
    EXPECT_FLOAT_EQ(manager.GetFit().fittedWidth, 480);
    EXPECT_FLOAT_EQ(manager.GetFit().marginX, 400);
    // Position is margin plus scaled base position: 400 + 100 * 0.75 = 475 across and 0 + 100 *
    // 0.75 = 75 down. Sizes take the scale alone, 64 * 0.75 = 48.
    EXPECT_FLOAT_EQ(box->GetX(), 475);
    EXPECT_FLOAT_EQ(box->GetY(), 75);
    EXPECT_FLOAT_EQ(box->GetWidth(), 48);
    EXPECT_FLOAT_EQ(box->GetHeight(), 48);

    // A manual layout for the working resolution wins.
    box->SetLayout(1280, 720, 5, 6, 70, 80, false);
    // The resolution is shown again so that the layouts are applied anew; the stored 5 and 70
    // arrive unscaled and without the margin of 400.
    Show(1280, 720);
    EXPECT_EQ(box->GetX(), 5);
    EXPECT_EQ(box->GetWidth(), 70);

    // In the base itself an automatic layout is the base layout.
    Show(640, 960);
    // The base fitted into itself has scale 1 and no margins, so 100 and 64 come back unchanged.
    EXPECT_EQ(box->GetX(), 100);
    EXPECT_EQ(box->GetWidth(), 64);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneLayouts, AnAutomaticSpriteIsDrawnWhereTheFitPutsIt)
{
    ProjectSettings::baseWidth = 640;
    ProjectSettings::baseHeight = 480;
    WriteMediaPng("red.png", 8, 8, kRed);
    cEntity* sprite = manager.CreateSpriteEntity(0, 0, "red.png");
    sprite->SetBaseLayout(100, 100, 64, 64, 640, 480);
    manager.GetScene(0)->red = manager.GetScene(0)->green = manager.GetScene(0)->blue = 0;
    manager.SetCurrentScene(0);
    // 640 x 480 into 320 x 240 is a scale of 0.5, so the 64 pixel square at 100 is drawn 32 pixels
    // wide from 50 up to, but not including, 82.
    Show(320, 240);
    RenderAndRead();
    // The first and last covered pixels are red, while 49 and 83 on either side show the black
    // background. This checks the drawn result, not just the entity's numbers.
    EXPECT_TRUE(Is(50, 50, kRed));
    EXPECT_TRUE(Is(81, 81, kRed));
    EXPECT_TRUE(Is(49, 60, {0, 0, 0, 255}));
    EXPECT_TRUE(Is(83, 60, {0, 0, 0, 255}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneLayouts, ASceneOfItsOwnSizeGetsAScaledBackground)
{
    ProjectSettings::baseWidth = 640;
    ProjectSettings::baseHeight = 480;
    manager.GetScene(0)->autoSize = false;
    manager.GetScene(0)->width = 2000;
    manager.GetScene(0)->height = 1000;
    Show(320, 240);
    // The scene's own size goes through the same fit: at scale 0.5, 2000 x 1000 becomes 1000 x
    // 500, larger than the view.
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(cSceneManager::kBackground), 1000);
    EXPECT_FLOAT_EQ(E::GetSpriteHeight(cSceneManager::kBackground), 500);
    manager.GetScene(0)->autoSize = true;
    // Changing autoSize takes effect on the background at the next fit, which brings it back to
    // the view width of 320.
    manager.FitBaseToView();
    EXPECT_FLOAT_EQ(E::GetSpriteWidth(cSceneManager::kBackground), 320);
}

TEST_F(SceneLayouts, ProjectResolutionsGiveEveryEntityARecordAndTheManualLayouts)
{
    ProjectSettings::baseWidth = 640;
    ProjectSettings::baseHeight = 960;
    resolutions = {{640, 960}, {960, 640}, {750, 1334}};
    cEntity* seven = Box(0, 0, 10, 10);
    // A manual layout takes six numbers: resolution width and height, then x, y, width and height.
    // Seven numbers do not divide into sixes, so this text yields no manual layout and 960 x 640
    // stays automatic.
    seven->SetDynamicResText("960 640 1 2 3 4 5");
    cEntity* twelve = Box(0, 0, 10, 10);
    // Twelve numbers make two full layouts, one for each resolution besides the base.
    twelve->SetDynamicResText("960 640 1 2 3 4  750 1334 5 6 7 8");
    manager.ApplyProjectResolutions();
    EXPECT_EQ(seven->GetLayoutRecords().size(), 3u);
    // The base resolution's own record is manual even though the text gave nothing for it.
    EXPECT_FALSE(seven->GetAutoLayout(640, 960));
    EXPECT_TRUE(seven->GetAutoLayout(960, 640));
    EXPECT_TRUE(seven->GetAutoLayout(750, 1334));
    EXPECT_FALSE(twelve->GetAutoLayout(960, 640));
    EXPECT_FALSE(twelve->GetAutoLayout(750, 1334));
    // Records follow the order of the project's resolutions, so index 2 is 750 x 1334, with the 5
    // 6 7 8 from the second group.
    EXPECT_EQ(twelve->GetLayoutRecords()[2].x, 5);
    EXPECT_EQ(twelve->GetLayoutRecords()[2].height, 8);
}

TEST_F(SceneLayouts, RecomputingTakesBaseLayoutsAndFollowsThemEverywhereElse)
{
    ProjectSettings::baseWidth = 1280;
    ProjectSettings::baseHeight = 720;
    Show(1280, 720);
    resolutions = {{1280, 720}, {1280, 800}, {640, 960}};
    // The box is made while the base is shown, so its present position and size are what the base
    // layout is taken from.
    cEntity* box = Box(100, 100, 64, 64);
    box->SetLayout(640, 960, 1, 1, 1, 1, false);  // manual: left alone
    manager.RecomputeLayouts();
    const EntityBaseLayout& base = box->GetBaseLayout();
    ASSERT_TRUE(base.present);
    EXPECT_EQ(base.x, 100);
    EXPECT_EQ(base.resolutionWidth, 1280);
    // 1280 x 800 shares the base's width: recorded from the entity, then
    // made to follow the base like any other.
    EXPECT_TRUE(box->GetAutoLayout(1280, 800));
    const auto& records = box->GetLayoutRecords();
    const auto wide = std::find_if(records.begin(), records.end(),
                                   [](const EntityLayoutRecord& r) { return r.resolutionHeight == 800; });
    ASSERT_NE(wide, records.end());
    EXPECT_FLOAT_EQ(wide->x, 100);
    // 1280 x 800 fits the base at scale 1, limited by the width, and leaves (800 - 720) / 2 = 40
    // above it. The expected y is therefore 100 + 40 = 140.
    EXPECT_FLOAT_EQ(wide->y, 100 / 720.0f * 720 + 40);
    const auto tall = std::find_if(records.begin(), records.end(),
                                   [](const EntityLayoutRecord& r) { return r.resolutionWidth == 640; });
    EXPECT_EQ(tall->x, 1);
    // The working resolution and the fit are as they were.
    EXPECT_EQ(ProjectSettings::width, 1280);
    EXPECT_EQ(ProjectSettings::height, 720);
    // Recomputing goes through other resolutions, so it has to leave the fit for the shown one in
    // place; 1280 means the base still fills the view.
    EXPECT_FLOAT_EQ(manager.GetFit().fittedWidth, 1280);
}

TEST_F(SceneLayouts, RebasingMakesTheWorkingLayoutManualAndTheUnrelatedOnesAutomatic)
{
    ProjectSettings::baseWidth = 800;
    ProjectSettings::baseHeight = 600;
    Show(800, 600);
    cEntity* box = Box(10, 20, 30, 40);
    box->SetLayout(800, 480, 0, 0, 0, 0, false);
    box->SetLayout(1024, 768, 0, 0, 0, 0, false);
    manager.RebaseLayouts();
    // The working resolution turns manual. 800 x 480 shares the width of 800 with it and stays
    // manual, whereas 1024 x 768 shares neither side and becomes automatic.
    EXPECT_FALSE(box->GetAutoLayout(800, 600));
    EXPECT_FALSE(box->GetAutoLayout(800, 480));
    EXPECT_TRUE(box->GetAutoLayout(1024, 768));
    EXPECT_EQ(box->GetLayoutRecords()[2].x, 10);

    // Resetting undoes the manual state that rebasing gave the working resolution.
    manager.ResetDynamicResolution();
    EXPECT_TRUE(box->GetAutoLayout(800, 600));
}

TEST_F(SceneLayouts, TheBaseIsTakenFromTheWorkingResolutionWhenThereIsNone)
{
    ProjectSettings::baseWidth = 0;
    ProjectSettings::baseHeight = 0;
    ProjectSettings::width = 1024;
    ProjectSettings::height = 768;
    manager.InitBaseResolution();
    EXPECT_EQ(ProjectSettings::baseWidth, 1024);
    // With a base already set, a changed working width must not replace it: the second call leaves
    // 1024 alone.
    ProjectSettings::width = 10;
    manager.InitBaseResolution();
    EXPECT_EQ(ProjectSettings::baseWidth, 1024);
}

} // namespace
