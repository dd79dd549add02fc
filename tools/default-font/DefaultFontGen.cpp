// Embeds a TrueType font file in the engine as a zlib stream:
//   znt_default_font <font.ttf> <output .cpp>
// The engine inflates it on first use of its default font.

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Returns false when the file cannot be opened or a read error marks the stream bad. An empty file
// still counts as read, so the caller tests for that itself.
bool ReadFile(const char* path, std::vector<unsigned char>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    // Stream buffer iterators copy raw bytes; formatted reading would skip whitespace values.
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// Emits the compressed bytes along with both sizes. The original size is needed because a zlib
// stream does not record it, and whoever inflates the data must know how large a buffer to
// provide.
std::string EmitSource(const std::vector<unsigned char>& stream, size_t fontSize, const char* fontPath)
{
    std::ostringstream out;
    out << "// Written by the default font generator (tools/default-font) at build time\n"
           "// from " << fontPath << ".\n"
           "#include \"engine/text/DefaultFontData.h\"\n\n"
           "const unsigned char kDefaultFontCompressed[] = {";
    char hex[8];
    for (size_t i = 0; i < stream.size(); ++i) {
        std::snprintf(hex, sizeof hex, "0x%02x,", stream[i]);
        out << (i % 16 == 0 ? "\n" : "") << hex;
    }
    out << "\n};\nconst uint32_t kDefaultFontCompressedSize = " << stream.size()
        << ";\nconst uint32_t kDefaultFontSize = " << fontSize << ";\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <font.ttf> <output .cpp>\n", argv[0]);
        return 2;
    }
    std::vector<unsigned char> font;
    if (!ReadFile(argv[1], font) || font.empty()) {
        std::fprintf(stderr, "default font: cannot read %s\n", argv[1]);
        return 1;
    }
    // The worst-case size for this input. compress2 takes it as the room available and overwrites
    // it with the length really used.
    uLongf streamSize = compressBound(static_cast<uLong>(font.size()));
    std::vector<unsigned char> stream(streamSize);
    if (compress2(stream.data(), &streamSize, font.data(), static_cast<uLong>(font.size()), 9) != Z_OK) {
        std::fprintf(stderr, "default font: cannot compress %s\n", argv[1]);
        return 1;
    }
    // Drops the unused tail, which would otherwise be embedded and counted in the compressed size.
    stream.resize(streamSize);

    // Written under a temporary name and renamed only after a successful flush, so a failed write
    // does not leave a partial file under the output name.
    const std::string temporary = std::string(argv[2]) + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << EmitSource(stream, font.size(), argv[1]);
        if (!file.flush()) {
            std::fprintf(stderr, "default font: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "default font: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
