// Loading sounds: the WAV chunk walk with true and lying files, Ogg Vorbis
// decoded whole, the ID rules and automatic IDs, and saving as WAV.

#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/SoundBank.h"
#include "engine/platform/SoundFile.h"
#include "tests/platform/SoundFixture.h"

namespace {

using namespace zntest;
using E = EngineCommands;

// ---- the WAV walk ----

struct WavCase {
    // Serves as both the file name on disk and the test's name, so it must be unique and hold only
    // letters and digits.
    const char* name;
    Bytes file;
    const char* errorSuffix; // null: loads
    std::uint32_t dataBytes;  // when it loads
};

// A ramp rather than a constant, so that data read from a wrong offset fails the comparison. 100
// frames give 200 bytes of 16-bit mono, and the highest value, 99 * 37 = 3663, fits a sample.
Bytes Tone(std::size_t frames)
{
    std::vector<std::int16_t> values;
    for (std::size_t i = 0; i < frames; ++i) values.push_back(std::int16_t(i * 37));
    return Pcm16(values);
}

// Builds every case in memory, because the list is needed when the tests are registered, before a
// fixture with a folder exists. Most cases copy the plain layout and change one thing, so a
// failure points at that change.
std::vector<WavCase> WavCases()
{
    std::vector<WavCase> cases;
    WavLayout plain;
    plain.samples = Tone(100);
    cases.push_back({"plain", MakeWav(plain), nullptr, 200});

    // Two extra bytes make the format chunk 18 bytes long instead of 16. The walk has to step over
    // the stated size, or it would look for the data header two bytes early.
    WavLayout eighteen = plain;
    eighteen.formatExtra = 2;
    cases.push_back({"fmt18", MakeWav(eighteen), nullptr, 200});

    WavLayout list = plain;
    list.chunksBeforeData.push_back({"LIST", Bytes(26, 'x')});
    cases.push_back({"list", MakeWav(list), nullptr, 200});

    // An odd-sized chunk is followed by a pad byte that is no chunk's.
    WavLayout odd = plain;
    // 5 bytes occupy 6 in the file and 7 occupy 8. A walk that ignored the padding would read the
    // next chunk's header one byte too early. One chunk sits before the format and one after it,
    // so both searches are covered.
    odd.chunksBeforeFormat.push_back({"junk", Bytes(5, 'j')});
    odd.chunksBeforeData.push_back({"LIST", Bytes(7, 'l')});
    cases.push_back({"oddChunks", MakeWav(odd), nullptr, 200});

    // A data chunk claiming more than the file holds gets what is there.
    WavLayout lying = plain;
    lying.statedDataSize = 0x7FFFFFF0;
    cases.push_back({"lyingDataSize", MakeWav(lying), nullptr, 200});

    // Cut in the middle of a frame: whole frames only.
    Bytes cut = MakeWav(plain);
    // The samples end the file, so 197 of their 200 bytes remain. With 2 bytes to a frame that is
    // 98 whole frames, or 196 bytes.
    cut.resize(cut.size() - 3);
    cases.push_back({"cutFrame", cut, nullptr, 196});

    Bytes notRiff = MakeWav(plain);
    std::memcpy(notRiff.data(), "RIFX", 4);
    cases.push_back({"notRiff", notRiff, " - Not a RIFF file", 0});
    Bytes notWave = MakeWav(plain);
    // The form type follows the 4-byte tag and the 4-byte size, hence offset 8.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    cases.push_back({"notWave", notWave, " - Not a WAVE file", 0});
    cases.push_back({"empty", Bytes{}, " - Not a RIFF file", 0});

    // Written by hand, since the data chunk comes with no format chunk at all. The RIFF size
    // counts the WAVE tag (4), the chunk header (8) and the samples (200).
    Bytes noFormat;
    AppendText(noFormat, "RIFF");
    AppendLittle(noFormat, 4 + 8 + 200, 4);
    AppendText(noFormat, "WAVE");
    AppendChunk(noFormat, "data", plain.samples);
    cases.push_back({"noFmt", noFormat, " - Unrecognised sub chunk data format, expected 'fmt '", 0});

    Bytes small;
    AppendText(small, "RIFF");
    AppendLittle(small, 30, 4);
    AppendText(small, "WAVE");
    // 14 bytes are two short of the 16 that a PCM format needs.
    AppendChunk(small, "fmt ", Bytes(14, 1));
    cases.push_back({"fmtTooSmall", small, " - sub chunk size too small", 0});

    Bytes noData = MakeWav(plain);
    // Takes off the samples and their 8-byte chunk header, so the file ends right after the
    // format.
    noData.resize(noData.size() - 200 - 8);
    cases.push_back({"noData", noData, " - Could not find 'data' header", 0});

    WavLayout noChannels = plain;
    noChannels.channels = 0;
    cases.push_back({"noChannels", MakeWav(noChannels), " - sub chunk 'fmt ' describes no valid format", 0});
    WavLayout noRate = plain;
    noRate.rate = 0;
    cases.push_back({"noRate", MakeWav(noRate), " - sub chunk 'fmt ' describes no valid format", 0});

    // A chunk size that would wrap a 32-bit position past the end.
    WavLayout huge = plain;
    huge.chunksBeforeData.push_back({"LIST", Bytes(4, 0)});
    Bytes hugeBytes = MakeWav(huge);
    // Counted back from the end: 200 bytes of samples, the 8-byte data header, the 4-byte LIST
    // body, then the 4-byte size field itself.
    const std::size_t listSize = hugeBytes.size() - 200 - 8 - 4 - 4;
    // Little-endian 0xFFFFFFF8, which is -8 in 32 bits. Added to the position just after the
    // 8-byte LIST header, it would lead back to the start of that same header, and the walk would
    // never end.
    hugeBytes[listSize] = 0xF8;
    hugeBytes[listSize + 1] = 0xFF;
    hugeBytes[listSize + 2] = 0xFF;
    hugeBytes[listSize + 3] = 0xFF;
    cases.push_back({"wrappingChunk", hugeBytes, " - Could not find 'data' header", 0});
    return cases;
}

// The parameter interface is mixed in separately because the fixture already brings the test base
// class; TestWithParam would add a second one.
class SoundWavWalk : public SoundFixture, public ::testing::WithParamInterface<WavCase> {};

// Each case goes through a real file and the public load command. A faulty file must leave the ID
// free and report exactly one error; a good one must load without any.
TEST_P(SoundWavWalk, LoadsOrReportsTheFault)
{
    const WavCase& c = GetParam();
    const std::string name = Put(std::string(c.name) + ".wav", c.file);
    E::LoadSound(7, name.c_str());
    if (c.errorSuffix) {
        EXPECT_EQ(E::GetSoundExists(7), 0);
        // Fatal, because the next line reads the first element.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "Could not add sound file " + name + c.errorSuffix);
        return;
    }
    EXPECT_TRUE(errors.empty()) << LastError();
    ASSERT_EQ(E::GetSoundExists(7), 1);
    const cSoundFile* sound = cSoundBank::GetFile(7);
    EXPECT_EQ(sound->DataSize(), c.dataBytes);
    EXPECT_EQ(sound->format.channels, 1);
    EXPECT_EQ(sound->format.samplesPerSecond, 44100u);
    // Zero for the 18-byte format chunk too.
    EXPECT_EQ(sound->format.extraSize, 0);
    const Bytes tone = Tone(100);
    // Compares as many bytes as were loaded, so the cut file passes on its 196-byte prefix. The
    // tone must be at least as long as the loaded data.
    EXPECT_TRUE(std::equal(sound->data.begin(), sound->data.end(), tone.begin()));
}

INSTANTIATE_TEST_SUITE_P(Files, SoundWavWalk, ::testing::ValuesIn(WavCases()),
                         [](const ::testing::TestParamInfo<WavCase>& info) { return std::string(info.param.name); });

// ---- IDs ----

using SoundIds = SoundFixture;

TEST_F(SoundIds, RangeIsOneTo299)
{
    const std::string name = Put("a.wav", ConstantWav(10, 1));
    // The nearest values on either side of the range; both give the same text, which does not
    // mention the ID that was asked for.
    E::LoadSound(0, name.c_str());
    E::LoadSound(300, name.c_str());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Could not add sound file " + name + " - ID must be between 1 and 299");
    EXPECT_EQ(errors[1], errors[0]);
    E::LoadSound(299, name.c_str());
    EXPECT_EQ(E::GetSoundExists(299), 1);
    // A taken ID is refused, not replaced.
    E::LoadSound(299, name.c_str());
    EXPECT_EQ(LastError(), "Could not add sound file " + name + " - ID 299 already taken");
    // Cleared so that the check below proves that asking about an ID out of range is no error,
    // unlike the commands further down.
    errors.clear();
    EXPECT_EQ(E::GetSoundExists(0), 0);
    EXPECT_EQ(E::GetSoundExists(300), 0);
    EXPECT_TRUE(errors.empty());

    E::PlaySound(300);
    EXPECT_EQ(LastError(), "Could not play sound file 300 - ID must be between 1 and 299");
    E::PlaySound(5);
    EXPECT_EQ(LastError(), "Could not play sound file - ID 5 does not exist");
    // Zero counts as in range here, because StopSound(0) stops all sounds.
    E::StopSound(300);
    EXPECT_EQ(LastError(), "Could not stop sound file 300 - ID must be between 0 and 299");
    E::DeleteSound(300);
    EXPECT_EQ(LastError(), "Could not delete sound file 300 - ID must be between 1 and 299");
    E::GetSoundInstances(300);
    EXPECT_EQ(LastError(), "Could not count sound instances 300 - ID must be between 1 and 299");
    cSoundBank::GetFile(300);
    EXPECT_EQ(LastError(), "Could not get sound file  - ID must be between 1 and 299");
    // The path is put together by hand, since Put would create the file.
    E::LoadSound(3, ("raw:" + Path("missing.wav")).c_str());
    EXPECT_EQ(LastError(), "Could not add sound file raw:" + Path("missing.wav") + " - Could not load file");
}

TEST_F(SoundIds, BackslashesBecomeSlashes)
{
    Put("b.wav", ConstantWav(10, 1));
    std::string name = "raw:" + Path("b.wav");
    std::string given = name;
    for (char& c : given) if (c == '/') c = '\\';
    // The engine's file layer needs the slashes back to find it.
    E::LoadSound(4, given.c_str());
    ASSERT_EQ(E::GetSoundExists(4), 1);
    // The stored name is the form with slashes, not the text the caller gave.
    EXPECT_STREQ(cSoundBank::GetFile(4)->fileName.GetStr(), name.c_str());
}

TEST_F(SoundIds, AutomaticIdsWrapFrom299ToOneAndSkipTheLastOne)
{
    const std::string name = Put("tiny.wav", ConstantWav(4, 1));
    // Fills the whole bank; without a deletion the IDs come out in order.
    for (std::uint32_t expected = 1; expected <= 299; ++expected)
        ASSERT_EQ(E::LoadSoundAutoID(name.c_str()), expected);
    EXPECT_EQ(E::LoadSoundAutoID(name.c_str()), 0u);
    EXPECT_EQ(LastError(), "Could not add sound file " + name + " - No free ID found");

    // The search starts after 299, so at 1.
    E::DeleteSound(5);
    E::DeleteSound(299);
    // Only looks: the next automatic load still gets 5.
    EXPECT_EQ(cSoundBank::GetFreeID(), 5u);
    EXPECT_EQ(E::LoadSoundAutoID(name.c_str()), 5u);
    // The search now starts after 5 and finds everything taken up to 299.
    EXPECT_EQ(E::LoadSoundAutoID(name.c_str()), 299u);
    // The last ID handed out is never found again by the search itself.
    E::DeleteSound(299);
    EXPECT_EQ(cSoundBank::GetFreeID(), 0u);
    // Free are now 2 and 299, and the last ID handed out is 299. The search starts at 1 and finds
    // 2; that makes 2 the last one, so the following search can reach 299 again.
    E::DeleteSound(2);
    EXPECT_EQ(E::LoadSoundAutoID(name.c_str()), 2u);
    EXPECT_EQ(E::LoadSoundAutoID(name.c_str()), 299u);
}

TEST_F(SoundIds, DeleteAllFreesEverySound)
{
    const std::string name = Put("c.wav", ConstantWav(4, 1));
    for (std::uint32_t id : {1u, 50u, 299u}) E::LoadSound(id, name.c_str());
    // Zero means every sound. The unused IDs between the loaded ones must not raise errors.
    E::DeleteSound(0);
    for (std::uint32_t id : {1u, 50u, 299u}) EXPECT_EQ(E::GetSoundExists(id), 0);
    EXPECT_TRUE(errors.empty());
}

// ---- Ogg Vorbis ----

using SoundOgg = SoundFixture;

TEST_F(SoundOgg, DecodesWholeStreamAndSavesAsPcmWav)
{
    const int rate = 22050;
    const std::string name = Put("tone.ogg", EncodeOggSine(2, rate, 0.75));
    const std::uint32_t id = E::LoadSoundOGG(name.c_str());
    ASSERT_EQ(id, 1u) << LastError();
    const cSoundFile* sound = cSoundBank::GetFile(id);
    EXPECT_EQ(sound->format.formatTag, 1);
    EXPECT_EQ(sound->format.channels, 2);
    EXPECT_EQ(sound->format.samplesPerSecond, std::uint32_t(rate));
    EXPECT_EQ(sound->format.bitsPerSample, 16);
    EXPECT_EQ(sound->format.blockAlign, 4);
    EXPECT_EQ(sound->format.averageBytesPerSecond, std::uint32_t(rate * 4));
    // 0.75 * 22050 = 16537.5, rounded to 16538 frames; at 4 bytes each that makes 66152 bytes.
    EXPECT_EQ(sound->DataSize(), std::uint32_t(std::llround(0.75 * rate)) * 4);

    const std::string saved = "raw:" + Path("tone.wav");
    E::SaveSound(id, saved.c_str());
    const Bytes file = ReadFile(Path("tone.wav"));
    // The header is 12 bytes of RIFF and WAVE, 24 of format chunk and 8 of data chunk header.
    ASSERT_EQ(file.size(), 44 + sound->DataSize());
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the file size less 8.
    EXPECT_EQ(file[4] | file[5] << 8 | file[6] << 16 | file[7] << 24, int(sound->DataSize() + 36));
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(file[16], 16);
    EXPECT_EQ(std::string(file.begin() + 36, file.begin() + 40), "data");

    // Loading the saved file closes the circle: format and samples must come back bit for bit, so
    // saving may neither convert nor lose anything.
    E::LoadSound(9, saved.c_str());
    ASSERT_EQ(E::GetSoundExists(9), 1) << LastError();
    const cSoundFile* again = cSoundBank::GetFile(9);
    EXPECT_EQ(std::memcmp(&again->format, &sound->format, sizeof(WaveFormat)), 0);
    EXPECT_EQ(again->data, sound->data);
}

TEST_F(SoundOgg, ReportsMissingAndUnreadableFiles)
{
    const std::string missing = "raw:" + Path("none.ogg");
    E::LoadSoundOGG(3, missing.c_str());
    EXPECT_EQ(LastError(), "Failed to open OGG file: " + missing);
    // A valid WAV under an Ogg name: it opens but does not decode, which gives the second message
    // rather than the first.
    const std::string wav = Put("notogg.ogg", ConstantWav(100, 5));
    E::LoadSoundOGG(3, wav.c_str());
    EXPECT_EQ(LastError(), "Failed to read OGG file: " + wav);
    EXPECT_EQ(E::GetSoundExists(3), 0);
    // The file is unreadable as well, yet the ID is what gets reported, so the range is checked
    // before the file is read.
    E::LoadSoundOGG(0, wav.c_str());
    EXPECT_EQ(LastError(), "Could not add OGG sound file " + wav + " - ID must be between 1 and 299");
}

// The last page's granule position is only a claim: rewritten to 2^40
// frames (checksum fixed up), the sound still gets what decodes.
TEST_F(SoundOgg, LyingLengthIsCappedToWhatDecodes)
{
    // Mono, so a frame is 2 bytes. Believing the claim of 2^40 frames would mean asking for 2^41
    // bytes.
    Bytes ogg = EncodeOggSine(1, 22050, 0.6);
    std::size_t last = 0;
    for (std::size_t at = 0; at + 4 <= ogg.size(); ++at)
        if (std::memcmp(ogg.data() + at, "OggS", 4) == 0) last = at;
    const std::uint64_t claimed = std::uint64_t(1) << 40;
    // The granule position is the 8-byte little-endian field at offset 6 of a page header.
    for (int i = 0; i < 8; ++i) ogg[last + 6 + i] = static_cast<unsigned char>(claimed >> (8 * i));
    ogg_page page;
    page.header = ogg.data() + last;
    // A page header is 27 bytes plus one length byte per segment; the segment count is at offset
    // 26.
    page.header_len = 27 + ogg[last + 26];
    page.body = ogg.data() + last + page.header_len;
    page.body_len = long(ogg.size() - last) - page.header_len;
    // Has to come after the change, since the checksum covers the header. It is written into the
    // file's bytes through the page's pointers; with a stale one the decoder would drop the page.
    ogg_page_checksum_set(&page);

    E::LoadSoundOGG(8, Put("lying.ogg", ogg).c_str());
    ASSERT_EQ(E::GetSoundExists(8), 1) << LastError();
    // Without a true end the last packet is not trimmed: a little over.
    const std::uint32_t size = cSoundBank::GetFile(8)->DataSize();
    // About 26460 bytes for the true 0.6 s, and no more than about 30870, the size of 0.7 s.
    EXPECT_GE(size, std::uint32_t(0.6 * 22050) * 2);
    EXPECT_LE(size, std::uint32_t(0.7 * 22050) * 2);
}

}  // namespace
