// The sound table: IDs, lookups, counting, saving and deleting.

#include "engine/platform/SoundBank.h"

#include <algorithm>
#include <string>

#include "engine/base/Utf8String.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/File.h"
#include "engine/platform/PlatformReport.h"
#include "engine/platform/PlatformText.h"
#include "engine/platform/SoundFile.h"
#include "engine/platform/SoundInstance.h"

// The table owns its sounds. A null slot means a free ID, so whoever deletes a sound must also
// clear its slot.
cSoundFile* cSoundBank::table[kMaxSounds] = {};
// The last ID given out by the automatic loaders; 0 before the first, so that their search begins
// at 1.
std::uint32_t cSoundBank::lastAutoId = 0;
cSoundInstance* cSoundBank::playing = nullptr;
cSoundInstance* cSoundBank::recycled = nullptr;
int cSoundBank::masterVolume = 100;
IdRegistry<cSoundInstance> cSoundBank::instances{256};

namespace {

const std::string kRange = " - ID must be between 1 and 299";

std::string Decimal(std::uint32_t id)
{
    return std::to_string(id);
}

// Writes the low byte first on any machine, as WAV files need; at most 4 bytes. 44100 (0xAC44) in
// 4 bytes is written as 44 AC 00 00.
void WriteLittle(cFile& file, std::uint32_t value, int bytes)
{
    unsigned char out[4];
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
    file.WriteData(out, static_cast<uint32_t>(bytes));
}

} // namespace

void cSoundBank::Init()
{
    // Instances are stopped before the table is emptied, because their voices play from the
    // sounds' own buffers. Stopped records go to the recycle list, so that list is freed after the
    // stop.
    PlatformStopInstances(0);
    FreeRecords(recycled);
    instances.ClearAll();
    for (cSoundFile*& sound : table) {
        delete sound;
        sound = nullptr;
    }
    PlatformInit();
}

std::uint32_t cSoundBank::GetFreeID()
{
    // From the ID after the last one handed out, wrapping from 299 to 1; the
    // last one itself ends the search.
    std::uint32_t id = lastAutoId + 1 >= kMaxSounds ? 1 : lastAutoId + 1;
    // The count ends the search when no automatic ID was given out yet, since no tried ID equals
    // 0. With 298 as the last ID and 299 taken, the search goes on at 1.
    for (std::uint32_t tried = 0; tried < kMaxSounds - 1; ++tried) {
        if (id == lastAutoId)
            break;
        if (!table[id])
            return id;
        id = id + 1 >= kMaxSounds ? 1 : id + 1;
    }
    // Also reached when the last automatic ID is the only free one, as that ID is not tried.
    return 0;
}

cSoundFile* cSoundBank::GetFile(std::uint32_t id)
{
    if (id == 0 || id >= kMaxSounds) {
        PlatformError("Could not get sound file " + kRange);
        return nullptr;
    }
    return table[id];
}

int cSoundBank::Exists(std::uint32_t id)
{
    // Reports nothing for a bad ID, unlike GetFile; the automatic loaders use it to learn whether
    // a load succeeded. The range is tested before the table is read.
    return id > 0 && id < kMaxSounds && table[id] ? 1 : 0;
}

std::uint32_t cSoundBank::PlayInstance(std::uint32_t id, int volume, int loop, int priority)
{
    if (id == 0 || id >= kMaxSounds) {
        PlatformError("Could not play sound file " + Decimal(id) + kRange);
        return 0;
    }
    if (!table[id]) {
        PlatformError("Could not play sound file - ID " + Decimal(id) + " does not exist");
        return 0;
    }
    return PlatformPlayInstance(table[id], volume, loop, priority);
}

void cSoundBank::StopInstances(std::uint32_t id)
{
    if (id >= kMaxSounds) {
        PlatformError("Could not stop sound file " + Decimal(id) + " - ID must be between 0 and 299");
        return;
    }
    PlatformStopInstances(id);
}

void cSoundBank::DeleteFile(std::uint32_t id)
{
    // Only the upper bound is tested, because 0 stands for every sound.
    if (id >= kMaxSounds) {
        PlatformError("Could not delete sound file " + Decimal(id) + kRange);
        return;
    }
    // No instance may go on reading the data being freed.
    PlatformStopInstances(id);
    if (id == 0) {
        for (cSoundFile*& sound : table) {
            delete sound;
            sound = nullptr;
        }
        return;
    }
    // Deleting an empty slot does nothing, so an unused ID needs no test.
    delete table[id];
    table[id] = nullptr;
}

int cSoundBank::CountInstances(std::uint32_t id)
{
    if (id == 0 || id >= kMaxSounds) {
        PlatformError("Could not count sound instances " + Decimal(id) + kRange);
        return 0;
    }
    // An empty slot counts as 0 and is not reported.
    return table[id] ? table[id]->instanceCount : 0;
}

void cSoundBank::SaveFile(std::uint32_t id, const Utf8String& name)
{
    Utf8String path(name);
    path.ReplaceChar('\\', '/');
    const std::string prefix = "Could not save sound file " + std::string(TextOf(path));
    if (id == 0 || id >= kMaxSounds) {
        PlatformError(prefix + kRange);
        return;
    }
    const cSoundFile* sound = table[id];
    if (!sound) {
        PlatformError(prefix + " - ID " + Decimal(id) + " does not exist");
        return;
    }
    cFile file;
    // Opened only after the ID and the sound were checked, so a bad ID creates or changes no file.
    if (!file.OpenToWrite(path.GetStr(), false)) {
        PlatformError(prefix + " - Could not open file for writing");
        return;
    }
    const WaveFormat& format = sound->format;
    file.WriteData("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36. With 1000 bytes of samples it is 1036, and the file has
    // 1044.
    WriteLittle(file, sound->DataSize() + 36, 4);
    file.WriteData("WAVE", 4);
    file.WriteData("fmt ", 4);
    // The size of the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2. Changing a field's width
    // means changing this and the 36 above.
    WriteLittle(file, 16, 4);
    WriteLittle(file, format.formatTag, 2);
    WriteLittle(file, format.channels, 2);
    WriteLittle(file, format.samplesPerSecond, 4);
    WriteLittle(file, format.averageBytesPerSecond, 4);
    WriteLittle(file, format.blockAlign, 2);
    WriteLittle(file, format.bitsPerSample, 2);
    file.WriteData("data", 4);
    WriteLittle(file, sound->DataSize(), 4);
    if (!sound->data.empty())
        file.WriteData(sound->data.data(), sound->DataSize());
    file.Close();
}

void cSoundBank::SetMasterVolume(int volume)
{
    // Out-of-range values are pulled in, so 150 is stored as 100 and -5 as 0. The value is stored
    // before the voices are brought up to date.
    masterVolume = std::clamp(volume, 0, 100);
    PlatformApplyVolumes();
}

int cSoundBank::GetMasterVolume()
{
    return masterVolume;
}

void cSoundBank::Update()
{
    PlatformUpdate();
}

void cSoundBank::PlatformAddFile(cSoundFile*)
{
}
