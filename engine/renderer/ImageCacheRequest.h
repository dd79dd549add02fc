#pragma once
// One queued pre-cache job: a picture file to be written again, scaled, into
// the write folder by the cache thread.

#include "engine/base/Utf8String.h"

struct ImageCacheRequest {
    /// The source as an engine name from the root of the folders ("/" and
    /// the current folder at queueing time in front of a relative name), so
    /// that a later change of the current folder does not move the job.
    Utf8String sourcePath;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    /// The device's largest texture side, asked on the GL thread when the
    /// job was queued: the cache thread has no GL context to ask.
    int maxSize = 0;
    /// Empty for pre-cache jobs, whose output name follows from the source.
    Utf8String cacheFileName;
};
