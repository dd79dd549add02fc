#pragma once
// Sound files made on the spot: WAV files byte by byte (with whatever
// chunks a test wants, true or lying), and Ogg Vorbis files encoded with
// libvorbisenc from samples a test computes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zntest {

using Bytes = std::vector<unsigned char>;

void AppendLittle(Bytes& out, std::uint32_t value, int bytes);
void AppendText(Bytes& out, const char* fourCharacters);
/// A chunk: ID, size (as stated unless statedSize >= 0), the bytes, and a
/// pad byte after an odd size.
void AppendChunk(Bytes& out, const char* id, const Bytes& body, std::int64_t statedSize = -1);

struct WavLayout {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    /// Extra bytes after the 16 format fields (an 18-byte "fmt " has 2).
    std::uint16_t formatExtra = 0;
    Bytes samples;
    /// Chunks placed before "fmt " and between "fmt " and "data".
    std::vector<std::pair<std::string, Bytes>> chunksBeforeFormat;
    std::vector<std::pair<std::string, Bytes>> chunksBeforeData;
    /// The size the "data" chunk claims (its real size when negative).
    std::int64_t statedDataSize = -1;
};

Bytes MakeWav(const WavLayout& layout);

/// Samples of one channel as 16-bit little-endian values.
Bytes Pcm16(const std::vector<std::int16_t>& values);

/// The samples of an Ogg file: frames x channels floats in -1..1, from a
/// function of (frame, channel).
using SampleFunction = std::function<float(std::uint64_t frame, int channel)>;
/// An Ogg Vorbis stream of frames frames, encoded at a fixed quality.
Bytes EncodeOgg(int channels, int rate, std::uint64_t frames, const SampleFunction& sample);
/// A sine of the given frequency at amplitude 0.5 on every channel.
Bytes EncodeOggSine(int channels, int rate, double seconds, double frequency = 440.0);

void WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadFile(const std::string& path);

}  // namespace zntest
