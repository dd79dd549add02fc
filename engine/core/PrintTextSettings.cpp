/*
 * Hands out one shared settings object, built on the first call.
 */
#include "engine/core/PrintTextSettings.h"

PrintTextSettings& PrintTextSettings::Current()
{
    static PrintTextSettings settings;
    return settings;
}
