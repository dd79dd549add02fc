// Sounds and files to memblocks and back: the sound header, checked fields
// and sizes, replacing a playing sound, and the file size limit.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/SoundBank.h"
#include "engine/platform/SoundFile.h"
#include "tests/memblock/MemblockFixture.h"
#include "tests/support/AudioFixtures.h"
#include "tests/support/ManualAudioOutput.h"
#include "tests/support/PrivateEnvironment.h"

namespace {

using namespace zntest;
using E = EngineCommands;

// Sets up an audio output that the tests drive by hand, an initialised sound bank and a folder for
// scratch files. Sound memblocks are built field by field, so a test can make the header disagree
// with the bytes that follow it.
class MemblockSoundFile : public MemblockFixture {
protected:
    void SetUp() override
    {
        MemblockFixture::SetUp();
        ManualAudioOutput::Install();
        cSoundBank::Init();
        folder_ = std::filesystem::path(TestRoot()) / "memblock-files";
        std::filesystem::create_directories(folder_);
    }

    // The engine commands take the "raw:" form, while the standard streams and truncate take the
    // plain path from Full. Both name the same file, so a test can write with one and load with
    // the other.
    std::string Raw(const std::string& name) const { return "raw:" + (folder_ / name).string(); }
    std::string Full(const std::string& name) const { return (folder_ / name).string(); }

    // A sound memblock: header fields, then sampleBytes bytes of value.
    static void MakeSoundMemblock(std::uint32_t id, int channels, int bits, int rate, int frames,
                                  std::size_t sampleBytes, unsigned char value = 0x11)
    {
        // The header takes 12 bytes: channels at 0 and bits at 2 as shorts, then rate at 4 and
        // frame count at 8 as ints. The size comes from sampleBytes alone and is never derived
        // from frames, which lets a caller claim more frames than are present.
        E::CreateMemblock(id, std::uint32_t(12 + sampleBytes));
        E::SetMemblockShort(id, 0, channels);
        E::SetMemblockShort(id, 2, bits);
        E::SetMemblockInt(id, 4, rate);
        E::SetMemblockInt(id, 8, frames);
        if (sampleBytes) std::memset(E::GetMemblockPointer(id) + 12, value, sampleBytes);
    }

    std::filesystem::path folder_;
};

TEST_F(MemblockSoundFile, SixteenBitStereoSoundGivesHeaderAndFrames)
{
    WavLayout layout;
    layout.channels = 2;
    layout.rate = 22050;
    std::vector<std::int16_t> samples;
    // The values run from -2000 to 3489, so they fit 16 bits and cover both signs. 500 interleaved
    // samples in two channels are 250 frames, or 1000 bytes.
    for (int i = 0; i < 500; ++i) samples.push_back(std::int16_t(i * 11 - 2000));
    layout.samples = Pcm16(samples);
    WriteFile(Full("s.wav"), MakeWav(layout));
    E::LoadSound(3, Raw("s.wav").c_str());
    ASSERT_EQ(E::GetSoundExists(3), 1) << LastError();

    E::CreateMemblockFromSound(1, 3);
    // 12 header bytes plus 250 frames of 4 bytes. This must hold before the fields and samples
    // below are read.
    ASSERT_EQ(E::GetMemblockSize(1), 1012);
    EXPECT_EQ(E::GetMemblockShort(1, 0), 2);
    EXPECT_EQ(E::GetMemblockShort(1, 2), 16);
    EXPECT_EQ(E::GetMemblockInt(1, 4), 22050);
    EXPECT_EQ(E::GetMemblockInt(1, 8), 250);
    const std::vector<unsigned char> bytes = BytesOf(1);
    EXPECT_TRUE(std::equal(layout.samples.begin(), layout.samples.end(), bytes.begin() + 12));

    // And back, into a new sound with the same format and samples.
    const std::uint32_t copy = E::CreateSoundFromMemblock(1);
    // A result of 0 means no sound was made, so the test stops here instead of reading through the
    // bank's pointer.
    ASSERT_NE(copy, 0u) << LastError();
    const cSoundFile* sound = cSoundBank::GetFile(copy);
    EXPECT_STREQ(sound->fileName.GetStr(), "Memblock");
    EXPECT_EQ(sound->format.channels, 2);
    // One frame is 2 channels of 2 bytes, and the byte rate is that times 22050, which is 88200.
    // Neither value is in the memblock header, so the conversion has to derive both.
    EXPECT_EQ(sound->format.blockAlign, 4);
    EXPECT_EQ(sound->format.averageBytesPerSecond, 22050u * 4);
    EXPECT_EQ(sound->data, cSoundBank::GetFile(3)->data);
}

TEST_F(MemblockSoundFile, MemblockToSoundRefusals)
{
    // bytes is given separately from the other fields, because the size rows need it to contradict
    // frames.
    struct Case {
        int channels, bits, rate, frames;
        std::size_t bytes;
        const char* message;
    };
    // The channel, bit depth and rate rows carry enough bytes for their claim, so only the named
    // field is at fault. The 250-frame row needs 12 + 1000 bytes and has 12 + 988. Its total of
    // exactly 1000 would pass a check that forgot the header. In the last row the need is
    // 8589934600 bytes, which in 32 bits would wrap to 8 and seem to fit.
    const Case cases[] = {
        {3, 16, 44100, 1, 6, "Failed to create sound 5 from memblock 9, channels must be equal to 1 or 2"},
        {0, 16, 44100, 1, 2, "Failed to create sound 5 from memblock 9, channels must be equal to 1 or 2"},
        {1, 24, 44100, 1, 3, "Failed to create sound 5 from memblock 9, BitsPerSample must be equal to 8 or 16"},
        {1, 16, 0, 1, 2, "Failed to create sound 5 from memblock 9, SamplesPerSecond must be positive"},
        {1, 16, -8, 1, 2, "Failed to create sound 5 from memblock 9, SamplesPerSecond must be positive"},
        {1, 16, 8000, -1, 2, "Failed to create sound 5 from memblock 9, frame count must not be negative"},
        {2, 16, 8000, 250, 988, "Could not add sound file from memblock - not enough data"},
        // 2^31 - 1 frames of 4 bytes: only a 64-bit size sees how short it is.
        {2, 16, 8000, 0x7FFFFFFF, 16, "Could not add sound file from memblock - not enough data"},
    };
    for (const Case& c : cases) {
        // Frees ID 9 for the next row. The errors are cleared only after the new memblock is
        // built, so the list holds nothing but what the conversion reports.
        E::DeleteMemblock(9);
        MakeSoundMemblock(9, c.channels, c.bits, c.rate, c.frames, c.bytes);
        errors.clear();
        E::CreateSoundFromMemblock(5, 9);
        // One report per call: the first failed check ends the conversion.
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_EQ(errors[0], c.message);
        EXPECT_EQ(E::GetSoundExists(5), 0);
    }
    // Too short for even the header: its missing fields read as 0.
    E::CreateMemblock(10, 5);
    // Five bytes hold both shorts, but the rate would need bytes 4 to 7. With valid channels and
    // bits in place, the checks get as far as the rate.
    E::SetMemblockShort(10, 0, 1);
    E::SetMemblockShort(10, 2, 8);
    E::CreateSoundFromMemblock(5, 10);
    EXPECT_EQ(LastError(), "Failed to create sound 5 from memblock 10, SamplesPerSecond must be positive");
    E::CreateSoundFromMemblock(5, 77);
    EXPECT_EQ(LastError(), "Failed to create sound 5 from memblock 77, memblock does not exist");
    // Four mono 8-bit frames in 4 bytes are a valid sound, which leaves the target ID of 300 as
    // the only reason to refuse.
    MakeSoundMemblock(11, 1, 8, 8000, 4, 4);
    E::CreateSoundFromMemblock(300, 11);
    EXPECT_EQ(LastError(), "Could not add sound file from memblock - ID must be between 1 and 299");
}

TEST_F(MemblockSoundFile, ReplacingASoundStopsItsInstancesFirst)
{
    MakeSoundMemblock(1, 1, 16, 44100, 1000, 2000, 0x20);
    E::CreateSoundFromMemblock(4, 1);
    ASSERT_EQ(E::GetSoundExists(4), 1) << LastError();
    const std::uint32_t instance = E::PlaySound(4, 100, 1);
    // The instance has to be really playing, or the checks on when it stops would prove nothing.
    ASSERT_NE(instance, 0u);

    // Claims 250 stereo frames but holds only 1000 bytes in all.
    E::DeleteMemblock(2);
    MakeSoundMemblock(2, 2, 16, 44100, 250, 988);
    E::CreateSoundFromMemblock(4, 2);
    // The text says "update" because sound 4 already exists; the same shortage on a free ID says
    // "add".
    EXPECT_EQ(LastError(), "Could not update sound file 4 from memblock 2 - not enough data");
    // The size is checked before anything is stopped, so a refused replacement leaves the old
    // sound playing.
    EXPECT_EQ(E::GetSoundInstancePlaying(instance), 1);

    // Six frames of two 8-bit channels are exactly 12 bytes. Channels, bits and rate all differ
    // from the old sound, so a field left over from it would show up below.
    MakeSoundMemblock(3, 2, 8, 11025, 6, 12, 0x90);
    errors.clear();
    E::CreateSoundFromMemblock(4, 3);
    EXPECT_TRUE(errors.empty()) << LastError();
    EXPECT_EQ(E::GetSoundInstancePlaying(instance), 0);
    // The voice must have left the mixer too, not just be reported as stopped, since the sound's
    // data has been replaced.
    EXPECT_EQ(cAudioEngine::Get().Mixer().GetVoiceCount(), 0u);
    const cSoundFile* sound = cSoundBank::GetFile(4);
    EXPECT_EQ(sound->format.channels, 2);
    EXPECT_EQ(sound->format.bitsPerSample, 8);
    EXPECT_EQ(sound->format.samplesPerSecond, 11025u);
    EXPECT_EQ(sound->format.blockAlign, 2);
    EXPECT_EQ(sound->data, std::vector<unsigned char>(12, 0x90));
}

TEST_F(MemblockSoundFile, SoundToMemblockRefusals)
{
    E::CreateMemblock(1, 4);
    // Both things are wrong here: memblock 1 is taken and sound 2 is missing. The report shows
    // that the target ID is checked first.
    E::CreateMemblockFromSound(1, 2);
    EXPECT_EQ(LastError(), "Failed to create memblock 1 from sound 2, memblock already exists");
    E::CreateMemblockFromSound(2, 2);
    EXPECT_EQ(LastError(), "Failed to create memblock 2 from sound file 2, sound does not exist");
    // A failed conversion must not leave an empty memblock behind under the requested ID.
    EXPECT_EQ(E::GetMemblockExists(2), 0);
}

TEST_F(MemblockSoundFile, FilesRoundTripAndTheSizeIsLimited)
{
    // The newline and the two control bytes would expose any text translation or early stop on the
    // way through.
    const std::string text = "memblock file bytes\n\x01\x02";
    {
        // The inner block closes the stream, so the bytes are on disk before the engine opens the
        // file.
        std::ofstream out(Full("in.bin"), std::ios::binary);
        out << text;
    }
    const std::uint32_t id = E::CreateMemblockFromFile(Raw("in.bin").c_str());
    ASSERT_NE(id, 0u) << LastError();
    EXPECT_EQ(E::GetMemblockSize(id), int(text.size()));
    E::CreateFileFromMemblock(Raw("out.bin").c_str(), id);
    EXPECT_EQ(ReadFile(Full("out.bin")), ReadFile(Full("in.bin")));

    // A sparse file one byte over the limit is refused before anything is
    // read.
    { std::ofstream create(Full("big.bin")); }
    // truncate needs an existing file and extends it without writing data, so the test gets
    // 100000001 bytes cheaply.
    ASSERT_EQ(truncate(Full("big.bin").c_str(), 100000001), 0);
    E::CreateMemblockFromFile(7, Raw("big.bin").c_str());
    EXPECT_EQ(LastError(), "Failed to create memblock 7 from file " + Raw("big.bin") +
                               ", file is larger than 100,000,000 bytes");
    EXPECT_EQ(E::GetMemblockExists(7), 0);

    // The file is valid here, so the ID in use is the only cause for refusal.
    E::CreateMemblockFromFile(id, Raw("in.bin").c_str());
    EXPECT_EQ(LastError(), "Failed to create memblock " + std::to_string(id) + " from file " + Raw("in.bin") +
                               ", memblock already exists");
    E::CreateMemblockFromFile(8, Raw("none.bin").c_str());
    EXPECT_EQ(LastError(), "Failed to create memblock 8 from file " + Raw("none.bin") + ", file does not exist");
    E::CreateFileFromMemblock(Raw("x.bin").c_str(), 99);
    EXPECT_EQ(LastError(), "Failed to create file " + Raw("x.bin") + " from memblock 99, memblock does not exist");
    // A folder cannot be opened as a file.
    const std::string folder = "raw:" + folder_.string();
    // The memblock exists, so the call gets past that check and fails only when it opens the path.
    E::CreateFileFromMemblock(folder.c_str(), id);
    EXPECT_EQ(LastError(), "Failed to create file " + folder + " from memblock " + std::to_string(id) +
                               ", could not open file for writing");
}

}  // namespace
