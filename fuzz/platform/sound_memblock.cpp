// Fuzzes sound memblocks: arbitrary bytes as a memblock made into a sound,
// then as the new data of that sound, then back into a memblock. Nothing
// may be read past the memblock, and a sound made must hold exactly the
// samples its header asked for.
//
// covers: engine/platform/SoundMemblockHeader.cpp
// covers: engine/memblock/MemblockSoundCommands.cpp

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/core/EngineCommands.h"
#include "engine/memblock/MemoryBlock.h"
#include "engine/platform/DebugOutput.h"
#include "engine/platform/SoundBank.h"
#include "engine/platform/SoundFile.h"
#include "engine/platform/SoundMemblockHeader.h"

using E = EngineCommands;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    E::SetErrorReportMode(0);
    DebugOutput::SetSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The header check alone, straight on the bytes.
    const SoundMemblockHeader header = SoundMemblockHeader::Read(data, size);
    const bool acceptable = header.CheckAgainst(size) == SoundMemblockHeader::Check::Ok;

    // A copy the exact size of the input, so that any read past it is seen.
    unsigned char* exact = new unsigned char[size > 0 ? size : 1];
    if (size) std::memcpy(exact, data, size);
    cSoundBank::AddFromMemblock(1, exact, size, -1);
    if (cSoundBank::Exists(1) != (acceptable ? 1 : 0)) std::abort();
    if (acceptable && cSoundBank::GetFile(1)->DataSize() != header.SampleBytes()) std::abort();
    delete[] exact;

    // The same bytes through the commands: make, replace in place, read back.
    E::CreateMemblock(1, std::uint32_t(size));
    if (size) std::memcpy(E::GetMemblockPointer(1), data, size);
    E::CreateSoundFromMemblock(1, 1);
    E::CreateSoundFromMemblock(2, 1);
    E::CreateMemblockFromSound(2, 1);
    E::CreateMemblockFromSound(3, 2);
    if (E::GetMemblockExists(2) && E::GetMemblockSize(2) < 12) std::abort();
    cMemoryBlock::DeleteAll();
    cSoundBank::DeleteFile(0);
    return 0;
}
