// Render-to-image targets on llvmpipe (pixels read back with glGetTexImage)
// and, for the status texts, on the recording GL.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/renderer/FrameBufferTarget.h"
#include "engine/renderer/ImageTexture.h"
#include "tests/renderer/RecordingGlFixture.h"
#include "tests/renderer/ShaderGlFixture.h"

namespace {

using zntest::CountingGl;
using zntest::GlQueries;

// Asks GL itself through the loaded table, so the tests compare real driver state and not the
// engine's own record of it. The start value of -1 matches none of the names or enums expected
// here, so a query that writes nothing shows up as a failure.
GLint GlInteger(GLenum name)
{
    GLint value = -1;
    RendererGL::Gl().GetIntegerv(name, &value);
    return value;
}

// The caller owns the image, and the targets only get its raw pointer. Tests declare the image
// before a stack target, so the target is destroyed first. Kind 1 is what the tests below pass for
// a depth image.
std::unique_ptr<cImageTexture> RenderImage(uint32_t width, uint32_t height, int kind = 0, bool mipmap = false)
{
    auto image = std::make_unique<cImageTexture>();
    image->CreateRenderTexture(width, height, kind, mipmap);
    return image;
}

class FrameBufferTargetTest : public zntest::ShaderGlTest {
protected:
    void SetUp() override
    {
        zntest::ShaderGlTest::SetUp();
        cShaderProgram::CreateDefaultShaders();
    }
    // Undoes SetUp in reverse, while the base fixture is still up. Targets on the stack are gone
    // by now; DeleteAll takes the ones a test made with new and left in the list.
    void TearDown() override
    {
        cFrameBufferTarget::DeleteAll();
        cShaderProgram::DeleteDefaultShaders();
        zntest::ShaderGlTest::TearDown();
    }
    // Height is passed as the bottom edge and 0 as the top, so virtual y grows downwards while
    // texture rows grow upwards. In a 32 pixel image, virtual row y lands in texture row 31 - y.
    static void UseOrtho(float width, float height)
    {
        Mat4 ortho;
        ortho.MakeOrtho(0.0f, width, height, 0.0f, 0.0f, 1.0f);
        cShaderProgram::SetOrthoMatrix(ortho);
    }
    // Pixels are four bytes each, rows packed without gaps. For width 32, x 2 and row 28 the
    // offset is (28 * 32 + 2) * 4 = 3592. The pointer goes into the vector and is good only until
    // that vector changes.
    static const unsigned char* Texel(const std::vector<unsigned char>& pixels, int width, int x, int row)
    {
        return &pixels[(static_cast<size_t>(row) * width + x) * 4];
    }
};

TEST_F(FrameBufferTargetTest, DrawingIntoAnImageReadsBackWithGetTexImage)
{
    auto image = RenderImage(32, 32);
    // Each true after an image argument leaves that image with the caller; false hands it to the
    // target for deletion. The last argument asks for a depth renderbuffer.
    cFrameBufferTarget target(image.get(), true, nullptr, false, false);
    EXPECT_EQ(GlInteger(GL_FRAMEBUFFER_BINDING), 0);  // made without staying bound
    EXPECT_TRUE(Messages().boxes.empty());

    target.Bind();
    EXPECT_EQ(cFrameBufferTarget::GetCurrent(), &target);
    EXPECT_EQ(GlInteger(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(target.GetFrameBuffer()));
    RendererGL::SetViewport(0, 0, 32, 32);
    RendererGL::ClearColorBuffer(0.0f, 0.0f, 1.0f, 1.0f);
    // Ortho size and viewport are both 32 x 32, so one virtual unit is one texel and the sample
    // positions below can be worked out by hand.
    UseOrtho(32.0f, 32.0f);
    // At height y the triangle reaches to x = 16 * (1 - y / 32). At the centre of virtual row 3
    // that is 14.25, so x 2 is inside and x 20 outside; at the centre of row 30 it is 0.75, so x 4
    // is outside.
    DrawTriangle(*cShaderProgram::DefaultColorShader, {0, 0, 16, 0, 0, 32}, {255, 255, 0, 255});
    EngineCommands::SetRenderToScreen();
    EXPECT_EQ(cFrameBufferTarget::GetCurrent(), nullptr);
    EXPECT_EQ(GlInteger(GL_FRAMEBUFFER_BINDING), 0);
    // GL_VIEWPORT fills in x, y, width and height. Elements 2 and 3 must be the window's size
    // again, not the 32 x 32 set for the image.
    GLint viewport[4] = {};
    RendererGL::Gl().GetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);

    std::vector<unsigned char> pixels;
    // An assertion that stops the test, because the texel pointers below index into the vector and
    // need all 4096 bytes.
    ASSERT_EQ(image->ReadTexturePixels(&pixels), 32 * 32 * 4);
    // GL's rows run from the bottom: virtual row 3 is texture row 28.
    const unsigned char* inside = Texel(pixels, 32, 2, 28);
    EXPECT_EQ(std::vector<unsigned char>(inside, inside + 4), (std::vector<unsigned char>{255, 255, 0, 255}));
    const unsigned char* right = Texel(pixels, 32, 20, 28);
    EXPECT_EQ(std::vector<unsigned char>(right, right + 4), (std::vector<unsigned char>{0, 0, 255, 255}));
    const unsigned char* low = Texel(pixels, 32, 4, 1);  // virtual row 30: the triangle is narrower there
    EXPECT_EQ(std::vector<unsigned char>(low, low + 4), (std::vector<unsigned char>{0, 0, 255, 255}));
    // The window was not drawn on.
    EXPECT_TRUE(zntest::Near(zntest::PixelReadback(kWidth, kHeight).at(2, 3), {0, 0, 0, 255}));
}

TEST_F(FrameBufferTargetTest, ACopyThroughTheQuadShaderWhileDrawingIntoAnImageKeepsTheRowOrder)
{
    cImageTexture source;
    // Four different colours, red and green in row 0, blue and white in row 1. A flipped copy
    // would start with blue and a mirrored one with green, so either mistake changes the bytes.
    const unsigned char texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    source.minFilter = source.magFilter = 0;
    source.UploadPixels(2, 2, texels);
    auto copy = RenderImage(2, 2);
    cFrameBufferTarget target(copy.get(), true, nullptr, false, false);
    target.Bind();
    RendererGL::SetViewport(0, 0, 2, 2);
    // The view is shared state, not part of the target. The test sets this flag by hand and clears
    // it again before going back to the screen, so that later drawing is not inverted.
    RendererGL::View().renderToImage = true;  // znt_invert = -1
    RendererGL::View().imageWidth = RendererGL::View().imageHeight = 2;
    cShaderProgram& quad = *cShaderProgram::DefaultQuadShader;
    // Two triangles of three corners with x, y, z each, which together fill the square from -1 to
    // 1. They share the diagonal from (1, 1) to (-1, -1), so each of the four pixels is covered.
    const float corners[18] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, 1, -1, 0, -1, -1, 0};
    quad.MakeActive();
    quad.SetTextureImage(&source, 0, true);
    quad.SetAttribFloat(quad.GetAttribPosition(), 3, 0, corners);
    quad.DrawTriangles(0, 6);
    RendererGL::View().renderToImage = false;
    EngineCommands::SetRenderToScreen();

    std::vector<unsigned char> pixels;
    ASSERT_EQ(copy->ReadTexturePixels(&pixels), 16);
    // Source and copy have the same size, so each pixel centre falls on one texel centre and the
    // bytes can be compared exactly.
    EXPECT_EQ(pixels, std::vector<unsigned char>(texels, texels + 16));
    source.DeleteTexture();
}

TEST_F(FrameBufferTargetTest, PowerOfTwoTargetsRebuildMipmapsOnceWhenRenderingEnds)
{
    auto square = RenderImage(256, 256, 0, true);
    // Neither 300 nor 200 is a power of two, so this target must stay without the flag although
    // its image was also asked for with mipmaps.
    auto wide = RenderImage(300, 200, 0, true);
    ASSERT_TRUE(square->mipmapped);
    cFrameBufferTarget squareTarget(square.get(), true, nullptr, false, false);
    cFrameBufferTarget wideTarget(wide.get(), true, nullptr, false, false);
    EXPECT_EQ(squareTarget.GetFlags() & cFrameBufferTarget::kPowerOfTwo, cFrameBufferTarget::kPowerOfTwo);
    EXPECT_EQ(wideTarget.GetFlags() & cFrameBufferTarget::kPowerOfTwo, 0u);

    // Cleared after the images and targets exist, so that only calls made by binding and unbinding
    // are counted.
    CountingGl::Clear();
    squareTarget.Bind();
    squareTarget.Bind();  // already bound: nothing
    EngineCommands::SetRenderToScreen();
    EXPECT_EQ(CountingGl::Count("glGenerateMipmap"), 1u);
    // No target is current any more, so a second return to the screen has nothing to finish and
    // the count stays at 1.
    EngineCommands::SetRenderToScreen();
    EXPECT_EQ(CountingGl::Count("glGenerateMipmap"), 1u);

    CountingGl::Clear();
    wideTarget.Bind();
    EngineCommands::SetRenderToScreen();
    EXPECT_EQ(CountingGl::Count("glGenerateMipmap"), 0u);

    // Switching straight to another target ends rendering into the first.
    CountingGl::Clear();
    squareTarget.Bind();
    wideTarget.Bind();
    // The one call belongs to the square target, which was current until the second Bind. The wide
    // one has not ended, and would add none if it did.
    EXPECT_EQ(CountingGl::Count("glGenerateMipmap"), 1u);
}

TEST_F(FrameBufferTargetTest, DepthOnlyTargetDrawsNoColourAndLeavesTheWindowOnTheBackBuffer)
{
    auto depth = RenderImage(64, 64, 1);
    cFrameBufferTarget target(nullptr, false, depth.get(), true, false);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Messages().boxes.empty()) << Messages().boxes.front();
    // The draw and read buffer settings belong to whichever frame buffer is bound. Turning colour
    // off for the new target must not leak to the window, which would then show nothing.
    EXPECT_EQ(GlInteger(GL_DRAW_BUFFER), GL_BACK);
    EXPECT_EQ(GlInteger(GL_READ_BUFFER), GL_BACK);
    // With no colour image, the size that decides this flag can only come from the depth image,
    // here 64 x 64.
    EXPECT_EQ(target.GetFlags() & cFrameBufferTarget::kPowerOfTwo, cFrameBufferTarget::kPowerOfTwo);

    target.Bind();
    // With no colour attachment the draw buffer has to be GL_NONE, as older GL rules call the
    // frame buffer incomplete otherwise.
    EXPECT_EQ(GlInteger(GL_DRAW_BUFFER), GL_NONE);
    EXPECT_EQ(RendererGL::Gl().CheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    RendererGL::SetViewport(0, 0, 64, 64);
    RendererGL::SetDepthTest(1);
    RendererGL::ClearDepthBuffer();
    DrawTriangle(*cShaderProgram::DefaultColorShader, {0, 0, 64, 0, 0, 64}, {255, 255, 255, 255});
    EngineCommands::SetRenderToScreen();
    EXPECT_EQ(GlInteger(GL_DRAW_BUFFER), GL_BACK);

    // Filled with -1, which lies outside the depth range of 0 to 1, so a read that writes nothing
    // fails both checks below.
    std::vector<float> depths(64 * 64, -1.0f);
    // GetTexImage reads from the texture bound to GL_TEXTURE_2D, so the depth image has to be
    // bound first.
    RendererGL::BindTextureForEditing(depth->GetTextureID());
    RendererGL::Gl().GetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    EXPECT_NEAR(depths[63 * 64 + 2], 0.0f, 1e-5f);   // top left, under the triangle
    EXPECT_NEAR(depths[0 * 64 + 60], 1.0f, 1e-5f);   // bottom right, cleared
    // The window kept its colour: the triangle went to depth only.
    EXPECT_TRUE(zntest::Near(zntest::PixelReadback(kWidth, kHeight).at(2, 2), {0, 0, 0, 255}));
}

TEST_F(FrameBufferTargetTest, DepthRenderbufferTakesThePaddedTextureSize)
{
    auto image = RenderImage(128, 128);
    // Only the fields change; the GL texture keeps its 128 x 128 texels. This gives the target two
    // sizes to choose from, and the test pins down which one it takes.
    image->imageWidth = image->imageHeight = 100;  // a 100 x 100 picture padded to 128 x 128
    image->padded = true;
    cFrameBufferTarget target(image.get(), true, nullptr, false, true);
    // The texture's sides are powers of two, yet a padded picture of 100 x 100 does not get the
    // flag.
    EXPECT_EQ(target.GetFlags() & cFrameBufferTarget::kPowerOfTwo, 0u);
    ASSERT_NE(target.GetRenderbuffer(), 0u);
    using GetRenderbufferParameterivFn = void (*)(GLenum, GLenum, GLint*);
    auto query = GlQueries::Lookup<GetRenderbufferParameterivFn>("glGetRenderbufferParameteriv");
    // The parameter query answers for the bound renderbuffer, so the target's own one is bound
    // before asking.
    RendererGL::Gl().BindRenderbuffer(GL_RENDERBUFFER, target.GetRenderbuffer());
    GLint width = 0, height = 0, format = 0;
    query(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    query(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    query(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 128);
    EXPECT_EQ(format, GL_DEPTH_COMPONENT24);
    EXPECT_TRUE(Messages().boxes.empty());
}

TEST_F(FrameBufferTargetTest, TargetsAreFoundByTheirImagesAndRenderbufferWish)
{
    auto image = RenderImage(16, 16);
    // Made with new because the two stay in the target list after the pointers go out of scope;
    // TearDown deletes what is left there.
    auto* plain = new cFrameBufferTarget(image.get(), true, nullptr, false, false);
    auto* withDepth = new cFrameBufferTarget(image.get(), true, nullptr, false, true);
    EXPECT_EQ(cFrameBufferTarget::Find(image.get(), nullptr, false), plain);
    // Both targets use the same image, so only the last argument tells them apart.
    EXPECT_EQ(cFrameBufferTarget::Find(image.get(), nullptr, true), withDepth);
    EXPECT_EQ(cFrameBufferTarget::Find(nullptr, nullptr, false), nullptr);
    // New targets go to the front of the list, so the one made last comes first.
    EXPECT_EQ(cFrameBufferTarget::GetFirst(), withDepth);
}

TEST_F(FrameBufferTargetTest, DeletingAnImageDeletesEveryTargetUsingItReturningToTheScreenFirst)
{
    auto shared = RenderImage(16, 16);
    auto other = RenderImage(16, 16);
    new cFrameBufferTarget(shared.get(), true, nullptr, false, false);
    auto* bound = new cFrameBufferTarget(shared.get(), true, nullptr, false, true);
    auto* kept = new cFrameBufferTarget(other.get(), true, nullptr, false, false);
    // A target owning its images deletes them with itself.
    auto* owning = new cFrameBufferTarget(RenderImage(8, 8).release(), false, RenderImage(8, 8, 1).release(), false, false);
    // The target to be deleted is made current, so deleting it has to switch to the screen and
    // clear the current pointer; otherwise that pointer would dangle.
    bound->Bind();

    cFrameBufferTarget::DeleteTargetsUsingImage(shared.get());
    EXPECT_EQ(cFrameBufferTarget::GetCurrent(), nullptr);
    EXPECT_EQ(GlInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(cFrameBufferTarget::Find(shared.get(), nullptr, false), nullptr);
    EXPECT_EQ(cFrameBufferTarget::Find(shared.get(), nullptr, true), nullptr);
    EXPECT_EQ(cFrameBufferTarget::Find(other.get(), nullptr, false), kept);
    // Null must match nothing. The kept target has no depth image, so comparing its empty slot
    // with null would delete it, and the count below would drop.
    cFrameBufferTarget::DeleteTargetsUsingImage(nullptr);

    int count = 0;
    for (cFrameBufferTarget* t = cFrameBufferTarget::GetFirst(); t; t = t->GetNext()) ++count;
    // The two left are kept and owning; both targets on the shared image are gone.
    EXPECT_EQ(count, 2);
    delete owning;
    // Deleting a target also unlinks it. The owning one was newest and headed the list, so the
    // next older one moves up.
    EXPECT_EQ(cFrameBufferTarget::GetFirst(), kept);
}

TEST_F(FrameBufferTargetTest, BindingATargetWithoutAFrameBufferWarnsAndKeepsThePreviousOne)
{
    auto a = RenderImage(16, 16);
    auto b = RenderImage(16, 16);
    cFrameBufferTarget first(a.get(), true, nullptr, false, false);
    cFrameBufferTarget second(b.get(), true, nullptr, false, false);
    first.Bind();
    // Takes away the GL frame buffer but leaves the C++ object in place, which gives a target that
    // exists and cannot be bound.
    second.DeleteGLObjects();
    second.Bind();
    EXPECT_EQ(Messages().warnings, std::vector<std::string>{"Tried to bind frame buffer that doesn't exist"});
    // The failed Bind must leave both the engine's pointer and GL's binding on the first target,
    // as the two would disagree otherwise.
    EXPECT_EQ(cFrameBufferTarget::GetCurrent(), &first);
    EXPECT_EQ(GlInteger(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(first.GetFrameBuffer()));
}

TEST_F(FrameBufferTargetTest, RecreateAllGivesEveryTargetNewObjectsThatDraw)
{
    auto image = RenderImage(16, 16);
    cFrameBufferTarget target(image.get(), true, nullptr, false, true);
    // Bound on purpose: RecreateAll replaces the frame buffer in use, so it has to leave no target
    // current.
    target.Bind();
    cFrameBufferTarget::RecreateAll();
    EXPECT_EQ(cFrameBufferTarget::GetCurrent(), nullptr);
    // Only checked against 0, since GL may hand out the same names again after they were deleted.
    ASSERT_NE(target.GetFrameBuffer(), 0u);
    ASSERT_NE(target.GetRenderbuffer(), 0u);
    // Binding a target that is already current does nothing, so this reaches GL only because
    // RecreateAll cleared the current one.
    target.Bind();
    RendererGL::SetViewport(0, 0, 16, 16);
    RendererGL::ClearColorBuffer(0.0f, 1.0f, 0.0f, 1.0f);
    EngineCommands::SetRenderToScreen();
    std::vector<unsigned char> pixels;
    ASSERT_EQ(image->ReadTexturePixels(&pixels), 16 * 16 * 4);
    // Bytes 0 and 1 are red and green of the first texel, which the clear colour sets to 0 and
    // 255.
    EXPECT_EQ(pixels[1], 255);
    EXPECT_EQ(pixels[0], 0);
}

// ---- status texts, on the recording GL ----

struct StatusCase {
    GLenum status;
    const char* text;
};

// GoogleTest finds this by its argument type and prints the status number in place of the struct's
// raw bytes.
void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << "status " << c.status;
}

// A global because the recording GL takes a plain function pointer, which cannot carry the test's
// parameter along.
GLenum g_status = GL_FRAMEBUFFER_COMPLETE;
GLenum ReportStatus(GLenum)
{
    return g_status;
}

class FrameBufferStatusTest : public zntest::RecordingGlTest, public ::testing::WithParamInterface<StatusCase> {
protected:
    void SetUp() override
    {
        zntest::RecordingGlTest::SetUp();
        zntest::RecordingEntry<&GlApi::CheckFramebufferStatus>::behaviour = &ReportStatus;
        // The callback holds a pointer to this fixture, so TearDown has to take it out before the
        // fixture is destroyed.
        MessageBoxProvider::Set([this](const char*, const char* text) { boxes_.emplace_back(text); });
    }
    void TearDown() override
    {
        cFrameBufferTarget::DeleteAll();
        MessageBoxProvider::Set(nullptr);
        zntest::RecordingGlTest::TearDown();
    }
    std::vector<std::string> boxes_;
};

TEST_P(FrameBufferStatusTest, IncompleteFrameBuffersShowTheirStatus)
{
    // Set before the target is made, because its constructor is what checks the status and shows
    // the box.
    g_status = GetParam().status;
    cImageTexture image;
    image.CreateRenderTexture(4, 4, 0, false);
    cFrameBufferTarget target(&image, true, nullptr, false, false);
    if (*GetParam().text)
        EXPECT_EQ(boxes_, std::vector<std::string>{GetParam().text});
    else
        EXPECT_TRUE(boxes_.empty());
    // The target stays, with its frame buffer, and the window is bound again.
    EXPECT_EQ(cFrameBufferTarget::GetFirst(), &target);
    EXPECT_NE(target.GetFrameBuffer(), 0u);
    const auto binds = zntest::RecordingGl::CallsNamed("glBindFramebuffer");
    ASSERT_FALSE(binds.empty());
    // Argument 1 is the frame buffer name, recorded as a floating point number. The last bind must
    // be 0, the window, even after an incomplete status.
    EXPECT_EQ(binds.back().args[1], 0.0);
}

// Known codes show their GL name and others fall back to the decimal number: 0x8CD9 is 36057. The
// number also names each test, so two cases must not share a status.
INSTANTIATE_TEST_SUITE_P(
    Statuses, FrameBufferStatusTest,
    ::testing::Values(StatusCase{GL_FRAMEBUFFER_COMPLETE, ""},
                      StatusCase{GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT, "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT"},
                      StatusCase{GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT,
                                 "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT"},
                      StatusCase{GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER, "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER"},
                      StatusCase{GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER, "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER"},
                      StatusCase{GL_FRAMEBUFFER_UNSUPPORTED, "GL_FRAMEBUFFER_UNSUPPORTED"},
                      StatusCase{0x8CD9, "Framebuffer error: 36057"},  // incomplete dimensions (EXT)
                      StatusCase{0, "Framebuffer error: 0"}),
    [](const auto& info) { return "status_" + std::to_string(info.param.status); });

}  // namespace
