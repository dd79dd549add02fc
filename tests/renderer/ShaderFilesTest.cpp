// Shader sources read from files through the engine's file object: user
// shaders, lighting templates, and the full-screen and sprite passes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/renderer/ShaderSourceFixup.h"
#include "tests/renderer/ShaderGlFixture.h"
#include "tests/support/PrivateEnvironment.h"

namespace {

using zntest::Near;
using zntest::PixelReadback;

class ShaderFilesTest : public zntest::ShaderGlTest {
protected:
    // Writes the file under the test's private folder; the "raw:" name the
    // engine opens it by.
    std::string WriteFile(const std::string& leaf, const std::string& bytes)
    {
        // The engine opens the file by its full path, so the folder has to exist before the stream
        // below is opened.
        const std::filesystem::path folder = std::filesystem::path(zntest::TestRoot()) / "shaders";
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / leaf;
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the caller hands the name to the engine. Binary mode keeps line ends and NUL
        // bytes as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return "raw:" + path.string();
    }
    // Yields an empty text when nothing was reported, so it can be streamed into an assertion
    // without looking at the list first.
    static std::string FirstError() { return Messages().errors.empty() ? "" : Messages().errors.front(); }
};

const char* kVertex =
    "attribute highp vec4 position;\n"
    "uniform highp mat4 znt_Ortho;\n"
    "void main() { gl_Position = znt_Ortho * position; }\n";

TEST_F(ShaderFilesTest, LoadShaderCompilesBothFilesUnderTheirNames)
{
    const std::string vertex = WriteFile("plain.vs", kVertex);
    const std::string pixel = WriteFile("plain.ps", "void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }\n");
    cShaderProgram shader;
    shader.LoadShader(vertex.c_str(), pixel.c_str());
    ASSERT_TRUE(shader.IsValid()) << FirstError();
    EXPECT_EQ(shader.GetVertexName().GetStr(), vertex);
    EXPECT_EQ(shader.GetPixelName().GetStr(), pixel);
    // The mask covers bits 9 to 12; of these, only 0x200 may be set after a load from two files.
    EXPECT_EQ(shader.GetFlags() & 0x1E00u, 0x200u);
    // Two triangles over the 64 by 64 view. The shader reads a vec4 from two floats, and GL fills
    // in z as 0 and w as 1.
    const float quad[12] = {0, 0, 64, 0, 0, 64, 64, 0, 64, 64, 0, 64};
    shader.MakeActive();
    shader.SetAttribFloat(shader.GetAttribPosition(), 2, 0, quad);
    shader.DrawTriangles(0, 6);
    EXPECT_TRUE(Near(PixelReadback(kWidth, kHeight).at(32, 32), {255, 0, 255, 255}));

    // Messages name the files.
    const std::string broken = WriteFile("broken.ps", "void main() { gl_FragColor = missing; }\n");
    shader.LoadShader(vertex.c_str(), broken.c_str());
    EXPECT_FALSE(shader.IsValid());
    // Searching backwards from position 0 can match only at the start, so this tests a prefix; the
    // compiler's own log follows the colon. The first load reported nothing, which makes this the
    // first error.
    EXPECT_EQ(FirstError().rfind("Pixel shader " + broken + " failed to compile: ", 0), 0u) << FirstError();
}

TEST_F(ShaderFilesTest, MissingFilesWarnAndLeaveTheShaderAsItWas)
{
    const std::string vertex = WriteFile("ok.vs", kVertex);
    const std::string pixel = WriteFile("ok.ps", "void main() { gl_FragColor = vec4(1.0); }\n");
    cShaderProgram shader;
    shader.LoadShader(vertex.c_str(), pixel.c_str());
    ASSERT_TRUE(shader.IsValid());
    const uint32_t program = shader.GetProgram();

    const std::string missing = "raw:" + zntest::TestRoot() + "/shaders/none.glsl";
    // Four loads that must change nothing: two name a file that was never written and two pass a
    // null name. The missing files give one warning each and the null names none, hence two
    // warnings below.
    shader.LoadShader(missing.c_str(), pixel.c_str());
    shader.LoadShader(vertex.c_str(), missing.c_str());
    shader.LoadShader(nullptr, pixel.c_str());
    shader.LoadShader(vertex.c_str(), nullptr);
    EXPECT_EQ(Messages().warnings, (std::vector<std::string>{"Failed to open vertex shader file " + missing + " for reading",
                                                             "Failed to open pixel shader file " + missing + " for reading"}));
    EXPECT_TRUE(shader.IsValid());
    // The program id and the vertex name are still those of the successful load, not those of the
    // last attempt.
    EXPECT_EQ(shader.GetProgram(), program);
    EXPECT_EQ(shader.GetVertexName().GetStr(), vertex);
}

TEST_F(ShaderFilesTest, APixelFileWithTheFogPrototypeMakesATemplate)
{
    const std::string vertex = WriteFile("lit.vs", kVertex);
    const std::string pixelText = "vec3 ApplyFog( mediump vec3 color, highp vec3 pointPos );\n"
                                  "void main() { gl_FragColor = vec4(ApplyFog(vec3(1.0), vec3(0.0)), 1.0); }\n";
    const std::string pixel = WriteFile("lit.ps", pixelText);
    zntest::CountingGl::Clear();
    cShaderProgram shader;
    shader.LoadShader(vertex.c_str(), pixel.c_str());
    EXPECT_TRUE(shader.IsValid());
    EXPECT_TRUE(shader.IsTemplate());
    // The text calls ApplyFog without giving it a body and could not link as it stands, so it is
    // stored and not compiled.
    EXPECT_EQ(zntest::CountingGl::Count("glCompileShader"), 0u);
    // A template keeps its precision words: the stored text equals the file byte for byte.
    EXPECT_EQ(shader.GetPixelSource().GetStr(), pixelText);
    EXPECT_TRUE(Messages().errors.empty());
}

TEST_F(ShaderFilesTest, ATextEndsAtItsFirstNulByte)
{
    // The length 11 is passed because a plain literal would end at its leading NUL: three raw
    // bytes and the eight characters of " garbage".
    const std::string vertex = WriteFile("nul.vs", std::string(kVertex) + std::string("\0\x01\xff garbage", 11));
    const std::string pixel = WriteFile("nul.ps", "void main() { gl_FragColor = vec4(1.0); }\n");
    cShaderProgram shader;
    shader.LoadShader(vertex.c_str(), pixel.c_str());
    EXPECT_TRUE(shader.IsValid()) << FirstError();
    // Only the text before the NUL, with its precision words removed.
    EXPECT_EQ(shader.GetVertexSource().GetStr(), ShaderSourceFixup::RemovePrecision(kVertex));
}

TEST_F(ShaderFilesTest, FullScreenPassDrawsTheUserPixelShaderOverTheWholeView)
{
    const std::string pixel = WriteFile("pass.ps", "uniform sampler2D texture0;\nvarying mediump vec2 uvVarying;\n"
                                                   "void main() { gl_FragColor = vec4(uvVarying, 0.0, 1.0); }\n");
    cShaderProgram pass;
    pass.LoadFullScreenShader(pixel.c_str());
    ASSERT_TRUE(pass.IsValid()) << FirstError();
    EXPECT_STREQ(pass.GetVertexName().GetStr(), "Fullscreen");
    EXPECT_EQ(pass.GetPixelName().GetStr(), pixel);
    // The mask is one bit wider than in the two-file test, bits 9 to 13, and again only 0x200 may
    // be set.
    EXPECT_EQ(pass.GetFlags() & 0x3E00u, 0x200u);
    // Two triangles in clip coordinates, three floats to a vertex, from -1 to 1 on both axes; no
    // pixel projection is involved.
    const float corners[18] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, 1, -1, 0, -1, -1, 0};
    pass.MakeActive();
    pass.SetAttribFloat(pass.GetAttribPosition(), 3, 0, corners);
    pass.DrawTriangles(0, 6);
    // u grows to the right and v downwards from the top left.
    PixelReadback pixels(kWidth, kHeight);
    // Values are taken at pixel centres: u = (x + 0.5) / 64, so pixel 0 gives 0.0078 x 255, about
    // 2, and pixel 63 gives 0.992 x 255, about 253.
    EXPECT_TRUE(Near(pixels.at(0, 0), {2, 2, 0, 255}));
    EXPECT_TRUE(Near(pixels.at(63, 0), {253, 2, 0, 255}));
    EXPECT_TRUE(Near(pixels.at(0, 63), {2, 253, 0, 255}));

    const std::string missing = "raw:" + zntest::TestRoot() + "/shaders/none.ps";
    pass.LoadFullScreenShader(missing.c_str());
    pass.LoadFullScreenShader(nullptr);
    // One warning for two calls: the null name is ignored without a message.
    EXPECT_EQ(Messages().warnings, std::vector<std::string>{"Failed to open pixel shader file " + missing + " for reading"});
    EXPECT_TRUE(pass.IsValid());
    EXPECT_EQ(pass.GetPixelName().GetStr(), pixel);
}

TEST_F(ShaderFilesTest, SpritePassUsesTheTexturedVertexSource)
{
    // The swizzle swaps red and blue, so the output differs from the vertex colour that goes in.
    const std::string pixel = WriteFile("sprite.ps", "uniform sampler2D texture0;\nvarying mediump vec4 colorVarying;\n"
                                                     "void main() { gl_FragColor = colorVarying.bgra; }\n");
    cShaderProgram sprite;
    sprite.LoadSpriteShader(pixel.c_str());
    ASSERT_TRUE(sprite.IsValid()) << FirstError();
    EXPECT_STREQ(sprite.GetVertexName().GetStr(), "Sprite");
    EXPECT_EQ(sprite.GetPixelName().GetStr(), pixel);
    const float xy[6] = {0, 0, 64, 0, 0, 64};
    const float uv[6] = {};
    static const unsigned char colour[12] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    sprite.MakeActive();
    sprite.SetAttribFloat(sprite.GetAttribPosition(), 2, 0, xy);
    sprite.SetAttribFloat(sprite.GetAttribUV(), 2, 0, uv);
    sprite.SetAttribUByte(sprite.GetAttribColor(), 4, 0, true, colour);
    sprite.DrawTriangles(0, 3);
    // Red vertices come out blue, which shows that the loaded pixel shader ran. The point lies
    // inside the triangle because 4 + 4 is less than 64.
    EXPECT_TRUE(Near(PixelReadback(kWidth, kHeight).at(4, 4), {0, 0, 255, 255}));
}

}  // namespace
