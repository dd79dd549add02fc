// Sounds loaded from WAV files, from whole Ogg Vorbis files and from sound
// memblocks. A load that fails leaves its slot empty.

#include <memory>
#include <string>

#include "engine/base/Utf8String.h"
#include "engine/platform/ByteSource.h"
#include "engine/platform/File.h"
#include "engine/platform/OggSoundDecoder.h"
#include "engine/platform/PlatformReport.h"
#include "engine/platform/PlatformText.h"
#include "engine/platform/SoundBank.h"
#include "engine/platform/SoundFile.h"
#include "engine/platform/SoundMemblockHeader.h"
#include "engine/platform/WavReader.h"

namespace {

const std::string kRange = " - ID must be between 1 and 299";

Utf8String ForwardSlashes(const Utf8String& name)
{
    Utf8String converted(name);
    converted.ReplaceChar('\\', '/');
    return converted;
}

// Each text begins with " - " because it is appended to the caller's prefix. Ok gives an empty
// text.
const char* WavMessage(WavResult result)
{
    switch (result) {
    case WavResult::NotRiff:
        return " - Not a RIFF file";
    case WavResult::NotWave:
        return " - Not a WAVE file";
    case WavResult::NoFormatChunk:
        return " - Unrecognised sub chunk data format, expected 'fmt '";
    case WavResult::FormatTooSmall:
        return " - sub chunk size too small";
    case WavResult::InvalidFormat:
        return " - sub chunk 'fmt ' describes no valid format";
    case WavResult::NoDataChunk:
        return " - Could not find 'data' header";
    case WavResult::Ok:
        break;
    }
    return "";
}

// Checks a given ID against the table; reports with the message's prefix.
bool SlotFree(std::uint32_t id, const std::string& prefix)
{
    // The range comes first: Exists gives 0 for an ID outside the table, which would otherwise
    // pass as a free slot.
    if (id == 0 || id >= cSoundBank::kMaxSounds) {
        PlatformError(prefix + kRange);
        return false;
    }
    if (cSoundBank::Exists(id)) {
        PlatformError(prefix + " - ID " + std::to_string(id) + " already taken");
        return false;
    }
    return true;
}

} // namespace

void cSoundBank::AddFile(std::uint32_t id, const Utf8String& name, int)
{
    const Utf8String path = ForwardSlashes(name);
    const std::string prefix = "Could not add sound file " + std::string(TextOf(path));
    // The slot is checked before the file is opened, so a taken or invalid ID costs no reading and
    // the sound already there is kept.
    if (!SlotFree(id, prefix))
        return;
    cFile file;
    if (!file.OpenToRead(path.GetStr())) {
        PlatformError(prefix + " - Could not load file");
        return;
    }
    // Held by a unique_ptr until it enters the table, so every early return below frees it.
    auto sound = std::make_unique<cSoundFile>();
    cFileByteSource source(file);
    const WavResult result = ReadWav(source, sound->format, sound->data);
    // Closed before the result is looked at, so that both outcomes close it.
    file.Close();
    if (result != WavResult::Ok) {
        PlatformError(prefix + WavMessage(result));
        return;
    }
    sound->id = id;
    sound->fileName = path;
    // The table takes over ownership here. Nothing was stored before this point, which is why a
    // failed load leaves the slot empty.
    table[id] = sound.release();
    PlatformAddFile(table[id]);
}

std::uint32_t cSoundBank::AddFileAutoID(const Utf8String& name, int spare)
{
    const std::uint32_t id = GetFreeID();
    if (id == 0) {
        PlatformError("Could not add sound file " + std::string(TextOf(ForwardSlashes(name))) + " - No free ID found");
        return 0;
    }
    // Moved on before the load, so a failed load uses up its number too: when ID 5 fails, the next
    // search starts at 6.
    lastAutoId = id;
    AddFile(id, name, spare);
    // AddFile returns nothing and reports its own errors; a filled slot is the sign that it
    // worked. The slot was free before, so a sound found there is the new one.
    return Exists(id) ? id : 0;
}

void cSoundBank::AddOggFile(std::uint32_t id, const Utf8String& name, int)
{
    const Utf8String path = ForwardSlashes(name);
    if (!SlotFree(id, "Could not add OGG sound file " + std::string(TextOf(path))))
        return;
    // Declared before the stream, which reads through a pointer to it; the file must last until
    // ov_clear has run.
    cFile file;
    if (!file.OpenToRead(path.GetStr())) {
        PlatformError("Failed to open OGG file: " + std::string(TextOf(path)));
        return;
    }
    OggVorbis_File stream;
    // Returns 0 on success. The null pointer and the 0 say that no bytes were read ahead of the
    // call, so decoding begins at the file's current position.
    if (ov_open_callbacks(&file, &stream, nullptr, 0, OggFileCallbacks()) != 0) {
        // A stream that did not open leaves the file to its opener.
        file.Close();
        PlatformError("Failed to read OGG file: " + std::string(TextOf(path)));
        return;
    }
    auto sound = std::make_unique<cSoundFile>();
    const bool decoded = DecodeWholeOgg(stream, sound->format, sound->data);
    // Called before the result is tested, so the decoder's memory is released after a failed
    // decode as well.
    ov_clear(&stream);
    if (!decoded) {
        PlatformError("Failed to read OGG file: " + std::string(TextOf(path)));
        return;
    }
    sound->id = id;
    sound->fileName = path;
    table[id] = sound.release();
    PlatformAddFile(table[id]);
}

std::uint32_t cSoundBank::AddOggFileAutoID(const Utf8String& name, int spare)
{
    const std::uint32_t id = GetFreeID();
    if (id == 0) {
        PlatformError("Could not add OGG sound file " + std::string(TextOf(ForwardSlashes(name))) +
                      " - No free ID found");
        return 0;
    }
    // As in AddFileAutoID, the number is used up even if the file turns out to be unreadable.
    lastAutoId = id;
    AddOggFile(id, name, spare);
    return Exists(id) ? id : 0;
}

void cSoundBank::AddFromMemblock(std::uint32_t id, const unsigned char* data, std::uint64_t size, int)
{
    // The checks SlotFree makes, written out because the two messages here start differently.
    if (id == 0 || id >= kMaxSounds) {
        PlatformError("Could not add sound file from memblock" + kRange);
        return;
    }
    if (Exists(id)) {
        PlatformError("Could not add sound file  - ID " + std::to_string(id) + " already taken");
        return;
    }
    // The header is checked against the block's real size before any sample is touched; the copy
    // below relies on that check.
    const SoundMemblockHeader header = SoundMemblockHeader::Read(data, size);
    switch (header.CheckAgainst(size)) {
    case SoundMemblockHeader::Check::Ok:
        break;
    case SoundMemblockHeader::Check::NotEnoughData:
        PlatformError("Could not add sound file from memblock - not enough data");
        return;
    // Every result other than Ok and NotEnoughData is reported as an invalid header.
    default:
        PlatformError("Could not add sound file from memblock - invalid sound header");
        return;
    }
    auto sound = std::make_unique<cSoundFile>();
    sound->id = id;
    sound->fileName.SetStr("Memblock");
    // The header's values are narrowed to the format's field widths, which is done only once
    // CheckAgainst has accepted them.
    sound->format = WaveFormat::Pcm(std::uint16_t(header.channels), std::uint16_t(header.bitsPerSample),
                                    std::uint32_t(header.samplesPerSecond));
    const std::uint64_t bytes = header.SampleBytes();
    // Copies the samples that follow the 12-byte header, so the sound does not depend on the
    // memblock afterwards. With 400 sample bytes it takes bytes 12 to 411.
    sound->data.assign(data + SoundMemblockHeader::kSize, data + SoundMemblockHeader::kSize + bytes);
    table[id] = sound.release();
    PlatformAddFile(table[id]);
}

std::uint32_t cSoundBank::AddFromMemblockAutoID(const unsigned char* data, std::uint64_t size, int spare)
{
    const std::uint32_t id = GetFreeID();
    if (id == 0) {
        PlatformError("Could not add sound file from memblock - No free ID found");
        return 0;
    }
    lastAutoId = id;
    AddFromMemblock(id, data, size, spare);
    // Gives 0 when the header was refused, since the slot is then still empty.
    return Exists(id) ? id : 0;
}
