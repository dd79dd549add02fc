#pragma once
// The seed inputs of one fuzz target: files in the target's own folder of
// the seed tree, each small and valid (or deliberately damaged where the
// target must refuse it), named after what they hold.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<unsigned char>;

class SeedSet {
public:
    SeedSet(const std::filesystem::path& root, const std::string& target);

    void Add(const std::string& name, const Bytes& bytes);
    void Add(const std::string& name, std::string_view text);
    /// A seed whose first byte chooses the target's options.
    void AddWithSelector(const std::string& name, unsigned char selector, std::string_view rest);
    void AddWithSelector(const std::string& name, unsigned char selector, const Bytes& rest);

private:
    std::filesystem::path folder;
};

void PutLE16(Bytes& out, uint32_t value);
void PutLE32(Bytes& out, uint32_t value);
void PutBE16(Bytes& out, uint32_t value);
void PutBE32(Bytes& out, uint32_t value);

// One writer per input format; each fills its target's folder.
void WritePngSeeds(const std::filesystem::path& root);
void WriteJpegSeeds(const std::filesystem::path& root);
void WriteGifSeeds(const std::filesystem::path& root);
void WriteBmpSeeds(const std::filesystem::path& root);
void WriteZipSeeds(const std::filesystem::path& root);
void WriteFontSeeds(const std::filesystem::path& root);
void WriteTextSeeds(const std::filesystem::path& root);
void WriteAudioSeeds(const std::filesystem::path& root);
void WriteMemblockSeeds(const std::filesystem::path& root);
/// Wraps the picture seeds already written; runs after the image writers.
void WriteImageLoadSeeds(const std::filesystem::path& root);
