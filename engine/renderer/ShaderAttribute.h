#pragma once
// One active vertex attribute of a linked program.

#include <cstdint>

#include "engine/base/Utf8String.h"

struct ShaderAttribute {
    Utf8String name;
    int32_t isMatrix = 0;
    int32_t location = -1;
    int32_t components = 4;  // 1-4, or the matrix dimension
    int32_t reserved = 0;
};
