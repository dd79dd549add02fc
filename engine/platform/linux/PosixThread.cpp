/*
 * Asks the kernel directly, through the raw gettid system call.
 */
#include "engine/platform/linux/PosixThread.h"

#include <sys/syscall.h>
#include <unistd.h>

uint32_t PosixThread::CurrentThreadID()
{
    return static_cast<uint32_t>(syscall(SYS_gettid));
}
