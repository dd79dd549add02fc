#pragma once
// The free ID the image family's commands hand out: the image registry's
// next free ID up to the highest image ID, 0x7FFFFFFF.

#include <cstdint>

namespace ImageFreeId {

/// A free image ID, 0 when none is free.
std::uint32_t Next();
/// Lowers the highest ID handed out, so that running out of IDs can be
/// checked; 0 restores 0x7FFFFFFF.
void SetHighestForTesting(std::uint32_t highest);

} // namespace ImageFreeId
