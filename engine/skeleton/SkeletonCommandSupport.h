#pragma once
// What the skeleton commands share: the lookup that reports a missing
// skeleton with the command's own message, and the bone lookup that is
// silent for an index out of range.

#include <cstdint>

class Bone2D;
class cSkeletonRig2D;

namespace SkeletonCommandSupport {

/// The skeleton of an ID; null after reporting missingFormat with the ID put
/// into its "%d".
cSkeletonRig2D* Find(uint32_t skeletonID, const char* missingFormat);
/// Reports a message with the IDs put into its "%d" placeholders.
void Report(const char* format, uint32_t firstID, uint32_t secondID = 0);

/// Runs change on the skeleton of the ID, or reports the missing skeleton.
template <class Change>
void With(uint32_t skeletonID, const char* missingFormat, Change&& change)
{
    if (cSkeletonRig2D* skeleton = Find(skeletonID, missingFormat))
        change(*skeleton);
}

/// What read gives for the skeleton of the ID; after reporting a missing
/// skeleton, the fallback.
template <class Result, class Reader>
Result Read(uint32_t skeletonID, const char* missingFormat, Result fallback, Reader&& read)
{
    cSkeletonRig2D* skeleton = Find(skeletonID, missingFormat);
    return skeleton ? Result(read(*skeleton)) : fallback;
}

} // namespace SkeletonCommandSupport
