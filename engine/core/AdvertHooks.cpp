/*
 * Empty advert hooks: nothing is drawn, updated or opened, and no point hits.
 */
#include "engine/core/AdvertHooks.h"

namespace AdvertHooks {

void DrawAdvertSprite()
{
}

void UpdateAdvert()
{
}

bool AdvertContains(float, float)
{
    return false;
}

void OpenAdvertLink()
{
}

} // namespace AdvertHooks
