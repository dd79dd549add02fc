// Draws the engine's built-in pictures and writes them, with the glyph
// tables of the proportional fonts, as a C++ source of byte arrays.
//   znt_builtin_images <font folder> <output .cpp>

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <sstream>
#include <string>

#include "Pictures.h"

namespace {

// Writes one byte array per picture, a glyph array where there are glyphs, and then a table
// pointing at them. The index i ties the parts together, so both loops must walk the same list in
// the same order.
std::string EmitSource(const std::vector<Picture>& pictures)
{
    std::ostringstream out;
    out << "// Written by the built-in image generator (tools/builtin-images) at build time.\n"
           "#include \"engine/renderer/BuiltinImages.h\"\n\nnamespace {\n";
    // Each byte takes five characters and a terminator, which fits in 8.
    char hex[8];
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        out << "\n// " << picture.name << "\nconst unsigned char kPicture" << i << "[] = {";
        for (size_t b = 0; b < picture.png.size(); ++b) {
            std::snprintf(hex, sizeof hex, "0x%02x,", picture.png[b]);
            out << (b % 16 == 0 ? "\n" : "") << hex;
        }
        out << "\n};\n";
        if (!picture.glyphs.empty()) {
            out << "const BuiltinGlyph kGlyphs" << i << "[] = {\n";
            for (const GlyphRow& g : picture.glyphs)
                out << "    {" << g.code << ", " << g.x << ", " << g.y << ", " << g.width << ", "
                    << g.height << "},\n";
            out << "};\n";
        }
    }
    out << "\n}  // namespace\n\nconst BuiltinImage kBuiltinImages[] = {\n";
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        out << "    {\"" << picture.name << "\", kPicture" << i << ", sizeof(kPicture" << i << "), ";
        // The same test as above decides whether kGlyphs exists for this index; if the two
        // differed, the table would name an array that was not written.
        if (picture.glyphs.empty())
            out << "nullptr, 0},\n";
        else
            out << "kGlyphs" << i << ", " << picture.glyphs.size() << "},\n";
    }
    out << "};\nconst size_t kBuiltinImageCount = " << pictures.size() << ";\n";
    return out.str();
}

}  // namespace

// Returns 2 for wrong usage, 1 for a failure and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <font folder> <output .cpp>\n", argv[0]);
        return 2;
    }
    try {
        // The whole source is built before a file is opened, so a drawing error leaves the output
        // untouched.
        const std::string source = EmitSource(DrawBuiltinPictures(argv[1]));
        const std::string temporary = std::string(argv[2]) + ".part";
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file << source;
            // Flushing here brings out buffered write errors; a failed open shows up too, since
            // the stream is already in a failed state.
            if (!file.flush())
                throw std::runtime_error("cannot write " + temporary);
        }
        if (std::rename(temporary.c_str(), argv[2]) != 0)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "built-in images: %s\n", error.what());
        return 1;
    }
    return 0;
}
