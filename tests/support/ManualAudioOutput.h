#pragma once
// An audio output for tests: it opens (or fails to open, as the test asks)
// without any device and plays nothing on its own; the test pulls frames
// from the engine's mixer itself, so every render is deterministic.

#include <memory>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/AudioOutput.h"

namespace zntest {

class ManualAudioOutput : public cAudioOutput {
public:
    static inline OpenResult nextResult = OpenResult::Ok;

    OpenResult Open(cAudioMixer&) override { return nextResult; }
    void Close() override {}

    static std::unique_ptr<cAudioOutput> Make() { return std::make_unique<ManualAudioOutput>(); }

    /// From the next engine start on, audio opens this way with the result
    /// given.
    static void Install(OpenResult result = OpenResult::Ok)
    {
        nextResult = result;
        cAudioEngine::SetOutputFactory(&Make);
    }
};

}  // namespace zntest
