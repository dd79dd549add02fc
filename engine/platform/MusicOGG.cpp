// Streamed music: the list of musics and its streaming thread, loading,
// playing, pausing, seeking and the settings.

#include "engine/platform/MusicOGG.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/MusicShared.h"
#include "engine/platform/MusicVoice.h"
#include "engine/platform/OggCallbacks.h"
#include "engine/platform/PlatformReport.h"
#include "engine/platform/PlatformText.h"

// Links the new music in at the head of the shared list and makes the streaming object if there is
// none. The list lock is held to the end, so a thread started here cannot walk the list before the
// links are complete.
ZNTMusicOGG::ZNTMusicOGG() : decodeBuffer(kChunkBytes)
{
    MusicShared& shared = MusicShared::Get();
    std::lock_guard<std::mutex> guard(shared.listLock);
    if (!shared.streamer.load())
        shared.streamer.store(new ZNTMusicMgrOGG());
    next = shared.head;
    if (next)
        next->previous = this;
    shared.head = this;
}

// Unlinking comes first. The streaming step updates musics with the list lock held, so once the
// music is off the list no update of it is running or can begin, and the rest can be torn down.
ZNTMusicOGG::~ZNTMusicOGG()
{
    MusicShared& shared = MusicShared::Get();
    ZNTMusicMgrOGG* idleStreamer = nullptr;
    // DeleteAll already holds the list lock and does the unlinking itself; taking this
    // non-recursive lock again would deadlock.
    if (!shared.deletingAll.load()) {
        std::lock_guard<std::mutex> guard(shared.listLock);
        if (previous)
            previous->next = next;
        else
            shared.head = next;
        if (next)
            next->previous = previous;
        // The last music takes the streaming thread with it; the next one constructed makes a new
        // one.
        if (!shared.head)
            idleStreamer = shared.streamer.exchange(nullptr);
    }
    // Joined with the list lock released: the thread may be waiting for it.
    delete idleStreamer;

    std::lock_guard<std::recursive_mutex> guard(lock);
    StopLocked();
    CloseStream();
    PlatformDestroyVoice();
    musicVoice.reset();
}

void ZNTMusicOGG::CloseStream()
{
    if (stream) {
        // The decoder reads through file, so it is cleared before the file is closed.
        ov_clear(stream.get());
        stream.reset();
    }
    file.Close();
}

bool ZNTMusicOGG::Load(const Utf8String& name)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    // Reloading drops the old stream together with its volume and loop settings. A music with no
    // stream skips this and keeps settings made before the load. The nested lock is fine because
    // the mutex is recursive.
    if (stream)
        Reset();
    fileName = name;
    fileName.ReplaceChar('\\', '/');
    if (!file.OpenToRead(fileName.GetStr())) {
        PlatformError("Failed to open OGG music file: " + std::string(TextOf(fileName)));
        return false;
    }
    stream = std::make_unique<OggVorbis_File>();
    if (ov_open_callbacks(&file, stream.get(), nullptr, 0, OggFileCallbacks()) != 0) {
        // A failed open has already cleared the decoder's own state but leaves the data source
        // open, so the struct is just freed and the file closed by hand.
        stream.reset();
        file.Close();
        PlatformError("Failed to read OGG file: " + std::string(TextOf(fileName)));
        return false;
    }
    const vorbis_info* info = ov_info(stream.get(), -1);
    const ogg_int64_t total = ov_pcm_total(stream.get(), -1);
    // The library gives a negative total when it cannot tell the length, for example for a stream
    // it cannot seek in.
    if (!info || info->channels < 1 || info->channels > 255 || info->rate < 1 || total < 0) {
        CloseStream();
        PlatformError("Failed to read OGG file: " + std::string(TextOf(fileName)));
        return false;
    }
    format = WaveFormat::Pcm(std::uint16_t(info->channels), 16, std::uint32_t(info->rate));
    totalFrames = total;
    position = 0.0f;
    // Frames over rate: 441000 frames at 44100 Hz are 10 seconds.
    duration = float(double(total) / double(info->rate));
    if (duration < kMinDuration) {
        CloseStream();
        PlatformError("Failed to load music file, duration must be greater than 0.5 seconds, use LoadSoundOGG instead");
        return false;
    }
    PlatformCreateVoice();
    return true;
}

void ZNTMusicOGG::Reset()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    // Must come before the flags are cleared and the stream is closed: it acts only while kPlaying
    // is set, and it rewinds the stream.
    StopLocked();
    volume = 100;
    flags = 0;
    duration = 0.0f;
    totalFrames = 0;
    loopSetting = 0;
    loopsDone = 0;
    passNumber = 1;
    position = 0.0f;
    finished = false;
    loopStart = -1.0f;
    loopEnd = -1.0f;
    CloseStream();
    PlatformRelease();
}

// Restarts a playing music from its beginning, but starts a stopped one from wherever the stream
// stands, so a Seek made before Play is honoured.
void ZNTMusicOGG::Play(int loop)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!stream)
        return;
    if (flags & kPlaying)
        StopLocked();
    else
        PlatformReset(); // nothing left over from an earlier run may still be queued
    flags &= ~(kPlaying | kPaused | kPassEnded);
    loopSetting = loop;
    loopsDone = 0;
    passNumber = 1;
    // The chunk size depends on who feeds the music next: the streaming thread, or UpdateAll on
    // the main thread.
    DecodePassChunk(StreamerRunning() ? kFirstChunkBytes : kChunkBytes);
    if (decodedBytes > 0) {
        // kPlaying is set only further down, so a refused buffer or a missing voice leaves the
        // music stopped.
        if (!PlatformAddBuffer(nullptr))
            return;
    } else {
        // Nothing left to decode from here: the pass has ended at once, and
        // the streaming step goes on from there.
        EndPassWithoutChunk(0);
    }
    if (!musicVoice || !musicVoice->voice)
        return;
    PlatformStart();
    flags |= kPlaying;
    finished = false;
    lastClock = MusicShared::Get().Now();
}

void ZNTMusicOGG::Pause()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!(flags & kPlaying))
        return;
    // A paused music keeps kPlaying, so IsPlaying still answers true and Resume can tell it from a
    // stopped one.
    flags |= kPaused;
    PlatformPause();
}

void ZNTMusicOGG::Resume()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!(flags & kPlaying))
        return;
    flags &= ~kPaused;
    PlatformResume();
}

void ZNTMusicOGG::Stop()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    StopLocked();
}

// The caller must hold the music's lock. A music that is not playing is left alone, which keeps
// the place an earlier Seek gave it.
void ZNTMusicOGG::StopLocked()
{
    if (!(flags & kPlaying))
        return;
    flags &= ~(kPlaying | kPaused | kPassEnded);
    PlatformStop();
    if (stream)
        ov_time_seek(stream.get(), 0.0);
    position = 0.0f;
    finished = false;
}

// Mode 1 moves relative to the current position, any other mode goes to an absolute time: at 12
// seconds, -5 with mode 1 leads to 7.
void ZNTMusicOGG::Seek(float seconds, int mode)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!stream)
        return;
    const float target = mode == 1 ? seconds + position : seconds;
    if (target != position) {
        ov_time_seek(stream.get(), double(target));
        // Read back from the decoder, so position tells where the stream really stands even if the
        // seek failed.
        position = float(ov_time_tell(stream.get()));
    }
    if (!(flags & kPlaying))
        return;
    // A pass whose decoding had reached its end has data again from the new place.
    flags &= ~kPassEnded;
    DecodePassChunk(kFirstChunkBytes);
    // The queued buffers go: every pass before the one being decoded is
    // done, and the one being decoded goes on from the new place.
    loopsDone = std::max(loopsDone, passNumber - 1);
    PlatformReset();
    bool started = true;
    if (decodedBytes > 0)
        started = PlatformAddBuffer(nullptr);
    else
        EndPassWithoutChunk(0);
    // A paused music stays paused at its new place.
    if (started && !(flags & kPaused))
        PlatformStart();
    // With no buffer queued or no voice to play it, the music counts as stopped.
    if (!started || !musicVoice || !musicVoice->voice)
        flags &= ~kPlaying;
    lastClock = MusicShared::Get().Now();
}

void ZNTMusicOGG::SetVolume(int newVolume)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    // 150 becomes 100 and -5 becomes 0.
    volume = std::clamp(newVolume, 0, 100);
    PlatformSetVolume();
}

void ZNTMusicOGG::SetLoopTimes(float start, float end)
{
    // Every negative time is stored as -1, meaning not set.
    if (start < 0.0f)
        start = -1.0f;
    if (end < 0.0f)
        end = -1.0f;
    // An end of 5 with a start of 10 is refused and the old times stay. An end of -1 passes with
    // any start, since it means the end of the music.
    if (end >= 0.0f && end < start) {
        PlatformError("Failed to set OGG loop times, end time must be greater than start time, or equal to -1 to "
                      "play to the end");
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(lock);
    loopStart = start;
    loopEnd = end;
}

void ZNTMusicOGG::SetLoopCount(int loop)
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    loopSetting = loop;
    // Counting starts afresh, so loops already played do not use up the new setting.
    loopsDone = 0;
    passNumber = 1;
}

bool ZNTMusicOGG::IsPlaying()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    return (flags & kPlaying) != 0;
}

// The getters take the lock because the streaming thread may be updating the same music.
bool ZNTMusicOGG::IsFinished()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    return finished;
}

int ZNTMusicOGG::GetLoopsDone()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    return loopsDone;
}

float ZNTMusicOGG::GetDuration()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    return duration;
}

float ZNTMusicOGG::GetPosition()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    return position;
}

std::uint32_t ZNTMusicOGG::GetFlags()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    return flags;
}

// ---- every music ----

void ZNTMusicOGG::UpdateAll()
{
    MusicShared& shared = MusicShared::Get();
    // UpdateAllNow takes and releases the list lock itself. It has to run before the lock is taken
    // below, because that mutex is not recursive.
    if (!StreamerRunning())
        UpdateAllNow();
    // Musics that have played out are stopped here, on the main thread.
    std::lock_guard<std::mutex> guard(shared.listLock);
    for (ZNTMusicOGG* music = shared.head; music; music = music->next) {
        // Takes the music's own lock inside the list lock. That order holds in every walk here, so
        // code holding a music's lock must not ask for the list lock.
        if (music->IsFinished())
            music->Stop();
    }
}

void ZNTMusicOGG::UpdateAllNow()
{
    MusicShared& shared = MusicShared::Get();
    std::lock_guard<std::mutex> guard(shared.listLock);
    for (ZNTMusicOGG* music = shared.head; music; music = music->next)
        music->Update();
}

void ZNTMusicOGG::PauseAll()
{
    MusicShared& shared = MusicShared::Get();
    std::lock_guard<std::mutex> guard(shared.listLock);
    for (ZNTMusicOGG* music = shared.head; music; music = music->next) {
        std::lock_guard<std::recursive_mutex> musicGuard(music->lock);
        // Only musics that were sounding get kAppPaused. One that was already paused stays
        // unmarked, so ResumeAll leaves it paused.
        if ((music->flags & kPlaying) && !(music->flags & kPaused)) {
            music->flags |= kAppPaused;
            music->flags |= kPaused;
            music->PlatformPause();
        } else {
            music->flags &= ~kAppPaused;
        }
    }
}

void ZNTMusicOGG::ResumeAll()
{
    MusicShared& shared = MusicShared::Get();
    std::lock_guard<std::mutex> guard(shared.listLock);
    for (ZNTMusicOGG* music = shared.head; music; music = music->next) {
        std::lock_guard<std::recursive_mutex> musicGuard(music->lock);
        if (!(music->flags & kAppPaused))
            continue;
        music->flags &= ~kAppPaused;
        // A music stopped during the app pause has lost kPlaying; its mark is removed, but nothing
        // is started again.
        if (music->flags & kPlaying) {
            music->flags &= ~kPaused;
            music->PlatformResume();
        }
    }
}

void ZNTMusicOGG::DeleteAll()
{
    MusicShared& shared = MusicShared::Get();
    ZNTMusicMgrOGG* streamer = nullptr;
    {
        std::lock_guard<std::mutex> guard(shared.listLock);
        // Tells each destructor to leave the list and its lock alone, as this thread holds the
        // lock for the whole loop. The streaming thread cannot reach a half-deleted music
        // meanwhile.
        shared.deletingAll.store(true);
        while (ZNTMusicOGG* music = shared.head) {
            // The head moves on before the delete, because the destructor does no unlinking now
            // and the music's next pointer dies with it.
            shared.head = music->next;
            if (shared.head)
                shared.head->previous = nullptr;
            delete music;
        }
        shared.deletingAll.store(false);
        // Only taken out here. Deleting it joins the thread, which may be waiting for the list
        // lock, so that happens after the block.
        streamer = shared.streamer.exchange(nullptr);
    }
    // The registry named the musics just deleted.
    EngineCommands::musicOGGRegistry.ClearAll();
    delete streamer;
}

void ZNTMusicOGG::SetMasterVolume(int newVolume)
{
    MusicShared& shared = MusicShared::Get();
    // Stored before the walk, so each music sets its voice's volume with the new master already in
    // place.
    shared.masterVolume.store(std::clamp(newVolume, 0, 100));
    std::lock_guard<std::mutex> guard(shared.listLock);
    for (ZNTMusicOGG* music = shared.head; music; music = music->next) {
        std::lock_guard<std::recursive_mutex> musicGuard(music->lock);
        music->PlatformSetVolume();
    }
    shared.deletingAll.store(false);
}

int ZNTMusicOGG::GetMasterVolume()
{
    return MusicShared::Get().masterVolume.load();
}

void ZNTMusicOGG::SetClock(double (*clock)())
{
    MusicShared::Get().clock.store(clock);
}

void ZNTMusicOGG::SetProcessorCount(int (*count)())
{
    MusicShared::Get().processorCount.store(count);
}

// False when no music exists, since the streaming object goes with the last one, and when that
// object never started its thread.
bool ZNTMusicOGG::StreamerRunning()
{
    // No lock: the thread object is replaced on the main thread only, and
    // commands ask this while holding a music's lock.
    const ZNTMusicMgrOGG* streamer = MusicShared::Get().streamer.load();
    return streamer && streamer->IsRunning();
}

std::uint32_t ZNTMusicOGG::CountMusics()
{
    MusicShared& shared = MusicShared::Get();
    std::lock_guard<std::mutex> guard(shared.listLock);
    std::uint32_t count = 0;
    for (const ZNTMusicOGG* music = shared.head; music; music = music->next)
        ++count;
    return count;
}

// ---- the streaming thread ----

ZNTMusicOGG::ZNTMusicMgrOGG::ZNTMusicMgrOGG()
{
    // On a single processor no thread is started. StreamerRunning then answers false and UpdateAll
    // does the streaming once a frame.
    if (MusicShared::Get().ProcessorCount() > 1)
        Start();
}

ZNTMusicOGG::ZNTMusicMgrOGG::~ZNTMusicMgrOGG()
{
    // The thread has to end while this object is still whole, because Run is one of its own
    // methods.
    StopAndJoin();
}

uint32_t ZNTMusicOGG::ZNTMusicMgrOGG::Run()
{
    MusicShared& shared = MusicShared::Get();
    while (!IsStopRequested()) {
        {
            // Held over the whole walk, so no music can be unlinked and destroyed during its
            // update. The block ends before the sleep; otherwise creating, deleting or pausing
            // musics would have to wait out the period.
            std::lock_guard<std::mutex> guard(shared.listLock);
            for (ZNTMusicOGG* music = shared.head; music; music = music->next)
                music->Update();
        }
        SleepUntilStopped(kStreamPeriodMs);
    }
    return 0;
}
