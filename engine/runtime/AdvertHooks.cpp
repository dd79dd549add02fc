/*
 * Empty advert hooks: calls do nothing, and no point hits an advert.
 */
#include "engine/runtime/AdvertHooks.h"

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

void DeleteAdvert()
{
}

} // namespace AdvertHooks
