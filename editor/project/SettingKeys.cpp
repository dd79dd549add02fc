/*
 * Ties setting names to the addresses of the global variables that hold them, so that code can
 * load or save a setting without naming its variable. The helpers set the one pointer that suits
 * the kind and leave the other three null, so a user of the table must choose the pointer by kind.
 * The table is built on first use and shared by the list and the lookup.
 */
#include "editor/project/SettingKeys.h"

#include <array>

#include "editor/project/ProjectSettings.h"

namespace Scenewright {

namespace {

SettingKey Real(std::string_view name, float* value)
{
    return SettingKey{name, SettingKind::IntegerAsReal, value, nullptr, nullptr, nullptr};
}

SettingKey Integer(std::string_view name, int32_t* value)
{
    return SettingKey{name, SettingKind::Integer, nullptr, value, nullptr, nullptr};
}

SettingKey Flag(std::string_view name, bool* value)
{
    return SettingKey{name, SettingKind::Flag, nullptr, nullptr, value, nullptr};
}

SettingKey Text(std::string_view name, std::string* value)
{
    return SettingKey{name, SettingKind::Text, nullptr, nullptr, nullptr, value};
}

const std::array<SettingKey, 17>& Keys()
{
    // The size must match the number of rows: a spare element would have an empty name and null
    // pointers, which the writer would follow.
    static const std::array<SettingKey, 17> keys = {
        Real("width", &ProjectSettings::width),
        Real("height", &ProjectSettings::height),
        Text("orientation", &ProjectSettings::orientation),
        Flag("autosave", &EditorPreferences::autoSave),
        Flag("autoupdate", &EditorPreferences::autoUpdate),
        Flag("grid", &ProjectSettings::gridVisible),
        Flag("gridsnap", &ProjectSettings::gridSnap),
        Real("gridwidth", &ProjectSettings::gridWidth),
        Real("gridheight", &ProjectSettings::gridHeight),
        Integer("gridred", &ProjectSettings::gridRed),
        Integer("gridgreen", &ProjectSettings::gridGreen),
        Integer("gridblue", &ProjectSettings::gridBlue),
        Real("gridoriginx", &ProjectSettings::gridOriginX),
        Real("gridoriginy", &ProjectSettings::gridOriginY),
        Text("custom res", &ProjectSettings::customResolutions),
        Text("scene colours", &ProjectSettings::sceneColours),
        Text("scene sizes", &ProjectSettings::sceneSizes),
    };
    return keys;
}

} // namespace

std::span<const SettingKey> SettingKeys()
{
    // The span views the static table, so it stays valid after the call.
    return Keys();
}

const SettingKey* FindSettingKey(std::string_view name)
{
    for (const SettingKey& key : Keys()) {
        if (key.name == name) {
            return &key;
        }
    }
    return nullptr;
}

} // namespace Scenewright
