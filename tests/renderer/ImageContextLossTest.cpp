// Images across a lost GL context: their textures are kept compressed,
// the EGL context is destroyed and a new one made, and every texture is
// rebuilt with the pixels it had.

#include <gtest/gtest.h>

#include <map>

#include "tests/renderer/ImageTextureFixture.h"

namespace {

using imagetest::Bytes;
using imagetest::ImageTextureTest;
using imagetest::PositionPicture;
using imagetest::Solid;

using ImageContextLossTest = ImageTextureTest;

// The order matters: textures are preserved while the old context still exists, then the context
// is replaced, then the textures are recreated. The pixels to compare with are read before the
// first of these steps.
TEST_F(ImageContextLossTest, PreservedTexturesComeBackInANewContextWithTheirPixels)
{
    // A padded mipmapped picture, a plain one with alpha, an alpha-format
    // one, and a sub image of the plain one.
    ImageDefaults::Current().generateMipmaps = true;
    const Bytes paddedPicture = PositionPicture(100, 50, 1);
    cImageTexture padded;
    padded.LoadFromData(100, 50, paddedPicture.data(), 0);
    // The mipmap default has to be off again before the next load, so that only the padded picture
    // gets mipmaps.
    ImageDefaults::Current().generateMipmaps = false;
    Bytes plainPicture = PositionPicture(30, 20, 2);
    // Starts at the first alpha byte and steps over 8 bytes, so every second pixel becomes half
    // transparent.
    for (size_t i = 3; i < plainPicture.size(); i += 8) plainPicture[i] = 128;
    cImageTexture plain;
    plain.LoadFromData(30, 20, plainPicture.data(), 0);
    plain.SetMagFilter(0);
    Bytes alphaPicture(7 * 3);
    // There are 21 bytes, so the largest value is 20 * 9 = 180 and none wraps round.
    for (size_t i = 0; i < alphaPicture.size(); ++i) alphaPicture[i] = static_cast<unsigned char>(i * 9);
    cImageTexture alpha;
    alpha.LoadFromData(7, 3, alphaPicture.data(), 2);
    cImageTexture sub;
    // The sub image covers x 10 to 20 and y 5 to 10 of the 30 x 20 parent, which gives the size 10
    // x 5 set below.
    sub.parent = &plain;
    sub.u1 = 10.0f / 30.0f;
    sub.v1 = 5.0f / 20.0f;
    sub.u2 = 20.0f / 30.0f;
    sub.v2 = 10.0f / 20.0f;
    sub.imageWidth = 10;
    sub.imageHeight = 5;
    const Bytes subBefore = Raw(sub);
    ASSERT_EQ(subBefore.size(), 10u * 5u * 4u);

    std::map<cImageTexture*, Bytes> before;
    for (cImageTexture* image : {&padded, &plain, &alpha}) before[image] = Texture(*image);

    cImageTexture::PreserveAllTextures();
    for (cImageTexture* image : {&padded, &plain, &alpha}) EXPECT_TRUE(image->HasCompressedBackup());
    EXPECT_FALSE(sub.HasCompressedBackup()) << "a sub image has no texture to keep";

    ASSERT_NO_FATAL_FAILURE(ReplaceContext());
    // Nothing is bound in a new context, so the cached names must be 0 as well; a new texture may
    // be given the same name as a lost one.
    for (int stage = 0; stage < 8; ++stage) ASSERT_EQ(RendererGL::Cache().boundTexture[stage], 0u);
    cImageTexture::RecreateAllTextures();

    for (cImageTexture* image : {&padded, &plain, &alpha}) {
        ASSERT_NE(image->GetTextureID(), 0u);
        EXPECT_TRUE(glIsTexture(image->GetTextureID()));
        EXPECT_EQ(Texture(*image), before[image]);
    }
    // The sub image still has no texture of its own, and its pixels are right again because its
    // parent's are.
    EXPECT_EQ(sub.textureName, 0u);
    EXPECT_EQ(Raw(sub), subBefore);
    EXPECT_EQ(Raw(padded), paddedPicture);
    EXPECT_EQ(Raw(alpha), alphaPicture);

    // The sampler settings and the mipmaps came back with them.
    EXPECT_EQ(Parameter(plain, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(Parameter(padded, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    RendererGL::BindTextureForEditing(padded.GetTextureID());
    GLint level1 = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1);
    // Level 1 is half of level 0, so 64 means a texture 128 wide: the 100 pixels were padded to a
    // power of two.
    EXPECT_EQ(level1, 64);
    EXPECT_TRUE(reports_.warnings().empty());
}

TEST_F(ImageContextLossTest, AnImageWithAnOlderBackupIsRebuiltFromThatBackup)
{
    const Bytes older = Solid(8, 8, 200, 0, 0, 255);
    const Bytes newer = Solid(8, 8, 0, 0, 200, 255);
    cImageTexture image;
    image.LoadFromData(8, 8, older.data(), 0);
    image.SetCompressedBackup(older.data(), uint32_t(older.size()));
    // An edit that keeps the backup: the texture moves on, the backup not.
    image.UpdateRegion(0, 0, 8, 8, newer.data());
    ASSERT_EQ(Texture(image), newer);

    // An image that already has a backup keeps it and is not read again, so the newer pixels are
    // lost with the context.
    cImageTexture::PreserveAllTextures();
    ASSERT_NO_FATAL_FAILURE(ReplaceContext());
    cImageTexture::RecreateAllTextures();
    EXPECT_EQ(Texture(image), older);
}

TEST_F(ImageContextLossTest, ATextureNeverPreservedComesBackBlank)
{
    const Bytes picture = Solid(8, 4, 9, 9, 9, 255);
    cImageTexture image;
    image.LoadFromData(8, 4, picture.data(), 0);
    ASSERT_NO_FATAL_FAILURE(ReplaceContext());
    cImageTexture::RecreateAllTextures();
    const Bytes texture = Texture(image);
    ASSERT_EQ(texture.size(), 8u * 4u * 4u);
    // The texture comes back at its full size, 8 * 4 * 4 = 128 bytes, with every byte zero.
    EXPECT_EQ(texture, Bytes(texture.size(), 0));
}

TEST_F(ImageContextLossTest, ADepthRenderTextureIsKeptInItsOwnFormat)
{
    cImageTexture depth;
    depth.CreateRenderTexture(16, 16, 1, false);
    cImageTexture::PreserveAllTextures();
    // The error state belongs to the context, so it has to be read before the context is replaced.
    EXPECT_EQ(RendererGL::Gl().GetError(), static_cast<GLenum>(GL_NO_ERROR))
        << "reading a depth texture as colour bytes is a GL error";
    EXPECT_TRUE(depth.HasCompressedBackup());
    ASSERT_NO_FATAL_FAILURE(ReplaceContext());
    cImageTexture::RecreateAllTextures();
    EXPECT_NE(depth.GetTextureID(), 0u);
    EXPECT_TRUE(reports_.warnings().empty());
}

}  // namespace
