#pragma once
// A test that starts the whole engine for an external host: the headless
// EGL host's context, its size, and a present callback that counts.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <memory>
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

    // A host of that size, current on this thread. The GL driver it loads
    // stays loaded for the process: the driver keeps allocations of its own
    // (for partial clears, say) that the leak check can only tell apart
    // while the driver is still mapped.
    void MakeHost(int width, int height)
    {
        host_ = std::make_unique<EglHost>(width, height);
        ASSERT_TRUE(host_->ok()) << host_->error();
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
    }

    // Makes a host of that size and starts the engine in it.
    void Start(int width, int height)
    {
        MakeHost(width, height);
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
