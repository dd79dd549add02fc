#pragma once
// Statistics of the last frame, written by the frame step and the 3D pass
// and read by the statistics commands.

#include <cstdint>

struct FrameStatistics {
    float framesPerSecond = 0.0f;   // smoothed
    std::int32_t polygonsDrawn = 0; // last 3D pass
    std::int32_t shadowPolygonsDrawn = 0;
    std::int32_t verticesProcessed = 0;

    static FrameStatistics& Current();
};
