#pragma once
// Edit boxes on the headless engine host, one virtual unit per device
// pixel, with scripted input: each step sets the key and character tables
// as the host's events would and runs the frame's input step, which is
// where the boxes read the keyboard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/editbox/EditBoxWidget.h"
#include "engine/platform/MessageBoxProvider.h"
#include "tests/support/EngineHostFixture.h"

namespace zntest {

class EditBoxOnHost : public EngineOnHost {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static constexpr float kFrame = 0.01f;

    // Message boxes shown, as "title|text".
    static inline std::vector<std::string> messageBoxes;

    enum Key : unsigned {
        kBackspace = 8,
        kEnter = 13,
        kEscape = 27,
        kEnd = 35,
        kHome = 36,
        kLeft = 37,
        kUp = 38,
        kRight = 39,
        kDown = 40,
        kDelete = 46,
    };

    void SetUp() override
    {
        EngineOnHost::SetUp();
        messageBoxes.clear();
        MessageBoxProvider::Set([](const char* title, const char* text) {
            messageBoxes.push_back(std::string(title) + "|" + text);
        });
        Start(kWidth, kHeight);
        EngineCommands::SetVirtualResolution(kWidth, kHeight);
        EngineCommands::frameTime = kFrame;
    }

    void TearDown() override { MessageBoxProvider::Set({}); }

    static cEditBoxWidget* Box(uint32_t id) { return EngineCommands::editBoxRegistry.GetItem(id); }

    // A new box with the focus.
    static uint32_t FocusedBox()
    {
        const uint32_t id = EngineCommands::CreateEditBox();
        EngineCommands::SetEditBoxFocus(id, 1);
        return id;
    }

    static std::string Text(uint32_t id)
    {
        char* text = EngineCommands::GetEditBoxText(id);
        std::string copy(text);
        EngineCommands::FreeMemory(text);
        return copy;
    }

    // One frame's input step.
    static void Frame() { EngineCommands::ResetFrameInput(); }

    // A character typed, then the frame.
    static void Type(unsigned int codePoint)
    {
        EngineCommands::CharInput(codePoint);
        Frame();
    }
    static void Type(const char* ascii)
    {
        for (const char* c = ascii; *c; ++c)
            Type(static_cast<unsigned char>(*c));
    }

    // A key pressed for one frame and let go.
    static void Tap(unsigned key)
    {
        EngineCommands::KeyDown(key);
        Frame();
        EngineCommands::KeyUp(key);
        Frame();
    }

    std::string LastError() const { return errors.empty() ? std::string() : errors.back(); }
};

} // namespace zntest
