/*
 * Draws a fixed set of pictures in memory and encodes them as PNG, returning them in one list.
 * Shapes come from small predicates that say whether a point lies inside, handed to
 * Canvas::FillShape, while text is rendered glyph by glyph and goes through DrawGlyph, the one
 * place that clips and writes glyph pixels. Make passes a finished canvas to EncodePicture along
 * with the PNG kind chosen for it. That kind binds the drawing code: a picture that gains colours
 * or partial alpha may no longer fit its palette, and encoding then throws. The proportional font
 * sheets also fill a table of cell positions while they are drawn.
 */
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Canvas.h"
#include "FontRenderer.h"
#include "PaletteWriter.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Colour kTransparent{0, 0, 0, 0};
constexpr Colour kWhite{255, 255, 255, 255};

// Windows-1252 characters 128-159 as Unicode; 0 where the code page leaves
// the code undefined. 160-255 are the same code points.
constexpr uint32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Returns 0 for the codes the page leaves undefined, which the caller has to treat as "no
// character". Code 128 gives 0x20AC, while 65 and 233 come back unchanged.
uint32_t Windows1252ToUnicode(uint32_t code)
{
    if (code >= 128 && code < 160)
        return kWindows1252High[code - 128];
    return code;
}

// Scales 0-255 to the 0-16 weight passed to Canvas::Blend, rounding to the nearest step: 255 gives
// 16, 128 gives 8, 8 gives 1, and 7 or less gives 0. With only 17 levels, smoothed text over a
// flat background adds few colours, which matters because these pictures must fit a palette.
int CoverageTo16(uint8_t coverage)
{
    return (coverage * 16 + 127) / 255;
}

// Draws a glyph with its pen at (penX, baseline), only inside the clip
// rectangle [x0, x1) x [y0, y1). keepCoverage writes the coverage as the
// alpha of colour (glyph pictures, where nothing lies below); otherwise the
// colour is blended over what is there.
void DrawGlyph(Canvas& canvas, const RenderedGlyph& glyph, int penX, int baseline, Colour colour,
               int x0, int y0, int x1, int y1, bool keepCoverage)
{
    for (int gy = 0; gy < glyph.rows; ++gy) {
        // glyph.top counts rows upwards from the baseline, so it is subtracted: with the baseline
        // at 12 and a top of 9, the first row lands on y = 3.
        const int y = baseline - glyph.top + gy;
        if (y < y0 || y >= y1)
            continue;
        for (int gx = 0; gx < glyph.width; ++gx) {
            const int x = penX + glyph.left + gx;
            // Skipping zero coverage leaves the pixel untouched. With keepCoverage this matters,
            // because Set would otherwise replace it with the text colour at alpha 0, a different
            // value from what was there.
            if (x < x0 || x >= x1 || glyph.at(gx, gy) == 0)
                continue;
            if (keepCoverage)
                canvas.Set(x, y, Colour{colour.r, colour.g, colour.b, glyph.at(gx, gy)});
            else
                canvas.Blend(x, y, colour, CoverageTo16(glyph.at(gx, gy)));
        }
    }
}

// Sums the pen advances, not the ink, so the result matches how far DrawText moves. Each byte is
// one character code, so multi-byte text would be measured as separate characters. Empty text
// gives 0.
int TextWidth(const FontRenderer& font, const std::string& text)
{
    int width = 0;
    // Read as unsigned, because a plain char above 127 may be negative and would turn into a huge
    // code.
    for (unsigned char c : text)
        width += font.Render(c).advance;
    return width;
}

void DrawText(Canvas& canvas, const FontRenderer& font, const std::string& text, int x,
              int baseline, Colour colour)
{
    for (unsigned char c : text) {
        const RenderedGlyph glyph = font.Render(c);
        DrawGlyph(canvas, glyph, x, baseline, colour, 0, 0, canvas.width(), canvas.height(), false);
        x += glyph.advance;
    }
}

// Centres by the sum of advances; an odd width is halved downwards, so 51 pixels start 25 to the
// left of centreX.
void DrawCentredText(Canvas& canvas, const FontRenderer& font, const std::string& text,
                     int centreX, int baseline, Colour colour)
{
    DrawText(canvas, font, text, centreX - TextWidth(font, text) / 2, baseline, colour);
}

// Captures by copy, since the returned predicate outlives these parameters. The edge itself counts
// as inside.
auto Disc(double cx, double cy, double r)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// Compares squared distances to avoid a square root. Both edges count as inside, so a ring whose
// inner radius equals a disc's radius leaves no gap between the two.
auto Ring(double cx, double cy, double inner, double outer)
{
    return [=](double x, double y) {
        const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 >= inner * inner && d2 <= outer * outer;
    };
}

// A triangle given by its corners in any winding.
auto Triangle(double ax, double ay, double bx, double by, double cx, double cy)
{
    return [=](double x, double y) {
        // Each value is a cross product whose sign tells on which side of one edge the point lies.
        // Inside, the signs agree whichever way the corners run, so only a mix of negative and
        // positive means outside; a point on an edge gives 0 and counts as inside.
        const double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
        const double d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
        const double d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        return !(negative && positive);
    };
}

// A fixed-width font sheet: 16 columns of 10 x 16 cells, white letters whose
// alpha is their coverage, each centred in its cell and kept inside it.
Canvas DrawLetterGrid(const FontRenderer& font, uint32_t firstCode, int rows, bool windows1252)
{
    constexpr int kCellWidth = 10;
    constexpr int kCellHeight = 16;
    Canvas canvas(16 * kCellWidth, rows * kCellHeight);
    // Centres the line height in the cell, taking the descender as a positive depth. With an
    // ascender of 12 and a descender of 3, (16 - 15) / 2 + 12 puts the baseline 12 rows below the
    // cell's top.
    const int baseline = (kCellHeight - (font.ascender() + font.descender())) / 2 + font.ascender();
    for (int i = 0; i < 16 * rows; ++i) {
        const uint32_t code = firstCode + uint32_t(i);
        // 127 is the delete control code, so its cell stays empty. Skipping a code does not shift
        // the later ones, because the cell position comes from i.
        if (code == 127)
            continue;
        const uint32_t codePoint = windows1252 ? Windows1252ToUnicode(code) : code;
        if (codePoint == 0)
            continue;
        const RenderedGlyph glyph = font.Render(codePoint);
        const int cellX = (i % 16) * kCellWidth;
        const int cellY = (i / 16) * kCellHeight;
        int cellBaseline = cellY + baseline;
        // Accented capitals reach above the cell: move them down as far as
        // their lowest row allows.
        const int inkTop = cellBaseline - glyph.top;
        // Free rows between the ink's bottom and the cell's bottom. For a cell at 16 with its
        // baseline at 28, a glyph with top 14 and 14 rows starts at 14 and ends before 28, leaving
        // 4. It needs 2, so the baseline moves to 30. The outer max stops a glyph that already
        // hangs below the cell from being moved up.
        const int roomBelow = cellY + kCellHeight - (inkTop + glyph.rows);
        if (inkTop < cellY)
            cellBaseline += std::max(0, std::min(cellY - inkTop, roomBelow));
        // Goes left of the cell when the advance exceeds 10; the clip rectangle then keeps the ink
        // out of the neighbouring cell.
        const int penX = cellX + (kCellWidth - glyph.advance) / 2;
        DrawGlyph(canvas, glyph, penX, cellBaseline, kWhite, cellX, cellY, cellX + kCellWidth,
                  cellY + kCellHeight, true);
    }
    return canvas;
}

// A proportional font sheet: characters 32-126 left to right in rows of
// cellHeight pixels, each cell as wide as the character's advance (widened
// to hold ink that overhangs it), 2 pixels apart. White letters with 16
// coverage levels, for a 4-bit palette.
Canvas DrawGlyphSheet(const FontRenderer& font, int size, int cellHeight,
                      std::vector<GlyphRow>& table)
{
    constexpr int kGap = 2;
    Canvas canvas(size, size);
    const int baseline = (cellHeight - (font.ascender() + font.descender())) / 2 + font.ascender();
    int x = kGap;
    int rowTop = 0;
    for (uint32_t code = 32; code <= 126; ++code) {
        const RenderedGlyph glyph = font.Render(code);
        // The cell has to cover both the pen's advance and the ink. With left -1, width 9 and
        // advance 7, the range is -1 to 8, so the cell is 9 wide and the pen starts one pixel
        // inside it.
        const int inkLeft = std::min(0, glyph.left);
        const int inkRight = std::max(glyph.advance, glyph.left + glyph.width);
        // At least one pixel, so that a character with neither ink nor advance still gets a cell
        // of non-zero width.
        const int cellWidth = std::max(1, inkRight - inkLeft);
        // Wraps before the cell is recorded, so a table row and its pixels share the same
        // position. The gap is counted on the right as well, keeping the sheet's edge free.
        if (x + cellWidth + kGap > size) {
            x = kGap;
            rowTop += cellHeight;
        }
        // Tested for each character, not just after a wrap, so no cell is recorded or drawn below
        // the sheet. A 512 sheet with 64-pixel rows holds 8 rows.
        if (rowTop + cellHeight > size)
            throw std::runtime_error("the glyph sheet is too small for its font");
        // Rows are appended in code order and the table is not cleared first, so the caller passes
        // an empty one.
        table.push_back(GlyphRow{code, uint32_t(x), uint32_t(rowTop), uint32_t(cellWidth),
                                 uint32_t(cellHeight)});
        // Coverage in 16 steps: alpha 0, 17, ..., 255.
        RenderedGlyph stepped = glyph;
        // The division must come before the multiplication by 17: it picks the step 0-15, which is
        // then spread over 0-255. 128 becomes step 8 and alpha 136. Finer alphas would need more
        // than the 16 entries a 4-bit palette has.
        for (uint8_t& c : stepped.coverage)
            c = uint8_t((c * 15 + 127) / 255 * 17);
        // Subtracting inkLeft, which is 0 or negative, moves the pen right so that overhanging ink
        // starts at the cell's left edge.
        DrawGlyph(canvas, stepped, x - inkLeft, rowTop + baseline, kWhite, x, rowTop, x + cellWidth,
                  rowTop + cellHeight, true);
        x += cellWidth + kGap;
    }
    return canvas;
}

// Magenta and black squares crossed by a white X: unmistakably not the
// picture that was asked for.
Canvas DrawMissing()
{
    Canvas canvas(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Squares of 8 pixels, coloured by the parity of column plus row. With the white lines
            // that makes three opaque colours, which is why a 2-bit palette without transparency
            // is enough.
            const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            // The two diagonals, x = y and x + y = 63, each 7 pixels wide along a row.
            const bool cross = std::abs(x - y) < 4 || std::abs(x + y - 63) < 4;
            const bool border = x < 2 || y < 2 || x >= 62 || y >= 62;
            canvas.Set(x, y, (cross || border) ? kWhite
                                                : (magenta ? Colour{255, 0, 255, 255}
                                                           : Colour{0, 0, 0, 255}));
        }
    }
    return canvas;
}

Canvas DrawButton(bool pressed)
{
    Canvas canvas(64, 64);
    // The pressed state differs only in colours and alpha; the shapes are the same, so the button
    // does not change size when the pictures are swapped.
    const Colour body = pressed ? Colour{160, 160, 170, 200} : Colour{255, 255, 255, 110};
    const Colour rim = pressed ? Colour{255, 255, 255, 255} : Colour{255, 255, 255, 210};
    canvas.FillShape(Disc(32, 32, 27), body);
    canvas.FillShape(Ring(32, 32, 27, 31), rim);
    return canvas;
}

Canvas DrawJoystickOuter()
{
    Canvas canvas(128, 128);
    canvas.FillShape(Disc(64, 64, 59), Colour{255, 255, 255, 50});
    canvas.FillShape(Ring(64, 64, 59, 63), Colour{255, 255, 255, 200});
    // An arrow head pointing outwards at each of the four directions.
    for (int i = 0; i < 4; ++i) {
        // Quarter turns. As y grows downwards, the order is right, down, left, up.
        const double angle = i * kPi / 2;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        // Turns a point given as distance outwards and sideways into canvas coordinates. For i = 0
        // the base corners are (106, 54) and (106, 74) and the tip is (118, 64), inside the disc
        // of radius 59.
        auto at = [&](double along, double across, double& x, double& y) {
            x = 64 + c * along - s * across;
            y = 64 + s * along + c * across;
        };
        double ax, ay, bx, by, tx, ty;
        at(42, -10, ax, ay);
        at(42, 10, bx, by);
        at(54, 0, tx, ty);
        canvas.FillShape(Triangle(ax, ay, bx, by, tx, ty), Colour{255, 255, 255, 150});
    }
    return canvas;
}

Canvas DrawJoystickInner()
{
    Canvas canvas(80, 80);
    canvas.FillShape(Disc(40, 40, 35), Colour{255, 255, 255, 140});
    canvas.FillShape(Ring(40, 40, 35, 39), Colour{255, 255, 255, 230});
    return canvas;
}

Canvas DrawLogo(const FontRenderer& bold)
{
    Canvas canvas(512, 512);
    canvas.FillShape(Disc(256, 256, 236), Colour{40, 90, 170, 255});
    canvas.FillShape(Ring(256, 256, 236, 250), kWhite);
    // Half the ascender below the middle brings the letters roughly to the centre, then 8 pixels
    // up. An ascender of 140 would put the baseline at 318.
    DrawCentredText(canvas, bold, "ZNT", 256, 256 + bold.ascender() / 2 - 8, kWhite);
    return canvas;
}

// Twelve dots round a circle, fading one after the other.
Canvas DrawSpinner()
{
    Canvas canvas(512, 512);
    for (int i = 0; i < 12; ++i) {
        // Starts at the top and goes clockwise in steps of 30 degrees. Neighbouring centres are
        // about 103 pixels apart, so dots of radius 30 do not overlap.
        const double angle = -kPi / 2 + i * kPi / 6;
        // Falls from 255 to 57 at the last dot. More dots or a larger step could go below 0 and
        // wrap round to a bright value.
        const uint8_t alpha = uint8_t(255 - i * 18);
        canvas.FillShape(Disc(256 + 200 * std::cos(angle), 256 + 200 * std::sin(angle), 30),
                         Colour{255, 255, 255, alpha});
    }
    return canvas;
}

// The power sign: an open ring with a bar through its gap.
Canvas DrawPower()
{
    Canvas canvas(128, 128);
    canvas.FillShape(
        [](double x, double y) {
            const double dx = x - 64;
            const double dy = y - 68;
            const double d2 = dx * dx + dy * dy;
            const bool ring = d2 >= 38.0 * 38.0 && d2 <= 50.0 * 50.0;
            // A wedge opening upwards from the ring's centre, about 35 degrees to each side; dy <
            // 0 limits it to the upper half.
            const bool gap = dy < 0 && std::fabs(dx) < -dy * 0.7;
            const bool bar = std::fabs(dx) <= 6 && y >= 10 && y <= 66;
            return (ring && !gap) || bar;
        },
        kWhite);
    return canvas;
}

// Two-colour diagonal stripes.
Canvas DrawBackdrop()
{
    Canvas canvas(1024, 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            canvas.Set(x, y, ((x + y) / 64) % 2 == 0 ? Colour{20, 24, 40, 255} : Colour{30, 36, 60, 255});
    return canvas;
}

// A question mark in a ring, every pixel either clear or white.
Canvas DrawHelpIcon(const FontRenderer& bold)
{
    Canvas canvas(128, 128);
    canvas.FillShape(Ring(64, 64, 50, 60), kWhite);
    const RenderedGlyph mark = bold.Render('?');
    const int penX = 64 - mark.advance / 2;
    // Centres the ink rather than the line: the first row lands at 64 - rows / 2. With 70 rows and
    // a top of 70 the baseline is 99 and the ink covers rows 29 to 98.
    const int baseline = 64 + mark.top - mark.rows / 2;
    DrawGlyph(canvas, mark, penX, baseline, kWhite, 0, 0, 128, 128, false);
    // Smoothed edges leave partial alphas, and a 1-bit palette has just two entries. This pass
    // must come after all drawing, as it rounds every pixel to one of them.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            canvas.Set(x, y, canvas.at(x, y).a >= 128 ? kWhite : kTransparent);
    return canvas;
}

// A help page: a rounded panel with a title and a few lines of text.
Canvas DrawHelpPage(const FontRenderer& bold, const FontRenderer& regular)
{
    Canvas canvas(640, 960);
    canvas.FillShape(
        [](double x, double y) {
            const double left = 20, top = 20, right = 620, bottom = 940, radius = 40;
            // Clamping finds the nearest point of an inner rectangle set in by the radius; the
            // panel is everything within 40 of it. (30, 500) is 30 away and inside, while (25, 25)
            // is about 49 from (60, 60) and falls outside the rounded corner.
            const double cx = std::clamp(x, left + radius, right - radius);
            const double cy = std::clamp(y, top + radius, bottom - radius);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
        },
        Colour{30, 32, 44, 235});
    DrawCentredText(canvas, bold, "Help", 320, 130, kWhite);
    canvas.FillShape([](double x, double y) { return x >= 60 && x <= 580 && y >= 160 && y <= 164; },
                     Colour{120, 130, 160, 255});
    const char* lines[] = {
        "Touch or click a button to use it.",
        "Drag the joystick to move.",
        "Press Back to return to the app.",
    };
    int baseline = 240;
    for (const char* line : lines) {
        DrawText(canvas, regular, line, 60, baseline, Colour{220, 222, 230, 255});
        baseline += 56;
    }
    return canvas;
}

// Leaves the glyph table empty; the proportional fonts get theirs afterwards. An error from
// EncodePicture passes through to the caller.
Picture Make(const std::string& name, const Canvas& canvas, const PngKind& kind)
{
    return Picture{name, EncodePicture(canvas, kind), {}};
}

}  // namespace

// The order of the list matters to the generator in main.cpp, which numbers its arrays by
// position.
std::vector<Picture> DrawBuiltinPictures(const std::string& fontFolder)
{
    const FontRenderer mono(fontFolder + "/DejaVuSansMono.ttf", 12);
    const FontRenderer sansLarge(fontFolder + "/DejaVuSans.ttf", 46);
    const FontRenderer sansSmall(fontFolder + "/DejaVuSans.ttf", 23);
    const FontRenderer boldHuge(fontFolder + "/DejaVuSans-Bold.ttf", 150);
    const FontRenderer boldMedium(fontFolder + "/DejaVuSans-Bold.ttf", 96);
    const FontRenderer boldTitle(fontFolder + "/DejaVuSans-Bold.ttf", 64);
    const FontRenderer sansText(fontFolder + "/DejaVuSans.ttf", 28);

    // Grey with alpha suits the letter grids because they contain only white at varying alpha; the
    // palette would not be limited to a few steps there.
    const PngKind greyAlpha{PngKind::Type::GreyAlpha, 8, false};
    auto palette = [](int depth, bool transparency) {
        return PngKind{PngKind::Type::Palette, depth, transparency};
    };

    std::vector<Picture> pictures;
    // Six rows from 32 cover codes 32-127, and eight rows from 128 cover 128-255.
    pictures.push_back(Make("/ascii.png", DrawLetterGrid(mono, 32, 6, false), greyAlpha));
    pictures.push_back(Make("/asciiExt.png", DrawLetterGrid(mono, 128, 8, true), greyAlpha));

    std::vector<GlyphRow> arialGlyphs;
    pictures.push_back(
        Make("/Arial.png", DrawGlyphSheet(sansLarge, 512, 64, arialGlyphs), palette(4, true)));
    // The sheet has been drawn by now, so the table is filled. It must be attached before the next
    // push_back, while back() is still this picture.
    pictures.back().glyphs = arialGlyphs;
    std::vector<GlyphRow> avenirGlyphs;
    pictures.push_back(
        Make("/Avenir.png", DrawGlyphSheet(sansSmall, 256, 32, avenirGlyphs), palette(4, true)));
    pictures.back().glyphs = avenirGlyphs;

    pictures.push_back(Make("/Missing.png", DrawMissing(), palette(2, false)));
    pictures.push_back(Make("/Button.png", DrawButton(false), palette(8, true)));
    pictures.push_back(Make("/ButtonDown.png", DrawButton(true), palette(8, true)));
    pictures.push_back(Make("/JoystickOuter.png", DrawJoystickOuter(), palette(8, true)));
    pictures.push_back(Make("/JoystickInner.png", DrawJoystickInner(), palette(8, true)));
    pictures.push_back(Make("/interpreter-logo.png", DrawLogo(boldHuge), palette(8, true)));
    pictures.push_back(Make("/interpreter-spinner.png", DrawSpinner(), palette(8, true)));
    pictures.push_back(Make("/interpreter-power.png", DrawPower(), palette(8, true)));
    pictures.push_back(Make("/interpreter-backdrop.png", DrawBackdrop(), palette(1, false)));
    pictures.push_back(Make("/ZNT-Help-Icon.png", DrawHelpIcon(boldMedium), palette(1, true)));
    pictures.push_back(Make("/ZNT-Help.png", DrawHelpPage(boldTitle, sansText), palette(8, true)));
    return pictures;
}
