/*
 * Keeps one shared set of defaults, built on first use.
 */
#include "engine/renderer/ImageDefaults.h"

ImageDefaults& ImageDefaults::Current()
{
    static ImageDefaults defaults;
    return defaults;
}
