// Images to image memblocks and back on the headless GL host: the layout,
// the header checks before any image is touched, refilling an image, and
// alpha-only images.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/memblock/MemoryBlock.h"
#include "engine/renderer/ImageCommandIds.h"
#include "engine/renderer/ImageTexture.h"
#include "tests/support/EngineHostFixture.h"

namespace {

using namespace zntest;
using E = EngineCommands;
using Pixels = std::vector<unsigned char>;

// Turns images into memblocks and back on a headless GL host, and checks sizes, header fields and
// pixel bytes. An image memblock is a 12-byte header of three ints (width, height and the value
// 32) followed by four bytes per pixel. The helpers build images and memblocks directly, so a
// header can claim more pixels than are present. Refusals are checked by their text and by what
// they leave behind: whether an image got registered, and whether an existing one kept its pixels.
class MemblockImage : public EngineOnHost {
protected:
    void SetUp() override
    {
        EngineOnHost::SetUp();
        Start(32, 32);
        // Cleared after the host has started, so tests see only errors of their own commands.
        errors.clear();
    }

    // Memblocks outlive the fixture object, and the tests use fixed IDs that can be created only
    // while free.
    void TearDown() override { cMemoryBlock::DeleteAll(); }

    // The caller must pass enough pixels for the format: four bytes each for 0, one alpha byte
    // each for 2.
    static void MakeImage(std::uint32_t id, std::uint32_t width, std::uint32_t height, const Pixels& pixels,
                          int format = 0)
    {
        auto image = std::make_unique<cImageTexture>();
        image->LoadFromData(width, height, pixels.data(), format);
        ImageCommandIds::Register(std::move(image), id);
    }

    static Pixels PixelsOf(std::uint32_t id)
    {
        unsigned char* raw = nullptr;
        // GetRawData hands over a new array that the caller must free with delete[]. A size of
        // zero or less gives an empty result.
        const int size = E::FindImageByID(id)->GetRawData(&raw);
        Pixels pixels(raw, raw + (size > 0 ? size : 0));
        delete[] raw;
        return pixels;
    }

    static Pixels BytesOf(std::uint32_t id)
    {
        // The memblock must exist, as the pointer is used without a check.
        const cMemoryBlock* memblock = cMemoryBlock::Find(id);
        return Pixels(memblock->GetData(), memblock->GetData() + memblock->GetSize());
    }

    // An image memblock with this header and count pixel bytes of value.
    static void MakeImageMemblock(std::uint32_t id, std::int32_t width, std::int32_t height, std::size_t count,
                                  unsigned char value = 0x40)
    {
        // The size follows count and not width times height, so a test can make a header that
        // claims more than is there.
        E::CreateMemblock(id, std::uint32_t(12 + count));
        E::SetMemblockInt(id, 0, width);
        E::SetMemblockInt(id, 4, height);
        E::SetMemblockInt(id, 8, 32);
        if (count) std::memset(E::GetMemblockPointer(id) + 12, value, count);
    }

    static std::string LastError() { return errors.empty() ? std::string() : errors.back(); }
};

TEST_F(MemblockImage, TwoByOneRoundTrips)
{
    // The channel values differ, so swapped channels or pixels would show in the comparison.
    const Pixels pixels = {255, 0, 0, 255, 10, 20, 30, 40};
    MakeImage(10, 2, 1, pixels);
    E::CreateMemblockFromImage(1, 10);
    ASSERT_TRUE(errors.empty()) << LastError();
    // 12 header bytes plus 2 x 1 pixels of 4 bytes make 20.
    EXPECT_EQ(E::GetMemblockSize(1), 20);
    EXPECT_EQ(E::GetMemblockInt(1, 0), 2);
    EXPECT_EQ(E::GetMemblockInt(1, 4), 1);
    EXPECT_EQ(E::GetMemblockInt(1, 8), 32);
    const Pixels bytes = BytesOf(1);
    EXPECT_EQ(Pixels(bytes.begin() + 12, bytes.end()), pixels);

    E::CreateImageFromMemblock(11, 1);
    ASSERT_TRUE(errors.empty()) << LastError();
    EXPECT_EQ(E::GetImageWidth(11), 2.0f);
    EXPECT_EQ(E::GetImageHeight(11), 1.0f);
    EXPECT_EQ(PixelsOf(11), pixels);

    // The editor's road: a free memblock ID, the pointer, then deletion.
    const std::uint32_t memblock = E::CreateMemblockFromImage(11);
    EXPECT_EQ(memblock, 100001u);
    EXPECT_EQ(std::memcmp(E::GetMemblockPointer(memblock) + 12, pixels.data(), 8), 0);
    E::DeleteMemblock(memblock);
    EXPECT_EQ(E::GetMemblockExists(memblock), 0);
}

TEST_F(MemblockImage, RefillsAnExistingImage)
{
    MakeImage(10, 2, 1, Pixels(8, 200));
    // 3 x 2 x 4 is 24 bytes, more than the 8 of the old image, so its size must change along with
    // its pixels.
    MakeImageMemblock(2, 3, 2, 24, 0x55);
    E::CreateImageFromMemblock(10, 2);
    ASSERT_TRUE(errors.empty()) << LastError();
    EXPECT_EQ(E::GetImageWidth(10), 3.0f);
    EXPECT_EQ(E::GetImageHeight(10), 2.0f);
    EXPECT_EQ(PixelsOf(10), Pixels(24, 0x55));
    EXPECT_NE(E::GetImageTextureID(10), 0);
}

TEST_F(MemblockImage, ZeroSizeLeavesTheImageRegisteredWithoutPixels)
{
    // Height 5 is valid; the zero width alone must cause the refusal. No pixel bytes are needed,
    // as 0 x 5 is 0.
    MakeImageMemblock(3, 0, 5, 0);
    E::CreateImageFromMemblock(12, 3);
    EXPECT_EQ(LastError(), "Failed to create image from memblock, width and height must be greater than 0");
    // A zero size is refused only after the new image is registered, so the ID stays taken. A
    // memblock that is too small is refused earlier and leaves no image.
    EXPECT_EQ(E::GetImageExists(12), 1);
    // A memblock too short to hold a header reads as width 0.
    E::CreateMemblock(4, 3);
    E::CreateImageFromMemblock(13, 4);
    EXPECT_EQ(LastError(), "Failed to create image from memblock, width and height must be greater than 0");
}

// A header together with fewer pixel bytes than width x height x 4.
struct ShortCase {
    std::int32_t width;
    std::int32_t height;
    std::size_t pixelBytes;
};

TEST_F(MemblockImage, PixelsTheHeaderClaimsMustAllBeThereBeforeAnyImageIsTouched)
{
    const Pixels original = {1, 2, 3, 4, 5, 6, 7, 8};
    MakeImage(10, 2, 1, original);
    // The first needs 24 bytes and has 23; the second needs 4 and has none. The last claims nearly
    // 2^64 bytes, so it strains even a 64-bit product.
    const ShortCase cases[] = {
        {3, 2, 23},
        {1, 1, 0},
        // 65536 x 16384 x 4 is 2^32: a 32-bit product would wrap to 0.
        {65536, 16384, 0},
        {0x7FFFFFFF, 0x7FFFFFFF, 4},
    };
    // Every case gets a new ID, since creating a memblock under a used one is refused.
    std::uint32_t memblock = 20;
    for (const ShortCase& c : cases) {
        MakeImageMemblock(memblock, c.width, c.height, c.pixelBytes);
        errors.clear();
        // Tried on an existing image and on a free ID: the first must keep its pixels and the
        // second must stay free.
        E::CreateImageFromMemblock(10, memblock);
        E::CreateImageFromMemblock(30, memblock);
        ASSERT_EQ(errors.size(), 2u) << c.width << "x" << c.height;
        EXPECT_EQ(errors[0], "Failed to create image 10 from memblock " + std::to_string(memblock) +
                                 ", memblock is too small for a " + std::to_string(c.width) + "x" +
                                 std::to_string(c.height) + " image");
        EXPECT_EQ(E::GetImageExists(30), 0);
        EXPECT_EQ(PixelsOf(10), original);
        ++memblock;
    }
}

TEST_F(MemblockImage, AlphaOnlyImagesBecomeBlackRgba)
{
    // Format 2 stores one alpha byte per pixel, so four bytes fill a 2 x 2 image.
    MakeImage(14, 2, 2, Pixels{0, 85, 170, 255}, 2);
    E::CreateMemblockFromImage(5, 14);
    ASSERT_TRUE(errors.empty()) << LastError();
    ASSERT_EQ(E::GetMemblockSize(5), 12 + 16);
    const Pixels bytes = BytesOf(5);
    // Each alpha value lands in the fourth byte behind a black colour: 85 becomes 0, 0, 0, 85.
    const Pixels expected = {0, 0, 0, 0, 0, 0, 0, 85, 0, 0, 0, 170, 0, 0, 0, 255};
    EXPECT_EQ(Pixels(bytes.begin() + 12, bytes.end()), expected);
}

TEST_F(MemblockImage, RefusalsNameTheirReason)
{
    MakeImage(10, 2, 2, Pixels(16, 9));
    auto sub = std::make_unique<cImageTexture>();
    // A 1 x 1 piece of image 10, which must be registered first because it is looked up by ID
    // here.
    sub->MakeSubImage(E::FindImageByID(10), 0, 0, 1, 1);
    ImageCommandIds::Register(std::move(sub), 15);

    // Takes ID 6, so the next call fails on the used ID although image 10 is valid.
    E::CreateMemblock(6, 4);
    E::CreateMemblockFromImage(6, 10);
    EXPECT_EQ(LastError(), "Failed to create memblock 6 from image 10, memblock already exists");
    E::CreateMemblockFromImage(7, 99);
    EXPECT_EQ(LastError(), "Failed to create memblock 7 from image 99, image does not exist");
    E::CreateMemblockFromImage(7, 15);
    EXPECT_EQ(LastError(), "Failed to create memblock from image 15, atlas sub images are not supported");
    // Neither refusal for ID 7 left an empty memblock behind.
    EXPECT_EQ(E::GetMemblockExists(7), 0);
    E::CreateImageFromMemblock(16, 99);
    EXPECT_EQ(LastError(), "Failed to create image 16 from memblock 99, memblock does not exist");
    // The form that picks its own ID returns 0 when the memblock is missing.
    EXPECT_EQ(E::CreateImageFromMemblock(99), 0u);
}

}  // namespace
