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

// Repeats ov_read because one call may return far less than asked. A positive result means the
// chunk was filled, 0 the end of the file and a negative value a decoder error; decodedBytes can
// be above 0 in all three cases.
long ZNTMusicOGG::DecodeChunk(std::uint32_t size)
{
    decodedBytes = 0;
    if (!stream)
        return 0;
    size = std::min<std::uint32_t>(size, std::uint32_t(decodeBuffer.size()));
    long lastRead = 0;
    int section = 0;
    while (decodedBytes < size) {
        // The arguments ask for little-endian, 16-bit, signed samples.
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

// At 44100 Hz with 4-byte frames, 65536 bytes last about 0.37 s. With 1 s left before the loop end
// the full size is returned; with 0.1 s left it is 4410 frames, or 17640 bytes, and endsAtLoop is
// set.
std::uint32_t ZNTMusicOGG::ChunkSize(std::uint32_t bytes, bool& endsAtLoop)
{
    endsAtLoop = false;
    if (loopEnd <= 0.0f || !stream)
        return bytes;
    const double rate = double(format.samplesPerSecond);
    const double blockAlign = double(format.blockAlign);
    const double left = double(loopEnd) - ov_time_tell(stream.get());
    if (double(bytes) / rate / blockAlign <= left)
        return bytes;
    endsAtLoop = true;
    // Whole frames only: a part frame would not be accepted by the voice.
    // The small allowance keeps a loop end that lies exactly on a frame
    // from losing that frame to rounding.
    const double frames = std::floor(rate * left + 1e-6);
    // The decoder stands at or past the loop end, so the pass ends with no bytes of its own.
    if (frames <= 0.0)
        return 0;
    const double whole = std::min(frames * blockAlign, double(bytes));
    const std::uint32_t size = std::uint32_t(whole);
    return size - size % format.blockAlign;
}

void ZNTMusicOGG::DecodePassChunk(std::uint32_t bytes)
{
    bool endsAtLoop = false;
    const std::uint32_t chunk = ChunkSize(bytes, endsAtLoop);
    decodedBytes = 0;
    long lastRead = 0;
    // A chunk of 0 skips decoding and leaves lastRead at 0, which ends the pass below. A negative
    // result doesn't set the flag by itself.
    if (chunk > 0)
        lastRead = NoticeEndOfFile(DecodeChunk(chunk));
    if (lastRead == 0 || endsAtLoop)
        flags |= kPassEnded;
}

void ZNTMusicOGG::EndPassWithoutChunk(std::uint32_t queued)
{
    flags |= kPassEnded;
    if (musicVoice && queued > 0) {
        // The slot before nextIndex, wrapping round: with nextIndex 0 it is (0 + 3 - 1) % 3 = 2.
        // Its count is raised, not set to 1, because several empty passes can end with the same
        // buffer.
        const std::uint32_t last = (musicVoice->nextIndex + cMusicVoice::kBufferCount - 1) % cMusicVoice::kBufferCount;
        ++musicVoice->passEnds[last];
        return;
    }
    ++loopsDone;
    position = LoopStartOrZero();
}

void ZNTMusicOGG::CountPlayedPassEnds(std::uint32_t queued)
{
    if (!musicVoice)
        return;
    // The buffers still queued are the last ones submitted; every other
    // slot has played out.
    bool ended = false;
    // Walks back from the newest slot, skipping the queued ones. With nextIndex 0 and one buffer
    // queued, slot 2 is still playing and slots 1 and 0 are counted.
    for (std::uint32_t back = queued; back < cMusicVoice::kBufferCount; ++back) {
        const std::uint32_t slot =
            (musicVoice->nextIndex + cMusicVoice::kBufferCount * 2 - 1 - back) % cMusicVoice::kBufferCount;
        std::uint32_t& ends = musicVoice->passEnds[slot];
        if (ends > 0) {
            loopsDone += int(ends);
            // Cleared so that the next step doesn't count the same pass again.
            ends = 0;
            ended = true;
        }
    }
    if (ended)
        position = LoopStartOrZero();
}

// Runs under the music's lock: it advances the position, counts the passes heard, then either
// finishes the music or refills the ring. Decoding runs ahead of playback, so passNumber can be
// larger than the passes in loopsDone suggest.
void ZNTMusicOGG::Update()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!(flags & kPlaying) || finished || !stream)
        return;

    const double now = MusicShared::Get().Now();
    if (!(flags & kPaused))
        position += float(now - lastClock);
    // Updated while paused too; otherwise the whole pause would be added to the position after
    // resuming.
    lastClock = now;

    std::uint32_t queued = PlatformGetQueuedBuffers();
    const std::uint32_t maxBuffers = PlatformGetMaxBuffers();
    // A pass is done once the buffer holding its end has played.
    CountPlayedPassEnds(queued);
    if (queued >= maxBuffers)
        return;
    // Finishing needs all three: the last pass fully decoded, none to follow, and every buffer
    // played out.
    if (queued == 0 && !MorePassesAfterThis() && (flags & kPassEnded)) {
        finished = true;
        return;
    }

    // Each turn uses up one fill, even when it submits nothing, so a loop section with no audio in
    // it can't keep this running under the lock. With one buffer queued there are two turns.
    for (std::uint32_t fill = maxBuffers - queued; fill > 0; --fill) {
        if (flags & kPassEnded) {
            if (!MorePassesAfterThis())
                break;
            // The lapping seek blends the audio across the jump, which softens the seam between
            // passes.
            ov_time_seek_lap(stream.get(), double(LoopStartOrZero()));
            ++passNumber;
            flags &= ~kPassEnded;
        }
        DecodePassChunk(kChunkBytes);
        if (decodedBytes == 0) {
            // Nothing to submit: at the loop end, at the end of the file, or
            // on a stream that gives no more. The pass ends here.
            EndPassWithoutChunk(queued);
            continue;
        }
        std::uint32_t passEnds = 0;
        if (!PlatformAddBuffer(&passEnds)) {
            // Without kPlaying, later steps return at once instead of retrying the submission.
            flags &= ~kPlaying;
            break;
        }
        ++queued;
        if (passEnds > 0) {
            loopsDone += int(passEnds);
            position = LoopStartOrZero();
        }
    }
}

// ---- the mixer voice ----

void ZNTMusicOGG::PlatformCreateVoice()
{
    if (!AudioRunning())
        return;
    // The ring object may already exist without a voice, since PlatformDestroyVoice clears only
    // the voice.
    if (!musicVoice)
        musicVoice = std::make_unique<cMusicVoice>();
    if (musicVoice->voice)
        return;
    musicVoice->voice = Mixer().CreateVoice(format, cAudioMixer::kMaxFrequencyRatio);
    if (!musicVoice->voice) {
        PlatformError("Failed to create music source voice");
        return;
    }
    // A volume set before the voice existed had nothing to act on, so it is applied now.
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
    // Flushed chunks will never play out, so the passes they would have ended must not be counted
    // later. nextIndex stays where it is.
    musicVoice->passEnds.fill(0);
}

void ZNTMusicOGG::PlatformRelease()
{
    if (!musicVoice)
        return;
    PlatformDestroyVoice();
    musicVoice->passEnds.fill(0);
}

void ZNTMusicOGG::PlatformSetVolume()
{
    if (!AudioRunning() || !musicVoice)
        return;
    // Both volumes are percentages: 100 and 100 give 1.0, 50 and 50 give 0.25.
    Mixer().SetVolume(musicVoice->voice, float(volume * MusicShared::Get().masterVolume.load()) / 10000.0f);
}

// The caller needs a free slot, with fewer than three buffers queued, because the copy overwrites
// the bytes at nextIndex. Update ensures this by filling only maxBuffers - queued times.
bool ZNTMusicOGG::PlatformAddBuffer(std::uint32_t* passEnds)
{
    if (!AudioRunning() || !musicVoice || !musicVoice->voice)
        return false;
    cMusicVoice& ring = *musicVoice;
    const std::uint32_t slot = ring.nextIndex;
    // What the slot's previous chunk ended, now that it has played.
    if (passEnds)
        *passEnds = ring.passEnds[slot];
    ring.passEnds[slot] = 0;

    std::memcpy(ring.buffers[slot].data(), decodeBuffer.data(), decodedBytes);
    ring.bufferBytes = decodedBytes;
    ring.bufferData = ring.buffers[slot].data();
    ring.endOfStream = false;
    if (flags & kPassEnded) {
        ring.passEnds[slot] = 1;
        // Only the end of the final pass ends the stream; at other pass ends more audio follows on
        // the same voice.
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
    // Reads as an empty queue without audio or a voice; Update then tries to refill, and
    // PlatformAddBuffer refuses.
    if (!AudioRunning() || !musicVoice || !musicVoice->voice)
        return 0;
    return Mixer().GetQueuedBuffers(musicVoice->voice);
}

std::uint64_t ZNTMusicOGG::GetFramesPlayed()
{
    std::lock_guard<std::recursive_mutex> guard(lock);
    return musicVoice ? Mixer().GetFramesPlayed(musicVoice->voice) : 0;
}

std::uint32_t ZNTMusicOGG::PlatformGetMaxBuffers()
{
    return cMusicVoice::kBufferCount;
}
