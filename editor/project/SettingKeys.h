#pragma once
// The 17 setting keys of a project's "settings" element, each with the value
// it fills. The reader and the writer both walk this one table.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Scenewright {

enum class SettingKind {
    IntegerAsReal,  // read as an integer, kept as a real: a fraction is cut off
    Integer,
    Flag,
    Text,
};

struct SettingKey {
    std::string_view name;
    SettingKind kind;
    float* real = nullptr;
    int32_t* integer = nullptr;
    bool* flag = nullptr;
    std::string* text = nullptr;
};

/// Every setting key, in the order the settings are written.
std::span<const SettingKey> SettingKeys();

/// The key with exactly this name (case-sensitive), or null.
const SettingKey* FindSettingKey(std::string_view name);

} // namespace Scenewright
