#pragma once
// Names of bones, slots, sprites and animations are compared byte for byte;
// a name never set equals the empty text.

#include <cstring>

#include "engine/base/Utf8String.h"

inline bool SkeletonNameEquals(const Utf8String& name, const char* wanted)
{
    return wanted && std::strcmp(name.GetStr(), wanted) == 0;
}

#include <string>
#include <unordered_map>

/// The first value added under each name, found in constant time: a loader
/// that looks names up for every element of a large file stays linear.
template <class T>
class SkeletonNameIndex {
public:
    /// Keeps the value only when the name has none yet.
    void Add(const char* name, T value) { values.emplace(name ? name : "", value); }
    T Find(const char* name, T missing) const
    {
        const auto found = values.find(name ? name : "");
        return found == values.end() ? missing : found->second;
    }

private:
    std::unordered_map<std::string, T> values;
};
