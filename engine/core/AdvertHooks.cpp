#include "engine/core/AdvertHooks.h"

namespace AdvertHooks {

void DrawAdvertSprite()
{
}

void DeleteAdvert()
{
}

} // namespace AdvertHooks
