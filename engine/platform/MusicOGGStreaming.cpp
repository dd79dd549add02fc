// Streamed music: decoding chunks, the streaming step with its loop rule,
// and the mixer voice with its ring of three stream buffers.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/MusicOGG.h"
#include "engine/platform/MusicShared.h"
#include "engine/platform/MusicVoice.h"
#include "engine/platform/OggCallbacks.h"
#include "engine/platform/PlatformReport.h"

namespace {

cAudioMixer& Mixer()
{
    return cAudioEngine::Get().Mixer();
}

bool AudioRunning()
{
    return cAudioEngine::Get().IsRunning();
}

} // namespace

long ZNTMusicOGG::DecodeChunk(std::uint32_t size)
{
    decodedBytes = 0;
    if (!stream)
        return 0;
    size = std::min<std::uint32_t>(size, std::uint32_t(decodeBuffer.size()));
    long lastRead = 0;
    int section = 0;
    while (decodedBytes < size) {
        lastRead = ov_read(stream.get(), reinterpret_cast<char*>(decodeBuffer.data() + decodedBytes),
                           int(size - decodedBytes), 0, 2, 1, &section);
        if (lastRead <= 0)
            break;
        decodedBytes += std::uint32_t(lastRead);
    }
    return lastRead;
}

long ZNTMusicOGG::NoticeEndOfFile(long lastRead)
{
    if (!stream || lastRead <= 0 || ov_pcm_tell(stream.get()) != totalFrames)
        return lastRead;
    // Everything has been decoded, but the decoder learns of the end only
    // from a read that finds nothing more.
    char scratch = 0;
    int section = 0;
    const long more = ov_read(stream.get(), &scratch, 1, 0, 2, 1, &section);
    if (more != 0) {
        PlatformWarning("Something went wrong trying to trigger end of OGG file");
        return lastRead;
    }
    return 0;
}

void ZNTMusicOGG::EndPassWithoutChunk(std::uint32_t queued)
{
    flags |= kPassEnded;
    // The last pass is counted once it has played out.
    if (!MorePassesAfterThis())
        return;
    // The pass's last bytes went out in the buffer submitted last: while it
    // still plays, its slot carries the end of the pass.
    if (musicVoice && queued > 0) {
        const std::uint32_t last = (musicVoice->nextIndex + cMusicVoice::kBufferCount - 1) % cMusicVoice::kBufferCount;
        if (!musicVoice->passEnded[last]) {
            musicVoice->passEnded[last] = 1;
            return;
        }
    }
    ++loopsDone;
    position = LoopStartOrZero();
}

void ZNTMusicOGG::Update()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!(flags & kPlaying) || finished || !stream)
        return;

    const double now = MusicShared::Get().Now();
    if (!(flags & kPaused))
        position += float(now - lastClock);
    lastClock = now;

    std::uint32_t queued = PlatformGetQueuedBuffers();
    const std::uint32_t maxBuffers = PlatformGetMaxBuffers();
    if (queued >= maxBuffers)
        return;
    if (queued == 0 && !MorePassesAfterThis() && (flags & kPassEnded)) {
        ++loopsDone;
        finished = true;
        return;
    }

    const double rate = double(format.samplesPerSecond);
    const double blockAlign = double(format.blockAlign);
    for (std::uint32_t fill = maxBuffers - queued; fill > 0; --fill) {
        if (flags & kPassEnded) {
            if (!MorePassesAfterThis())
                break;
            ov_time_seek_lap(stream.get(), double(LoopStartOrZero()));
            flags &= ~kPassEnded;
        }

        std::uint32_t chunk = kChunkBytes;
        bool endsAtLoop = false;
        if (loopEnd > 0.0f) {
            const double left = double(loopEnd) - ov_time_tell(stream.get());
            if (double(kChunkBytes) / rate / blockAlign > left) {
                // Whole frames only: a part frame would not be accepted.
                const double bytes = rate * left * blockAlign;
                std::uint32_t whole = bytes > 0.0 ? std::uint32_t(bytes) : 0;
                whole -= whole % format.blockAlign;
                chunk = whole;
                endsAtLoop = true;
            }
        }

        long lastRead = 0;
        decodedBytes = 0;
        if (chunk > 0)
            lastRead = NoticeEndOfFile(DecodeChunk(chunk));
        if (decodedBytes == 0) {
            // Nothing to submit: at the loop end, at the end of the file, or
            // on a stream that gives no more. The pass ends here.
            EndPassWithoutChunk(queued);
            continue;
        }
        if (lastRead == 0 || endsAtLoop)
            flags |= kPassEnded;

        bool passEndedHere = false;
        if (!PlatformAddBuffer(&passEndedHere)) {
            flags &= ~kPlaying;
            break;
        }
        ++queued;
        if (passEndedHere) {
            ++loopsDone;
            position = LoopStartOrZero();
        }
    }
}

// ---- the mixer voice ----

void ZNTMusicOGG::PlatformCreateVoice()
{
    if (!AudioRunning())
        return;
    if (!musicVoice)
        musicVoice = std::make_unique<cMusicVoice>();
    if (musicVoice->voice)
        return;
    musicVoice->voice = Mixer().CreateVoice(format, cAudioMixer::kMaxFrequencyRatio);
    if (!musicVoice->voice) {
        PlatformError("Failed to create music source voice");
        return;
    }
    PlatformSetVolume();
}

void ZNTMusicOGG::PlatformDestroyVoice()
{
    if (!musicVoice)
        return;
    Mixer().DestroyVoice(musicVoice->voice);
    musicVoice->voice = nullptr;
}

void ZNTMusicOGG::PlatformStart()
{
    if (AudioRunning() && musicVoice)
        Mixer().Start(musicVoice->voice);
}

void ZNTMusicOGG::PlatformPause()
{
    if (AudioRunning() && musicVoice)
        Mixer().Stop(musicVoice->voice);
}

void ZNTMusicOGG::PlatformResume()
{
    PlatformStart();
}

void ZNTMusicOGG::PlatformStop()
{
    PlatformReset();
}

void ZNTMusicOGG::PlatformReset()
{
    if (!AudioRunning() || !musicVoice || !musicVoice->voice)
        return;
    cAudioMixer& mixer = Mixer();
    mixer.Stop(musicVoice->voice);
    mixer.FlushBuffers(musicVoice->voice);
    musicVoice->passEnded.fill(0);
}

void ZNTMusicOGG::PlatformRelease()
{
    if (!musicVoice)
        return;
    PlatformDestroyVoice();
    musicVoice->passEnded.fill(0);
}

void ZNTMusicOGG::PlatformSetVolume()
{
    if (!AudioRunning() || !musicVoice)
        return;
    Mixer().SetVolume(musicVoice->voice, float(volume * MusicShared::Get().masterVolume.load()) / 10000.0f);
}

bool ZNTMusicOGG::PlatformAddBuffer(bool* passEnded)
{
    if (!AudioRunning() || !musicVoice || !musicVoice->voice)
        return false;
    cMusicVoice& ring = *musicVoice;
    const std::uint32_t slot = ring.nextIndex;
    // What the slot's previous chunk ended, now that it has played.
    if (passEnded)
        *passEnded = ring.passEnded[slot] != 0;
    ring.passEnded[slot] = 0;

    std::memcpy(ring.buffers[slot].data(), decodeBuffer.data(), decodedBytes);
    ring.bufferBytes = decodedBytes;
    ring.bufferData = ring.buffers[slot].data();
    ring.endOfStream = false;
    if (flags & kPassEnded) {
        ring.passEnded[slot] = 1;
        ring.endOfStream = !MorePassesAfterThis();
    }
    ring.nextIndex = (slot + 1) % cMusicVoice::kBufferCount;
    if (!Mixer().SubmitBuffer(ring.voice, ring.bufferData, ring.bufferBytes, ring.endOfStream)) {
        PlatformError("Failed to submit music source voice");
        return false;
    }
    return true;
}

std::uint32_t ZNTMusicOGG::PlatformGetQueuedBuffers()
{
    if (!AudioRunning() || !musicVoice || !musicVoice->voice)
        return 0;
    return Mixer().GetQueuedBuffers(musicVoice->voice);
}

std::uint32_t ZNTMusicOGG::PlatformGetMaxBuffers()
{
    return cMusicVoice::kBufferCount;
}
