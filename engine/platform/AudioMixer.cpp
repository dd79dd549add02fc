/*
 * Owns the voices and mixes them into one float stream. CreateVoice returns a plain pointer as a
 * handle, good until DestroyVoice; the calls that take one check it only for null. A single mutex
 * guards the list and the voice methods called here, so control calls and Render can come from
 * different threads.
 */
#include "engine/platform/AudioMixer.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/MixerVoice.h"

static_assert(cMixerVoice::kMaxQueued == cAudioMixer::kMaxQueuedBuffers);

// Defined here, where cMixerVoice is complete, as destroying the unique_ptrs needs.
cAudioMixer::cAudioMixer() = default;
cAudioMixer::~cAudioMixer() = default;

cMixerVoice* cAudioMixer::CreateVoice(const WaveFormat& format, float maxFrequencyRatio)
{
    if (!format.IsPlayable())
        return nullptr;
    // Built before the lock is taken, so that allocation does not hold up Render.
    auto voice = std::make_unique<cMixerVoice>(format, maxFrequencyRatio);
    cMixerVoice* handle = voice.get();
    std::lock_guard<std::mutex> guard(lock_);
    voices_.push_back(std::move(voice));
    return handle;
}

void cAudioMixer::DestroyVoice(cMixerVoice* voice)
{
    if (!voice)
        return;
    // Declared outside the locked block, so the voice is freed only after the lock is released.
    std::unique_ptr<cMixerVoice> doomed;
    {
        std::lock_guard<std::mutex> guard(lock_);
        auto found = std::find_if(voices_.begin(), voices_.end(),
                                  [voice](const std::unique_ptr<cMixerVoice>& held) { return held.get() == voice; });
        // The handle is only compared, not followed, so one not in the list is ignored.
        if (found == voices_.end())
            return;
        // The last voice fills the gap: destroying A in A, B, C leaves C, B. If the voice is
        // itself the last, its slot is already empty and the self-move changes nothing.
        doomed = std::move(*found);
        *found = std::move(voices_.back());
        voices_.pop_back();
    }
}

bool cAudioMixer::SubmitBuffer(cMixerVoice* voice, const void* data, std::uint32_t bytes, bool endOfStream)
{
    if (!voice)
        return false;
    std::lock_guard<std::mutex> guard(lock_);
    return voice->Submit(data, bytes, endOfStream);
}

void cAudioMixer::Start(cMixerVoice* voice)
{
    if (!voice)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    voice->SetStarted(true);
}

void cAudioMixer::Stop(cMixerVoice* voice)
{
    if (!voice)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    voice->SetStarted(false);
}

void cAudioMixer::FlushBuffers(cMixerVoice* voice)
{
    if (!voice)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    voice->Flush();
}

void cAudioMixer::SetVolume(cMixerVoice* voice, float volume)
{
    if (!voice)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    voice->SetVolume(volume);
}

float cAudioMixer::GetVolume(cMixerVoice* voice)
{
    if (!voice)
        return 0.0f;
    std::lock_guard<std::mutex> guard(lock_);
    return voice->GetVolume();
}

void cAudioMixer::SetFrequencyRatio(cMixerVoice* voice, float ratio)
{
    if (!voice)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    voice->SetFrequencyRatio(ratio);
}

float cAudioMixer::GetFrequencyRatio(cMixerVoice* voice)
{
    if (!voice)
        return 0.0f;
    std::lock_guard<std::mutex> guard(lock_);
    return voice->GetFrequencyRatio();
}

void cAudioMixer::SetOutputMatrix(cMixerVoice* voice, const float* coefficients)
{
    if (!voice)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    voice->SetOutputMatrix(coefficients);
}

std::uint32_t cAudioMixer::GetQueuedBuffers(cMixerVoice* voice)
{
    if (!voice)
        return 0;
    std::lock_guard<std::mutex> guard(lock_);
    // True only at this moment: once the lock is released, Render or another call may change the
    // count.
    return voice->GetQueuedBuffers();
}

bool cAudioMixer::IsStarted(cMixerVoice* voice)
{
    if (!voice)
        return false;
    std::lock_guard<std::mutex> guard(lock_);
    return voice->IsStarted();
}

std::uint64_t cAudioMixer::GetFramesPlayed(cMixerVoice* voice)
{
    if (!voice)
        return 0;
    std::lock_guard<std::mutex> guard(lock_);
    return voice->GetFramesPlayed();
}

std::uint32_t cAudioMixer::GetVoiceCount()
{
    std::lock_guard<std::mutex> guard(lock_);
    return std::uint32_t(voices_.size());
}

void cAudioMixer::Render(float* out, std::uint32_t frames)
{
    if (!out || frames == 0)
        return;
    // Cleared first, so that without voices the result is silence. The size is widened before
    // multiplying, to avoid 32-bit overflow.
    std::memset(out, 0, std::size_t(frames) * kOutputChannels * sizeof(float));
    // Held for the whole mix, so no voice can be removed halfway; control calls wait until it
    // ends.
    std::lock_guard<std::mutex> guard(lock_);
    for (const std::unique_ptr<cMixerVoice>& voice : voices_)
        voice->MixInto(out, frames);
}
