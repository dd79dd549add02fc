// Shader programs on llvmpipe: compiling with the source fix-ups, the
// tables a link fills, activation and lazy attribute disabling, drawing,
// the built-in matrices and re-creation after a context loss.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/SceneShadingSettings.h"
#include "engine/scene3d/Camera.h"
#include "tests/renderer/ShaderGlFixture.h"

namespace {

using zntest::CountingEntry;
using zntest::CountingGl;
using zntest::GlQueries;
using zntest::Near;
using zntest::PixelReadback;
using zntest::Rgba;

// Every text the engine hands to glShaderSource, captured on its way to GL.
std::vector<std::string> g_sources;
// Non-null only while a test is capturing. TearDown uses it both as the sign that a hook is
// installed and as the pointer to put back.
void (*g_realShaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*) = nullptr;

// Copies each text and then passes the call on unchanged, so compiling works as usual. The copy
// ignores the lengths and reads up to the NUL, so it needs NUL-terminated texts.
void CaptureShaderSource(GLuint shader, GLsizei count, const GLchar* const* texts, const GLint* lengths)
{
    for (GLsizei i = 0; i < count; ++i) g_sources.emplace_back(texts[i]);
    g_realShaderSource(shader, count, texts, lengths);
}

// The names position and color matter: the engine finds its standard attribute locations by them,
// and DrawTriangle feeds its arrays through those locations.
const char* kColourVertex =
    "attribute highp vec4 position;\n"
    "attribute mediump vec4 color;\n"
    "varying mediump vec4 colorVarying;\n"
    "uniform highp mat4 znt_Ortho;\n"
    "void main() { gl_Position = znt_Ortho * position; colorVarying = color; }\n";
const char* kColourPixel =
    "varying mediump vec4 colorVarying;\n"
    "void main() { gl_FragColor = colorVarying; }\n";

// A fixed colour from a uniform, placed by the 2D projection.
const char* kTintVertex =
    "attribute highp vec2 position;\n"
    "uniform highp mat4 znt_Ortho;\n"
    "void main() { gl_Position = znt_Ortho * vec4(position, 0.0, 1.0); }\n";
// DrawTint does not set this uniform, so a test that uses this source has to give it a value
// itself.
const char* kTintPixel =
    "uniform mediump vec4 tint;\n"
    "void main() { gl_FragColor = tint; }\n";

// A pixel is inside while x / 32 + y / 64 is below 1: (2, 50) gives 0.84 and is covered, (30, 60)
// gives 1.88 and keeps the background.
const float kLeftTriangle[6] = {0.0f, 0.0f, 32.0f, 0.0f, 0.0f, 64.0f};
const float kFullQuad[12] = {0.0f, 0.0f, 64.0f, 0.0f, 0.0f, 64.0f, 64.0f, 0.0f, 64.0f, 64.0f, 0.0f, 64.0f};

class ShaderProgramTest : public zntest::ShaderGlTest {
protected:
    // Returns the object even when compiling or linking failed, so tests can inspect an invalid
    // shader. Callers that need a working one check IsValid themselves.
    std::unique_ptr<cShaderProgram> Compile(const char* vertex, const char* pixel)
    {
        auto shader = std::make_unique<cShaderProgram>();
        shader->SetShaderSource(vertex, pixel);
        return shader;
    }
    // Call this before compiling and at most once in a test: a second call would save the hook as
    // the real function, and the hook would then call itself without end.
    void CaptureSources()
    {
        g_sources.clear();
        g_realShaderSource = CountingEntry<&GlApi::ShaderSource>::real;
        CountingEntry<&GlApi::ShaderSource>::real = &CaptureShaderSource;
    }
    // Takes the hook out before the base class cleans up. The hooked pointer is static, so it
    // would otherwise stay in place for the tests that follow.
    void TearDown() override
    {
        if (g_realShaderSource) CountingEntry<&GlApi::ShaderSource>::real = g_realShaderSource;
        g_realShaderSource = nullptr;
        zntest::ShaderGlTest::TearDown();
    }
    // Activates first, since drawing with a shader that is not active is an error. The array holds
    // two packed floats for each vertex and must stay alive until the draw, because GL reads it
    // from the caller's memory.
    static void DrawTint(cShaderProgram& shader, const float* xy, int vertices)
    {
        shader.MakeActive();
        shader.SetAttribFloat(shader.GetAttribPosition(), 2, 0, xy);
        shader.DrawTriangles(0, vertices);
    }
};

TEST_F(ShaderProgramTest, ColouredTriangleReadsBack)
{
    auto shader = Compile(kColourVertex, kColourPixel);
    ASSERT_TRUE(shader->IsValid()) << (Messages().errors.empty() ? "" : Messages().errors.front());
    DrawTriangle(*shader, kLeftTriangle, {255, 128, 0, 255});
    PixelReadback pixels(kWidth, kHeight);
    EXPECT_TRUE(Near(pixels.at(4, 4), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(pixels.at(2, 50), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(pixels.at(40, 4), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(pixels.at(30, 60), {0, 0, 0, 255}));
}

TEST_F(ShaderProgramTest, VersionLineIsAddedOnlyWhenTheSourceNamesNone)
{
    CaptureSources();
    auto plain = Compile(kColourVertex, kColourPixel);
    // One text for each stage, vertex before pixel; the index checks in these tests rely on that
    // order.
    ASSERT_EQ(g_sources.size(), 2u);
    EXPECT_EQ(g_sources[0].rfind("#version 110\n", 0), 0u);
    EXPECT_EQ(g_sources[1].rfind("#version 110\n", 0), 0u);

    // A 1.20 feature compiles only under the source's own version line; a
    // second, added line would fail the compile.
    g_sources.clear();
    auto own = Compile("#version 120\nattribute vec4 position;\n"
                       "void main() { float k[2] = float[2](0.5, 1.0); gl_Position = position * k[1]; }\n",
                       "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n");
    EXPECT_TRUE(own->IsValid()) << (Messages().errors.empty() ? "" : Messages().errors.front());
    ASSERT_EQ(g_sources.size(), 2u);
    EXPECT_EQ(g_sources[0].rfind("#version 120\n", 0), 0u);

    g_sources.clear();
    // The word #version inside a comment is enough to count as naming a version, so this vertex
    // text goes out untouched. The pair still links, because GLSL treats a text without a version
    // line as 1.10, the same version that the pixel text is given.
    auto comment = Compile("// no #version line\nattribute vec4 position;\nvoid main() { gl_Position = position; }\n",
                           "void main() { gl_FragColor = vec4(1.0); }\n");
    EXPECT_TRUE(comment->IsValid());
    ASSERT_EQ(g_sources.size(), 2u);
    EXPECT_EQ(g_sources[0].rfind("// no #version line", 0), 0u);
    EXPECT_EQ(g_sources[1].rfind("#version 110\n", 0), 0u);
}

TEST_F(ShaderProgramTest, PrecisionWordsInEveryFormCompileOnMesa)
{
    CaptureSources();
    // The forms covered are a whole precision statement, a qualifier followed by a tab, by a space
    // and by a line break, and a statement inside an #ifdef block. The last one has to go as well,
    // since the checks below search the raw text, before any preprocessing.
    auto shader = Compile("precision highp float;\n"
                          "attribute highp\tvec4 position;\n"
                          "uniform mediump vec4 tint;\n"
                          "varying lowp\nvec4 colorVarying;\n"
                          "void main() { gl_Position = position; colorVarying = tint; }\n",
                          "#ifdef GL_ES\nprecision mediump float;\n#endif\n"
                          "varying lowp vec4 colorVarying;\n"
                          "void main() { gl_FragColor = colorVarying; }\n");
    EXPECT_TRUE(shader->IsValid()) << (Messages().errors.empty() ? "" : Messages().errors.front());
    EXPECT_TRUE(Messages().errors.empty());
    // Two spaces where the word stood; the stored source has no version line.
    EXPECT_NE(std::string(shader->GetVertexSource().GetStr()).find("uniform  vec4 tint;"), std::string::npos);
    EXPECT_EQ(std::string(shader->GetVertexSource().GetStr()).find("#version"), std::string::npos);
    ASSERT_EQ(g_sources.size(), 2u);
    for (const std::string& text : g_sources) {
        EXPECT_EQ(text.find("mediump"), std::string::npos);
        EXPECT_EQ(text.find("highp"), std::string::npos);
        EXPECT_EQ(text.find("lowp"), std::string::npos);
        EXPECT_EQ(text.find("precision"), std::string::npos);
    }
}

TEST_F(ShaderProgramTest, CompileAndLinkFailuresReportTheirMessagesAndLeaveTheShaderInvalid)
{
    auto vertexFails = Compile("void main() { gl_Position = undeclared; }\n", kColourPixel);
    EXPECT_FALSE(vertexFails->IsValid());
    ASSERT_EQ(Messages().errors.size(), 1u);
    // UserString is the name that appears for sources handed over as text; shaders loaded from
    // files show the file name in the same place.
    EXPECT_EQ(Messages().errors[0].rfind("Vertex shader UserString failed to compile: ", 0), 0u);
    // The unknown identifier can only come from the compiler's log, so finding it shows that the
    // log is part of the message.
    EXPECT_NE(Messages().errors[0].find("undeclared"), std::string::npos);
    // Each error is also shown as a message box with the same text, so the two lists must be
    // equal.
    EXPECT_EQ(Messages().boxes, Messages().errors);
    EXPECT_STRNE(vertexFails->GetVertexLog().GetStr(), "");

    auto pixelFails = Compile(kColourVertex, "void main() { gl_FragColor = nothing; }\n");
    EXPECT_FALSE(pixelFails->IsValid());
    // The list is not emptied between the three cases, so each failure adds one entry and is read
    // at the next index.
    ASSERT_EQ(Messages().errors.size(), 2u);
    EXPECT_EQ(Messages().errors[1].rfind("Pixel shader UserString failed to compile: ", 0), 0u);

    // Both stages compile here. A missing main is only found when the stages are joined, which is
    // how the link message is reached.
    auto linkFails = Compile(kColourVertex, "void notMain() { gl_FragColor = vec4(1.0); }\n");
    EXPECT_FALSE(linkFails->IsValid());
    ASSERT_EQ(Messages().errors.size(), 3u);
    EXPECT_EQ(Messages().errors[2].rfind("Vertex shader UserString and pixel shader UserString failed to link: ", 0),
              0u);
    EXPECT_STRNE(linkFails->GetLinkLog().GetStr(), "");
    // Nothing stays attached to the program: a later link starts clean.
    EXPECT_EQ(GlQueries::AttachedShaderCount(linkFails->GetProgram()), 0);
}

TEST_F(ShaderProgramTest, LinkFillsTheUniformAndAttributeTables)
{
    // Each uniform and attribute takes part in the result, because a linker may drop unused ones
    // from the active list. Reading lights[3] keeps the array at its full four elements.
    auto shader = Compile("attribute vec4 position;\nattribute vec2 uv;\nattribute vec4 color;\n"
                          "uniform vec4 lights[4];\nuniform mat3 turn;\nuniform float scale;\n"
                          "varying vec2 uvVarying;\n"
                          "void main() { uvVarying = uv; gl_Position = position * scale + lights[3] + color"
                          " + vec4(turn[1], 0.0); }\n",
                          "uniform sampler2D texture0;\nvarying vec2 uvVarying;\n"
                          "void main() { gl_FragColor = texture2D(texture0, uvVarying); }\n");
    ASSERT_TRUE(shader->IsValid());

    ShaderUniform* lights = shader->FindUniform("lights");
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(lights->arraySize, 4);
    EXPECT_EQ(lights->components, 4);
    EXPECT_EQ(lights->isMatrix, 0);
    // Room for the whole array, 4 elements x 4 components = 16 floats; the mat3 below needs 3 x 3
    // = 9.
    EXPECT_EQ(lights->values.size(), 16u);
    ShaderUniform* turn = shader->FindUniform("turn");
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->isMatrix, 1);
    EXPECT_EQ(turn->components, 3);
    EXPECT_EQ(turn->values.size(), 9u);
    EXPECT_EQ(shader->HasUniform("scale"), 1);
    // Samplers are assigned to their stage, not kept in the table.
    EXPECT_EQ(shader->HasUniform("texture0"), 0);
    EXPECT_EQ(shader->GetUniformCount(), 3);

    EXPECT_EQ(shader->GetAttributeCount(), 3);
    // The linker chooses the locations, so the test asks only for a value of 0 or more; -1 stands
    // for an attribute the shader does not have.
    EXPECT_GE(shader->GetAttribPosition(), 0);
    EXPECT_GE(shader->GetAttribUV(), 0);
    EXPECT_GE(shader->GetAttribColor(), 0);
    EXPECT_EQ(shader->GetAttribNormal(), -1);
    EXPECT_EQ(shader->GetAttribByName("uv"), shader->GetAttribUV());
    EXPECT_EQ(shader->GetAttribByName("normal"), -1);
    int walked = 0;
    // GetNextAttrib takes no argument, so the engine keeps the position of the walk itself; do not
    // interleave two walks over one shader.
    for (ShaderAttribute* attribute = shader->GetFirstAttrib(); attribute; attribute = shader->GetNextAttrib())
        ++walked;
    EXPECT_EQ(walked, 3);

    // The sampler sits on unit 0 once the shader was first used.
    shader->MakeActive();
    EXPECT_EQ(GlQueries::UniformInt(shader->GetProgram(), "texture0"), 0);
}

TEST_F(ShaderProgramTest, ANewLinkEmptiesTheTablesOfTheEarlierOne)
{
    auto shader = Compile("attribute vec4 position;\nuniform vec4 bones[4];\nuniform vec4 old;\n"
                          "void main() { gl_Position = position + bones[3] + old; }\n",
                          "void main() { gl_FragColor = vec4(1.0); }\n");
    ASSERT_TRUE(shader->IsValid());
    // A value waiting for the next activation when the new link comes.
    shader->SetConstantByName("old", 1.0f, 2.0f, 3.0f, 4.0f);

    // The array grows from 4 to 8 elements and old disappears, so entries kept from the first link
    // would show as a wrong size, a wrong count or a name that is still found.
    shader->SetShaderSource("attribute vec4 position;\nuniform vec4 bones[8];\n"
                            "void main() { gl_Position = position + bones[7]; }\n",
                            "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n");
    ASSERT_TRUE(shader->IsValid()) << (Messages().errors.empty() ? "" : Messages().errors.front());
    ShaderUniform* bones = shader->FindUniform("bones");
    ASSERT_NE(bones, nullptr);
    EXPECT_EQ(bones->arraySize, 8);
    // Compared with a fresh query, because a new link may place the same name at another location.
    EXPECT_EQ(bones->location, RendererGL::Gl().GetUniformLocation(shader->GetProgram(), "bones"));
    EXPECT_EQ(shader->HasUniform("old"), 0);
    EXPECT_EQ(shader->GetUniformCount(), 1);
    EXPECT_EQ(shader->GetAttributeCount(), 1);

    // The last element of the bigger array is reachable and the program draws.
    CountingGl::Clear();
    // Index 7 lies beyond the four elements of the first program. The value is stored here and
    // sent by MakeActive, and the expected count of one upload leaves room for bones only.
    shader->SetConstantArrayByName("bones", 7, 0.5f, 0.0f, 0.0f, 0.0f);
    shader->MakeActive();
    EXPECT_EQ(CountingGl::Count("glUniform4fv"), 1u);
    std::vector<float> last = GlQueries::Uniform(shader->GetProgram(), "bones[7]", 4);
    EXPECT_EQ(last, (std::vector<float>{0.5f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(ShaderProgramTest, RelinkWithNewSourcesDrawsTheNewProgram)
{
    auto shader = Compile(kTintVertex, "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n");
    DrawTint(*shader, kFullQuad, 6);
    EXPECT_TRUE(Near(PixelReadback(kWidth, kHeight).at(32, 32), {255, 0, 0, 255}));

    // The shader is still the active one when it gets its new sources. Uniforms start at zero
    // after a link, so the engine has to send the projection again or the quad would collapse to
    // nothing.
    shader->SetShaderSource(kTintVertex, "void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }\n");
    ASSERT_TRUE(shader->IsValid()) << (Messages().errors.empty() ? "" : Messages().errors.front());
    DrawTint(*shader, kFullQuad, 6);
    // The projection reached the new program too: the quad covers the view.
    PixelReadback pixels(kWidth, kHeight);
    EXPECT_TRUE(Near(pixels.at(32, 32), {0, 0, 255, 255}));
    // A point near the lower left corner, which a quad of the wrong size or place could miss even
    // if it covered the centre.
    EXPECT_TRUE(Near(pixels.at(2, 61), {0, 0, 255, 255}));
}

TEST_F(ShaderProgramTest, DrawingWithAShaderThatIsNotActiveReportsAndDrawsNothing)
{
    auto first = Compile(kTintVertex, kTintPixel);
    auto second = Compile(kColourVertex, kColourPixel);
    first->MakeActive();
    first->SetUniformByName("tint", 1.0f, 1.0f, 1.0f, 1.0f);
    // The first shader is fully set up for drawing, so the only thing wrong at the draw below is
    // that the second one has become active.
    first->SetAttribFloat(first->GetAttribPosition(), 2, 0, kFullQuad);
    second->MakeActive();
    CountingGl::Clear();
    first->DrawTriangles(0, 6);
    EXPECT_EQ(CountingGl::Count("glDrawArrays"), 0u);
    ASSERT_EQ(Messages().errors.size(), 1u);
    EXPECT_EQ(Messages().errors[0], "Tried to draw a shader that is not active");
    EXPECT_EQ(Messages().boxes, Messages().errors);
    // The cleared black is still there; the first shader would have painted the whole view white.
    EXPECT_TRUE(Near(PixelReadback(kWidth, kHeight).at(32, 32), {0, 0, 0, 255}));
}

TEST_F(ShaderProgramTest, AnInvalidShaderDrawsNothingSilentlyButIndexedDrawsReport)
{
    // The pixel text compiles but has no main, so the link fails and the shader stays invalid.
    auto broken = Compile(kColourVertex, "void notMain() {}\n");
    ASSERT_FALSE(broken->IsValid());
    // Drops the error that the failed link has just reported, so that the checks below see only
    // what the draws report.
    Messages() = zntest::ReportedMessages{};
    CountingGl::Clear();
    broken->MakeActive();
    broken->DrawPrimitives(0, 0, 3);
    EXPECT_TRUE(Messages().errors.empty());
    const unsigned short indices[3] = {0, 1, 2};
    // The earlier DrawPrimitives call was refused without a word, while each of these two calls
    // adds its own error.
    broken->DrawIndices(3, indices, 0);
    broken->DrawIndicesInt(3, indices, 0);
    EXPECT_EQ(Messages().errors,
              (std::vector<std::string>{"Tried to draw a shader that is not valid", "Tried to draw a shader that is not valid"}));
    EXPECT_EQ(CountingGl::Count("glDrawArrays") + CountingGl::Count("glDrawElements"), 0u);
    // Nothing was sent into another program on its behalf.
    EXPECT_EQ(CountingGl::CountPrefix("glUniform"), 0u);
}

TEST_F(ShaderProgramTest, AttributesLeftByThePreviousShaderAreDisabledAtTheNextShadersFirstDraw)
{
    // Four attributes, each used in the sum so that the linker keeps it, against two in the narrow
    // shader: at least two arrays are left over after the switch.
    auto wide = Compile("attribute vec4 position;\nattribute vec4 a1;\nattribute vec4 a2;\nattribute vec4 a3;\n"
                        "void main() { gl_Position = position + a1 + a2 + a3; }\n",
                        "void main() { gl_FragColor = vec4(1.0); }\n");
    auto narrow = Compile(kColourVertex, kColourPixel);
    ASSERT_TRUE(wide->IsValid());
    ASSERT_TRUE(narrow->IsValid());
    // GL remembers only the address of a client array, and these arrays stay enabled after the
    // draw, so the data must not go out of scope early.
    static const float data[16] = {};
    std::vector<int> wideLocations;
    for (ShaderAttribute* a = wide->GetFirstAttrib(); a; a = wide->GetNextAttrib()) wideLocations.push_back(a->location);
    ASSERT_EQ(wideLocations.size(), 4u);
    wide->MakeActive();
    for (int location : wideLocations) wide->SetAttribFloat(location, 4, 0, data);
    // One vertex makes no triangle, but the call still passes through the engine's draw path,
    // which is all this step needs.
    wide->DrawTriangles(0, 1);

    narrow->MakeActive();
    const int position = narrow->GetAttribPosition();
    const int colour = narrow->GetAttribColor();
    // Activation alone leaves every array on.
    for (int location : wideLocations) {
        EXPECT_TRUE(GlQueries::AttribArrayEnabled(static_cast<GLuint>(location)));
        // As the checks in this test show, 2 marks an array that is still on but not yet claimed
        // by the current shader, 1 an array it uses, and 0 one that is switched off.
        EXPECT_EQ(cShaderProgram::GetAttributeState(location), 2);
    }
    static const float xy[6] = {};
    static const unsigned char rgba[12] = {};
    narrow->SetAttribFloat(position, 2, 0, xy);
    narrow->SetAttribUByte(colour, 4, 0, true, rgba);
    narrow->DrawTriangles(0, 3);
    for (int location : wideLocations) {
        // The linker is free in its choice of locations, so the test works out which of the wide
        // shader's four were taken over instead of assuming numbers.
        const bool used = location == position || location == colour;
        EXPECT_EQ(GlQueries::AttribArrayEnabled(static_cast<GLuint>(location)), used) << "location " << location;
        EXPECT_EQ(cShaderProgram::GetAttributeState(location), used ? 1 : 0);
    }

    // Deactivation does not wait for a next draw: it switches off the arrays that are still on at
    // once.
    cShaderProgram::DeactivateCurrent();
    for (int location : wideLocations) EXPECT_FALSE(GlQueries::AttribArrayEnabled(static_cast<GLuint>(location)));
    EXPECT_EQ(cShaderProgram::CurrentShader, nullptr);
}

TEST_F(ShaderProgramTest, WorldMatrixMovesTheDrawingColumnMajor)
{
    auto shader = Compile("attribute vec2 position;\nuniform mat4 znt_WorldOrtho;\n"
                          "void main() { gl_Position = znt_WorldOrtho * vec4(position, 0.0, 1.0); }\n",
                          "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n");
    Mat4 world;
    world.m[12] = 32.0f;  // translation lives in elements 12-14
    world.m[13] = 16.0f;
    // Set before the shader is active; the matrix is kept and reaches the program with the
    // activation and draw that follow.
    shader->SetWorldMatrix(world);
    const float square[12] = {0, 0, 16, 0, 0, 16, 16, 0, 16, 16, 0, 16};
    DrawTint(*shader, square, 6);
    PixelReadback pixels(kWidth, kHeight);
    // The 16-pixel square moves by (32, 16) and covers x 32 to 48 and y 16 to 32, with (40, 24) at
    // its middle. The next two points would be hit if the matrix were ignored or if only its x
    // offset were applied.
    EXPECT_TRUE(Near(pixels.at(40, 24), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(pixels.at(8, 8), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(pixels.at(40, 8), {0, 0, 0, 255}));
}

TEST_F(ShaderProgramTest, MatrixProductsAreProjectionTimesViewTimesWorld)
{
    // The sum has no geometric meaning. It uses all five matrices so that the linker keeps each of
    // them active and readable.
    auto shader = Compile("attribute vec4 position;\nuniform mat4 znt_World;\nuniform mat4 znt_View;\n"
                          "uniform mat4 znt_Proj;\nuniform mat4 znt_ViewProj;\nuniform mat4 znt_WorldViewProj;\n"
                          "void main() { gl_Position = (znt_World + znt_View + znt_Proj + znt_ViewProj"
                          " + znt_WorldViewProj) * position; }\n",
                          "void main() { gl_FragColor = vec4(1.0); }\n");
    cCamera camera;
    camera.SetLocalPosition(1.0f, 2.0f, -10.0f);
    camera.SetFOV(60.0f);
    cCamera::SetCurrent(&camera);
    Mat4 world;
    // The quaternion has unit length, 0.64 + 0.36 = 1. Rotation, offset and scale are combined so
    // that a swapped product or a transposed matrix gives different numbers.
    world.MakeWorld(Quat(0.8f, 0.6f, 0.0f, 0.0f), Vec3(3.0f, -4.0f, 5.0f), Vec3(2.0f, 2.0f, 2.0f));
    shader->SetWorldMatrix(world);
    shader->MakeActive();

    const Mat4& proj = camera.GetProjMatrix();
    // The view matrix is the inverse of the camera's placement, taken with scale 1.
    Mat4 view;
    view.MakeInverseWorld(camera.GetWorldRotation(), camera.GetWorldPosition(), Vec3(1.0f, 1.0f, 1.0f));
    // Column-major product written out: (a x b)[col][row] = sum a[k][row] b[col][k].
    auto times = [](const Mat4& a, const Mat4& b) {
        Mat4 r;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                // Element 12 of the result, for example, is column 3, row 0: a.m[0] x b.m[12] +
                // a.m[4] x b.m[13] + a.m[8] x b.m[14] + a.m[12] x b.m[15].
                for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
                r.m[col * 4 + row] = sum;
            }
        return r;
    };
    const Mat4 viewProj = times(proj, view);
    const Mat4 worldViewProj = times(viewProj, world);
    auto expectUniform = [&](const char* name, const Mat4& expected) {
        std::vector<float> got = GlQueries::Uniform(shader->GetProgram(), name, 16);
        ASSERT_EQ(got.size(), 16u) << name;
        // The tolerance grows with the expected value: 0.0001 at zero and 0.0011 at 10, since
        // rounding errors grow with the size of the products.
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], expected.m[i], 1e-4f * (1.0f + std::abs(expected.m[i]))) << name << "[" << i << "]";
    };
    expectUniform("znt_World", world);
    expectUniform("znt_View", view);
    expectUniform("znt_Proj", proj);
    expectUniform("znt_ViewProj", viewProj);
    expectUniform("znt_WorldViewProj", worldViewProj);

    // Unchanged camera and matrices: the next draw sends no matrix.
    camera.ClearFlags(cCamera::kViewChanged | cCamera::kProjChanged);
    CountingGl::Clear();
    static const float point[4] = {};
    shader->SetAttribFloat(shader->GetAttribPosition(), 4, 0, point);
    shader->DrawPrimitives(5, 0, 1);
    EXPECT_EQ(CountingGl::Count("glUniformMatrix4fv"), 0u);

    // A moved camera sends the view and the products, not the world.
    camera.SetLocalPosition(0.0f, 0.0f, -20.0f);
    shader->DrawPrimitives(5, 0, 1);
    // The three are znt_View, znt_ViewProj and znt_WorldViewProj. Moving the camera leaves the
    // projection as it was.
    EXPECT_EQ(CountingGl::Count("glUniformMatrix4fv"), 3u);
    // The camera is a local object, so the engine must let go of its address before the test
    // returns.
    cCamera::SetCurrent(nullptr);
}

TEST_F(ShaderProgramTest, SameTextureBoundsAreSentOnce)
{
    auto shader = Compile("attribute vec4 position;\nuniform vec4 textureBounds0;\nuniform vec4 uvBounds1;\n"
                          "void main() { gl_Position = position + textureBounds0 + uvBounds1; }\n",
                          "void main() { gl_FragColor = vec4(1.0); }\n");
    cImageTexture image;
    const unsigned char texel[4] = {255, 255, 255, 255};
    image.UploadPixels(1, 1, texel);
    image.u1 = 0.25f;
    image.v1 = 0.5f;
    image.u2 = 0.75f;
    image.v2 = 1.0f;
    shader->MakeActive();
    static const float point[4] = {};
    shader->SetAttribFloat(shader->GetAttribPosition(), 4, 0, point);
    // This first draw sends whatever a fresh program still needs, so the count that starts below
    // covers the texture bounds alone.
    shader->DrawPrimitives(5, 0, 1);

    CountingGl::Clear();
    for (int i = 0; i < 2; ++i) {
        shader->SetTextureImage(&image, 0, true);
        // Offsets 1 and 2 with scales 0.5 and 0.25: the last two components become 1 x 0.5 = 0.5
        // and 2 x 0.25 = 0.5.
        shader->SetTextureBounds(1, 1.0f, 2.0f, 0.5f, 0.25f);
        shader->DrawPrimitives(5, 0, 1);
    }
    // Two uniforms set twice would make four uploads; the repeat with equal values sends nothing,
    // which leaves one for each uniform.
    EXPECT_EQ(CountingGl::Count("glUniform4f"), 2u);
    // The image's bounds arrive as size and then origin: 0.75 - 0.25 = 0.5 and 1.0 - 0.5 = 0.5,
    // followed by u1 = 0.25 and v1 = 0.5.
    EXPECT_EQ(GlQueries::Uniform(shader->GetProgram(), "textureBounds0", 4),
              (std::vector<float>{0.5f, 0.5f, 0.25f, 0.5f}));
    // (scale u, scale v, offset u x scale u, offset v x scale v)
    EXPECT_EQ(GlQueries::Uniform(shader->GetProgram(), "uvBounds1", 4), (std::vector<float>{0.5f, 0.25f, 0.5f, 0.5f}));
    image.DeleteTexture();
}

TEST_F(ShaderProgramTest, ReleasingMoreThanAddedIsAnError)
{
    auto shader = Compile(kColourVertex, kColourPixel);
    auto other = Compile(kColourVertex, kColourPixel);
    // The shader compiled last stands at the head of the list, and the AddRef below moves the
    // older one in front of it.
    EXPECT_EQ(cShaderProgram::GetFirstInList(), other.get());
    shader->AddRef();
    EXPECT_EQ(cShaderProgram::GetFirstInList(), shader.get());
    shader->Release();
    EXPECT_TRUE(Messages().errors.empty());
    // The count goes from 0 to 1 and back to 0, so this call is one too many. It reports the error
    // yet still lowers the count to -1, and the object remains usable.
    shader->Release();
    EXPECT_EQ(Messages().errors, std::vector<std::string>{"Shader released too many times"});
    EXPECT_EQ(shader->GetUseCount(), -1);
}

TEST_F(ShaderProgramTest, LightingPrototypesMakeATemplateThatIsNeverCompiled)
{
    const char* pixel = "vec3 ApplyFog( mediump vec3 color, highp vec3 pointPos );\n"
                        "void main() { gl_FragColor = vec4(ApplyFog(vec3(1.0), vec3(0.0)), 1.0); }\n";
    CountingGl::Clear();
    auto shader = Compile(kColourVertex, pixel);
    EXPECT_TRUE(shader->IsValid());
    EXPECT_TRUE(shader->IsTemplate());
    // The mask covers bits 10 to 12, and of these a template has only 0x400 set.
    EXPECT_EQ(shader->GetFlags() & 0x1C00u, 0x400u);
    EXPECT_EQ(CountingGl::Count("glCompileShader"), 0u);
    EXPECT_STREQ(shader->GetPixelSource().GetStr(), pixel);  // kept as given
    // Starts at 1 so that a query which wrote nothing could not pass for a program that was never
    // linked.
    GLint linked = 1;
    RendererGL::Gl().GetProgramiv(shader->GetProgram(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, 0);
    EXPECT_TRUE(Messages().errors.empty());

    // A spacing that differs from the prototype is an ordinary shader.
    auto plain = Compile(kColourVertex, "vec3 ApplyFog(mediump vec3 color, highp vec3 pointPos);\n"
                                        "vec3 ApplyFog(mediump vec3 color, highp vec3 pointPos) { return color; }\n"
                                        "void main() { gl_FragColor = vec4(ApplyFog(vec3(1.0), vec3(0.0)), 1.0); }\n");
    EXPECT_FALSE(plain->IsTemplate());
    EXPECT_TRUE(plain->IsValid());
}

TEST_F(ShaderProgramTest, RecreateAllRebuildsProgramsAndValuesInANewContext)
{
    auto shader = Compile(kTintVertex, kTintPixel);
    // The value is kept in the shader object and not only in GL, which is why it can be sent again
    // after the context is gone. The test does not set it a second time.
    shader->SetConstantByName("tint", 0.0f, 1.0f, 1.0f, 1.0f);
    DrawTint(*shader, kFullQuad, 6);
    EXPECT_TRUE(Near(PixelReadback(kWidth, kHeight).at(32, 32), {0, 255, 255, 255}));

    // The context is lost and a new one made.
    cShaderProgram::DeactivateCurrent();
    // The old shader is deactivated before this point, while the context that holds its program
    // and arrays still exists.
    ASSERT_NO_FATAL_FAILURE(ReplaceContext());

    // Replacing the context reloads the GL functions and the render state but not the programs.
    // The shader still holds an id from the lost context, so this has to run before the next draw.
    cShaderProgram::RecreateAll();
    ASSERT_TRUE(shader->IsValid()) << (Messages().errors.empty() ? "" : Messages().errors.front());
    DrawTint(*shader, kFullQuad, 6);
    PixelReadback pixels(kWidth, kHeight);
    EXPECT_TRUE(Near(pixels.at(32, 32), {0, 255, 255, 255}));
    // A point near the far corner shows that the projection was restored along with the tint.
    EXPECT_TRUE(Near(pixels.at(60, 60), {0, 255, 255, 255}));
}

TEST_F(ShaderProgramTest, SamplersGoToTheirUnitsAndShadowMapsToTheTopUnits)
{
    // Each sampler is read in the pixel shader, because an unused one could be dropped by the
    // linker and would then have no unit to check.
    auto shader = Compile("attribute vec4 position;\nvarying vec2 uv;\n"
                          "void main() { uv = position.xy; gl_Position = position; }\n",
                          "uniform sampler2D texture3;\nuniform samplerCube CubeMap1;\nuniform sampler2D shadowMap;\n"
                          "uniform sampler2D shadowMap2;\nuniform sampler2D shadowMap4;\nvarying vec2 uv;\n"
                          "void main() { gl_FragColor = texture2D(texture3, uv) + textureCube(CubeMap1, vec3(uv, 1.0))"
                          " + texture2D(shadowMap, uv) + texture2D(shadowMap2, uv) + texture2D(shadowMap4, uv); }\n");
    ASSERT_TRUE(shader->IsValid()) << (Messages().errors.empty() ? "" : Messages().errors.front());
    // Samplers get their units when the shader is first used, so the queries below have to come
    // after this call.
    shader->MakeActive();
    const GLuint program = shader->GetProgram();
    EXPECT_EQ(GlQueries::UniformInt(program, "texture3"), 3);
    EXPECT_EQ(GlQueries::UniformInt(program, "CubeMap1"), 1);
    // Shadow maps count down from the top: shadowMap takes unit 7 and a number n gives 8 - n, so
    // shadowMap2 is on 6 and shadowMap4 on 4. The other samplers take the number in their name.
    EXPECT_EQ(GlQueries::UniformInt(program, "shadowMap"), 7);
    EXPECT_EQ(GlQueries::UniformInt(program, "shadowMap2"), 6);
    EXPECT_EQ(GlQueries::UniformInt(program, "shadowMap4"), 4);
    // The program has no uniforms besides its samplers, so the table stays empty.
    EXPECT_EQ(shader->GetUniformCount(), 0);
}

TEST_F(ShaderProgramTest, NonSquareMatrixAttributesAreRefusedWithAMessageBox)
{
    // Non-square matrices exist only from GLSL 1.20 on, so both texts name that version. The shear
    // attribute is used in the result so that the linker reports it.
    auto shader = Compile("#version 120\nattribute vec4 position;\nattribute mat2x3 shear;\n"
                          "void main() { gl_Position = position + vec4(shear[1], 0.0); }\n",
                          "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n");
    ASSERT_TRUE(shader->IsValid()) << (Messages().errors.empty() ? "" : Messages().errors.front());
    // The refusal appears only as a message box, not through the error callback, and the program
    // stays valid with position as its one listed attribute.
    EXPECT_EQ(Messages().boxes,
              std::vector<std::string>{"Shader attribute \"shear\" is not supported. Non-square matrices are a likely cause"});
    EXPECT_TRUE(Messages().errors.empty());
    EXPECT_EQ(shader->GetAttribByName("shear"), -1);
    EXPECT_EQ(shader->GetAttributeCount(), 1);
}

TEST_F(ShaderProgramTest, ActivationSendsTheSceneLightsWhenTheyChange)
{
    auto shader = Compile("attribute vec4 position;\nuniform vec4 znt_DLightDir;\nuniform vec4 znt_DLightColor;\n"
                          "uniform vec3 znt_LightAmbient;\n"
                          "void main() { gl_Position = position + znt_DLightDir + znt_DLightColor"
                          " + vec4(znt_LightAmbient, 0.0); }\n",
                          "void main() { gl_FragColor = vec4(1.0); }\n");
    SceneShadingSettings& scene = SceneShadingSettings::Current();
    // The settings are one shared object. The test begins from default values because the expected
    // numbers depend on them, and it resets them at the end for the tests that follow.
    scene = SceneShadingSettings{};
    shader->MakeActive();
    const GLuint program = shader->GetProgram();
    // Exact comparison works because the numbers are passed through without any arithmetic.
    EXPECT_EQ(GlQueries::Uniform(program, "znt_DLightDir", 4), (std::vector<float>{-0.3714f, -0.7428f, 0.5571f, 0.0f}));
    EXPECT_EQ(GlQueries::Uniform(program, "znt_DLightColor", 4), (std::vector<float>{1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(GlQueries::Uniform(program, "znt_LightAmbient", 3), (std::vector<float>{0.3f, 0.3f, 0.3f}));

    // Unchanged lights cost nothing at the next activation.
    CountingGl::Clear();
    // Makes the next call a real change of shader, so the zero count is not merely the result of
    // the shader being active already.
    cShaderProgram::DeactivateCurrent();
    shader->MakeActive();
    EXPECT_EQ(CountingGl::CountPrefix("glUniform"), 0u);

    // The sun switched off: its colour goes to black, its direction stays.
    scene.sunOn = false;
    // The shader is active already, yet MakeActive still compares the lights and sends the one
    // that changed.
    shader->MakeActive();
    EXPECT_EQ(CountingGl::CountPrefix("glUniform"), 1u);
    EXPECT_EQ(GlQueries::Uniform(program, "znt_DLightColor", 4), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(GlQueries::Uniform(program, "znt_DLightDir", 4), (std::vector<float>{-0.3714f, -0.7428f, 0.5571f, 0.0f}));
    scene = SceneShadingSettings{};
}

TEST_F(ShaderProgramTest, PerDrawValuesFollowTheFrameTheTargetAndTheCamera)
{
    // The sum uses each uniform so that none is dropped by the linker. Its value does not matter,
    // as the test reads the uniforms back and not the pixels.
    auto shader = Compile("attribute vec4 position;\nuniform float znt_time;\nuniform float znt_sintime;\n"
                          "uniform vec2 znt_resolution;\nuniform float znt_invert;\nuniform vec3 znt_CameraPos;\n"
                          "uniform vec4 znt_ShadowParams;\nuniform vec4 znt_ShadowParams2;\nuniform vec4 znt_spritepos;\n"
                          "uniform mat4 znt_ShadowProj;\nuniform mat4 znt_Shadow4Proj;\n"
                          "void main() { gl_Position = znt_ShadowProj * znt_Shadow4Proj * position"
                          " + vec4(znt_time, znt_sintime, znt_resolution)"
                          " + vec4(znt_CameraPos, znt_invert) + znt_ShadowParams + znt_ShadowParams2 + znt_spritepos; }\n",
                          "void main() { gl_FragColor = vec4(1.0); }\n");
    ASSERT_TRUE(shader->IsValid()) << (Messages().errors.empty() ? "" : Messages().errors.front());
    // Comparing with the full mask requires all bits of kSpriteUniforms to be set, not just one of
    // them.
    EXPECT_EQ(shader->GetFlags() & cShaderProgram::kSpriteUniforms, cShaderProgram::kSpriteUniforms);
    const GLuint program = shader->GetProgram();
    static const float point[4] = {};

    EngineCommands::timerNow = 2.0;
    cCamera camera;
    camera.SetLocalPosition(1.0f, 2.0f, 3.0f);
    // The far distance of 250 comes back as the first component of znt_ShadowParams further down.
    camera.SetRange(1.0f, 250.0f);
    cCamera::SetCurrent(&camera);
    cShaderProgram::SetShadowParams(10.0f, 20.0f, 30.0f, 40.0f);
    Mat4 shadow;
    shadow.m[0] = 2.0f;
    Mat4 cascades[4];
    // The 2 in one matrix and the 3 in another are markers: reading them back tells which matrix
    // ended up in which uniform.
    cascades[3].m[5] = 3.0f;
    shader->MakeActive();
    // Set after the activation, so the value has to reach the program through the draw itself.
    cShaderProgram::SetShadowProjMatrix(shadow);
    shader->SetAttribFloat(shader->GetAttribPosition(), 4, 0, point);
    shader->DrawPrimitives(5, 0, 1);
    EXPECT_EQ(GlQueries::Uniform(program, "znt_time", 1), (std::vector<float>{2.0f}));
    EXPECT_FLOAT_EQ(GlQueries::Uniform(program, "znt_sintime", 1)[0], std::sin(2.0f));
    EXPECT_EQ(GlQueries::Uniform(program, "znt_resolution", 2), (std::vector<float>{64.0f, 64.0f}));
    EXPECT_EQ(GlQueries::Uniform(program, "znt_invert", 1), (std::vector<float>{1.0f}));
    EXPECT_EQ(GlQueries::Uniform(program, "znt_CameraPos", 3), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    // No shadow range set: the camera's far distance.
    EXPECT_EQ(GlQueries::Uniform(program, "znt_ShadowParams", 4),
              (std::vector<float>{250.0f, 0.001f, 1.0f / 1024.0f, 1.0f / 1024.0f}));
    EXPECT_EQ(GlQueries::Uniform(program, "znt_ShadowParams2", 4), (std::vector<float>{10.0f, 20.0f, 30.0f, 40.0f}));
    // The query reads the whole matrix and keeps as many floats as asked for, so a count of 1
    // returns element 0, where the marker 2 was placed.
    EXPECT_EQ(GlQueries::Uniform(program, "znt_ShadowProj", 1), (std::vector<float>{2.0f}));

    // Drawing into an image: its size and the flip.
    GlViewState& view = RendererGL::View();
    // There is no new activation after this change: size and flip are worked out again at the
    // draw.
    view.renderToImage = true;
    view.imageWidth = 300;
    view.imageHeight = 200;
    cShaderProgram::SetShadowProjMatrices(cascades);
    shader->DrawPrimitives(5, 0, 1);
    EXPECT_EQ(GlQueries::Uniform(program, "znt_resolution", 2), (std::vector<float>{300.0f, 200.0f}));
    EXPECT_EQ(GlQueries::Uniform(program, "znt_invert", 1), (std::vector<float>{-1.0f}));
    // Back to 1: setting the four cascades has replaced the single matrix that carried the 2.
    EXPECT_EQ(GlQueries::Uniform(program, "znt_ShadowProj", 1), (std::vector<float>{1.0f}));
    // Six floats are read to reach element 5. The 3 was put into the last of the four matrices, so
    // that is the one this uniform receives.
    EXPECT_EQ(GlQueries::Uniform(program, "znt_Shadow4Proj", 6)[5], 3.0f);
    // View state, current camera and clock are shared by the whole program, and the camera is a
    // local object, so all three are put back.
    view = GlViewState{};
    cCamera::SetCurrent(nullptr);
    EngineCommands::timerNow = 0.0;
}

TEST_F(ShaderProgramTest, UnchangedStateDrawsWithoutUploads)
{
    auto shader = Compile(kTintVertex, kTintPixel);
    shader->SetConstantByName("tint", 1.0f, 0.0f, 0.0f, 1.0f);
    // The first draw pays for the tint, the projection, the program switch and the attribute
    // array; the counters are cleared after it.
    DrawTint(*shader, kFullQuad, 6);
    CountingGl::Clear();
    for (int i = 0; i < 10; ++i) DrawTint(*shader, kFullQuad, 6);
    EXPECT_EQ(CountingGl::CountPrefix("glUniform"), 0u);
    EXPECT_EQ(CountingGl::Count("glUseProgram"), 0u);
    EXPECT_EQ(CountingGl::Count("glEnableVertexAttribArray"), 0u);
    // All ten draws reach GL, so the zeros above mean saved uploads and not skipped drawing.
    EXPECT_EQ(CountingGl::Count("glDrawArrays"), 10u);
}

}  // namespace
