/*
 * Builds a small TrueType font in memory, one table at a time, and joins the tables behind a
 * directory. Glyph outlines come first, because the offset table is filled while they are encoded,
 * and their positions in the list serve as glyph numbers in the character maps and in composites.
 * Each table is a separate byte buffer, so lengths and checksums are taken from finished data. The
 * damage switches change single values or cut the end, leaving the rest of the font consistent.
 * Checksums are computed after the table edits, so they match the damaged tables too.
 */
#include "TrueTypeWriter.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Point {
    int x, y;
    bool onCurve;
};
using Contour = std::vector<Point>;

struct Glyph {
    std::vector<Contour> contours;  // simple glyph
    std::vector<std::array<int, 3>> components;  // composite: glyph, dx, dy
    int advance = 600;
};

void PutI16(Bytes& out, int value)
{
    // Narrowing to 16 bits before widening keeps a negative value from spreading into the upper
    // half: -1 becomes 0xFFFF, not 0xFFFFFFFF.
    PutBE16(out, uint32_t(uint16_t(int16_t(value))));
}

Bytes SimpleGlyph(const Glyph& glyph)
{
    Bytes out;
    // Inverted start values let the first point set all four limits. With no points they would be
    // written as they are, so the caller gives outline-free glyphs no data instead of calling
    // this.
    int xMin = 32767, yMin = 32767, xMax = -32768, yMax = -32768;
    for (const Contour& c : glyph.contours)
        for (const Point& p : c) {
            xMin = std::min(xMin, p.x);
            yMin = std::min(yMin, p.y);
            xMax = std::max(xMax, p.x);
            yMax = std::max(yMax, p.y);
        }
    PutI16(out, int(glyph.contours.size()));
    PutI16(out, xMin);
    PutI16(out, yMin);
    PutI16(out, xMax);
    PutI16(out, yMax);
    // Contours are stored by the index of their last point, counted through the whole glyph.
    // Starting at -1 makes two contours of four points end at 3 and 7.
    int end = -1;
    for (const Contour& c : glyph.contours) {
        end += int(c.size());
        PutBE16(out, uint32_t(end));
    }
    PutBE16(out, 0);  // no instructions
    // Flags: on-curve bit only; coordinates as signed 16-bit deltas.
    for (const Contour& c : glyph.contours)
        for (const Point& p : c)
            out.push_back(p.onCurve ? 1 : 0);
    // The previous position carries over from one contour to the next. In glyph 0 the first box
    // ends at x 550 and the second starts at x 100, so the delta is -450. All x deltas come before
    // the y deltas, which start again from zero.
    int last = 0;
    for (const Contour& c : glyph.contours)
        for (const Point& p : c) {
            PutI16(out, p.x - last);
            last = p.x;
        }
    last = 0;
    for (const Contour& c : glyph.contours)
        for (const Point& p : c) {
            PutI16(out, p.y - last);
            last = p.y;
        }
    return out;
}

Bytes CompositeGlyph(const Glyph& glyph)
{
    Bytes out;
    // A negative contour count tells a reader that component records follow instead of outline
    // points.
    PutI16(out, -1);
    PutI16(out, 0);
    PutI16(out, -200);
    PutI16(out, 600);
    PutI16(out, 900);
    for (size_t i = 0; i < glyph.components.size(); ++i) {
        // Every component but the last carries the 0x0020 bit, which tells the reader to go on.
        // Two components get the flags 0x0023 and 0x0003.
        const bool more = i + 1 < glyph.components.size();
        const uint32_t flags = 0x0001 | 0x0002 | (more ? 0x0020 : 0);  // word args, x/y values
        PutBE16(out, flags);
        PutBE16(out, uint32_t(glyph.components[i][0]));
        PutI16(out, glyph.components[i][1]);
        PutI16(out, glyph.components[i][2]);
    }
    return out;
}

Contour Box(int x0, int y0, int x1, int y1, bool clockwise)
{
    // With y pointing up, this order goes up, right and down. A box wound the other way inside it
    // cuts a hole under the nonzero winding rule, as in glyph 0.
    if (clockwise)
        return {{x0, y0, true}, {x0, y1, true}, {x1, y1, true}, {x1, y0, true}};
    return {{x0, y0, true}, {x1, y0, true}, {x1, y1, true}, {x0, y1, true}};
}

// A closed curve of off-curve points around a centre (implied on-curve
// points between them).
Contour Round(int cx, int cy, int r)
{
    // Two neighbouring off-curve points imply an on-curve point halfway. For centre (300, 250) and
    // radius 230, the right side (530, 480) to (530, 20) passes through (530, 250).
    return {{cx, cy + r, false}, {cx + r, cy + r, false}, {cx + r, cy - r, false}, {cx, cy - r, false},
            {cx - r, cy - r, false}, {cx - r, cy + r, false}};
}

std::vector<Glyph> Glyphs()
{
    // The index is the glyph number used by the character maps and by the composite's component
    // list, so reordering glyphs means changing both.
    std::vector<Glyph> g(9);
    g[0].contours = {Box(50, 0, 550, 800, true), Box(100, 50, 500, 750, false)};  // .notdef
    g[1].advance = 250;                                                             // space: no outline
    g[2].contours = {{{0, 0, true}, {300, 800, true}, {600, 0, true}, {450, 0, true}, {300, 450, false},
                      {150, 0, true}}};                                             // A
    g[3].contours = {Round(300, 250, 230), {{80, -180, true}, {300, -260, false}, {520, -180, true},
                                            {520, 480, true}, {460, 480, true}, {460, -120, true},
                                            {300, -200, false}, {140, -120, true}}};  // g
    g[4].contours = {{{250, 650, true}, {400, 850, true}, {450, 820, true}, {300, 630, true}}};  // acute
    g[5].components = {{3, 0, 0}, {4, 0, 0}};                                       // é
    g[6].contours = {Box(0, 0, 80, 700, true), Box(260, 0, 340, 700, true), Box(520, 0, 600, 700, true),
                     {{0, 350, true}, {600, 380, true}, {600, 320, true}}};         // Ж
    g[7].contours = {Box(100, 200, 500, 600, true), Box(270, -100, 330, 900, true)};  // 中
    g[8].contours = {Round(300, 300, 300), Round(200, 400, 40), Round(400, 400, 40)};  // face
    return g;
}

// The fifth character holds the literal's terminating zero; the directory takes just the first
// four.
struct Table {
    char tag[5];
    Bytes data;
};

// Adds the data as big-endian 32-bit words, wrapping on overflow. Missing bytes at the end count
// as zero, so the padding added later does not alter the sum: 00 00 00 01 02 gives 0x02000001.
uint32_t Checksum(const Bytes& data)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < data.size() ? data[i + k] : 0);
        sum += word;
    }
    return sum;
}

Bytes Utf16Be(const std::string& ascii)
{
    Bytes out;
    for (char c : ascii)
        PutBE16(out, uint32_t(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

Bytes MakeTrueTypeFont(const TrueTypeDamage& damage)
{
    const std::vector<Glyph> glyphs = Glyphs();
    const int count = int(glyphs.size());

    Bytes glyf, loca;
    for (const Glyph& glyph : glyphs) {
        // One start offset per glyph plus a final end offset gives count + 1 entries, and a
        // glyph's length is the difference between neighbours. The space adds no bytes, so its
        // start and end are equal.
        PutBE32(loca, uint32_t(glyf.size()));
        Bytes data = glyph.components.empty() ? (glyph.contours.empty() ? Bytes{} : SimpleGlyph(glyph))
                                              : CompositeGlyph(glyph);
        while (data.size() % 4)
            data.push_back(0);
        glyf.insert(glyf.end(), data.begin(), data.end());
    }
    // The damaged end lies 4096 bytes past the glyph data, so just the last glyph appears to run
    // outside the table.
    PutBE32(loca, damage.locaPastGlyphs ? uint32_t(glyf.size() + 4096) : uint32_t(glyf.size()));

    Bytes head;
    PutBE32(head, 0x00010000);
    PutBE32(head, 0x00010000);
    PutBE32(head, 0);  // checksum adjustment
    PutBE32(head, 0x5F0F3CF5);
    PutBE16(head, 0x000B);
    PutBE16(head, 1000);
    for (int i = 0; i < 4; ++i)
        PutBE32(head, 0);  // created, modified
    PutI16(head, 0);
    PutI16(head, -260);
    PutI16(head, 600);
    PutI16(head, 900);
    PutBE16(head, 0);
    PutBE16(head, 8);
    PutI16(head, 2);
    PutI16(head, 1);  // long loca offsets
    PutI16(head, 0);

    Bytes hhea;
    PutBE32(hhea, 0x00010000);
    PutI16(hhea, 900);
    PutI16(hhea, -260);
    PutI16(hhea, 90);
    PutBE16(hhea, 600);
    PutI16(hhea, 0);
    PutI16(hhea, 0);
    PutI16(hhea, 600);
    PutI16(hhea, 1);
    PutI16(hhea, 0);
    PutI16(hhea, 0);
    for (int i = 0; i < 4; ++i)
        PutI16(hhea, 0);
    PutI16(hhea, 0);
    // Every glyph has its own advance and bearing pair in hmtx, so this count must equal the
    // number of pairs written there.
    PutBE16(hhea, uint32_t(count));

    Bytes maxp;
    PutBE32(maxp, 0x00010000);
    // Only this field is inflated; loca, hmtx and hhea still describe the real glyphs.
    PutBE16(maxp, damage.hugeGlyphCount ? 60000u : uint32_t(count));
    // Limits in the fixed order of a version 1.0 maxp table. The final 2 and 1 cover the
    // composite's two components and single nesting level.
    const uint32_t fields[] = {64, 8, 64, 8, 2, 0, 0, 0, 0, 64, 0, 2, 1};
    for (uint32_t f : fields)
        PutBE16(maxp, f);

    Bytes hmtx;
    for (const Glyph& glyph : glyphs) {
        PutBE16(hmtx, uint32_t(glyph.advance));
        PutI16(hmtx, 0);
    }

    // Character maps: format 4 for the basic plane, format 12 for all.
    const std::vector<std::pair<uint32_t, int>> map = {{' ', 1}, {'A', 2}, {'g', 3}, {0xB4, 4},
                                                       {0xE9, 5}, {0x416, 6}, {0x4E2D, 7}, {0x1F600, 8}};
    Bytes format4;
    std::vector<std::pair<uint32_t, int>> bmp;
    for (const auto& m : map)
        if (m.first < 0x10000)
            bmp.push_back(m);
    // Each mapped character is a segment of its own, and the format needs a closing 0xFFFF
    // segment: seven characters give eight. Segments must ascend, so the list has to stay sorted
    // by code.
    const uint32_t segments = uint32_t(bmp.size()) + 1;
    PutBE16(format4, 4);
    PutBE16(format4, 16 + segments * 8);
    PutBE16(format4, 0);
    PutBE16(format4, segments * 2);
    // Finds the largest power of two not above the segment count for the binary search fields.
    // Eight segments give search 8 and selector 3, written as 16, 3 and 0.
    uint32_t search = 1, selector = 0;
    while (search * 2 <= segments) {
        search *= 2;
        ++selector;
    }
    PutBE16(format4, search * 2);
    PutBE16(format4, selector);
    PutBE16(format4, segments * 2 - search * 2);
    for (const auto& m : bmp)
        PutBE16(format4, m.first);
    PutBE16(format4, 0xFFFF);
    PutBE16(format4, 0);  // reserved pad
    for (const auto& m : bmp)
        PutBE16(format4, m.first);
    PutBE16(format4, 0xFFFF);
    // A reader adds this delta to the code modulo 65536. For 'A' it is 2 - 65, stored as 65473,
    // and 65 + 65473 wraps to glyph 2.
    for (const auto& m : bmp)
        PutBE16(format4, uint32_t(uint16_t(m.second - int(m.first))));
    // Wraps 0xFFFF to glyph 0.
    PutBE16(format4, 1);
    for (uint32_t i = 0; i < segments; ++i)
        PutBE16(format4, 0);
    Bytes format12;
    PutBE16(format12, 12);
    PutBE16(format12, 0);
    PutBE32(format12, 16 + uint32_t(map.size()) * 12);
    PutBE32(format12, 0);
    PutBE32(format12, uint32_t(map.size()));
    for (const auto& m : map) {
        PutBE32(format12, m.first);
        PutBE32(format12, m.first);
        PutBE32(format12, uint32_t(m.second));
    }
    Bytes cmap;
    PutBE16(cmap, 0);
    PutBE16(cmap, 2);
    PutBE16(cmap, 3);
    PutBE16(cmap, 1);
    // The header and two records take 20 bytes, where the format 4 data starts. Damage moves this
    // offset alone, so the format 12 record stays usable.
    PutBE32(cmap, damage.cmapOffsetOutside ? 0x7FFF0 : 20);
    PutBE16(cmap, 3);
    PutBE16(cmap, 10);
    PutBE32(cmap, 20 + uint32_t(format4.size()));
    cmap.insert(cmap.end(), format4.begin(), format4.end());
    cmap.insert(cmap.end(), format12.begin(), format12.end());

    Bytes name;
    const std::vector<std::pair<uint32_t, std::string>> names = {{1, "Seed"}, {2, "Regular"}, {4, "Seed Regular"}};
    PutBE16(name, 0);
    PutBE16(name, uint32_t(names.size()));
    PutBE16(name, 6 + uint32_t(names.size()) * 12);
    Bytes strings;
    for (const auto& n : names) {
        const Bytes text = Utf16Be(n.second);
        PutBE16(name, 3);
        PutBE16(name, 1);
        PutBE16(name, 0x409);
        PutBE16(name, n.first);
        PutBE16(name, uint32_t(text.size()));
        // String offsets count from the start of the string storage, not of the table: the three
        // texts start at 0, 8 and 22.
        PutBE16(name, uint32_t(strings.size()));
        strings.insert(strings.end(), text.begin(), text.end());
    }
    name.insert(name.end(), strings.begin(), strings.end());

    Bytes post;
    PutBE32(post, 0x00030000);
    for (int i = 0; i < 7; ++i)
        PutBE32(post, 0);

    // The directory must be sorted by tag, because readers may search it by halves.
    std::vector<Table> tables = {{"cmap", cmap}, {"glyf", glyf}, {"head", head}, {"hhea", hhea},
                                 {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}, {"name", name},
                                 {"post", post}};
    Bytes out;
    const uint32_t numTables = uint32_t(tables.size());
    PutBE32(out, 0x00010000);
    PutBE16(out, numTables);
    // These search values hold for 8 to 15 tables: the largest power of two is 8, times 16 bytes
    // is 128.
    PutBE16(out, 128);
    PutBE16(out, 3);
    PutBE16(out, numTables * 16 - 128);
    uint32_t offset = 12 + numTables * 16;
    for (const Table& t : tables) {
        out.insert(out.end(), t.tag, t.tag + 4);
        PutBE32(out, Checksum(t.data));
        PutBE32(out, offset);
        PutBE32(out, uint32_t(t.data.size()));
        // The directory keeps the unpadded length while the next offset skips the padding. The 54
        // bytes of head therefore occupy 56, matching the padding loop below.
        offset += uint32_t((t.data.size() + 3) & ~size_t(3));
    }
    for (const Table& t : tables) {
        out.insert(out.end(), t.data.begin(), t.data.end());
        while (out.size() % 4)
            out.push_back(0);
    }
    // The directory is already complete, so its entries still promise data beyond the cut.
    if (damage.truncated)
        out.resize(out.size() * 3 / 5);
    return out;
}
