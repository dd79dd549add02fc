/*
 * Each test makes its own EglHost, an off-screen GL context of a given size, and stops at once if
 * host.ok() is false, since the GL calls need a current context. The tests draw with plain glClear
 * calls and read the result through PixelReadback, which fixes the row order and colour accuracy
 * that other pixel tests can build on.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>

#include "tests/support/EglHost.h"
#include "tests/support/Pixels.h"

namespace {

TEST(HeadlessHost, GivesACompatibilityContextOfAtLeastGl2)
{
    zntest::EglHost host(64, 32);
    ASSERT_TRUE(host.ok()) << host.error();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_GE(version[0], '2');
    // Fixed-function entry points exist only in a compatibility profile.
    EXPECT_NE(zntest::EglHost::getProcAddress("glBegin"), nullptr);
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(samples, 0);
}

TEST(HeadlessHost, ClearColourReadsBackAtEveryCorner)
{
    zntest::EglHost host(64, 32);
    ASSERT_TRUE(host.ok()) << host.error();
    glViewport(0, 0, 64, 32);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    zntest::PixelReadback pixels(64, 32);
    // Half of 255 is 127.5, which may be stored as 127 or 128, so the colours are compared with
    // Near and not for equality.
    const zntest::Rgba orange{255, 128, 0, 255};
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 31}, {63, 31}, {20, 10}})
        EXPECT_TRUE(zntest::Near(pixels.at(x, y), orange)) << x << "," << y;
}

TEST(HeadlessHost, ReadbackRowsRunFromTheTop)
{
    zntest::EglHost host(16, 16);
    ASSERT_TRUE(host.ok()) << host.error();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL's window origin is bottom-left: a scissored clear of the lowest
    // 4 rows must show up as the last rows of the top-down picture.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 16, 4);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    zntest::PixelReadback pixels(16, 16);
    // GL rows 0 to 3 are rows 15 down to 12 from the top, so rows 12 and 11 lie on either side of
    // the edge.
    EXPECT_TRUE(zntest::Near(pixels.at(5, 15), {0, 0, 255, 255}));
    EXPECT_TRUE(zntest::Near(pixels.at(5, 12), {0, 0, 255, 255}));
    EXPECT_TRUE(zntest::Near(pixels.at(5, 11), {0, 0, 0, 255}));
    EXPECT_TRUE(zntest::Near(pixels.at(5, 0), {0, 0, 0, 255}));
}

}  // namespace
