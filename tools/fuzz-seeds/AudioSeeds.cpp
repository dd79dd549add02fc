// Seeds for the sound targets: WAV files of every sample form the loader
// takes (8- and 16-bit, float, mono and stereo, the 18-byte format chunk,
// extra chunks with their pad byte, a data size that claims too much),
// sound memblocks, and patch lists for the Ogg target (which patches a
// stream it encodes itself).

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "SeedSet.h"

namespace {

// The seeds fill this by position, as in {1, 2, 16, 44100}, so reordering or inserting fields
// silently changes what they mean.
struct WavSpec {
    uint32_t format = 1;  // 1 PCM, 3 float
    uint32_t channels = 1;
    uint32_t bits = 16;
    uint32_t rate = 22050;
    uint32_t frames = 64;
    uint32_t fmtSize = 16;       // 16, 18 (cbSize) or 40 (extensible)
    bool listChunk = false;      // a LIST chunk before the data
    bool oddChunk = false;       // a chunk of odd size, with its pad byte
    uint32_t claimedExtra = 0;   // data size claiming more than is there
};

// Writes exactly four characters without a terminator; the tag must have at least that many.
void PutTag(Bytes& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(tag[i]));
}

// Builds the samples first, then the chunks, then the RIFF header, because each size field
// precedes the bytes it counts.
Bytes Wav(const WavSpec& spec)
{
    const uint32_t bytesPerSample = spec.bits / 8;
    const uint32_t block = spec.channels * bytesPerSample;
    Bytes samples;
    for (uint32_t f = 0; f < spec.frames; ++f) {
        for (uint32_t c = 0; c < spec.channels; ++c) {
            // The channel number shifts the phase, so the channels of a stereo file differ. Values
            // stay within -0.5 to 0.5.
            const double v = std::sin(0.3 * f + c) * 0.5;
            if (spec.format == 3) {
                // Copies the float's bit pattern into an integer so that it can be written in
                // little-endian order on any host.
                const float x = float(v);
                uint32_t bits;
                std::memcpy(&bits, &x, 4);
                PutLE32(samples, bits);
            } else if (spec.bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so these run from about 78
                // to 178.
                samples.push_back(static_cast<unsigned char>(128 + v * 100));
            } else {
                // Going through int16_t and uint16_t keeps a negative sample's two's complement
                // bits: -1 becomes 0xFFFF, without sign bits above the low 16.
                PutLE16(samples, uint32_t(uint16_t(int16_t(v * 20000))));
            }
        }
    }
    Bytes body;
    PutTag(body, "WAVE");
    PutTag(body, "fmt ");
    PutLE32(body, spec.fmtSize);
    // 0xFFFE is the tag of the extensible format.
    PutLE16(body, spec.fmtSize == 40 ? 0xFFFE : spec.format);
    PutLE16(body, spec.channels);
    PutLE32(body, spec.rate);
    PutLE32(body, spec.rate * block);
    PutLE16(body, block);
    PutLE16(body, spec.bits);
    // The extension's size field, itself two bytes: 0 for a chunk of 18 and 22 for one of 40. A
    // chunk of 16 has no such field.
    if (spec.fmtSize >= 18)
        PutLE16(body, spec.fmtSize - 18);
    // Starts at 18, the bytes written so far, and pads up to the stated chunk size; it does
    // nothing for 16 or 18.
    for (uint32_t i = 18; i < spec.fmtSize; ++i)
        body.push_back(0);
    if (spec.listChunk) {
        const std::string info = "INFOISFT\x06\0\0\0seeds\0";
        PutTag(body, "LIST");
        PutLE32(body, uint32_t(info.size()));
        body.insert(body.end(), info.begin(), info.end());
    }
    if (spec.oddChunk) {
        PutTag(body, "note");
        // The size says 3 although 4 bytes follow, since RIFF does not count the pad byte. A
        // reader that ignores the padding looks for the next chunk one byte too early.
        PutLE32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});  // and the pad byte
    }
    PutTag(body, "data");
    // Only this field is inflated. The RIFF size below is taken from the bytes present, so the two
    // disagree when claimedExtra is set.
    PutLE32(body, uint32_t(samples.size()) + spec.claimedExtra);
    body.insert(body.end(), samples.begin(), samples.end());
    Bytes out;
    PutTag(out, "RIFF");
    // The body begins with the WAVE tag, so its length is the RIFF size: everything after the
    // first 8 bytes.
    PutLE32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A 12-byte header followed by sampleBytes bytes. The byte count is separate from frames so that a
// seed can claim more than it holds.
Bytes SoundMemblock(uint32_t channels, uint32_t bits, uint32_t rate, uint32_t frames, uint32_t sampleBytes)
{
    Bytes out;
    PutLE16(out, channels);
    PutLE16(out, bits);
    PutLE32(out, rate);
    PutLE32(out, frames);
    for (uint32_t i = 0; i < sampleBytes; ++i)
        out.push_back(static_cast<unsigned char>(i * 37));
    return out;
}

} // namespace

void WriteAudioSeeds(const std::filesystem::path& root)
{
    SeedSet wav(root, "wav_chunks");
    wav.Add("pcm16-mono.wav", Wav({}));
    wav.Add("pcm16-stereo.wav", Wav({1, 2, 16, 44100}));
    wav.Add("pcm8-mono.wav", Wav({1, 1, 8, 11025}));
    wav.Add("pcm8-stereo.wav", Wav({1, 2, 8, 8000}));
    wav.Add("float-stereo.wav", Wav({3, 2, 32, 48000}));
    wav.Add("fmt-18.wav", Wav({1, 1, 16, 22050, 32, 18}));
    wav.Add("extensible.wav", Wav({1, 2, 16, 44100, 16, 40}));
    wav.Add("list-and-odd-chunks.wav", Wav({1, 1, 16, 22050, 16, 16, true, true}));
    // 20 stereo frames are 80 bytes, while the chunk claims 100080.
    wav.Add("data-claims-more.wav", Wav({1, 2, 16, 22050, 20, 16, false, false, 100000}));
    wav.Add("zero-frames.wav", Wav({1, 1, 16, 22050, 0}));
    // 44 header bytes and 400 sample bytes make 444. A third is 148, so the headers survive whole
    // and 104 sample bytes remain.
    const Bytes whole = Wav({1, 2, 16, 44100, 100});
    wav.Add("cut-short.wav", Bytes(whole.begin(), whole.begin() + long(whole.size() / 3)));

    SeedSet memblock(root, "sound_memblock");
    // Sizes agree here: 50 frames of one 16-bit channel are 100 bytes. The frames-claim-more seed
    // announces 4000 bytes and carries 40.
    memblock.Add("mono-16.bin", SoundMemblock(1, 16, 22050, 50, 100));
    memblock.Add("stereo-8.bin", SoundMemblock(2, 8, 11025, 40, 80));
    memblock.Add("stereo-16-exact.bin", SoundMemblock(2, 16, 44100, 250, 1000));
    memblock.Add("frames-claim-more.bin", SoundMemblock(2, 16, 44100, 1000, 40));
    memblock.Add("three-channels.bin", SoundMemblock(3, 16, 44100, 4, 24));
    memblock.Add("header-only.bin", SoundMemblock(1, 8, 8000, 0, 0));

    // Odd first byte: (offset high, offset low, value) patches over the
    // target's own valid stream; a size of 3 mod 7 also cuts it in half.
    SeedSet ogg(root, "ogg_memory");
    ogg.Add("untouched.bin", Bytes{1});
    // Puts 0xFF at offset 0x0030, that is 48. Its size of 4 bytes does not trigger the cut.
    ogg.Add("one-patch.bin", Bytes{1, 0x00, 0x30, 0xFF});
    ogg.Add("header-patches.bin", Bytes{3, 0x00, 0x1A, 0x00, 0x00, 0x40, 0x7F, 0x00, 0x60, 0x01});
    ogg.Add("cut-in-half.bin", Bytes{5, 0x01, 0x00, 0x55});  // 4 bytes: not cut
    ogg.Add("cut.bin", Bytes{7, 0x01, 0x00, 0x55, 0x02, 0x00, 0xAA, 0x03, 0x00, 0x11});  // 10 = 3 mod 7
    ogg.Add("not-ogg.bin", std::string("OggS but not really a stream at all"));
}

void WriteMemblockSeeds(const std::filesystem::path& root)
{
    SeedSet image(root, "image_memblock");
    // Width, height and a depth of 32, then pixelBytes bytes, which need not match the dimensions.
    auto header = [](uint32_t w, uint32_t h, uint32_t pixelBytes) {
        Bytes out;
        PutLE32(out, w);
        PutLE32(out, h);
        PutLE32(out, 32);
        for (uint32_t i = 0; i < pixelBytes; ++i)
            out.push_back(static_cast<unsigned char>(i));
        return out;
    };
    // At 4 bytes a pixel, 2 x 1 needs 8 bytes and 4 x 4 needs 64, so these two are consistent.
    image.Add("2x1.bin", header(2, 1, 8));
    image.Add("4x4.bin", header(4, 4, 64));
    image.Add("claims-more.bin", header(100, 100, 16));
    // The width times 4 is 2 to the power 32, which becomes 0 in 32-bit arithmetic, so a size
    // computed that way would look small.
    image.Add("huge-claim.bin", header(0x40000000, 0x40000000, 4));
    // The width reads as -1 when taken as a signed number.
    image.Add("negative.bin", header(0xFFFFFFFF, 2, 8));

    // Mesh memblocks: vertex count, index count, attribute count, vertex
    // size, vertex offset, index offset, then the attribute records and the
    // vertices. The target's first four bytes pick the vertex.
    SeedSet mesh(root, "mesh_attributes");
    struct Attribute {
        uint32_t type, components, normalise;
        std::string name;
    };
    auto meshBlock = [](uint32_t vertex, const std::vector<Attribute>& attributes, uint32_t vertices) {
        Bytes records;
        uint32_t units = 0;
        for (const Attribute& a : attributes) {
            // Rounds up to a multiple of 4 with at least one zero byte as terminator: "uv" takes
            // 4, "normal" 8 and "position" 12, as its 8 letters already fill two groups. The
            // length is stored in one byte, so it must stay below 256.
            const uint32_t length = uint32_t(a.name.size() / 4 * 4 + 4);
            records.push_back(static_cast<unsigned char>(a.type));
            records.push_back(static_cast<unsigned char>(a.components));
            records.push_back(static_cast<unsigned char>(a.normalise));
            records.push_back(static_cast<unsigned char>(length));
            Bytes name(length, 0);
            std::copy(a.name.begin(), a.name.end(), name.begin());
            records.insert(records.end(), name.begin(), name.end());
            // Counts 4-byte units: type 1 packs its components into one, the others use one per
            // component. The full set takes 3 + 3 + 2 + 1 = 9 units, or 36 bytes a vertex.
            units += a.type == 1 ? 1 : a.components;
        }
        const uint32_t vertexSize = units * 4;
        // Counted from the start of the memblock, after the vertex number that goes first. The six
        // header fields take 24 bytes and the full set's records 48, giving 72.
        const uint32_t vertexOffset = 24 + uint32_t(records.size());
        Bytes out;
        PutLE32(out, vertex);
        PutLE32(out, vertices);
        PutLE32(out, 0);
        PutLE32(out, uint32_t(attributes.size()));
        PutLE32(out, vertexSize);
        PutLE32(out, vertexOffset);
        PutLE32(out, 0);
        out.insert(out.end(), records.begin(), records.end());
        // Every unit gets a different float, the packed colours included, so a read from the wrong
        // offset gives a different value.
        for (uint32_t i = 0; i < vertices * units; ++i) {
            const float value = float(i) * 0.5f;
            uint32_t bits;
            std::memcpy(&bits, &value, 4);
            PutLE32(out, bits);
        }
        return out;
    };
    const std::vector<Attribute> full = {{0, 3, 0, "position"}, {0, 3, 0, "normal"}, {0, 2, 0, "uv"}, {1, 4, 1, "color"}};
    mesh.Add("full-vertex-0.bin", meshBlock(0, full, 3));
    mesh.Add("full-vertex-2.bin", meshBlock(2, full, 3));
    // Vertex 7 of a mesh with 3, to exercise the range check.
    mesh.Add("full-vertex-past-end.bin", meshBlock(7, full, 3));
    mesh.Add("position-only.bin", meshBlock(1, {{0, 3, 0, "position"}}, 4));
    // The colour takes one unit, so the position starts at byte 4 of each vertex instead of 0.
    mesh.Add("colour-first.bin", meshBlock(0, {{1, 4, 1, "color"}, {0, 3, 0, "position"}, {0, 2, 0, "uv"}}, 2));
    mesh.Add("long-name.bin", meshBlock(0, {{0, 3, 0, "a_very_long_attribute_name_for_a_position"}, {0, 3, 0, "position"}}, 2));
}
