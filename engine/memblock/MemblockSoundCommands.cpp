// Sounds to sound memblocks and back: int16 channels, int16 bits per
// sample, int32 samples per second, int32 frame count, then the samples.

#include <cstring>
#include <memory>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/memblock/MemblockReport.h"
#include "engine/memblock/MemoryBlock.h"
#include "engine/platform/SoundBank.h"
#include "engine/platform/SoundFile.h"
#include "engine/platform/SoundMemblockHeader.h"

namespace {

using MemblockReport::Fail;
using MemblockReport::Signed;

// T sets the field's width, so callers cast to the exact header type: an int16 fills 2 bytes,
// while an uncast int would spill into the next field.
template <class T>
void Put(unsigned char* at, T value)
{
    std::memcpy(at, &value, sizeof value);
}

// The header's refusal as the command words it; false when it passed.
bool Refused(SoundMemblockHeader::Check check, std::uint32_t soundID, std::uint32_t memblockID)
{
    const char* reason = nullptr;
    switch (check) {
    case SoundMemblockHeader::Check::BadChannels:
        reason = "channels must be equal to 1 or 2";
        break;
    case SoundMemblockHeader::Check::BadBits:
        reason = "BitsPerSample must be equal to 8 or 16";
        break;
    case SoundMemblockHeader::Check::BadRate:
        reason = "SamplesPerSecond must be positive";
        break;
    case SoundMemblockHeader::Check::NegativeFrames:
        reason = "frame count must not be negative";
        break;
    // Any other result counts as passed here, not just Ok; whether the samples are all there is
    // asked separately through CheckAgainst.
    default:
        return false;
    }
    Fail(Utf8String().Format("Failed to create sound %d from memblock %d, %s", Signed(soundID), Signed(memblockID),
                             reason));
    return true;
}

} // namespace

// Writes the 12 header bytes and then the sound's data unchanged. Both IDs are checked before the
// buffer is made, and the memblock is registered once it is complete.
void EngineCommands::CreateMemblockFromSound(std::uint32_t memblockID, std::uint32_t soundID)
{
    if (cMemoryBlock::Find(memblockID)) {
        Fail(Utf8String().Format("Failed to create memblock %d from sound %d, memblock already exists",
                                 Signed(memblockID), Signed(soundID)));
        return;
    }
    const cSoundFile* sound = cSoundBank::GetFile(soundID);
    if (!sound) {
        Fail(Utf8String().Format("Failed to create memblock %d from sound file %d, sound does not exist",
                                 Signed(memblockID), Signed(soundID)));
        return;
    }
    const WaveFormat& format = sound->format;
    const std::uint32_t bytes = sound->DataSize();
    // Bytes of one sample for every channel together: 16-bit stereo gives 16 * 2 / 8 = 4, 8-bit
    // mono gives 1.
    const std::uint32_t frameBytes = std::uint32_t(format.bitsPerSample) * format.channels / 8;
    // The sum is made in size_t, so it is not formed in 32 bits before the allocation.
    auto data = std::make_unique<unsigned char[]>(std::size_t(SoundMemblockHeader::kSize) + bytes);
    Put(data.get(), std::int16_t(format.channels));
    Put(data.get() + 2, std::int16_t(format.bitsPerSample));
    Put(data.get() + 4, std::int32_t(format.samplesPerSecond));
    // A format without bits or channels gives frameBytes 0 and must not be divided by. 176400
    // bytes of 16-bit stereo give 44100 frames; a remainder is dropped from the count, so 10 bytes
    // count as 2 frames though all 10 are copied.
    Put(data.get() + 8, std::int32_t(frameBytes > 0 ? bytes / frameBytes : 0));
    if (bytes > 0)
        std::memcpy(data.get() + SoundMemblockHeader::kSize, sound->data.data(), bytes);
    cMemoryBlock::Register(
        std::make_unique<cMemoryBlock>(memblockID, std::move(data), SoundMemblockHeader::kSize + bytes));
}

std::uint32_t EngineCommands::CreateMemblockFromSound(std::uint32_t soundID)
{
    const std::uint32_t id = memblockRegistry.GetFreeID(IdRegistryBase::kMaxId);
    if (id == 0) {
        Fail("Failed to create memblock from sound - No free IDs found");
        return 0;
    }
    CreateMemblockFromSound(id, soundID);
    // A missing sound leaves the ID unused, and the result is then 0.
    return MemblockReport::IfMade(id);
}

// Makes a new sound or replaces the data of an existing one. The header fields are checked before
// either, so a bad channel count or rate leaves an existing sound untouched.
void EngineCommands::CreateSoundFromMemblock(std::uint32_t soundID, std::uint32_t memblockID)
{
    const cMemoryBlock* memblock = cMemoryBlock::Find(memblockID);
    if (!memblock) {
        Fail(Utf8String().Format("Failed to create sound %d from memblock %d, memblock does not exist",
                                 Signed(soundID), Signed(memblockID)));
        return;
    }
    const SoundMemblockHeader header = SoundMemblockHeader::Read(memblock->GetData(), memblock->GetSize());
    if (Refused(header.CheckFields(), soundID, memblockID))
        return;
    // A new sound is left to the bank, which gets the whole memblock, header included; the steps
    // after this branch serve replacement alone.
    if (!cSoundBank::Exists(soundID)) {
        cSoundBank::AddFromMemblock(soundID, memblock->GetData(), memblock->GetSize(), -1);
        return;
    }

    // Asked before the instances are stopped, so a memblock with too few samples neither silences
    // nor changes the sound.
    if (header.CheckAgainst(memblock->GetSize()) != SoundMemblockHeader::Check::Ok) {
        Fail(Utf8String().Format("Could not update sound file %d from memblock %d - not enough data", Signed(soundID),
                                 Signed(memblockID)));
        return;
    }
    // No instance may go on reading the data about to be replaced.
    cSoundBank::StopInstances(soundID);
    // Not tested for null, because Exists has already answered for this ID above.
    cSoundFile* sound = cSoundBank::GetFile(soundID);
    // CheckFields has limited channels to 1 or 2, bits to 8 or 16 and the rate to positive values,
    // so the casts to unsigned keep them unchanged.
    sound->format = WaveFormat::Pcm(std::uint16_t(header.channels), std::uint16_t(header.bitsPerSample),
                                    std::uint32_t(header.samplesPerSecond));
    const unsigned char* samples = memblock->GetData() + SoundMemblockHeader::kSize;
    // Copies the samples, so the memblock can be changed or deleted later without affecting the
    // sound. CheckAgainst has confirmed that the range lies inside the memblock.
    sound->data.assign(samples, samples + header.SampleBytes());
}

std::uint32_t EngineCommands::CreateSoundFromMemblock(std::uint32_t memblockID)
{
    const std::uint32_t id = cSoundBank::GetFreeID();
    if (id == 0) {
        Fail("Failed to create sound from memblock - No free IDs found");
        return 0;
    }
    CreateSoundFromMemblock(id, memblockID);
    // Success is judged by the bank holding the ID, as the form above returns nothing; a refused
    // header gives 0.
    return cSoundBank::Exists(id) ? id : 0;
}
