// Fuzzes whole-stream Ogg Vorbis decoding through the memory callbacks.
// An input whose first byte is odd is taken as byte patches (offset,
// value) over a valid stream encoded at start-up, so that the fuzzer
// reaches deep into the pages, headers and packets; any other input is
// decoded as it is. Decoding must end, stay under its cap and keep whole
// frames.
//
// covers: engine/platform/OggSoundDecoder.cpp
// covers: engine/platform/OggCallbacks.cpp

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/platform/OggSoundDecoder.h"
#include "tests/support/AudioFixtures.h"

namespace {

std::vector<unsigned char> validStream;
// A sound big enough to be real, small enough for the fuzzer's memory.
constexpr std::uint64_t kCap = 64u << 20;

void Decode(const unsigned char* bytes, size_t size)
{
    OggMemory memory;
    memory.data = bytes;
    memory.size = size;
    OggVorbis_File stream;
    if (ov_open_callbacks(&memory, &stream, nullptr, 0, OggMemoryCallbacks()) != 0) return;
    WaveFormat format;
    std::vector<unsigned char> pcm;
    if (DecodeWholeOgg(stream, format, pcm, kCap)) {
        if (format.blockAlign == 0 || pcm.size() % format.blockAlign != 0 || pcm.size() > kCap) std::abort();
    }
    ov_clear(&stream);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    validStream = zntest::EncodeOggSine(2, 22050, 0.3);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0 && (data[0] & 1)) {
        std::vector<unsigned char> patched = validStream;
        for (size_t i = 1; i + 2 < size; i += 3) {
            const size_t offset = (size_t(data[i]) << 8 | data[i + 1]) % patched.size();
            patched[offset] = data[i + 2];
        }
        // Cut the stream short when asked: the patch count's low bits.
        if (size % 7 == 3) patched.resize(patched.size() / 2);
        Decode(patched.data(), patched.size());
        return 0;
    }
    Decode(data, size);
    return 0;
}
