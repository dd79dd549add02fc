#pragma once
// The 96 keys of an entity's properties, each with the record field it fills.
// The reader and the writer both walk this one table, so a key the reader
// knows is never left out of a saved file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "editor/project/ProjectEntityRecord.h"

namespace Scenewright {

enum class EntityKeyKind {
    Text,       // a text field, replaced by each element
    Integer,    // an integer or flag field
    Real,       // a real field
    TextLine,   // "text": each element is one line of the text
    Custom,     // "custom": each element is the next custom string
    AnimSet,    // starts a new animation named by the value
    AnimSpeed,  // the speed of the last animation
    AnimLoop,   // the loop flag of the last animation
    AnimFrame,  // appends a frame to the last animation
    AnimAtlas,  // the atlas of the last animation
    Ignored,    // read and dropped
};

struct EntityKey {
    std::string_view name;
    EntityKeyKind kind;
    std::string ProjectEntityRecord::*text = nullptr;
    int32_t ProjectEntityRecord::*integer = nullptr;
    float ProjectEntityRecord::*real = nullptr;
};

/// Every entity key, in the order a record's properties are written.
std::span<const EntityKey> EntityKeys();

/// The key with exactly this name (case-sensitive), or null.
const EntityKey* FindEntityKey(std::string_view name);

} // namespace Scenewright
