/*
 * Asks the image registry for a free ID, bounded by a file-wide highest value that tests can lower
 * and restore.
 */
#include "engine/renderer/ImageFreeId.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"

namespace {

std::uint32_t g_highest = IdRegistryBase::kMaxId;

} // namespace

std::uint32_t ImageFreeId::Next()
{
    return EngineCommands::imageRegistry.GetFreeID(g_highest);
}

void ImageFreeId::SetHighestForTesting(std::uint32_t highest)
{
    g_highest = highest == 0 ? IdRegistryBase::kMaxId : highest;
}
