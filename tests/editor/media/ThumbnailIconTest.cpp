// How a media icon is made from an image's pixels: fitted to the width on a
// white square, then framed, and its grey twin.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editor/media/ThumbnailIcon.h"

namespace {

// Builds images of one colour, sends them through the thumbnail steps and reads single pixels
// back. Solid makes the input through FromRgba, At fetches a pixel as an Rgb, and the comparison
// and stream output of Rgb let a failed check print both colours. Fitting to a square is tested
// first, then the framed icon built from it, then the grey version and the handling of alpha.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb At(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

wxImage Solid(int width, int height, Rgb colour)
{
    // The pixel bytes live only until this function returns, so the returned image must not go on
    // pointing into them.
    std::vector<unsigned char> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {static_cast<unsigned char>(colour.r), static_cast<unsigned char>(colour.g),
                                 static_cast<unsigned char>(colour.b), 255});
    return ThumbnailIcon::FromRgba(rgba.data(), width, height, false);
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};

TEST(ThumbnailIcon, ALandscapeImageIsFittedToTheWidthAndCentred)
{
    // At 48 wide, the height becomes 50 * 48 / 100 = 24. The 24 rows left over are split evenly,
    // so red fills rows 12 to 35.
    const wxImage square = ThumbnailIcon::FitToSquare(Solid(100, 50, kRed), 48);
    ASSERT_EQ(square.GetWidth(), 48);
    ASSERT_EQ(square.GetHeight(), 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(At(square, x, y), (y >= 12 && y < 36) ? kRed : kWhite) << x << ", " << y;
}

TEST(ThumbnailIcon, APortraitImageIsStretchedToFillTheSquare)
{
    // Keeping the proportions would need 96 rows; the height is held to 48 instead, so no white is
    // left and nothing is cut off.
    const wxImage square = ThumbnailIcon::FitToSquare(Solid(50, 100, kRed), 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(At(square, x, y), kRed) << x << ", " << y;
    // A strip far wider than high keeps a row.
    const wxImage strip = ThumbnailIcon::FitToSquare(Solid(1000, 2, kRed), 48);
    // The fitted height is 2 * 48 / 1000, which is below 1 and would vanish; one row is kept, and
    // it lands at (48 - 1) / 2 = 23.
    EXPECT_EQ(At(strip, 10, 23), kRed);
    EXPECT_EQ(At(strip, 10, 22), kWhite);
}

TEST(ThumbnailIcon, TheIconHasAWhiteFrameOfTwoPixels)
{
    const wxImage icon = ThumbnailIcon::MakeIcon(Solid(50, 100, kRed), 48);
    ASSERT_EQ(icon.GetWidth(), 48);
    for (int i = 0; i < 48; ++i)
        for (int edge : {0, 1, 46, 47}) {
            ASSERT_EQ(At(icon, i, edge), kWhite) << i << ", " << edge;
            ASSERT_EQ(At(icon, edge, i), kWhite) << edge << ", " << i;
        }
    for (int y = 2; y < 46; ++y)
        for (int x = 2; x < 46; ++x)
            ASSERT_EQ(At(icon, x, y), kRed) << x << ", " << y;

    // The landscape image's band, shrunk by 44/48 inside the frame.
    const wxImage band = ThumbnailIcon::MakeIcon(Solid(100, 50, kRed), 48);
    // Rows 12 to 36 of the square map to about 13 to 35 in the icon: 12 * 44 / 48 + 2 and 36 * 44
    // / 48 + 2. The samples stay clear of those borders, where scaling may blend colours. Columns
    // 2 and 45 are the first and last inside the frame.
    EXPECT_EQ(At(band, 24, 8), kWhite);
    EXPECT_EQ(At(band, 24, 24), kRed);
    EXPECT_EQ(At(band, 2, 20), kRed);
    EXPECT_EQ(At(band, 45, 30), kRed);
    EXPECT_EQ(At(band, 24, 40), kWhite);
}

TEST(ThumbnailIcon, GreyUsesTheEditorsOwnWeights)
{
    // Colours where these weights and the common 0.299/0.587 round apart.
    const struct {
        Rgb colour;
        int grey;
    } cases[] = {{{250, 0, 0}, 74}, {{0, 242, 0}, 143}, {{0, 0, 200}, 23}, {{255, 255, 255}, 255}};
    for (const auto& c : cases) {
        const wxImage grey = ThumbnailIcon::Grey(Solid(4, 4, c.colour));
        // For red 250 this gives 74.25, so 74, where 0.299 would give 74.75 and round to 75. The
        // three weights add up to 1, which keeps white at 255.
        const float expected = 0.297f * float(c.colour.r) + 0.589f * float(c.colour.g) + 0.114f * float(c.colour.b);
        EXPECT_EQ(c.grey, int(std::lround(expected)));
        EXPECT_EQ(At(grey, 1, 1), (Rgb{c.grey, c.grey, c.grey})) << c.colour;
    }
}

TEST(ThumbnailIcon, AlphaIsKeptOnlyWhenAsked)
{
    // Two pixels of four bytes each, so the second starts at 50 and its alpha is 80. The colours
    // must come through as they are, not multiplied by alpha.
    const unsigned char rgba[] = {10, 20, 30, 40, 50, 60, 70, 80};
    const wxImage plain = ThumbnailIcon::FromRgba(rgba, 2, 1, false);
    EXPECT_FALSE(plain.HasAlpha());
    EXPECT_EQ(At(plain, 1, 0), (Rgb{50, 60, 70}));
    const wxImage withAlpha = ThumbnailIcon::FromRgba(rgba, 2, 1, true);
    ASSERT_TRUE(withAlpha.HasAlpha());
    EXPECT_EQ(withAlpha.GetAlpha(0, 0), 40);
    EXPECT_EQ(withAlpha.GetAlpha(1, 0), 80);
}

}  // namespace
