#pragma once
// Streamed Ogg Vorbis music. Each music decodes its file in chunks of up to
// 64 KB into a ring of three stream buffers queued on its own mixer voice,
// with its own volume, loop count and loop section. A background thread
// (ZNTMusicMgrOGG) keeps every music's buffers filled every 33 ms on a
// machine with more than one processor; on one processor the main thread
// does the same once a frame.
//
// Locks: the list lock guards the list of musics and the streaming thread
// object; each music's own lock guards everything of that music. The list
// lock is always taken first. Commands take only the music's lock. The
// streaming thread is joined only with the list lock released.
//
// Each music decodes into a buffer of its own, so that a command decoding
// for one music on the main thread never meets the streaming thread
// decoding another.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/platform/File.h"
#include "engine/platform/WaveFormat.h"
#include "engine/platform/ZNTThread.h"

struct OggVorbis_File;
class cMusicVoice;

class ZNTMusicOGG {
public:
    class ZNTMusicMgrOGG;

    // Flags.
    static constexpr std::uint32_t kPlaying = 0x2;   // from a successful start until stop
    static constexpr std::uint32_t kPaused = 0x4;
    static constexpr std::uint32_t kPassEnded = 0x8; // the decoder reached the end of this pass
    static constexpr std::uint32_t kAppPaused = 0x10;

    static constexpr std::uint32_t kChunkBytes = 65536;
    static constexpr std::uint32_t kFirstChunkBytes = 32768; // Play with the thread running, and Seek
    static constexpr std::uint32_t kStreamPeriodMs = 33;
    static constexpr float kMinDuration = 0.5f;

    ZNTMusicOGG();
    ~ZNTMusicOGG();
    ZNTMusicOGG(const ZNTMusicOGG&) = delete;
    ZNTMusicOGG& operator=(const ZNTMusicOGG&) = delete;

    /// Opens the file (resetting an open one first); false with the error
    /// reported when it cannot be streamed.
    bool Load(const Utf8String& name);
    /// Stops, closes the stream and restores the defaults.
    void Reset();
    void Play(int loop);
    void Pause();
    void Resume();
    void Stop();
    /// Mode 1 is relative to the position.
    void Seek(float seconds, int mode);
    void SetVolume(int volume);
    void SetLoopTimes(float start, float end);
    void SetLoopCount(int loop);
    /// One streaming step.
    void Update();

    bool IsPlaying();
    bool IsFinished();
    int GetLoopsDone();
    float GetDuration();
    float GetPosition();
    std::uint32_t GetFlags();
    /// Source frames the voice has played since it was made.
    std::uint64_t GetFramesPlayed();

    // Process-wide.
    static void UpdateAll();
    static void UpdateAllNow();
    static void PauseAll();
    static void ResumeAll();
    static void DeleteAll();
    static void SetMasterVolume(int volume);
    static int GetMasterVolume();

    /// Seconds of the clock the positions run on; null restores the
    /// engine's raw timer.
    static void SetClock(double (*clock)());
    /// The processor count deciding whether the streaming thread runs; null
    /// restores the engine's cached count.
    static void SetProcessorCount(int (*count)());
    /// True while a streaming thread runs.
    static bool StreamerRunning();
    static std::uint32_t CountMusics();

private:
    // The mixer voice; each does nothing without an audio engine or voice.
    void PlatformCreateVoice();
    void PlatformDestroyVoice();
    void PlatformStart();
    void PlatformPause();
    void PlatformResume();
    void PlatformStop();
    void PlatformReset();
    void PlatformRelease();
    void PlatformSetVolume();
    /// Submits the decoded chunk into the next stream buffer; passEnds
    /// receives the passes that ended with that buffer's previous chunk,
    /// which has now played.
    bool PlatformAddBuffer(std::uint32_t* passEnds);
    std::uint32_t PlatformGetQueuedBuffers();
    static std::uint32_t PlatformGetMaxBuffers();

    void StopLocked();
    void CloseStream();
    /// Decodes up to size bytes into the decode buffer; the result of the
    /// last read (0 at the end of the file).
    long DecodeChunk(std::uint32_t size);
    /// After the pass's last bytes have been decoded, one more read lets
    /// the decoder notice the end of the file.
    long NoticeEndOfFile(long lastRead);
    /// The next chunk's size: whole frames up to the loop end when it lies
    /// closer than a chunk of at most bytes (then endsAtLoop is set).
    std::uint32_t ChunkSize(std::uint32_t bytes, bool& endsAtLoop);
    /// Decodes the next chunk of at most bytes and sets the end-of-pass
    /// flag when it reached the loop end or the end of the file.
    void DecodePassChunk(std::uint32_t bytes);
    /// A pass that ended without a chunk of its own: it ends with the
    /// buffer submitted last while that still plays, else at once.
    void EndPassWithoutChunk(std::uint32_t queued);
    /// Counts the passes that ended in buffers that have played, given the
    /// buffers still queued, and moves the position to the loop start.
    void CountPlayedPassEnds(std::uint32_t queued);
    float LoopStartOrZero() const { return loopStart < 0.0f ? 0.0f : loopStart; }
    /// Whether another pass follows the one being decoded.
    bool MorePassesAfterThis() const { return loopSetting == 1 || passNumber < loopSetting; }

    friend class ZNTMusicMgrOGG;

    int volume = 100;
    ZNTMusicOGG* previous = nullptr;
    ZNTMusicOGG* next = nullptr;
    std::uint32_t flags = 0;
    int loopsDone = 0;
    int loopSetting = 0;
    // The pass the decoder is in, from 1. Passes are decided by it rather
    // than by the passes played, which lag behind while buffers are queued.
    int passNumber = 1;
    std::recursive_mutex lock;
    std::unique_ptr<OggVorbis_File> stream;
    cFile file;
    Utf8String fileName;
    WaveFormat format;
    float duration = 0.0f;
    std::int64_t totalFrames = 0;
    float position = 0.0f;
    double lastClock = 0.0;
    std::unique_ptr<cMusicVoice> musicVoice;
    float loopStart = -1.0f;
    float loopEnd = -1.0f;
    bool finished = false;
    std::vector<unsigned char> decodeBuffer;
    std::uint32_t decodedBytes = 0;
};

// Streams every music every 33 ms until stopped.
class ZNTMusicOGG::ZNTMusicMgrOGG : public ZNTThread {
public:
    /// Starts the thread when the machine has more than one processor.
    ZNTMusicMgrOGG();
    ~ZNTMusicMgrOGG() override;
    uint32_t Run() override;
};
