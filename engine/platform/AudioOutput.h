#pragma once
// Where the mixer's stream goes: the platform's audio device. The sound
// bank opens one output when the engine starts; from then on the output
// pulls 44100 Hz stereo float frames from the mixer on its own schedule
// until it is closed. Tests put an output of their own in its place and
// pull the frames themselves.

#include <memory>

class cAudioMixer;

class cAudioOutput {
public:
    enum class OpenResult {
        Ok,
        NoDevice,  // no audio device could be opened
        NoContext, // a device opened, but no stream could be set up on it
    };

    virtual ~cAudioOutput() = default;
    /// Starts feeding the device from the mixer, which outlives the output.
    virtual OpenResult Open(cAudioMixer& mixer) = 0;
    /// Stops feeding and releases the device; nothing reads the mixer
    /// afterwards. Safe to call twice.
    virtual void Close() = 0;
};

/// The system's own output (engine/platform/linux/OpenALOutput.cpp).
std::unique_ptr<cAudioOutput> CreateSystemAudioOutput();
