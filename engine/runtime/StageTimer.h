#pragma once
// Measures a stage of the frame on the platform's high-resolution counter,
// without moving the engine timer that scripts read.

#include "engine/core/EngineCommands.h"

class StageTimer {
public:
    StageTimer() : start_(EngineCommands::PlatformGetRawTime()) {}
    /// Seconds since construction.
    float Elapsed() const { return static_cast<float>(EngineCommands::PlatformGetRawTime() - start_); }

private:
    double start_;
};
