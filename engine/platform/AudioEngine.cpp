/*
 * Joins one mixer to one output. Start takes its output from the factory if one is set, else from
 * the system, opens it on the mixer and keeps it only if that succeeds. Stop drops it and clears
 * the attempt mark, so even a failed start can be tried again after it.
 */
#include "engine/platform/AudioEngine.h"

#include "engine/platform/PlatformReport.h"

namespace {

cAudioEngine::OutputFactory g_outputFactory = nullptr;

} // namespace

cAudioEngine& cAudioEngine::Get()
{
    static cAudioEngine engine;
    return engine;
}

cAudioEngine::~cAudioEngine()
{
    if (output_)
        output_->Close();
    output_.reset();
}

void cAudioEngine::Start()
{
    // Marked before trying, so that a failed start is not retried.
    if (attempted_.exchange(true))
        return;
    std::unique_ptr<cAudioOutput> output = g_outputFactory ? g_outputFactory() : CreateSystemAudioOutput();
    const cAudioOutput::OpenResult result = output ? output->Open(mixer_) : cAudioOutput::OpenResult::NoDevice;
    switch (result) {
    case cAudioOutput::OpenResult::Ok:
        output_ = std::move(output);
        // Not cleared by Stop, so the wide rate limits outlast the output.
        everRan_.store(true);
        running_.store(true);
        break;
    case cAudioOutput::OpenResult::NoDevice:
        PlatformWarning("Failed to create XAudio2 from DLL");
        break;
    case cAudioOutput::OpenResult::NoContext:
        PlatformWarning("Failed to create XAudio2 Mastering Voice from DLL");
        break;
    }
}

void cAudioEngine::Stop()
{
    running_.store(false);
    if (output_)
        output_->Close();
    output_.reset();
    attempted_.store(false);
}

void cAudioEngine::SetOutputFactory(OutputFactory factory)
{
    g_outputFactory = factory;
}
