#pragma once
// libjpeg's error manager made safe for a library: a fatal error jumps back
// to the caller's setjmp instead of ending the process, and the library's
// own messages are never printed. The caller reports the recorded message
// code once the library has returned.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

struct JpegErrorHandler {
    jpeg_error_mgr manager;  // first, so the library's pointer is this object
    std::jmp_buf jump;
    bool failed;
    int code;

    // Fills the manager and returns it for cinfo.err; call setjmp(jump)
    // before any library call that may fail.
    jpeg_error_mgr* Install();
};
