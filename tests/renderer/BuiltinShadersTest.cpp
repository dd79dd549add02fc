// The engine's own shaders on llvmpipe: every one compiles and links, the
// shadow shader's declarations follow its bone count, a full-screen quad and
// a 2D sprite sample a nearest checker at pixel centres, and the two shader
// keys pack their bits.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/renderer/BuiltinShaderSources.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/SceneShadingSettings.h"
#include "tests/renderer/ShaderGlFixture.h"

namespace {

using zntest::Near;
using zntest::PixelReadback;
using zntest::Rgba;

// Fixture for the tests that need a GL context. Default shaders and scene settings are static and
// would leak from one test into the next, so TearDown clears them. Deleting GL programs needs a
// current context, which is why that happens before the base class's TearDown.
class BuiltinShadersTest : public zntest::ShaderGlTest {
protected:
    void TearDown() override
    {
        cShaderProgram::DeleteDefaultShaders();
        SceneShadingSettings::Current() = SceneShadingSettings{};
        zntest::ShaderGlTest::TearDown();
    }
    // Text for failure messages: the first recorded error, or an empty string when there is none,
    // so it can be streamed after any check without testing the list first.
    static std::string FirstError()
    {
        return Messages().errors.empty() ? std::string() : Messages().errors.front();
    }
};

// One way of making a shader and what the program should look like afterwards. The lambdas in the
// table capture nothing, which lets them convert to the plain function pointer.
struct Generator {
    const char* name;
    void (*make)(cShaderProgram&);
    uint32_t flags;            // of 0x200 and 0x2000
    const char* vertexName;
    const char* pixelName;
};

// The shadow generator is listed three times, once for 0 bones, which is the rigid form, and twice
// with bone arrays of different sizes. Empty names mean that the generator must leave both names
// empty.
const Generator kGenerators[] = {
    {"colour", [](cShaderProgram& s) { s.MakeColorShader(); }, 0x2000, "", ""},
    {"textured", [](cShaderProgram& s) { s.MakeTexturedShader(); }, 0x2000, "", ""},
    {"font", [](cShaderProgram& s) { s.MakeFontShader(); }, 0x2000, "Sprite", "Font Shader"},
    {"quad", [](cShaderProgram& s) { s.MakeQuadShader(); }, 0x2200, "", ""},
    {"shadow", [](cShaderProgram& s) { s.MakeShadowShader(0); }, 0x2200, "", ""},
    {"bone shadow 40", [](cShaderProgram& s) { s.MakeShadowShader(40); }, 0x2200, "", ""},
    {"bone shadow 100", [](cShaderProgram& s) { s.MakeShadowShader(100); }, 0x2200, "", ""},
    {"3D textured", [](cShaderProgram& s) { s.Make3DTexturedShader(); }, 0x2000, "", ""},
    {"3D colour", [](cShaderProgram& s) { s.Make3DColorShader(); }, 0x2000, "", ""},
    {"sky with sun", [](cShaderProgram& s) { s.MakeSkyBoxSunShader(); }, 0x2200, "", ""},
    {"sky", [](cShaderProgram& s) { s.MakeSkyBoxShader(); }, 0x2200, "", ""},
};

TEST_F(BuiltinShadersTest, EveryBuiltInShaderCompilesAndLinks)
{
    for (const Generator& generator : kGenerators) {
        SCOPED_TRACE(generator.name);
        cShaderProgram shader;
        shader.SetFlags(cShaderProgram::kTemplateFlags);  // generators clear what they must
        generator.make(shader);
        EXPECT_TRUE(shader.IsValid()) << FirstError();
        // The mask covers bits 9 to 13, so an expected 0x2200 also says that 0x400, 0x800 and
        // 0x1000 are clear. As the flags were preset before the generator ran, bits it should have
        // cleared would show up here.
        EXPECT_EQ(shader.GetFlags() & 0x3E00u, generator.flags);
        EXPECT_STREQ(shader.GetVertexName().GetStr(), generator.vertexName);
        EXPECT_STREQ(shader.GetPixelName().GetStr(), generator.pixelName);
        shader.MakeActive();
    }

    // The pass shaders' vertex halves, with a pixel source as a user writes it.
    const char* userPixel = "uniform sampler2D texture0;\nvarying mediump vec2 uvVarying;\n"
                            "void main() { gl_FragColor = texture2D(texture0, uvVarying).bgra; }\n";
    // Both halves must agree on uvVarying: a pixel shader that reads a varying the vertex text
    // does not declare fails to link. This pins the name that user-written pixel sources rely on.
    for (const std::string& vertex : {BuiltinShaderSources::FullScreenVertex(), BuiltinShaderSources::TexturedVertexOneLine()}) {
        cShaderProgram shader;
        shader.CompileAndLink(vertex.c_str(), userPixel);
        EXPECT_TRUE(shader.IsValid()) << FirstError();
    }

    cShaderProgram::CreateDefaultShaders();
    cShaderProgram* defaults[] = {cShaderProgram::DefaultColorShader,      cShaderProgram::DefaultTexturedShader,
                                  cShaderProgram::DefaultFontShader,       cShaderProgram::DefaultQuadShader,
                                  cShaderProgram::DefaultShadowShader,     cShaderProgram::DefaultBoneShadowShader,
                                  cShaderProgram::Default3DTexturedShader, cShaderProgram::Default3DColorShader};
    for (cShaderProgram* shader : defaults) {
        // Creation fills the static pointers; a null one ends the test here, before it is
        // dereferenced.
        ASSERT_NE(shader, nullptr);
        EXPECT_TRUE(shader->IsValid()) << FirstError();
    }
    // Checked at the end so that it covers the generators, the user pixel source and the defaults
    // together. A shader that linked but still logged something fails here.
    EXPECT_TRUE(Messages().errors.empty()) << FirstError();
    EXPECT_TRUE(Messages().boxes.empty());
}

TEST_F(BuiltinShadersTest, VideoAndCameraShadersAreGeneratedButNeedAnExtensionDesktopGLLacks)
{
    // The premise of the test: with the extension present the two shaders could compile, and the
    // checks for an invalid program below would mean nothing.
    ASSERT_FALSE(RendererGL::IsExtensionSupported("GL_OES_EGL_image_external"));
    cShaderProgram video;
    video.MakeVideoShader();
    cShaderProgram camera;
    camera.MakeCameraShader();
    for (cShaderProgram* shader : {&video, &camera}) {
        // Compiling fails, yet the flags, names and sources read below are still filled in, so the
        // generators keep them whatever the outcome. The flags differ from those in kGenerators,
        // where each entry has 0x2000 set.
        EXPECT_FALSE(shader->IsValid());
        EXPECT_EQ(shader->GetFlags() & 0x3E00u, 0x200u);
        EXPECT_STREQ(shader->GetVertexName().GetStr(), "Fullscreen");
        EXPECT_NE(std::string(shader->GetPixelSource().GetStr()).find("#extension GL_OES_EGL_image_external : require"),
                  std::string::npos);
    }
    EXPECT_STREQ(video.GetPixelName().GetStr(), "Video Texture");
    EXPECT_STREQ(camera.GetPixelName().GetStr(), "Camera Texture");
    EXPECT_NE(std::string(camera.GetVertexSource().GetStr()).find("orientation"), std::string::npos);
    // The failure is silent: a missing extension must not put anything in the error list.
    EXPECT_TRUE(Messages().errors.empty());
}

TEST_F(BuiltinShadersTest, ShadowShaderDeclarationsFollowTheBoneCount)
{
    cShaderProgram plain;
    plain.MakeShadowShader(0);
    EXPECT_EQ(plain.HasUniform("znt_World"), 1);
    EXPECT_EQ(plain.HasUniform("znt_ShadowProj"), 1);
    EXPECT_EQ(plain.HasUniform("znt_bonequats1"), 0);
    // GL gives -1 as the location of an attribute the program does not have.
    EXPECT_EQ(plain.GetAttribBoneWeights(), -1);

    cShaderProgram skinned;
    skinned.MakeShadowShader(40);
    // Bone arrays take the place of the world matrix, so a caller drawing a skinned mesh has no
    // znt_World to set.
    EXPECT_EQ(skinned.HasUniform("znt_World"), 0);
    ASSERT_NE(skinned.FindUniform("znt_bonequats1"), nullptr);
    EXPECT_EQ(skinned.FindUniform("znt_bonequats1")->arraySize, 40);
    EXPECT_EQ(skinned.FindUniform("znt_bonequats2")->arraySize, 40);
    EXPECT_GE(skinned.GetAttribBoneIndices(), 0);
    // The count belongs to the class, not to this program, and keeps the value of the last skinned
    // build.
    EXPECT_EQ(cShaderProgram::GetShadowBoneCount(), 40);

    // Made again for a bigger skeleton while in use: a new program whose
    // arrays have the new size.
    skinned.MakeActive();
    skinned.MakeShadowShader(64);
    EXPECT_TRUE(skinned.IsValid()) << FirstError();
    // Making the shader again drops it as the current one. Code that was drawing with it has to
    // call MakeActive once more before it sets uniforms or draws.
    EXPECT_NE(cShaderProgram::CurrentShader, &skinned);
    EXPECT_NE(skinned.GetProgram(), 0u);
    EXPECT_EQ(skinned.FindUniform("znt_bonequats2")->arraySize, 64);
    EXPECT_EQ(cShaderProgram::GetShadowBoneCount(), 64);
    // The plain form leaves the remembered count alone.
    skinned.MakeShadowShader(0);
    // Passing 0 asks for the rigid form and is not stored as a count, so the 64 from the build
    // before it survives.
    EXPECT_EQ(cShaderProgram::GetShadowBoneCount(), 64);
}

// A 2 x 2 checker with nearest filtering: red, green on the top row, blue,
// white below.
class CheckerImage {
public:
    // Filter value 0 stands for nearest on both filters here. With blending between texels, the
    // probes beside the middle lines would read mixed colours instead of pure ones.
    CheckerImage()
    {
        const unsigned char texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        image.minFilter = 0;
        image.magFilter = 0;
        image.UploadPixels(2, 2, texels);
        image.imageWidth = image.imageHeight = 2;
        image.textureWidth = image.textureHeight = 2;
    }
    // The image is a local of the test body, so its texture is released before TearDown runs.
    ~CheckerImage() { image.DeleteTexture(); }
    cImageTexture image;
};

const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Reads back the frame and expects the checker to fill it exactly, with y counted from the top:
// the first texel, red, belongs at (0, 0). Works for even sizes, where the middle falls between
// two pixels.
void ExpectCheckerAtPixelCentres(int width, int height)
{
    PixelReadback pixels(width, height);
    // One texel per quadrant; the centre pixel of each quadrant and the
    // pixels either side of the middle lines.
    struct Probe {
        int x, y;
        Rgba colour;
    };
    // The pairs beside the middle are the sensitive ones. At a width of 64, pixel 31 has its
    // centre at 31.5 / 64, just under one half, and takes the left texel; pixel 32 at 32.5 / 64
    // takes the right one. A mapping that is off by one pixel would swap a colour there while the
    // quadrant centres still passed.
    const Probe probes[] = {
        {width / 4, height / 4, kRed},           {3 * width / 4, height / 4, kGreen},
        {width / 4, 3 * height / 4, kBlue},      {3 * width / 4, 3 * height / 4, kWhite},
        {width / 2 - 1, height / 2 - 1, kRed},   {width / 2, height / 2 - 1, kGreen},
        {width / 2 - 1, height / 2, kBlue},      {width / 2, height / 2, kWhite},
        {0, 0, kRed},                            {width - 1, height - 1, kWhite},
    };
    for (const Probe& p : probes) {
        const Rgba got = pixels.at(p.x, p.y);
        EXPECT_TRUE(Near(got, p.colour)) << "at (" << p.x << "," << p.y << ") got " << int(got.r) << "," << int(got.g)
                                         << "," << int(got.b) << "," << int(got.a);
    }
}

TEST_F(BuiltinShadersTest, QuadShaderSamplesANearestCheckerAtPixelCentres)
{
    cShaderProgram::CreateDefaultShaders();
    cShaderProgram& quad = *cShaderProgram::DefaultQuadShader;
    CheckerImage checker;
    // Clip-space corners as two triangles.
    const float corners[18] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, 1, -1, 0, -1, -1, 0};
    // The program is made active first, since GL draws with whichever program is in use.
    quad.MakeActive();
    quad.SetTextureImage(&checker.image, 0, true);
    quad.SetAttribFloat(quad.GetAttribPosition(), 3, 0, corners);
    quad.DrawTriangles(0, 6);
    ExpectCheckerAtPixelCentres(kWidth, kHeight);
    // The stage's bounds were never set: (1, 1, 0, 0), the identity mapping.
    EXPECT_EQ(zntest::GlQueries::Uniform(quad.GetProgram(), "uvBounds0", 4), (std::vector<float>{1, 1, 0, 0}));
}

TEST_F(BuiltinShadersTest, TexturedShaderSamplesANearestCheckerAtPixelCentres)
{
    cShaderProgram::CreateDefaultShaders();
    cShaderProgram& sprite = *cShaderProgram::DefaultTexturedShader;
    CheckerImage checker;
    // Positions are in pixels with y down, and uv follows in the same vertex order: corner (0, 0)
    // gets uv (0, 0) and corner (64, 64) gets (1, 1). The square must cover the whole frame,
    // because the probes include its first and last pixel.
    const float xy[12] = {0, 0, 64, 0, 0, 64, 64, 0, 64, 64, 0, 64};
    const float uv[12] = {0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1};
    // Four bytes for each of the six vertices. Full white leaves the texel's colour as it is, so
    // the probes can expect the pure checker colours.
    static unsigned char white[24];
    for (unsigned char& c : white) c = 255;
    sprite.MakeActive();
    sprite.SetTextureImage(&checker.image, 0, true);
    sprite.SetAttribFloat(sprite.GetAttribPosition(), 2, 0, xy);
    sprite.SetAttribFloat(sprite.GetAttribUV(), 2, 0, uv);
    sprite.SetAttribUByte(sprite.GetAttribColor(), 4, 0, true, white);
    sprite.DrawTriangles(0, 6);
    ExpectCheckerAtPixelCentres(kWidth, kHeight);
}

TEST_F(BuiltinShadersTest, FontShaderTakesOnlyAlphaFromTheTexture)
{
    cShaderProgram::CreateDefaultShaders();
    cShaderProgram& font = *cShaderProgram::DefaultFontShader;
    cImageTexture glyph;
    // The colour of the texel is the trap: if the shader multiplied by it, the result would be
    // black instead of the vertices' green.
    const unsigned char texel[4] = {0, 0, 0, 128};  // black, half covered
    glyph.UploadPixels(1, 1, texel);
    // One right triangle with legs of 128 pixels. It holds the points with x + y below 128, so the
    // pixel read at (10, 10) lies well inside it.
    const float xy[6] = {0, 0, 128, 0, 0, 128};
    // Zero coordinates at the three vertices are enough, as the texture has a single texel.
    const float uv[6] = {};
    static const unsigned char colour[12] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    font.MakeActive();
    font.SetTextureImage(&glyph, 0, false);
    font.SetAttribFloat(font.GetAttribPosition(), 2, 0, xy);
    font.SetAttribFloat(font.GetAttribUV(), 2, 0, uv);
    font.SetAttribUByte(font.GetAttribColor(), 4, 0, true, colour);
    font.DrawTriangles(0, 3);
    // Green comes from the vertex colour and 128 from the texture, the vertex alpha of 255 leaving
    // it unchanged.
    EXPECT_TRUE(Near(PixelReadback(kWidth, kHeight).at(10, 10), {0, 255, 0, 128}));
    glyph.DeleteTexture();
}

// The key is computed from plain values, so the test needs no GL fixture. It therefore has no
// TearDown to restore the scene settings and resets them itself, before and after.
TEST(ShaderKeys, MeshKeyPacksTheMeshesFeatures)
{
    SceneShadingSettings::Current() = SceneShadingSettings{};
    struct Case {
        const char* name;
        MeshShaderFeatures mesh;
        // A setting of the scene, not of the mesh: fog enters the key only when this and the
        // mesh's fogMode are both on.
        bool fogOn;
        int32_t key;
    };
    // Starts from a mesh with default features, applies one change and returns it, so that each
    // row names only what differs. The parameter is auto because each lambda passed in has a type
    // of its own.
    auto features = [](auto change) {
        MeshShaderFeatures mesh;
        change(mesh);
        return mesh;
    };
    // Each key has bit 0x1. The bone count sits from bit 9 up: 100 << 9 is 0xC800, and with 0x10
    // for valid bones the key is 0xC811. That field can hold 127 before it runs into 0x10000, the
    // normal map's bit. Several rows check that a feature lacking its partner adds nothing: bones
    // without a skeleton, a light-map flag without an image, fog without the scene's fog.
    const Case cases[] = {
        {"nothing", MeshShaderFeatures{}, false, 0x1},
        {"lit", features([](auto& m) { m.hasNormals = m.lightMode = true; }), false, 0x3},
        {"normals but unlit, normal map ignored",
         features([](auto& m) {
             // Without lightMode, normals are of no use to the shader, so neither they nor the
             // normal map nor its sub image may change the key. Otherwise equal shaders would be
             // built under different keys.
             m.hasNormals = true;
             m.hasImage[2] = m.normalMapFlag = m.imageIsSubImage[2] = true;
         }),
         false, 0x1},
        {"lit and normal mapped from a sub image",
         features([](auto& m) {
             // The same image flags as in the row before, now with lighting on: 0x2 for lit,
             // 0x10000 for the normal map and 0x400000 for its sub image, 0x410003 in all.
             m.hasNormals = m.lightMode = true;
             m.hasImage[2] = m.normalMapFlag = m.imageIsSubImage[2] = true;
         }),
         false, 0x3 | 0x10000 | 0x400000},
        {"uv sets and colours", features([](auto& m) { m.hasUVs = m.hasUV1s = m.hasVertColors = true; }), false,
         0x1 | 0x4 | 0x8 | 0x20000},
        {"100 bones", features([](auto& m) { m.hasValidBones = true; m.boneCount = 100; }), false, 0x1 | 0x10 | (100 << 9)},
        {"bones without a skeleton", features([](auto& m) { m.boneCount = 100; }), false, 0x1},
        {"light map", features([](auto& m) { m.hasImage[1] = m.lightMapFlag = true; }), false, 0x1 | 0x20 | 0x100000},
        {"light-map flag without an image", features([](auto& m) { m.lightMapFlag = true; }), false, 0x1},
        {"images and sub images",
         features([](auto& m) { m.hasImage[0] = m.imageIsSubImage[0] = m.hasImage[1] = m.imageIsSubImage[1] = true; }),
         false, 0x1 | 0x40000 | 0x80000 | 0x100000 | 0x200000},
        {"alpha mask", features([](auto& m) { m.alphaMask = true; }), false, 0x41},
        {"fog needs the scene's fog", features([](auto& m) { m.fogMode = true; }), false, 0x1},
        {"fog", features([](auto& m) { m.fogMode = true; }), true, 0x81},
    };
    for (const Case& c : cases) {
        // The key function reads the scene settings when called, so they must be set before it.
        SceneShadingSettings::Current().fogOn = c.fogOn;
        EXPECT_EQ(cShaderProgram::GetMeshShaderKey(c.mesh), c.key) << c.name;
    }
    SceneShadingSettings::Current() = SceneShadingSettings{};
}

// In these rows the low byte is the number of vertex lights plus one, and pixel lights start at
// bit 8: 8 and 4 lights give 0x0409. Fog adds 0x10000 and equal fog colours 0x20000, each
// independent of the other. Shadow mode starts at bit 18 and smoothing at bit 20, so mode 3
// smoothed twice adds 0xC0000 and 0x200000.
TEST(ShaderKeys, LightingKeyPacksLightsFogAndShadows)
{
    struct Case {
        const char* name;
        bool sun;
        int vertexLights, pixelLights;
        bool receives;
        bool fogOn, colorsEqual;
        int shadowMode, smoothing;
        int32_t key;
    };
    // The last three rows each take away one condition for shadows: the sun, the receiving mesh,
    // or the mode. In each case the smoothing value must vanish along with the mode, leaving just
    // 0x1.
    const Case cases[] = {
        {"no lights, fog off, colours equal", true, 0, 0, false, false, true, 0, 1, 0x20001},
        {"no lights, fog on, colours differ", true, 0, 0, false, true, false, 0, 1, 0x10001},
        {"8 and 4 lights", true, 8, 4, false, false, false, 0, 1, 0x0409},
        {"cascades smoothed twice", true, 1, 0, true, false, false, 3, 2, 0x0002 | 0xC0000 | 0x200000},
        {"uniform shadows", true, 0, 2, true, true, true, 1, 1, 0x0201 | 0x30000 | 0x40000 | 0x100000},
        {"no shadows without the sun", false, 0, 0, true, false, false, 2, 1, 0x1},
        {"no shadows when not receiving", true, 0, 0, false, false, false, 2, 1, 0x1},
        {"no shadows when the mode is off", true, 0, 0, true, false, false, 0, 2, 0x1},
    };
    for (const Case& c : cases) {
        // A reference to the shared settings, not a copy, so the assignments below are what
        // GetLightingShaderKey sees.
        SceneShadingSettings& scene = SceneShadingSettings::Current();
        scene.fogOn = c.fogOn;
        scene.fogColorsEqual = c.colorsEqual;
        scene.shadowMode = c.shadowMode;
        scene.shadowSmoothing = c.smoothing;
        EXPECT_EQ(cShaderProgram::GetLightingShaderKey(c.sun, c.vertexLights, c.pixelLights, c.receives), c.key)
            << c.name;
    }
    // Puts the defaults back for whichever test runs next in the same process.
    SceneShadingSettings::Current() = SceneShadingSettings{};
}

// Compares source text only, with nothing compiled, so it runs without a GL context.
TEST(BuiltinShaderSources, ShadowSourcesDeclareWhatTheBoneCountAsks)
{
    const std::string plain = BuiltinShaderSources::ShadowVertex(0);
    // With 0 as the start position, rfind can match only at the beginning, which makes this a test
    // for how the text starts.
    EXPECT_EQ(plain.rfind("attribute vec3 position;\n", 0), 0u);
    EXPECT_NE(plain.find("uniform highp mat4 znt_World;"), std::string::npos);
    EXPECT_EQ(plain.find("bonequats"), std::string::npos);
    const std::string skinned = BuiltinShaderSources::ShadowVertex(40);
    EXPECT_EQ(skinned.find("znt_World"), std::string::npos);
    // The bone count is written into the text as the array size, which is why a different count
    // needs a newly built program.
    EXPECT_NE(skinned.find("uniform highp vec4 znt_bonequats1[40];"), std::string::npos);
    EXPECT_NE(skinned.find("uniform highp vec4 znt_bonequats2[40];"), std::string::npos);
    EXPECT_EQ(BuiltinShaderSources::ShadowPixel(), "void main()\n{ \n}");
    // The font shader and the sprite pass share the textured vertex text as one line.
    const std::string oneLine = BuiltinShaderSources::TexturedVertexOneLine();
    EXPECT_EQ(oneLine.find('\n'), std::string::npos);
    std::string unfolded = oneLine;
    // In the one-line form a tab stands for each line break. Turning tabs back must give the exact
    // multi-line text, so that text cannot contain tabs of its own.
    for (char& c : unfolded)
        if (c == '\t') c = '\n';
    EXPECT_EQ(unfolded, BuiltinShaderSources::TexturedVertex());
    EXPECT_NE(BuiltinShaderSources::Textured3DVertex().find("gl_Position = znt_ViewProj * position;"), std::string::npos);
    EXPECT_EQ(BuiltinShaderSources::Color3DVertex().find("znt_Ortho"), std::string::npos);
}

}  // namespace
