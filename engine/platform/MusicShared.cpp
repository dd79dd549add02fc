#include "engine/platform/MusicShared.h"

#include "engine/core/EngineCommands.h"
#include "engine/platform/AudioEngine.h"

MusicShared::MusicShared()
{
    cAudioEngine::Get();
}

MusicShared& MusicShared::Get()
{
    static MusicShared shared;
    return shared;
}

MusicShared::~MusicShared()
{
    // Musics still alive at the end keep their memory; only the thread
    // must not outlive what it reads.
    delete streamer.exchange(nullptr);
}

double MusicShared::Now() const
{
    double (*source)() = clock.load();
    return source ? source() : EngineCommands::PlatformGetRawTime();
}

int MusicShared::ProcessorCount() const
{
    int (*source)() = processorCount.load();
    return source ? source() : EngineCommands::GetNumProcessorsCached();
}
