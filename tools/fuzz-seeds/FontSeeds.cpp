// Font seeds: the first byte is the pixel size the target asks for, the
// rest a TrueType file: our small font at several sizes, and damaged
// copies of it.

#include <string>

#include "TrueTypeWriter.h"

void WriteFontSeeds(const std::filesystem::path& root)
{
    SeedSet seeds(root, "font_load");
    const Bytes font = MakeTrueTypeFont();
    seeds.AddWithSelector("size-12.ttf", 12, font);
    seeds.AddWithSelector("size-48.ttf", 48, font);
    seeds.AddWithSelector("size-1.ttf", 1, font);
    seeds.AddWithSelector("size-0.ttf", 0, font);
    seeds.AddWithSelector("size-255.ttf", 255, font);
    TrueTypeDamage loca;
    loca.locaPastGlyphs = true;
    seeds.AddWithSelector("loca-past-glyphs.ttf", 20, MakeTrueTypeFont(loca));
    TrueTypeDamage count;
    count.hugeGlyphCount = true;
    seeds.AddWithSelector("huge-glyph-count.ttf", 20, MakeTrueTypeFont(count));
    TrueTypeDamage cmap;
    cmap.cmapOffsetOutside = true;
    seeds.AddWithSelector("cmap-outside.ttf", 20, MakeTrueTypeFont(cmap));
    TrueTypeDamage cut;
    cut.truncated = true;
    seeds.AddWithSelector("truncated.ttf", 20, MakeTrueTypeFont(cut));

    // A flag byte (bold, alignment, wrapping, a second size), the size, the
    // text's length and the text, then the font.
    SeedSet texts(root, "font_text");
    auto text = [&](const std::string& name, unsigned char flags, unsigned char size, const std::string& words,
                    const Bytes& file) {
        Bytes input;
        input.push_back(flags);
        input.push_back(size);
        input.push_back(static_cast<unsigned char>(words.size()));
        for (char c : words)
            input.push_back(static_cast<unsigned char>(c));
        for (unsigned char b : file)
            input.push_back(b);
        texts.Add(name, input);
    };
    const std::string mixed = "Ag g\xC3\xA9 A \xD0\x96\xE4\xB8\xAD \xF0\x9F\x98\x80 AAA gg";
    text("plain.ttf", 0, 24, "AgA g", font);
    text("bold-centred.ttf", 1 | 2, 40, mixed, font);
    text("wrapped-right-two-sizes.ttf", 4 | 8 | 16, 12, mixed + " " + mixed, font);
    text("tiny.ttf", 8, 0, "A", font);
    text("huge.ttf", 16, 255, "gA", font);
    text("empty-text.ttf", 0, 30, "", font);
    text("damaged-loca.ttf", 0, 30, "Ag", MakeTrueTypeFont(loca));
    text("not-a-font.ttf", 0, 30, "Ag", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
}
