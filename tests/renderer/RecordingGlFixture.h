/*
 * Runs renderer tests against a fake GL that records the calls made to it. SetUp resets the static
 * state an earlier test may have left, loads the renderer from the fake and then clears the
 * recording, so a test body sees only its own calls. Messages go to one static list, which keeps
 * those raised during the load.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/renderer/GlMessages.h"
#include "engine/renderer/RendererGL.h"
#include "tests/support/RecordingGl.h"

namespace zntest {

// Messages the renderer raised, in order.
struct CapturedMessages {
    static std::vector<std::pair<GlMessageKind, std::string>>& list()
    {
        static std::vector<std::pair<GlMessageKind, std::string>> messages;
        return messages;
    }
    static void Capture(GlMessageKind kind, const std::string& text) { list().emplace_back(kind, text); }
    static std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (auto& [kind, text] : list()) texts.push_back(text);
        return texts;
    }
};

// The renderer loaded on the recording GL with nothing recorded yet.
class RecordingGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RecordingGl::Reset();
        RendererGL::DestroyContext();
        RendererGL::View() = GlViewState{};
        CapturedMessages::list().clear();
        // Installed before the load, so that a test can check what the load itself reported.
        SetGlMessageListener(&CapturedMessages::Capture);
        ConfigureContext();
        loaded_ = RendererGL::LoadExtensions(RecordingGl::GetProcAddress);
        RecordingGl::ClearCalls();
    }
    void TearDown() override
    {
        // Unhooked first, so nothing raised while the context is destroyed reaches the list.
        SetGlMessageListener(nullptr);
        RendererGL::DestroyContext();
    }
    // Fixtures for lesser contexts change the fake here, before the load.
    virtual void ConfigureContext() {}

    static std::vector<std::string> CallNames()
    {
        std::vector<std::string> names;
        for (const GlCall& call : RecordingGl::Calls()) names.push_back(call.name);
        return names;
    }

    bool loaded_ = false;
};

}  // namespace zntest
