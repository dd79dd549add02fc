#pragma once
// The process-wide pre-cache: its job queue and its thread, made on the
// first accepted request. The GL thread queues and polls; the engine's
// shut-down stops the thread, and so does the end of the process, so the
// thread never outlives the queue and the engine state it reads.

/// Queues a scaled copy of the picture file (an engine name; a relative name
/// is taken in the current folder as it is now) to be written into the write
/// folder. Scales of 0 or less are refused with an error; nothing is queued
/// when the copy exists already or the thread cannot run.
void QueuePreCacheRequest(const char* path, float scaleX, float scaleY);

/// True when no job is waiting and none is running.
bool IsPreCacheQueueEmpty();

/// Stops the thread, waits for it to end (a job it is writing is finished)
/// and forgets the jobs not yet begun. A later request starts a new thread.
void StopPreCacheThread();

/// Whether the cache thread exists and runs.
bool IsPreCacheThreadRunning();
