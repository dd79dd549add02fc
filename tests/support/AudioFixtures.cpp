/*
 * Builds WAV and Ogg Vorbis files in memory as byte vectors, and moves such vectors to and from
 * disk. The WAV side is made of small helpers that append to the end of a vector, so the order of
 * calls is the layout of the file. The Ogg side pulls samples from a callback, runs them through
 * the Vorbis encoder and collects the finished Ogg pages. The building functions keep no state
 * between calls.
 */
#include "tests/support/AudioFixtures.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zntest {

// Writes the low byte first: 0x1234 in 2 bytes becomes 34 12. Higher bytes that do not fit are
// dropped, and bytes must not exceed 4, the width of value.
void AppendLittle(Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void AppendText(Bytes& out, const char* fourCharacters)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(fourCharacters[i]));
}

void AppendChunk(Bytes& out, const char* id, const Bytes& body, std::int64_t statedSize)
{
    AppendText(out, id);
    // The stated size changes this field only; the whole body is still written, and the padding
    // follows its real length. Zero counts as a stated size, since only a negative value selects
    // the real one. A 3-byte body takes 4 + 4 + 3 + 1 = 12 bytes.
    AppendLittle(out, statedSize >= 0 ? std::uint32_t(statedSize) : std::uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) out.push_back(0);
}

Bytes MakeWav(const WavLayout& layout)
{
    Bytes body;
    AppendText(body, "WAVE");
    for (const auto& [id, bytes] : layout.chunksBeforeFormat) AppendChunk(body, id.c_str(), bytes);
    Bytes format;
    // Bytes per frame across all channels: 16-bit stereo gives 2 * (16 / 8) = 4, and at 44100 Hz a
    // byte rate of 176400.
    const std::uint16_t blockAlign = std::uint16_t(layout.channels * (layout.bits / 8));
    AppendLittle(format, layout.formatTag, 2);
    AppendLittle(format, layout.channels, 2);
    AppendLittle(format, layout.rate, 4);
    AppendLittle(format, layout.rate * blockAlign, 4);
    AppendLittle(format, blockAlign, 2);
    AppendLittle(format, layout.bits, 2);
    // These zeros go into format before the chunk is appended, so the "fmt " size includes them.
    for (int i = 0; i < layout.formatExtra; ++i) format.push_back(0);
    AppendChunk(body, "fmt ", format);
    for (const auto& [id, bytes] : layout.chunksBeforeData) AppendChunk(body, id.c_str(), bytes);
    AppendChunk(body, "data", layout.samples, layout.statedDataSize);
    Bytes out;
    AppendText(out, "RIFF");
    // The body already starts with "WAVE", so this is the file's length less the 8 bytes of "RIFF"
    // and the size itself. It follows the real bytes even when the data chunk states another size.
    AppendLittle(out, std::uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Pcm16(const std::vector<std::int16_t>& values)
{
    Bytes out;
    // The cast keeps the two's complement bits of negative samples: -2 is written as FE FF.
    for (std::int16_t value : values) AppendLittle(out, std::uint16_t(value), 2);
    return out;
}

Bytes EncodeOgg(int channels, int rate, std::uint64_t frames, const SampleFunction& sample)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.2f) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis_encode_init_vbr failed");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 20240611);

    Bytes out;
    ogg_page page;
    // A page only points into memory owned by the stream, which later stream calls may reuse, so
    // its bytes are copied out at once.
    auto takePage = [&](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // The three header packets must come first and in this order. Flushing afterwards, rather than
    // waiting for a full page, makes the audio start on a fresh page, as Vorbis in Ogg requires.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page) != 0) takePage(page);

    const std::uint64_t blockFrames = 1024;
    std::uint64_t done = 0;
    bool ended = false;
    while (!ended) {
        // For 2500 frames the passes submit 1024, 1024 and 452, then 0. The empty pass tells the
        // encoder that the input has ended; with frames at 0 it is the first pass.
        const std::uint64_t count = std::min<std::uint64_t>(blockFrames, frames - done);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (std::uint64_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = sample(done + i, c);
            vorbis_analysis_wrote(&dsp, int(count));
            done += count;
        }
        // The encoder chooses its own block sizes, so one submission may yield no block or
        // several. Each is drained through the bitrate manager before more samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    takePage(page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Pages come out above only once they are full enough, so the last pass flushes what is
        // left and ends the loop.
        if (count == 0) {
            while (ogg_stream_flush(&stream, &page) != 0) takePage(page);
            ended = true;
        }
    }
    // Cleared in the reverse order of setup, because the block and the encoder state refer to
    // structures initialised before them.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

Bytes EncodeOggSine(int channels, int rate, double seconds, double frequency)
{
    // Rounds to the nearest frame, so a product just under a whole number does not lose one.
    const std::uint64_t frames = std::uint64_t(std::llround(seconds * rate));
    return EncodeOgg(channels, rate, frames, [&](std::uint64_t frame, int) {
        return float(0.5 * std::sin(2.0 * M_PI * frequency * double(frame) / double(rate)));
    });
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Binary mode keeps the bytes unchanged on every platform. A path that cannot be opened gives an
// empty vector, the same as an empty file.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zntest
