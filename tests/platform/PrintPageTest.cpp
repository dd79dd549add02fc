// The printed page as cairo draws it for the print dialog, rendered into
// pixels without a printer or a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/linux/GtkProviders.h"
#include "engine/platform/linux/PrintPage.h"

namespace {

struct Rgb {
    int r, g, b;
};

// A 2 x 2 picture: red, green / blue, and a transparent yellow whose colour
// still prints (the picture's bitmap has no alpha on paper).
const std::vector<unsigned char> kPicture = {
    255, 0, 0, 255,   0, 255, 0, 255,
    0, 0, 255, 255,   255, 255, 0, 0,
};

PrintJob PictureJob(float percent)
{
    PrintJob job;
    job.name = "Image";
    job.rgba = kPicture;
    job.width = 2;
    job.height = 2;
    job.sizePercent = percent;
    return job;
}

Rgb At(const std::vector<unsigned char>& page, int pageWidth, int x, int y)
{
    const unsigned char* p = &page[(size_t(y) * size_t(pageWidth) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

void ExpectColour(const Rgb& seen, const Rgb& wanted, const char* where)
{
    EXPECT_NEAR(seen.r, wanted.r, 2) << where;
    EXPECT_NEAR(seen.g, wanted.g, 2) << where;
    EXPECT_NEAR(seen.b, wanted.b, 2) << where;
}

TEST(PrintPage, PictureIsStretchedToItsPlaceOnWhitePaper)
{
    // Page 200 x 300: margin 5, printed 190 x 190 at (5, 5).
    const std::vector<unsigned char> page = PrintPage::Render(PictureJob(100), 200, 300);
    ASSERT_EQ(page.size(), size_t(200 * 300 * 4));
    const Rgb white{255, 255, 255};
    ExpectColour(At(page, 200, 2, 2), white, "margin corner");
    ExpectColour(At(page, 200, 100, 250), white, "below the picture");
    ExpectColour(At(page, 200, 197, 100), white, "right of the picture");
    ExpectColour(At(page, 200, 52, 52), {255, 0, 0}, "top left quarter");
    ExpectColour(At(page, 200, 147, 52), {0, 255, 0}, "top right quarter");
    ExpectColour(At(page, 200, 52, 147), {0, 0, 255}, "bottom left quarter");
    ExpectColour(At(page, 200, 147, 147), {255, 255, 0}, "transparent pixel keeps its colour");
    // The picture reaches its edges: no fade into the paper.
    ExpectColour(At(page, 200, 5, 5), {255, 0, 0}, "first printed pixel");
    ExpectColour(At(page, 200, 194, 194), {255, 255, 0}, "last printed pixel");
    ExpectColour(At(page, 200, 195, 195), white, "just past the picture");
}

TEST(PrintPage, HalfSizeAndNothing)
{
    const std::vector<unsigned char> half = PrintPage::Render(PictureJob(50), 200, 300);
    // 95 x 95 at (5, 5).
    ExpectColour(At(half, 200, 7, 7), {255, 0, 0}, "half size, top left");
    ExpectColour(At(half, 200, 97, 97), {255, 255, 0}, "half size, bottom right");
    ExpectColour(At(half, 200, 102, 102), {255, 255, 255}, "half size, past the picture");

    const std::vector<unsigned char> none = PrintPage::Render(PictureJob(0), 40, 40);
    for (size_t i = 0; i < none.size(); ++i)
        ASSERT_EQ(none[i], 255) << "byte " << i;

    // Pixels fewer than the stated size are not read.
    PrintJob shortJob = PictureJob(100);
    shortJob.rgba = std::span<const unsigned char>(kPicture.data(), 12);
    const std::vector<unsigned char> blank = PrintPage::Render(shortJob, 40, 40);
    ExpectColour(At(blank, 40, 20, 20), {255, 255, 255}, "short pixel data");
    EXPECT_TRUE(PrintPage::Render(PictureJob(100), 0, 10).empty());
}

// GTK's own print operation, written to a PDF instead of a printer; it
// needs a display to start GTK.
TEST(PrintPage, GtkPrintOperationExportsOnePage)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no display for GTK";
    // The accessibility bridge GTK loads at start keeps strings it never
    // frees; nothing here needs it.
    setenv("NO_AT_BRIDGE", "1", 0);
    const std::string pdf = ::testing::TempDir() + "printed-image.pdf";
    std::remove(pdf.c_str());
    ASSERT_EQ(ExportPrintWithGtk(PictureJob(100), pdf), PrintOutcome::Printed);
    std::ifstream file(pdf, std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(contents.size(), 100u);
    EXPECT_EQ(contents.substr(0, 5), "%PDF-");
    EXPECT_NE(contents.find("/Type /Page"), std::string::npos);
    EXPECT_NE(contents.find("/Subtype /Image"), std::string::npos);
}

} // namespace
