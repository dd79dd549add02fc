/*
 * Checks the file names built from an image path and two scales, and the name of the sub-images
 * text file derived from such a copy's name. These are string checks: no image is opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/renderer/ImageCacheNames.h"

namespace {

TEST(ImageCacheNames, ScaledCopyNames)
{
    struct Case {
        const char* path;
        float scaleX;
        float scaleY;
        const char* name;
    };
    // A dot starts an extension only after the last slash or backslash, so "/my.folder/picture"
    // stays whole. Scales print with six decimals, and the copy ends in .png even when the source
    // was .jpg.
    const Case cases[] = {
        {"img.png", 0.5f, 0.25f, "img_0.500000_0.250000.png"},
        {"/media/sprites/hero.jpg", 2.0f, 1.0f, "/media/sprites/hero_2.000000_1.000000.png"},
        {"/media/a.b.png", 0.1f, 1.5f, "/media/a.b_0.100000_1.500000.png"},
        {"noextension", 1.0f, 3.0f, "noextension_1.000000_3.000000.png"},
        {"/my.folder/picture", 0.75f, 0.75f, "/my.folder/picture_0.750000_0.750000.png"},
        {"my.folder\\picture", 0.75f, 0.75f, "my.folder\\picture_0.750000_0.750000.png"},
        {"/big.png", 1234.5f, 0.001f, "/big_1234.500000_0.001000.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageCacheFileName(c.path, c.scaleX, c.scaleY), c.name) << c.path;
    }
}

TEST(ImageCacheNames, SubImagesFileSitsBesideTheCopy)
{
    EXPECT_EQ(ImageCacheSubImagesFileName("img_0.500000_0.250000.png"),
              "img_0.500000_0.250000 subimages.txt");
    EXPECT_EQ(ImageCacheSubImagesFileName(ImageCacheFileName("/a/walk.png", 2.0f, 2.0f)),
              "/a/walk_2.000000_2.000000 subimages.txt");
}

}  // namespace
