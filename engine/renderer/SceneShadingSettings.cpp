/*
 * Hands callers one shared, writable settings object.
 */
#include "engine/renderer/SceneShadingSettings.h"

SceneShadingSettings& SceneShadingSettings::Current()
{
    // Built on the first call, then kept.
    static SceneShadingSettings settings;
    return settings;
}
