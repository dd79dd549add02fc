/*
 * Turns an opened Vorbis stream into one PCM buffer. The format is taken first, then an upper
 * bound for the size, then a read loop appends behind what is already filled. The buffer is
 * enlarged only when it is full, and trimmed at the end to what was decoded.
 */
#include "engine/platform/OggSoundDecoder.h"

#include <algorithm>
#include <climits>

namespace {

// How much the buffer grows at a time while decoding.
constexpr std::size_t kGrowthStep = 1u << 20;

} // namespace

bool DecodeWholeOgg(OggVorbis_File& stream, WaveFormat& format, std::vector<unsigned char>& pcm,
                    std::uint64_t maxBytes)
{
    const vorbis_info* info = ov_info(&stream, -1);
    if (!info || info->channels < 1 || info->channels > 255 || info->rate < 1)
        return false;
    format = WaveFormat::Pcm(std::uint16_t(info->channels), 16, std::uint32_t(info->rate));

    const ogg_int64_t total = ov_pcm_total(&stream, -1);
    if (total < 0)
        return false;
    const std::uint64_t frameBytes = format.blockAlign;
    const std::uint64_t limit = std::min(maxBytes, kMaxSoundDataBytes);
    // Rounded down to whole frames: with 4-byte frames a limit of 10 gives a cap of 8. The next
    // line compares by division, so a huge total cannot overflow the multiplication.
    const std::uint64_t cap = limit - limit % frameBytes;
    const std::uint64_t claimed = std::uint64_t(total) > cap / frameBytes ? cap : std::uint64_t(total) * frameBytes;

    pcm.clear();
    std::size_t filled = 0;
    int section = 0;
    while (filled < claimed) {
        if (pcm.size() == filled)
            pcm.resize(std::size_t(std::min<std::uint64_t>(claimed, std::uint64_t(filled) + kGrowthStep)));
        const int wanted = int(std::min<std::size_t>(pcm.size() - filled, INT_MAX));
        const long got = ov_read(&stream, reinterpret_cast<char*>(pcm.data() + filled), wanted, 0, 2, 1, &section);
        if (got <= 0)
            break;
        filled += std::size_t(got);
    }
    // A stream whose links change their channel count may end in a part
    // frame; only whole frames are kept.
    filled -= filled % frameBytes;
    pcm.resize(filled);
    return true;
}
