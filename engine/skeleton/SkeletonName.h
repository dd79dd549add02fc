#pragma once
// Names of bones, slots, sprites and animations are compared byte for byte;
// a name never set equals the empty text.

#include <cstring>

#include "engine/base/Utf8String.h"

inline bool SkeletonNameEquals(const Utf8String& name, const char* wanted)
{
    return wanted && std::strcmp(name.GetStr(), wanted) == 0;
}
