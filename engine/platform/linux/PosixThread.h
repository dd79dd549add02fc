#pragma once
#include <cstdint>

namespace PosixThread {
// The kernel's identifier of the calling thread.
uint32_t CurrentThreadID();
}  // namespace PosixThread
