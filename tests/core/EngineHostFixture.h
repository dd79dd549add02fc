#pragma once
// A test that starts the whole engine for an external host: the headless
// EGL host's context, its size, and a present callback that counts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "tests/support/EglHost.h"

namespace zntest {

class EngineOnHost : public ::testing::Test {
protected:
    static inline std::vector<std::string> errors;
    static inline std::vector<std::string> warnings;
    static inline int presents = 0;

    static void Present(void* user)
    {
        ++presents;
        static_cast<EglHost*>(user)->swap();
    }

    void SetUp() override
    {
        errors.clear();
        warnings.clear();
        presents = 0;
        EngineCommands::SetErrorCallback([](const char* text) { errors.emplace_back(text); });
        EngineCommands::SetWarningCallback([](const char* text) { warnings.emplace_back(text); });
    }

    // Makes a host of that size and starts the engine in it.
    void Start(int width, int height)
    {
        host_ = std::make_unique<EglHost>(width, height);
        ASSERT_TRUE(host_->ok()) << host_->error();
        ASSERT_TRUE(EngineCommands::InitForExternalHost(nullptr, width, height, &Present, host_.get()));
    }

    bool Warned(const std::string& text) const
    {
        for (const std::string& warning : warnings)
            if (warning == text)
                return true;
        return false;
    }

    std::unique_ptr<EglHost> host_;
};

} // namespace zntest
