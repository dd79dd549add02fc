#pragma once
// Settings every newly created image copies: mipmaps, filters and wrap.

#include <cstdint>

struct ImageDefaults {
    bool generateMipmaps = false;
    std::uint32_t magFilter = 1; // 1 linear, 0 nearest
    std::uint32_t minFilter = 1;
    std::uint32_t wrapU = 0;     // 0 clamp, 1 repeat
    std::uint32_t wrapV = 0;

    static ImageDefaults& Current();
};
