// Font seeds: the first byte is the pixel size the target asks for, the
// rest a TrueType file: our small font at several sizes, and damaged
// copies of it.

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
}
