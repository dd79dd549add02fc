/*
 * Turns a skeleton ID into its object through the engine's registry and reports a miss with the
 * caller's message. The With and Read templates get their skeleton from Find, so a null result has
 * already been reported.
 */
#include "engine/skeleton/SkeletonCommandSupport.h"

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/skeleton/SkeletonRig2D.h"

namespace SkeletonCommandSupport {

void Report(const char* format, uint32_t firstID, uint32_t secondID)
{
    // The messages print IDs through "%d", as signed numbers.
    Utf8String message;
    // An ID of 4294967295 therefore prints as -1.
    message.Format(format, static_cast<int>(firstID), static_cast<int>(secondID));
    EngineCommands::ReportError(message);
}

cSkeletonRig2D* Find(uint32_t skeletonID, const char* missingFormat)
{
    cSkeletonRig2D* skeleton = EngineCommands::skeleton2DRegistry.GetItem(skeletonID);
    if (!skeleton)
        Report(missingFormat, skeletonID);
    return skeleton;
}

} // namespace SkeletonCommandSupport
