#pragma once
// One float uniform of a linked program, or one stored constant of a
// lighting template, with a copy of the values last given: deferred setters
// compare against it, and a context loss sends it all again.

#include <cstdint>
#include <vector>

#include "engine/base/Utf8String.h"

struct ShaderUniform {
    Utf8String name;        // an array's name without the bracketed index
    int32_t isMatrix = 0;   // 0 vector, 1 matrix
    int32_t location = -1;  // -1 for a template's stored constants
    int32_t components = 4; // 1-4 for a vector, the dimension 2-4 for a matrix
    // 1 for a plain uniform, the GL array size for an array; a template's
    // stored constant has -1 and a stored array element its index.
    int32_t arraySize = 1;
    ShaderUniform* nextChanged = nullptr;
    bool changed = false;   // on its shader's changed list
    std::vector<float> values;

    /// Floats one element holds: components, or dimension squared.
    int32_t ElementFloats() const { return isMatrix ? components * components : components; }
};
