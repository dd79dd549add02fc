#include "engine/core/AdvertHooks.h"

namespace AdvertHooks {

void DrawAdvertSprite()
{
}

} // namespace AdvertHooks
