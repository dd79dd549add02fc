// From a sprite sheet to an animated sprite in the real main window: a sheet
// sliced with "Create Sprite Sheet", frames picked in the animation editor
// that the Media menu's Create Animation opens, and the engine sprite that
// then plays them; Edit Animation on that sprite, cancelled or accepted.
// The engine's animation is read back through the engine's own commands:
// its frame count, whether it plays, how many frames it moves on in a
// stretch of engine time, and the pixels of each frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <wx/listctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "editor/CommandIds.h"
#include "editor/EditorState.h"
#include "editor/media/AnimationDialog.h"
#include "editor/media/SpriteSheetDialog.h"
#include "editor/project/ProjectFile.h"
#include "editor/scene/SceneList.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/SceneManager.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"
#include "tests/editor/gui/media/MediaFixture.h"
#include "tests/support/Pixels.h"

namespace fs = std::filesystem;
using E = EngineCommands;

namespace {

using zntest::ClickButton;
using zntest::ExpectDialog;

// The sheet's eight cells, row by row: each frame of the sheet its own colour.
constexpr zntest::Rgba kCells[8] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},   {255, 255, 0, 255},
                                    {255, 0, 255, 255}, {0, 255, 255, 255}, {128, 64, 0, 255},  {64, 0, 128, 255}};
constexpr int kCell = 64;

wxTreeItemId FindChild(cMediaList* list, const wxTreeItemId& parent, const wxString& label)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = list->GetFirstChild(parent, cookie); child.IsOk();
         child = list->GetNextChild(parent, cookie))
        if (list->GetItemText(child) == label)
            return child;
    return {};
}

// A double click on a frame of the sheet in the editor's own tree.
void ActivateFrame(cAnimationDialog* dialog, const wxString& frameName)
{
    cMediaList* embedded = dialog->GetMediaTree();
    const wxTreeItemId sheet = FindChild(embedded, embedded->GetRootItem(), "sheet");
    const wxTreeItemId item = sheet.IsOk() ? FindChild(embedded, sheet, frameName) : wxTreeItemId();
    ASSERT_TRUE(item.IsOk()) << frameName;
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, embedded, item);
    embedded->GetEventHandler()->ProcessEvent(event);
}

class AnimatedSprite : public zntest::MediaTreeTest {
protected:
    void SetUp() override
    {
        MediaTreeTest::SetUp();
        if (HasFatalFailure())
            return;
        // The project counts as open (it has no data file yet): the
        // animation commands work on an open project only.
        ASSERT_TRUE(GetProjectFile().Load((project / "game.znte").string()));
        WriteSheet("sheet.png");
        tree()->RefreshMediaTree();
        SliceSheet("sheet.png", "4", "2");
    }

    // A 256 x 128 PNG of 4 x 2 cells of 64 pixels in the colours above.
    void WriteSheet(const std::string& name)
    {
        std::vector<unsigned char> pixels;
        for (int y = 0; y < 2 * kCell; ++y)
            for (int x = 0; x < 4 * kCell; ++x) {
                const zntest::Rgba& c = kCells[(y / kCell) * 4 + x / kCell];
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        ASSERT_TRUE(EncodePNGFile(MediaPath(name).c_str(), 4 * kCell, 2 * kCell, pixels.data()));
    }

    // "Create Sprite Sheet" from the image's menu in the media tree, with
    // the counts typed and "Ok".
    void SliceSheet(const std::string& name, const wxString& across, const wxString& down)
    {
        MenuAt(Item(name));
        ASSERT_TRUE(menu && menu->FindItem(cMediaList::kCreateSpriteSheetId)) << name;
        wxTEST_DIALOG(Command(cMediaList::kCreateSpriteSheetId),
                      ExpectDialog<cSpriteSheetDialog>([&](cSpriteSheetDialog* dialog) {
                          dialog->GetAcrossBox()->ChangeValue(across);
                          dialog->GetDownBox()->ChangeValue(down);
                          ClickButton(dialog, cSpriteSheetDialog::kOkId);
                          EXPECT_TRUE(dialog->IsAccepted());
                      }));
        ASSERT_EQ(Children(Item("sheet")).size(), 8u) << "the sheet is shown as eight frames";
    }

    // A Media menu command of the main window with the animation editor it
    // opens acted on; whether the editor was shown.
    bool RunEditorCommand(int command, const std::function<void(cAnimationDialog*)>& act)
    {
        bool shown = false;
        wxCommandEvent event(wxEVT_MENU, command);
        event.SetEventObject(frame());
        wxTEST_DIALOG(frame()->GetEventHandler()->ProcessEvent(event),
                      ExpectDialog<cAnimationDialog>([&](cAnimationDialog* dialog) {
                          shown = true;
                          EXPECT_EQ(dialog->GetTitle(), "Animation Editor");
                          EXPECT_TRUE(uiHasKeyboard) << "keys typed into the editor must not reach the engine";
                          act(dialog);
                      }));
        EXPECT_FALSE(uiHasKeyboard);
        return shown;
    }

    wxString FrameKey(const char* frameName) const { return "subimage\n" + Key("sheet.png") + "\n" + frameName; }

    size_t EntityCount() { return GetSceneManager().GetScene(0)->entities.size(); }

    // Create Animation with the sheet's first four frames and "Ok": the
    // sprite made.
    cEntitySprite* CreateFourFrameSprite()
    {
        const size_t before = EntityCount();
        EXPECT_TRUE(RunEditorCommand(CommandIds::kCreateAnimation, [&](cAnimationDialog* dialog) {
            for (const char* name : {"0.png", "1.png", "2.png", "3.png"})
                ActivateFrame(dialog, name);
            EXPECT_EQ(dialog->GetFrameList()->GetItemCount(), 4);
            ClickButton(dialog, cAnimationDialog::kOkId);
        }));
        if (EntityCount() != before + 1) {
            ADD_FAILURE() << "Create Animation made no sprite";
            return nullptr;
        }
        auto* sprite = dynamic_cast<cEntitySprite*>(GetSceneManager().GetScene(0)->entities.back().get());
        EXPECT_NE(sprite, nullptr);
        return sprite;
    }

    // Whether the scene tree's sprite group lists the entity.
    bool Listed(cEntity* entity)
    {
        cSceneList* list = frame()->GetSceneList();
        wxTreeItemIdValue cookie;
        const wxTreeItemId group = list->GetGroup(0);
        for (wxTreeItemId child = list->GetFirstChild(group, cookie); child.IsOk();
             child = list->GetNextChild(group, cookie)) {
            auto* info = dynamic_cast<cSceneFileInfo*>(list->GetItemData(child));
            if (info && info->entity == entity)
                return true;
        }
        return false;
    }

    // The sprite selected as a click on it selects it.
    static void Select(cEntitySprite* sprite) { ASSERT_TRUE(GetSceneManager().PickEntityAt(sprite)); }

    // How many times the engine sprite moves to another frame in that much
    // engine time, stepped in 1/128 s: less than one frame's time at the
    // rates used here, and a step no frame time is a whole multiple of, so
    // no count hangs on rounding.
    static int FrameChangesIn(std::uint32_t sprite, float seconds)
    {
        constexpr float kStep = 1.0f / 128.0f;
        int changes = 0;
        int shown = E::GetSpriteCurrentFrame(sprite);
        for (float elapsed = 0; elapsed + kStep / 2 < seconds; elapsed += kStep) {
            E::UpdateScene2D(kStep);
            const int now = E::GetSpriteCurrentFrame(sprite);
            changes += now != shown ? 1 : 0;
            shown = now;
        }
        return changes;
    }

    // The colour in the middle of the sprite with engine frame `number`
    // shown (the scene drawn, not advanced).
    zntest::Rgba ColourOfFrame(cEntitySprite* sprite, int number)
    {
        const std::uint32_t id = sprite->GetEngineId();
        E::SetSpriteFrame(id, number);
        E::RenderScene();
        const zntest::PixelReadback pixels(320, 240);
        E::PresentFrame();
        return pixels.colourAt(int(E::GetSpriteX(id) + E::GetSpriteWidth(id) / 2),
                               int(E::GetSpriteY(id) + E::GetSpriteHeight(id) / 2));
    }
};

// What the sprite and its engine sprite hold, to compare before and after.
struct SpriteAnimationState {
    std::vector<AnimationInfo> animations;
    int engineFrames = 0;
    std::vector<std::uint32_t> frameImages;
    bool playing = false;

    static SpriteAnimationState Of(const cEntitySprite& sprite)
    {
        return {sprite.animations, E::GetSpriteFrameCount(sprite.GetEngineId()), sprite.GetFrameImages(),
                E::GetSpritePlaying(sprite.GetEngineId()) != 0};
    }
};

void ExpectSameAnimations(const std::vector<AnimationInfo>& got, const std::vector<AnimationInfo>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t a = 0; a < want.size(); ++a) {
        EXPECT_EQ(got[a].name, want[a].name) << a;
        EXPECT_EQ(got[a].loop, want[a].loop) << a;
        EXPECT_FLOAT_EQ(got[a].speed, want[a].speed) << a;
        ASSERT_EQ(got[a].frames.size(), want[a].frames.size()) << a;
        for (size_t f = 0; f < want[a].frames.size(); ++f) {
            EXPECT_EQ(got[a].frames[f].image, want[a].frames[f].image) << a << "/" << f;
            EXPECT_EQ(got[a].frames[f].label, want[a].frames[f].label) << a << "/" << f;
        }
    }
}

TEST_F(AnimatedSprite, CreateAnimationFromFourSheetFramesMakesASpritePlayingThemAtTenFramesASecond)
{
    // "Ok" without a frame makes no sprite.
    const size_t before = EntityCount();
    EXPECT_TRUE(RunEditorCommand(CommandIds::kCreateAnimation,
                                 [](cAnimationDialog* dialog) { ClickButton(dialog, cAnimationDialog::kOkId); }));
    EXPECT_EQ(EntityCount(), before);

    EditorState::projectChanged = false;
    cEntitySprite* sprite = CreateFourFrameSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(EditorState::projectChanged);

    // The sprite's set: "Default", the four frames in the order picked.
    ASSERT_EQ(sprite->animations.size(), 1u);
    const AnimationInfo& animation = sprite->animations[0];
    EXPECT_EQ(animation.name, "Default");
    EXPECT_TRUE(animation.loop);
    EXPECT_FLOAT_EQ(animation.speed, 10.0f);
    ASSERT_EQ(animation.frames.size(), 4u);
    const char* names[] = {"0.png", "1.png", "2.png", "3.png"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(animation.frames[i].image, FrameKey(names[i]));
        EXPECT_TRUE(animation.frames[i].isAtlas);
    }
    // It stands at the centre of the working resolution, shows the first
    // frame's image and is listed in the scene tree.
    EXPECT_EQ(sprite->GetSubImageName(), "0.png");
    EXPECT_NEAR(sprite->GetX(), 160.0f, 0.5f);
    EXPECT_NEAR(sprite->GetY(), 120.0f, 0.5f);
    EXPECT_TRUE(Listed(sprite));

    // The engine sprite: four frames of 64 x 64, playing, moving on ten
    // times in a little more than a second.
    const std::uint32_t id = sprite->GetEngineId();
    EXPECT_EQ(E::GetSpriteFrameCount(id), 4);
    EXPECT_EQ(E::GetSpritePlaying(id), 1);
    ASSERT_EQ(sprite->GetFrameImages().size(), 4u);
    for (std::uint32_t image : sprite->GetFrameImages()) {
        EXPECT_FLOAT_EQ(E::GetImageWidth(image), 64.0f);
        EXPECT_FLOAT_EQ(E::GetImageHeight(image), 64.0f);
    }
    EXPECT_EQ(FrameChangesIn(id, 1.02f), 10);
    EXPECT_EQ(E::GetSpritePlaying(id), 1) << "it loops";

    // Engine frames 1 to 4 show the top row of the sheet, left to right.
    for (int number = 1; number <= 4; ++number)
        EXPECT_TRUE(zntest::Near(ColourOfFrame(sprite, number), kCells[number - 1], 4)) << "frame " << number;
    EXPECT_TRUE(engineErrors.empty()) << engineErrors.front();
}

// Edit Animation on the new sprite, left without a change: cancelled after
// edits, or accepted with its first animation emptied (the sprite keeps
// what it had rather than being lost).
struct UnchangedCase {
    const char* name;
    std::function<void(cAnimationDialog*)> act;
};

void PrintTo(const UnchangedCase& unchanged, std::ostream* out)
{
    *out << unchanged.name;
}

class EditLeavesTheSprite : public AnimatedSprite, public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(EditLeavesTheSprite, AsItWas)
{
    cEntitySprite* sprite = CreateFourFrameSprite();
    ASSERT_NE(sprite, nullptr);
    const SpriteAnimationState before = SpriteAnimationState::Of(*sprite);
    const size_t count = EntityCount();
    Select(sprite);

    EXPECT_TRUE(RunEditorCommand(CommandIds::kEditAnimation, [&](cAnimationDialog* dialog) {
        // The editor shows the sprite's own set.
        ASSERT_EQ(dialog->GetAnimationCount(), 1u);
        EXPECT_EQ(dialog->GetFrameList()->GetItemCount(), 4);
        EXPECT_EQ(dialog->GetSpeedText()->GetValue(), "10");
        GetParam().act(dialog);
    }));

    EXPECT_EQ(EntityCount(), count);
    const SpriteAnimationState after = SpriteAnimationState::Of(*sprite);
    ExpectSameAnimations(after.animations, before.animations);
    EXPECT_EQ(after.engineFrames, 4);
    EXPECT_EQ(after.frameImages, before.frameImages) << "the frames were not loaded again";
    EXPECT_TRUE(after.playing);
    EXPECT_EQ(FrameChangesIn(sprite->GetEngineId(), 1.02f), 10);
}

INSTANTIATE_TEST_SUITE_P(
    AnimatedSprite, EditLeavesTheSprite,
    ::testing::Values(UnchangedCase{"CancelAfterEdits",
                                    [](cAnimationDialog* dialog) {
                                        ActivateFrame(dialog, "7.png");
                                        dialog->GetSpeedText()->ChangeValue("25");
                                        ClickButton(dialog, cAnimationDialog::kDownId);
                                        ClickButton(dialog, cAnimationDialog::kCancelId);
                                        EXPECT_FALSE(dialog->IsAccepted());
                                    }},
                      UnchangedCase{"OkWithTheFirstAnimationCleared",
                                    [](cAnimationDialog* dialog) {
                                        ClickButton(dialog, cAnimationDialog::kClearId);
                                        ClickButton(dialog, cAnimationDialog::kOkId);
                                        EXPECT_TRUE(dialog->IsAccepted());
                                    }}),
    [](const ::testing::TestParamInfo<UnchangedCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatedSprite, EditAnimationWithANewSpeedAndOkChangesTheEngineSpritesRate)
{
    cEntitySprite* sprite = CreateFourFrameSprite();
    ASSERT_NE(sprite, nullptr);
    Select(sprite);
    EditorState::projectChanged = false;

    EXPECT_TRUE(RunEditorCommand(CommandIds::kEditAnimation, [](cAnimationDialog* dialog) {
        dialog->GetSpeedText()->ChangeValue("20");
        ClickButton(dialog, cAnimationDialog::kOkId);
    }));

    ASSERT_EQ(sprite->animations.size(), 1u);
    EXPECT_FLOAT_EQ(sprite->animations[0].speed, 20.0f);
    EXPECT_EQ(sprite->animations[0].frames.size(), 4u);
    EXPECT_TRUE(EditorState::projectChanged);
    const std::uint32_t id = sprite->GetEngineId();
    EXPECT_EQ(E::GetSpriteFrameCount(id), 4);
    EXPECT_EQ(E::GetSpritePlaying(id), 1);
    EXPECT_EQ(FrameChangesIn(id, 1.02f), 20);
}

TEST_F(AnimatedSprite, EditAnimationKeepsTheAnimationTheSpritePlays)
{
    cEntitySprite* sprite = CreateFourFrameSprite();
    ASSERT_NE(sprite, nullptr);
    // A second animation of the sheet's bottom row at 5 frames a second,
    // chosen for the sprite as the inspector's "Set" chooses it.
    AnimationInfo fly = AnimationInfo::Named("Fly");
    fly.speed = 5.0f;
    for (const char* name : {"4.png", "5.png", "6.png", "7.png"}) {
        AnimationFrameInfo frame;
        frame.image = FrameKey(name);
        frame.label = "frame - " + wxString(name);
        frame.isAtlas = true;
        fly.frames.push_back(frame);
    }
    sprite->animations.push_back(fly);
    sprite->SetAnimationIndex(1);
    sprite->LoadAnimationFrames();
    sprite->PlayAnimation();
    Select(sprite);

    // The first animation's speed changed and "Ok".
    EXPECT_TRUE(RunEditorCommand(CommandIds::kEditAnimation, [](cAnimationDialog* dialog) {
        ASSERT_EQ(dialog->GetAnimationCount(), 2u);
        dialog->GetSpeedText()->ChangeValue("20");
        ClickButton(dialog, cAnimationDialog::kOkId);
    }));

    ASSERT_EQ(sprite->animations.size(), 2u);
    EXPECT_FLOAT_EQ(sprite->animations[0].speed, 20.0f);
    EXPECT_EQ(sprite->GetAnimationIndex(), 1);
    const std::uint32_t id = sprite->GetEngineId();
    EXPECT_EQ(E::GetSpritePlaying(id), 1);
    EXPECT_EQ(FrameChangesIn(id, 1.02f), 5);
    EXPECT_TRUE(zntest::Near(ColourOfFrame(sprite, 1), kCells[4], 4)) << "the bottom row";
}

}  // namespace
