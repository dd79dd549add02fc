#include "engine/renderer/ImageHooks.h"

namespace ImageHooks {

void PreserveTextures()
{
}

} // namespace ImageHooks
