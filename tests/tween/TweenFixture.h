#pragma once
// The engine on the headless EGL host for the tween tests: a 64 x 64 device
// with one virtual unit per pixel, errors recorded without stopping, and
// every object deleted afterwards by the engine reset.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/EngineCommands.h"
#include "engine/tween/TweenCommandSupport.h"
#include "engine/tween/TweenInstance.h"
#include "tests/support/EngineHostFixture.h"

namespace zntest {

class TweenOnHost : public EngineOnHost {
protected:
    static constexpr int kSize = 64;

    void SetUp() override
    {
        EngineOnHost::SetUp();
        Start(kSize, kSize);
        EngineCommands::SetVirtualResolution(kSize, kSize);
        EngineCommands::SetErrorReportMode(1);
        errors.clear();
    }

    // The reset deletes every sprite, text, tween and chain, so that cases
    // run one after another in one process start alike.
    void TearDown() override
    {
        EngineCommands::ResetEngine();
        TweenCommandSupport::SetHighestFreeIdForTesting(0);
    }

    std::string LastError() const { return errors.empty() ? std::string() : errors.back(); }

    /// A sprite without an image under the ID.
    static std::uint32_t MakeSprite(std::uint32_t id)
    {
        EngineCommands::CreateSprite(id, 0);
        return id;
    }

    static int PlayingRecords()
    {
        int count = 0;
        for (const TweenInstance* r = TweenInstance::GetFirstPlaying(); r; r = r->next)
            ++count;
        return count;
    }
};

} // namespace zntest
