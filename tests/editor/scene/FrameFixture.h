#pragma once
// The scene manager's frame driven as the canvas drives it: a project
// loaded at a 320 x 240 base shown at 320 x 240, one scene, the mouse
// given to the manager in scene units and to the engine as host events,
// keys and buttons as the engine's host events, and frames stepped one by
// one, some of them read back before they are presented.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "editor/EditorState.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/EngineKeys.h"
#include "editor/scene/EntitySprite.h"
#include "tests/editor/scene/SceneManagerFixture.h"

namespace zntest {

inline constexpr Rgba kBaseClear{151, 170, 204, 255};
inline constexpr Rgba kOtherClear{128, 128, 128, 255};
inline constexpr Rgba kBorder{255, 0, 255, 255};
inline constexpr Rgba kGrid{64, 255, 255, 255};
inline constexpr Rgba kHover{0, 155, 155, 255};
inline constexpr Rgba kGizmoBase{0, 0, 255, 255};
inline constexpr Rgba kGizmoOther{0, 255, 0, 255};
inline constexpr Rgba kGizmoLocked{255, 0, 0, 255};
inline constexpr Rgba kSpriteRed{200, 30, 30, 255};

class FrameOnHost : public SceneManagerOnHost {
protected:
    void SetUp() override
    {
        SceneManagerOnHost::SetUp();
        WriteMediaPng("block.png", 16, 16, kSpriteRed);
        ASSERT_TRUE(GetProjectFile().LoadBytes(
            (project_ / "test.znte").string(),
            "<project><settings><width>320</width><height>240</height></settings></project>"));
        manager.AddScene();
        manager.SetCurrentScene(0);
        manager.GetScene(0)->red = 255;
        manager.GetScene(0)->green = 255;
        manager.GetScene(0)->blue = 255;
        EditorPreferences::autoSave = false;
        current = this;
        EngineCommands::hostSwapFunction = &ReadThenPresent;
        // A first frame, as the canvas's first paint: handles sized, input
        // states settled.
        MouseTo(310, 230);
        Frame();
        errors.clear();
    }

    void TearDown() override
    {
        current = nullptr;
        GetProjectFile().Reset();
        SceneManagerOnHost::TearDown();
    }

    /// A sprite of the test picture at (x, y), w x h, depth 100.
    cEntitySprite* Sprite(float x, float y, float width, float height)
    {
        cEntitySprite* sprite = manager.CreateSpriteEntity(x, y, "block.png");
        EXPECT_NE(sprite, nullptr);
        sprite->SetSize(width, height);
        sprite->SetPosition(x, y);
        sprite->SetDepth(100);
        return sprite;
    }

    /// The mouse moves there (scene units, the view unmoved).
    void MouseTo(int x, int y)
    {
        manager.SetMousePosition(x, y);
        EngineCommands::MouseMove(0, static_cast<int>(EngineCommands::WorldToScreenX(float(x))),
                                  static_cast<int>(EngineCommands::WorldToScreenY(float(y))));
    }
    static void Press() { EngineCommands::MouseLeftButton(0, 1); }
    static void Release() { EngineCommands::MouseLeftButton(0, 0); }
    static void Down(std::initializer_list<int> keys)
    {
        for (int key : keys)
            EngineCommands::KeyDown(static_cast<unsigned>(key));
    }
    static void Up(std::initializer_list<int> keys)
    {
        for (int key : keys)
            EngineCommands::KeyUp(static_cast<unsigned>(key));
    }

    /// Frames as the canvas paints them.
    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(manager.DrawFrame(true), 0);
    }
    /// One frame as the canvas paints it, its picture read back as it is
    /// presented.
    void FrameAndRead()
    {
        pixels_.reset();
        reading_ = true;
        Frame();
        reading_ = false;
        ASSERT_TRUE(pixels_) << "the frame was not presented";
    }

    /// A click that selects what is under (x, y), with the frames that let
    /// the press, the release and its echo pass.
    void Click(int x, int y)
    {
        MouseTo(x, y);
        Press();
        Frame();
        Release();
        Frame(2);
    }

    /// A left drag from one point to another in even steps, one frame a
    /// step, then the release and its echo.
    void Drag(int fromX, int fromY, int toX, int toY, int steps)
    {
        MouseTo(fromX, fromY);
        Frame();  // the gizmo and the hover follow the mouse
        // Two frames held: a press that follows a pick made without the
        // mouse (the scene list, the right button) is taken a frame late.
        Press();
        Frame(2);
        for (int i = 1; i <= steps; ++i) {
            MouseTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
            Frame();
        }
        Release();
        Frame(2);
    }

    static void ReadThenPresent(void* user)
    {
        if (current && current->reading_)
            current->pixels_ = std::make_unique<PixelReadback>(kWidth, kHeight);
        Present(user);
    }

    /// Pixels of a colour within r of (x, y).
    int Near(int x, int y, Rgba colour, int r = 1, int tolerance = 8) const
    {
        return pixels_->count(std::max(0, x - r), std::max(0, y - r), std::min(kWidth, x + r + 1),
                              std::min(kHeight, y + r + 1),
                              [&](Rgba c) { return zntest::Near(c, colour, tolerance); });
    }

    static inline FrameOnHost* current = nullptr;
    bool reading_ = false;
};

} // namespace zntest
