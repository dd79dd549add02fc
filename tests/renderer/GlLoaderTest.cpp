// Loading the entry points: what a context offers is decided by its version
// and extension texts, because the lookup itself never fails under GLVND.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/renderer/GlLoader.h"
#include "tests/renderer/RecordingGlFixture.h"
#include "tests/support/EglHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zntest::CapturedMessages;
using zntest::RecordingGl;

// The version becomes major * 100 + minor, so "4.5" gives 405. The factor of 100 keeps two-digit
// minors in order: "3.10" gives 310, above the 302 of "3.2". Text without a leading number, a dot
// and a minor digit gives 0.
TEST(GlVersionText, ParsesMajorAndMinor)
{
    struct Case {
        const char* text;
        int version;
    };
    const Case cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", 405},
        {"2.1 Mesa 7.0", 201},
        {"1.4", 104},
        {"4.6.0 NVIDIA 535.54", 406},
        {"3.10", 310},
        {"OpenGL ES 3.2 Mesa 22.3.6", 0},
        {"", 0},
        {"x.y", 0},
        {"4", 0},
        {"4.", 0},
        {nullptr, 0},
    };
    // Streaming a null char pointer is not allowed, so the failure text puts the word null in its
    // place.
    for (const Case& c : cases) EXPECT_EQ(GlLoader::ParseVersion(c.text), c.version) << (c.text ? c.text : "null");
}

TEST(GlExtensionList, MatchesWholeWordsOnly)
{
    // The three names stand at the start, in the middle and at the end, so a match is tried at
    // each kind of word border.
    const std::string list = "GL_EXT_framebuffer_object GL_ARB_multitexture GL_EXT_blend";
    EXPECT_TRUE(GlLoader::HasWord(list, "GL_EXT_framebuffer_object"));
    EXPECT_TRUE(GlLoader::HasWord(list, "GL_ARB_multitexture"));
    EXPECT_TRUE(GlLoader::HasWord(list, "GL_EXT_blend"));
    // The start of a longer name; a plain substring search would take it as present.
    EXPECT_FALSE(GlLoader::HasWord(list, "GL_EXT_framebuffer"));
    EXPECT_FALSE(GlLoader::HasWord(list, "framebuffer_object"));
    EXPECT_FALSE(GlLoader::HasWord(list, "GL_ARB_multi"));
    // An empty word is found at once by a substring search, so it needs its own answer.
    EXPECT_FALSE(GlLoader::HasWord(list, ""));
    EXPECT_FALSE(GlLoader::HasWord("", "GL_EXT_blend"));
}

// Changes nothing about the context, so the recording GL's defaults apply: version 4.5 with
// everything found.
class FullContext : public zntest::RecordingGlTest {};

TEST_F(FullContext, LoadsEverythingWithoutAMessage)
{
    EXPECT_TRUE(loaded_);
    EXPECT_THAT(CapturedMessages::list(), IsEmpty());
    EXPECT_TRUE(RendererGL::HasFramebufferObjects());
    EXPECT_TRUE(RendererGL::HasMipmapGenerator());
    EXPECT_TRUE(RendererGL::Capabilities().Usable());
    EXPECT_EQ(RendererGL::Capabilities().versionNumber, 405);
    // Loaded entries reach the context.
    RendererGL::BindDefaultFrameBuffer();
    EXPECT_EQ(RecordingGl::Count("glBindFramebuffer"), 1u);
}

TEST_F(FullContext, AnswersExtensionQuestionsByWholeWord)
{
    EXPECT_TRUE(RendererGL::IsExtensionSupported("GL_ARB_multitexture"));
    EXPECT_FALSE(RendererGL::IsExtensionSupported("GL_ARB_multi"));
    EXPECT_FALSE(RendererGL::IsExtensionSupported(nullptr));
}

// OpenGL 1.4: no shaders, whatever the lookup answers.
class Gl14Context : public zntest::RecordingGlTest {
    // Set before the fixture loads the entry points, so that loaded_ and the captured messages in
    // the tests come from this version.
    void ConfigureContext() override { RecordingGl::SetVersion("1.4 Ancient"); }
};

TEST_F(Gl14Context, FailsOnTheFirstShaderEntry)
{
    EXPECT_FALSE(loaded_);
    // One message only: loading stops at the first required entry that is missing, although more
    // are absent.
    EXPECT_THAT(CapturedMessages::Texts(), ElementsAre("Failed to load OpenGL extension glCreateShader"));
    EXPECT_EQ(CapturedMessages::list()[0].first, GlMessageKind::MessageBox);
    // Unlike loading, the capability list goes on past the first gap, so it can name each missing
    // entry.
    std::vector<std::string> missing = RendererGL::Capabilities().MissingRequired();
    EXPECT_EQ(missing.front(), "glCreateShader");
    EXPECT_NE(std::find(missing.begin(), missing.end(), "glUseProgram"), missing.end());
    // Buffers (1.5) are missing too, texture units (1.3) and blending (1.4) are not.
    EXPECT_NE(std::find(missing.begin(), missing.end(), "glGenBuffers"), missing.end());
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "glActiveTexture"), missing.end());
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "glBlendFuncSeparate"), missing.end());
}

// Loading failed here, yet the wrappers can still be called. A missing entry must not leave a null
// pointer behind, as the first call through it would crash.
TEST_F(Gl14Context, CallsThroughMissingEntriesDoNothing)
{
    RendererGL::UseProgram(3);
    RendererGL::BindVertexBuffer(4);
    EXPECT_EQ(RecordingGl::Count(), 0u);
    // Entries the context has still work.
    RendererGL::SetDepthTest(1);
    EXPECT_EQ(RecordingGl::Count("glEnable"), 1u);
}

// OpenGL 2.1 without any frame buffer extension.
class NoFramebufferContext : public zntest::RecordingGlTest {
    void ConfigureContext() override
    {
        RecordingGl::SetVersion("2.1");
        RecordingGl::SetExtensions("GL_ARB_multitexture");
    }
};

// Frame buffer entries are optional: each missing one gives its own message, in lookup order, and
// loading still succeeds. These texts say "get", where a missing required entry says "load". They
// carry the EXT names, since 2.1 has no core ones.
TEST_F(NoFramebufferContext, ShowsEachFramebufferEntryAndGoesOn)
{
    EXPECT_TRUE(loaded_);
    EXPECT_THAT(CapturedMessages::Texts(),
                ElementsAre("Failed to get OpenGL extension glBindFramebufferEXT",
                            "Failed to get OpenGL extension glGenFramebuffersEXT",
                            "Failed to get OpenGL extension glFramebufferTexture2DEXT",
                            "Failed to get OpenGL extension glFramebufferRenderbufferEXT",
                            "Failed to get OpenGL extension glCheckFramebufferStatusEXT",
                            "Failed to get OpenGL extension glDeleteFramebuffersEXT",
                            "Failed to get OpenGL extension glBindRenderbufferEXT",
                            "Failed to get OpenGL extension glDeleteRenderbuffersEXT",
                            "Failed to get OpenGL extension glGenRenderbuffersEXT",
                            "Failed to get OpenGL extension glRenderbufferStorageEXT"));
    EXPECT_FALSE(RendererGL::HasFramebufferObjects());
    EXPECT_FALSE(RendererGL::HasMipmapGenerator()) << "no generator is no error";
    EXPECT_TRUE(RendererGL::Capabilities().Usable());
    RendererGL::BindDefaultFrameBuffer();
    // Count without a name covers all recorded calls, so the wrapper reached the context in no way
    // at all.
    EXPECT_EQ(RecordingGl::Count(), 0u);
}

// OpenGL 2.1 with the EXT frame buffer extension only.
class ExtFramebufferContext : public zntest::RecordingGlTest {
    void ConfigureContext() override
    {
        RecordingGl::SetVersion("2.1");
        // Naming the extension is what makes the loader ask for the EXT entries; compare the
        // context above, with the same version and no such extension.
        RecordingGl::SetExtensions("GL_EXT_framebuffer_object");
    }
};

TEST_F(ExtFramebufferContext, FetchesTheExtEntryPoints)
{
    EXPECT_TRUE(loaded_);
    EXPECT_THAT(CapturedMessages::list(), IsEmpty());
    EXPECT_TRUE(RendererGL::HasFramebufferObjects());
    EXPECT_TRUE(RendererGL::HasMipmapGenerator());
    // The record of names asked for shows which variant was chosen, which a successful load alone
    // would not.
    const auto& lookups = RecordingGl::Lookups();
    for (const char* name : {"glBindFramebufferEXT", "glRenderbufferStorageEXT", "glGenerateMipmapEXT"})
        EXPECT_NE(std::find(lookups.begin(), lookups.end(), name), lookups.end()) << name;
    EXPECT_EQ(std::find(lookups.begin(), lookups.end(), "glBindFramebuffer"), lookups.end())
        << "the core name needs 3.0 or the ARB extension";
}

// A lookup that fails for one name (a loader outside GLVND).
class MissingShaderSource : public zntest::RecordingGlTest {
    // The version still promises shaders, so this covers the other way to fail: the lookup itself
    // finds nothing.
    void ConfigureContext() override { RecordingGl::Hide("glShaderSource"); }
};

TEST_F(MissingShaderSource, ReportsThatNameAndStops)
{
    EXPECT_FALSE(loaded_);
    EXPECT_THAT(CapturedMessages::Texts(), ElementsAre("Failed to load OpenGL extension glShaderSource"));
}

class MissingBlendFunc : public zntest::RecordingGlTest {
    void ConfigureContext() override
    {
        RecordingGl::Hide("glBlendFuncSeparate");
        RecordingGl::Hide("glBlendFuncSeparateEXT");
        // The extension is offered so that the loader has reason to try the EXT name too. With
        // both names hidden, that second try also fails.
        RecordingGl::SetExtensions("GL_ARB_framebuffer_object GL_EXT_blend_func_separate");
    }
};

TEST_F(MissingBlendFunc, ReportsTheCoreName)
{
    EXPECT_FALSE(loaded_);
    // The message gives the core name even though the EXT name was the last one tried.
    EXPECT_THAT(CapturedMessages::Texts(), ElementsAre("Failed to load OpenGL extension glBlendFuncSeparate"));
    const auto& lookups = RecordingGl::Lookups();
    EXPECT_NE(std::find(lookups.begin(), lookups.end(), "glBlendFuncSeparateEXT"), lookups.end())
        << "the extension's name is tried before giving up";
}

// A core-profile style context gives its extensions only one by one.
class IndexedExtensions : public zntest::RecordingGlTest {
    void ConfigureContext() override
    {
        RecordingGl::SetVersion("3.3");
        RecordingGl::SetExtensions("GL_EXT_framebuffer_object GL_ARB_seamless_cube_map");
        // From 3.1 on, a core profile no longer gives the whole extension text through
        // glGetString. The names must be fetched by index and joined into the list that the
        // question below searches.
        RecordingGl::SetExtensionsIndexedOnly(true);
    }
};

TEST_F(IndexedExtensions, AreReadThroughGetStringi)
{
    EXPECT_TRUE(loaded_);
    EXPECT_TRUE(RendererGL::IsExtensionSupported("GL_ARB_seamless_cube_map"));
    EXPECT_TRUE(RendererGL::IsExtensionSupported("GL_EXT_framebuffer_object"));
}

// No current context: GL_VERSION answers null.
class NoContext : public zntest::RecordingGlTest {
    void ConfigureContext() override { RecordingGl::SetVersion(nullptr); }
};

TEST_F(NoContext, IsNotUsable)
{
    EXPECT_FALSE(loaded_);
    EXPECT_FALSE(RendererGL::Capabilities().Usable());
    // The null answer is kept as an empty string; building a std::string straight from null is not
    // allowed.
    EXPECT_TRUE(RendererGL::Capabilities().version.empty());
}

TEST(CapabilityCheck, ReportsWithoutMessagesOrTouchingTheLoadedTable)
{
    // A plain TEST has no fixture to prepare things, so the recording GL, the table and the
    // messages left by earlier tests are all cleared by hand here.
    zntest::RecordingGl::Reset();
    RendererGL::DestroyContext();
    CapturedMessages::list().clear();
    // Installed only to prove silence: the check must report through its return value and send
    // nothing to the listener.
    SetGlMessageListener(&CapturedMessages::Capture);
    RecordingGl::SetVersion("1.5");
    GlCapabilities caps = RendererGL::CheckCapabilities(RecordingGl::GetProcAddress);
    EXPECT_FALSE(caps.Usable());
    EXPECT_EQ(caps.versionNumber, 105);
    // Version 1.5 has buffers but not shaders, which came with 2.0, so the first gap is the first
    // shader entry.
    EXPECT_EQ(caps.MissingRequired().front(), "glCreateShader");
    EXPECT_THAT(CapturedMessages::list(), IsEmpty());
    // Nothing was loaded: the table still does nothing.
    RecordingGl::ClearCalls();
    RendererGL::SetDepthTest(1);
    EXPECT_EQ(RecordingGl::Count(), 0u);
    // The listener is shared by the whole program, so it is taken out again before the next test.
    SetGlMessageListener(nullptr);
}

TEST(CapabilityCheck, NullLookupFindsNothing)
{
    GlCapabilities caps = RendererGL::CheckCapabilities(nullptr);
    EXPECT_FALSE(caps.Usable());
    // The version text itself is read through glGetString, so with no lookup that is the first
    // entry to be missed.
    EXPECT_EQ(caps.MissingRequired().front(), "glGetString");
}

TEST(CapabilityCheck, TheHeadlessHostHasEverythingTheEngineNeeds)
{
    // Runs against a real headless context in place of the recording GL. It has to stay alive
    // while the lookups and the load below use it.
    zntest::EglHost host(8, 8);
    ASSERT_TRUE(host.ok()) << host.error();
    GlCapabilities caps = RendererGL::CheckCapabilities(&zntest::EglHost::getProcAddress);
    EXPECT_TRUE(caps.Usable()) << ::testing::PrintToString(caps.MissingRequired());
    // 2.0 is the lowest version with shaders in the core.
    EXPECT_GE(caps.versionNumber, 200) << caps.version;
    EXPECT_TRUE(caps.framebufferObjects);
    EXPECT_TRUE(caps.mipmapGenerator);
    EXPECT_TRUE(RendererGL::LoadExtensions(&zntest::EglHost::getProcAddress));
    EXPECT_TRUE(RendererGL::IsExtensionSupported("GL_EXT_framebuffer_object"));
    // Empties the table while the host still exists, so that no pointer into its context is left
    // for later tests.
    RendererGL::DestroyContext();
}

}  // namespace
