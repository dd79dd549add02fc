#include <gtest/gtest.h>

#include "engine/core/EngineCommands.h"
#include "engine/platform/TextInputHooks.h"

namespace {

int g_placed = 0;
TextInputLayout g_layout;
int g_drawn = 0;
int g_dropped = 0;
TextInputFrame g_frame;

// The hooks of the families that feed and draw the box, as stand-ins.
class TextInputCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_placed = g_drawn = g_dropped = 0;
        g_frame = TextInputFrame{};
        TextInputHooks& hooks = GetTextInputHooks();
        hooks.readMetrics = [](TextInputMetrics& m) {
            m.virtualWidth = 1024;
            m.virtualHeight = 768;
            m.viewportWidth = 1024;
            m.viewportHeight = 768;
            return true;
        };
        hooks.placePieces = [](const TextInputLayout& layout) {
            ++g_placed;
            g_layout = layout;
        };
        hooks.readFrame = [](TextInputFrame& frame) {
            frame = g_frame;
            return true;
        };
        hooks.draw = [](cTextInputBox&) { ++g_drawn; };
        hooks.dropEditBoxFocus = [] { ++g_dropped; };
    }
    void TearDown() override { GetTextInputHooks() = TextInputHooks{}; }
};

TEST_F(TextInputCommands, OpenBoxIsPlacedEditedAndDrawn)
{
    EngineCommands::PlatformStartTextInput("ab");
    EXPECT_EQ(g_placed, 1);
    // Virtual and viewport sizes match, so a unit is a pixel: a 250 wide box starts at 387.
    EXPECT_FLOAT_EQ(g_layout.box.x, (1024 - 250) / 2.0f);
    EngineCommands::PlatformStartTextInput("again");  // open already: nothing
    EXPECT_EQ(g_placed, 1);
    EXPECT_STREQ(TheTextInputBox().text.GetStr(), "ab");

    g_frame.lastChar = 'c';
    EngineCommands::PlatformUpdateTextInput();
    EXPECT_STREQ(TheTextInputBox().text.GetStr(), "abc");
    EngineCommands::PlatformChangeTextInput("xyz");
    EXPECT_STREQ(TheTextInputBox().text.GetStr(), "xyz");

    EngineCommands::PlatformDrawTextInput();
    EXPECT_EQ(g_drawn, 1);

    // Clears the typed c and leaves every key up in the earlier table, so Escape counts as a new
    // press.
    g_frame = TextInputFrame{};
    g_frame.keyDown[cTextInputBox::kKeyEscape] = true;
    EngineCommands::PlatformUpdateTextInput();
    EXPECT_FALSE(TheTextInputBox().active);
    EXPECT_TRUE(TheTextInputBox().cancelled);
    EXPECT_EQ(g_dropped, 1);

    EngineCommands::PlatformDrawTextInput();  // closed: not drawn
    EXPECT_EQ(g_drawn, 1);
}

} // namespace
