#pragma once
// Upper bounds on what one skeleton file may ask the loaders to build. A
// parsed document may hold tens of millions of tiny elements, and each bone,
// slot, sprite or animation costs far more memory than the text that asks
// for it; no skeleton made by hand or by a tool comes near these counts.

#include <cstdint>

namespace SkeletonLimits {

constexpr uint32_t kMaxBones = 65536;
constexpr uint32_t kMaxSlots = 65536;
constexpr uint32_t kMaxSprites = 65536;
constexpr uint32_t kMaxAnimations = 65536;

} // namespace SkeletonLimits
