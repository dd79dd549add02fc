/*
 * Resamples and mixes one queued PCM voice into an interleaved stereo float buffer. Submit adds
 * buffers to a ring, and MixInto picks the Mix instance for the sample type and channel count,
 * which walks the ring by a 32.32 fixed-point step and hands used-up buffers to
 * LeaveFinishedBuffers. Changing the ratio only recomputes that step, so pitch can change in the
 * middle of a buffer without moving the play position. The output is added to, not overwritten, so
 * several voices can share one buffer.
 */
#include "engine/platform/MixerVoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/AudioMixer.h"

namespace {

constexpr double kFixedOne = 4294967296.0; // 1.0 in 32.32 fixed point
constexpr float kFractionScale = 1.0f / 4294967296.0f;

struct ReadUnsigned8 {
    static float At(const unsigned char* frame, int channel)
    {
        // Unsigned 8-bit samples are centred on 128: 0 gives -1.0, 128 gives 0.0 and 255 gives
        // about 0.992.
        return float(int(frame[channel]) - 128) * (1.0f / 128.0f);
    }
};

struct ReadSigned16 {
    static float At(const unsigned char* frame, int channel)
    {
        std::int16_t value;
        // Copied byte by byte because the caller's buffer need not be aligned for the sample type.
        std::memcpy(&value, frame + channel * 2, sizeof value);
        // -32768 gives exactly -1.0, while 32767 stays just below 1.0.
        return float(value) * (1.0f / 32768.0f);
    }
};

struct ReadFloat32 {
    static float At(const unsigned char* frame, int channel)
    {
        float value;
        std::memcpy(&value, frame + channel * 4, sizeof value);
        return value;
    }
};

} // namespace

// The format's blockAlign must not be zero, since Submit divides by it.
cMixerVoice::cMixerVoice(const WaveFormat& format, float maxFrequencyRatio)
    : format_(format), frameBytes_(format.blockAlign),
      maxRatio_(std::clamp(maxFrequencyRatio, cAudioMixer::kMinFrequencyRatio, cAudioMixer::kMaxFrequencyRatio))
{
    // The float tag is tested first, and whatever is neither float nor 8-bit is read as signed
    // 16-bit.
    if (format.formatTag == WaveFormat::kTagFloat)
        kind_ = SampleKind::Float32;
    else if (format.bitsPerSample == 8)
        kind_ = SampleKind::Unsigned8;
    else
        kind_ = SampleKind::Signed16;
    // Mono plays on both sides at full gain, stereo side to side.
    matrix_ = format.channels == 1 ? std::array<float, 4>{1.0f, 0.0f, 1.0f, 0.0f}
                                   : std::array<float, 4>{1.0f, 0.0f, 0.0f, 1.0f};
    UpdateStep();
}

bool cMixerVoice::Submit(const void* data, std::uint32_t bytes, bool endOfStream)
{
    // Only whole frames are accepted, and at least one, so Mix can subtract 1 from a buffer's
    // frame count without wrapping.
    if (!data || bytes == 0 || bytes % frameBytes_ != 0 || count_ >= kMaxQueued)
        return false;
    // The data is not copied, so the caller must keep it alive until its buffer has left the
    // queue. With head 62 and 3 buffers queued, the new one goes into slot 65 % 64 = 1.
    queue_[(head_ + count_) % kMaxQueued] = {static_cast<const unsigned char*>(data), bytes / frameBytes_, endOfStream};
    ++count_;
    return true;
}

void cMixerVoice::Flush()
{
    // The dropped buffers are not added to the frames played, and the started state is kept.
    head_ = 0;
    count_ = 0;
    position_ = 0;
}

void cMixerVoice::SetFrequencyRatio(float ratio)
{
    // std::clamp would let a NaN through, and it cannot be turned into a fixed-point step.
    if (std::isnan(ratio))
        return;
    // The constructor keeps maxRatio_ at or above the minimum, which std::clamp requires of its
    // bounds.
    ratio_ = std::clamp(ratio, cAudioMixer::kMinFrequencyRatio, maxRatio_);
    UpdateStep();
}

void cMixerVoice::UpdateStep()
{
    const double framesPerOutput = double(ratio_) * double(format_.samplesPerSecond) / double(cAudioMixer::kOutputRate);
    // A source at half the output rate with ratio 1 moves 0.5 frames per output frame, a step of
    // 2^31. The lower limit of 1 keeps the position moving and the division by step_ in Mix valid.
    step_ = std::max<std::uint64_t>(1, std::uint64_t(std::llround(framesPerOutput * kFixedOne)));
}

void cMixerVoice::SetOutputMatrix(const float* coefficients)
{
    if (!coefficients)
        return;
    // A mono voice reads only two coefficients, left then right, and stores them in slots 0 and 2;
    // otherwise four are read.
    if (format_.channels == 1)
        matrix_ = {coefficients[0], 0.0f, coefficients[1], 0.0f};
    else
        matrix_ = {coefficients[0], coefficients[1], coefficients[2], coefficients[3]};
}

void cMixerVoice::MixInto(float* out, std::uint32_t frames)
{
    if (!started_ || count_ == 0)
        return;
    const bool stereo = format_.channels == 2;
    switch (kind_) {
    case SampleKind::Unsigned8:
        stereo ? Mix<ReadUnsigned8, 2>(out, frames) : Mix<ReadUnsigned8, 1>(out, frames);
        break;
    case SampleKind::Signed16:
        stereo ? Mix<ReadSigned16, 2>(out, frames) : Mix<ReadSigned16, 1>(out, frames);
        break;
    case SampleKind::Float32:
        stereo ? Mix<ReadFloat32, 2>(out, frames) : Mix<ReadFloat32, 1>(out, frames);
        break;
    }
}

void cMixerVoice::LeaveFinishedBuffers()
{
    // A loop, because a large step can pass several short buffers at once: position 5.5 over
    // buffers of 2 and 3 frames becomes 3.5, then 0.5 in the third.
    while (count_ > 0 && (position_ >> 32) >= queue_[head_].frames) {
        const std::uint32_t frames = queue_[head_].frames;
        position_ -= std::uint64_t(frames) << 32;
        // Frames count as played only once their whole buffer is done.
        framesPlayed_ += frames;
        head_ = (head_ + 1) % kMaxQueued;
        --count_;
    }
    // A voice that ran dry starts the next buffer it is given at its
    // beginning.
    if (count_ == 0)
        position_ = 0;
}

// Linear interpolation between the frame at the position and the one after
// it. Inside a buffer both lie in the same buffer (the fast loop); at a
// buffer's last frame the next one comes from the next queued buffer, or
// the last frame is held when nothing follows.
template <class Reader, int Channels>
void cMixerVoice::Mix(float* out, std::uint32_t frames)
{
    const float leftFrom0 = volume_ * matrix_[0];
    const float leftFrom1 = volume_ * matrix_[1];
    const float rightFrom0 = volume_ * matrix_[2];
    const float rightFrom1 = volume_ * matrix_[3];
    const std::uint32_t frameBytes = frameBytes_;

    auto mixFrame = [&](float* target, const unsigned char* first, const unsigned char* second, float fraction) {
        const float a0 = Reader::At(first, 0);
        const float s0 = a0 + (Reader::At(second, 0) - a0) * fraction;
        if constexpr (Channels == 1) {
            target[0] += leftFrom0 * s0;
            target[1] += rightFrom0 * s0;
        } else {
            const float a1 = Reader::At(first, 1);
            const float s1 = a1 + (Reader::At(second, 1) - a1) * fraction;
            target[0] += leftFrom0 * s0 + leftFrom1 * s1;
            target[1] += rightFrom0 * s0 + rightFrom1 * s1;
        }
    };

    std::uint32_t done = 0;
    while (done < frames && count_ > 0) {
        const Buffer& buffer = queue_[head_];
        // The position lies inside the head buffer here, because LeaveFinishedBuffers runs after
        // every advance and an emptied queue resets it to 0.
        const std::uint64_t lastFrame = std::uint64_t(buffer.frames - 1) << 32;
        if (position_ < lastFrame) {
            // Counts the steps that start before the last frame, rounding up. With 4 frames from
            // position 0, a step of 1.0 gives 3 (frames 0, 1, 2) and a step of 2.0 gives 2 (frames
            // 0, 2), so reading first + frameBytes stays inside the buffer.
            const std::uint64_t span = (lastFrame - 1 - position_) / step_ + 1;
            const std::uint32_t count = std::uint32_t(std::min<std::uint64_t>(span, frames - done));
            float* target = out + std::size_t(done) * 2;
            for (std::uint32_t i = 0; i < count; ++i, target += 2) {
                const unsigned char* first = buffer.data + std::size_t(position_ >> 32) * frameBytes;
                // The upper 32 bits of the position choose the frame, the lower 32 are the
                // fraction towards the next one.
                mixFrame(target, first, first + frameBytes, float(std::uint32_t(position_)) * kFractionScale);
                position_ += step_;
            }
            done += count;
        } else {
            const unsigned char* first = buffer.data + std::size_t(position_ >> 32) * frameBytes;
            const unsigned char* second = count_ > 1 ? queue_[(head_ + 1) % kMaxQueued].data : first;
            mixFrame(out + std::size_t(done) * 2, first, second, float(std::uint32_t(position_)) * kFractionScale);
            position_ += step_;
            ++done;
        }
        LeaveFinishedBuffers();
    }
}
