#pragma once
// What the memblock commands share: their one road into the engine's error
// report, IDs and sizes as the messages print them, and the free-ID forms'
// answer.

#include <cstdint>

class Utf8String;

namespace MemblockReport {

void Fail(const Utf8String& message);
void Fail(const char* message);
/// An ID, offset or size as a %d of the messages prints it.
inline int Signed(std::uint32_t value)
{
    return static_cast<int>(value);
}
/// A free-ID form's result: the ID when a memblock was made under it, else
/// 0.
std::uint32_t IfMade(std::uint32_t memblockID);

} // namespace MemblockReport
