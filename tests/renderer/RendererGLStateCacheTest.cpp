// The state cache, counted through the recording GL: a wanted value that
// the cache already holds must cost no GL call; a changed one exactly the
// calls that change it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "tests/renderer/RecordingGlFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using zntest::CapturedMessages;
using zntest::RecordingGl;

// Tests here rely on the base fixture handing over an empty call list and a fresh cache: several
// of them expect a count of 0, or a cached -1, without clearing anything first.
class StateCache : public zntest::RecordingGlTest {};

// One row of the setter table. A row holds the calls expected from an unknown state, where even
// switching something off has to reach GL once.
struct SetterCase {
    // Also becomes the name of the generated test, so it must be unique and made of letters,
    // digits or underscores.
    const char* what;
    // Run four times per case, once for the first calls and three times for the repeats, so it
    // must ask for the same value each time.
    std::function<void()> set;
    std::vector<std::string> firstCalls;  // on a fresh cache
};

// Googletest finds this by argument lookup, so it has to stay in the namespace of SetterCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const SetterCase& c, std::ostream* os)
{
    *os << c.what;
}

// The recording fixture is already a googletest Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class CachedSetter : public zntest::RecordingGlTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(CachedSetter, ReachesGlOnceThenCostsNothing)
{
    const SetterCase& c = GetParam();
    c.set();
    // Names and order must both match: CullBack has to give glEnable and then glCullFace, with
    // nothing else between or after.
    EXPECT_EQ(CallNames(), c.firstCalls) << RecordingGl::Describe();
    // Forgets the first round, so the count below covers only the three repeats.
    RecordingGl::ClearCalls();
    for (int i = 0; i < 3; ++i) c.set();
    EXPECT_EQ(RecordingGl::Count(), 0u) << RecordingGl::Describe();
}

// The values are chosen to differ from what a fresh cache holds. DepthRange uses 0.25 to 0.75, for
// example, because 0 to 1 is already cached at the start and would make no call.
INSTANTIATE_TEST_SUITE_P(
    EverySetter, CachedSetter,
    ::testing::Values(
        SetterCase{"DepthTestOn", [] { RendererGL::SetDepthTest(1); }, {"glEnable"}},
        SetterCase{"DepthTestOff", [] { RendererGL::SetDepthTest(0); }, {"glDisable"}},
        SetterCase{"DepthWriteOn", [] { RendererGL::SetDepthWrite(1); }, {"glDepthMask"}},
        SetterCase{"DepthWriteOff", [] { RendererGL::SetDepthWrite(0); }, {"glDepthMask"}},
        SetterCase{"DepthFunc", [] { RendererGL::SetDepthFunc(3); }, {"glDepthFunc"}},
        SetterCase{"BlendOn", [] { RendererGL::SetBlendEnabled(1); }, {"glEnable"}},
        SetterCase{"BlendOff", [] { RendererGL::SetBlendEnabled(0); }, {"glDisable"}},
        SetterCase{"BlendFunc", [] { RendererGL::SetBlendFunc(2, 3); }, {"glBlendFuncSeparate"}},
        SetterCase{"CullBack", [] { RendererGL::SetCullMode(1); }, {"glEnable", "glCullFace"}},
        SetterCase{"CullFront", [] { RendererGL::SetCullMode(2); }, {"glEnable", "glCullFace"}},
        SetterCase{"CullNone", [] { RendererGL::SetCullMode(0); }, {"glDisable"}},
        SetterCase{"DepthBias", [] { RendererGL::SetDepthBias(2.0f); }, {"glEnable", "glPolygonOffset"}},
        SetterCase{"DepthRange", [] { RendererGL::SetDepthRange(0.25f, 0.75f); }, {"glDepthRange"}},
        SetterCase{"VertexBuffer", [] { RendererGL::BindVertexBuffer(5); }, {"glBindBuffer"}},
        SetterCase{"IndexBuffer", [] { RendererGL::BindIndexBuffer(6); }, {"glBindBuffer"}},
        SetterCase{"Program", [] { RendererGL::UseProgram(7); }, {"glUseProgram"}},
        SetterCase{"TextureStage3", [] { RendererGL::BindTexture(9, 3); }, {"glActiveTexture", "glBindTexture"}},
        SetterCase{"TransparencyAlpha", [] { RendererGL::ApplyTransparency(1); },
                   {"glDepthMask", "glDepthFunc", "glEnable", "glBlendFuncSeparate"}}),
    [](const ::testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.what); });

TEST_F(StateCache, AnyPositiveModeCountsAsOn)
{
    RendererGL::SetDepthTest(1);
    RendererGL::SetBlendEnabled(1);
    RendererGL::SetDepthWrite(1);
    RecordingGl::ClearCalls();
    // Modes are compared as on or off, not as numbers: 5 after 1 is still on, so nothing is sent.
    RendererGL::SetDepthTest(5);
    RendererGL::SetBlendEnabled(2);
    RendererGL::SetDepthWrite(9);
    EXPECT_EQ(RecordingGl::Count(), 0u) << RecordingGl::Describe();
    // A negative mode means off, and being a real change it costs exactly one call.
    RendererGL::SetDepthTest(-3);
    ASSERT_EQ(RecordingGl::Count(), 1u);
    EXPECT_EQ(RecordingGl::Calls()[0].name, "glDisable");
    // The recorder keeps arguments as doubles, so GL constants are compared in that form.
    EXPECT_EQ(RecordingGl::Calls()[0].args, std::vector<double>{GL_DEPTH_TEST});
}

TEST_F(StateCache, SourceOnlyAndDestinationOnlyModesAreReplacedAndCached)
{
    // Mode 6 is a source colour factor that serves only as destination, and mode 8 a destination
    // colour factor that serves only as source. Here each stands on the wrong side, so GL gets the
    // fallback pair GL_ONE, GL_ZERO.
    RendererGL::SetBlendFunc(6, 8);
    ASSERT_EQ(RecordingGl::Count(), 1u);
    EXPECT_THAT(RecordingGl::Calls()[0].args,
                ElementsAre(GL_ONE, GL_ZERO, GL_ONE_MINUS_DST_ALPHA, GL_ONE));
    // The cache holds the modes after replacement, 1 and 0, not the 6 and 8 that were asked for.
    // That is why asking for 1 and 0 next makes no call.
    EXPECT_EQ(RendererGL::Cache().blendSource, 1);
    EXPECT_EQ(RendererGL::Cache().blendDest, 0);
    RecordingGl::ClearCalls();
    RendererGL::SetBlendFunc(1, 0);
    EXPECT_EQ(RecordingGl::Count(), 0u);
}

TEST_F(StateCache, BlendModesMapToTheirFactors)
{
    struct Case {
        int source, dest;
        GLenum sourceFactor, destFactor;
    };
    // The last two rows cover the fallbacks: -1 and 99 are no source modes and become GL_ONE,
    // while 11 is out of range and 10, saturate, is valid only as a source, so both become GL_ZERO
    // as destination.
    const Case cases[] = {
        {0, 0, GL_ZERO, GL_ZERO},
        {2, 3, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {4, 5, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA},
        {8, 6, GL_DST_COLOR, GL_SRC_COLOR},
        {9, 7, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR},
        {10, 1, GL_SRC_ALPHA_SATURATE, GL_ONE},
        {-1, 11, GL_ONE, GL_ZERO},
        {99, 10, GL_ONE, GL_ZERO},
    };
    for (const Case& c : cases) {
        // Start from a pair no case uses, so every case reaches GL.
        RendererGL::SetBlendFunc(5, 4);
        RecordingGl::ClearCalls();
        RendererGL::SetBlendFunc(c.source, c.dest);
        ASSERT_EQ(RecordingGl::Count(), 1u) << c.source << "," << c.dest;
        // The alpha factors do not follow the modes: each case expects GL_ONE_MINUS_DST_ALPHA and
        // GL_ONE, whatever the colour factors are.
        EXPECT_THAT(RecordingGl::Calls()[0].args,
                    ElementsAre(c.sourceFactor, c.destFactor, GL_ONE_MINUS_DST_ALPHA, GL_ONE))
            << c.source << "," << c.dest;
    }
}

TEST_F(StateCache, RenderingToAnImageSwapsTheCulledFace)
{
    RendererGL::View().renderToImage = true;
    // Mode 1 normally culls back faces. With renderToImage set it is turned into mode 2 before it
    // reaches GL.
    RendererGL::SetCullMode(1);
    EXPECT_THAT(RecordingGl::CallsNamed("glCullFace"), ::testing::SizeIs(1));
    EXPECT_EQ(RecordingGl::CallsNamed("glCullFace")[0].args, std::vector<double>{GL_FRONT});
    // The swapped mode is what gets cached, so the cache describes what GL really holds.
    EXPECT_EQ(RendererGL::Cache().cullMode, 2);

    RendererGL::View().renderToImage = false;
    RecordingGl::ClearCalls();
    // The same argument as before has to reach GL now. Had the cache kept the requested 1 instead
    // of the swapped 2, this call would be dropped and front faces would stay culled.
    RendererGL::SetCullMode(1);
    // Culling is already on: only the face changes.
    EXPECT_THAT(CallNames(), ElementsAre("glCullFace"));
    EXPECT_EQ(RecordingGl::Calls()[0].args, std::vector<double>{GL_BACK});
}

TEST_F(StateCache, UnknownCullAndDepthModesAreIgnored)
{
    // Valid cull modes are 0 to 2 and valid depth functions 0 to 7; the values here lie on either
    // side of those ranges.
    RendererGL::SetCullMode(3);
    RendererGL::SetCullMode(-2);
    RendererGL::SetDepthFunc(8);
    RendererGL::SetDepthFunc(-5);
    EXPECT_EQ(RecordingGl::Count(), 0u);
    // -1 stands for unknown. An ignored mode leaves it in place, so the next valid mode still
    // reaches GL.
    EXPECT_EQ(RendererGL::Cache().cullMode, -1);
    EXPECT_EQ(RendererGL::Cache().depthFunc, -1);
}

TEST_F(StateCache, DepthFunctionsFollowTheModeTable)
{
    // The position in this list is the engine's mode number: mode 3, for example, is GL_LEQUAL.
    const GLenum funcs[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    for (int mode = 0; mode < 8; ++mode) {
        RecordingGl::ClearCalls();
        // Each mode differs from the one before it, and the first from the unknown -1, so every
        // round costs one call.
        RendererGL::SetDepthFunc(mode);
        ASSERT_EQ(RecordingGl::Count(), 1u);
        // The cast is needed because a braced list does not accept a narrowing from a GLenum that
        // is not a constant.
        EXPECT_EQ(RecordingGl::Calls()[0].args, std::vector<double>{static_cast<double>(funcs[mode])});
    }
}

TEST_F(StateCache, DepthRangeIsClampedBeforeItIsCompared)
{
    // -1 and 2 clamp to 0 and 1, which the cache already holds. Comparing before clamping would
    // see a change and send a needless call.
    RendererGL::SetDepthRange(-1.0f, 2.0f);
    EXPECT_EQ(RecordingGl::Count(), 0u) << "0..1 is GL's own start value";
    RendererGL::SetDepthRange(0.2f, 0.8f);
    RecordingGl::ClearCalls();
    // The same arguments do reach GL once another range is in force, and arrive clamped as 0 and
    // 1.
    RendererGL::SetDepthRange(-1.0f, 2.0f);
    ASSERT_EQ(RecordingGl::Count(), 1u);
    EXPECT_THAT(RecordingGl::Calls()[0].args, ElementsAre(0.0, 1.0));
}

TEST_F(StateCache, ScissorOfAllZerosDisablesAndAnyOtherRectangleEnables)
{
    // One field other than zero is enough to switch the test on, even though this box has height 0
    // and lets nothing through.
    RendererGL::SetScissor(0, 0, 1, 0);
    EXPECT_THAT(CallNames(), ElementsAre("glEnable", "glScissor"));
    EXPECT_THAT(RecordingGl::Calls()[1].args, ElementsAre(0, 0, 1, 0));
    RecordingGl::ClearCalls();
    // The rectangle is cached too: the same one again makes no call.
    RendererGL::SetScissor(0, 0, 1, 0);
    EXPECT_EQ(RecordingGl::Count(), 0u);
    // The test is already on, so only the new box is sent.
    RendererGL::SetScissor(0, 0, 1, 2);
    EXPECT_THAT(CallNames(), ElementsAre("glScissor"));
    RecordingGl::ClearCalls();
    // All zeros is the request to switch off. The zero box itself is not sent, so the last real
    // box stays cached.
    RendererGL::SetScissor(0, 0, 0, 0);
    EXPECT_THAT(CallNames(), ElementsAre("glDisable"));
    RecordingGl::ClearCalls();
    RendererGL::SetScissor(0, 0, 0, 0);
    EXPECT_EQ(RecordingGl::Count(), 0u);
    // GL keeps the box while the test is off: only the test comes back on.
    RendererGL::SetScissor(0, 0, 1, 2);
    EXPECT_THAT(CallNames(), ElementsAre("glEnable"));
    RecordingGl::ClearCalls();
    // A negative size is sent as 0, and the same box is then not sent again.
    RendererGL::SetScissor(0, 0, -5, 2);
    RendererGL::SetScissor(0, 0, 0, 2);
    EXPECT_THAT(CallNames(), ElementsAre("glScissor"));
    EXPECT_THAT(RecordingGl::Calls()[0].args, ElementsAre(0, 0, 0, 2));
    RecordingGl::ClearCalls();
    // DisableScissor leaves the cached box alone as well: 0, 0, 0, 2 is still known, so the next
    // call only enables the test.
    RendererGL::DisableScissor();
    RendererGL::SetScissor(0, 0, 0, 2);
    EXPECT_THAT(CallNames(), ElementsAre("glDisable", "glEnable"));
}

TEST_F(StateCache, AttributeArraysArePointedOnlyWhenTheirPointerOrLayoutChanges)
{
    // Only the addresses matter here, since the recorded pointer calls draw nothing. Being static,
    // the array keeps one address throughout.
    static const float data[8] = {};
    RendererGL::SetVertexAttribPointer(1, 3, GL_FLOAT, false, 0, data);
    RendererGL::SetVertexAttribPointer(1, 3, GL_FLOAT, false, 0, data);
    EXPECT_THAT(CallNames(), ElementsAre("glVertexAttribPointer"));
    RecordingGl::ClearCalls();
    // The rows build on each other: every row differs from the one before it in just the labelled
    // field, so a field left out of the comparison shows up as a count of 0 under its label.
    // Reordering or removing a row breaks this.
    const struct {
        const char* label;
        int components;
        uint32_t type;
        bool normalise;
        int stride;
        const void* pointer;
    } changes[] = {
        {"pointer", 3, GL_FLOAT, false, 0, data + 1},
        {"components", 2, GL_FLOAT, false, 0, data + 1},
        {"type", 2, GL_UNSIGNED_BYTE, false, 0, data + 1},
        {"normalising", 2, GL_UNSIGNED_BYTE, true, 0, data + 1},
        {"stride", 2, GL_UNSIGNED_BYTE, true, 8, data + 1},
    };
    for (const auto& change : changes) {
        RendererGL::SetVertexAttribPointer(1, change.components, change.type, change.normalise, change.stride,
                                           change.pointer);
        EXPECT_EQ(RecordingGl::Count(), 1u) << change.label;
        RecordingGl::ClearCalls();
    }
    // Another array buffer makes the same pointer an offset into it, and a
    // deleted buffer leaves its arrays pointing at nothing known.
    RendererGL::BindVertexBuffer(7);
    // These arguments equal the last row of the table, yet the call must go through, because the
    // bound buffer is now part of what the pointer means.
    RendererGL::SetVertexAttribPointer(1, 2, GL_UNSIGNED_BYTE, true, 8, data + 1);
    // Buffer 7 is bound, so this gives two calls, an unbinding glBindBuffer and then
    // glDeleteBuffers.
    RendererGL::DeleteBuffer(7);
    // Again the same arguments, sent once more because the delete made attribute 1 unknown.
    // Attribute 2 on the next line has an entry of its own and was never set, which makes the
    // second of the two closing pointer calls.
    RendererGL::SetVertexAttribPointer(1, 2, GL_UNSIGNED_BYTE, true, 8, data + 1);
    RendererGL::SetVertexAttribPointer(2, 2, GL_UNSIGNED_BYTE, true, 8, data + 1);
    EXPECT_THAT(CallNames(), ElementsAre("glBindBuffer", "glVertexAttribPointer", "glBindBuffer", "glDeleteBuffers",
                                         "glVertexAttribPointer", "glVertexAttribPointer"));
}

TEST_F(StateCache, DepthBiasTogglesPolygonOffsetOnlyAtZero)
{
    RendererGL::SetDepthBias(2.0f);
    RecordingGl::ClearCalls();
    // The offset is already enabled by the first bias, so only its value changes.
    RendererGL::SetDepthBias(3.0f);
    EXPECT_THAT(CallNames(), ElementsAre("glPolygonOffset"));
    // The bias goes into the units argument; the factor is a constant 1.
    EXPECT_THAT(RecordingGl::Calls()[0].args, ElementsAre(1.0, 3.0));
    RecordingGl::ClearCalls();
    // Zero switches the offset off without sending a new value, so glPolygonOffset is absent.
    RendererGL::SetDepthBias(0.0f);
    EXPECT_THAT(CallNames(), ElementsAre("glDisable"));
    EXPECT_EQ(RecordingGl::Calls()[0].args, std::vector<double>{GL_POLYGON_OFFSET_FILL});
}

TEST_F(StateCache, DeletingABoundBufferUnbindsItFirst)
{
    RendererGL::BindVertexBuffer(4);
    // The same name is bound to both targets, so the delete has to undo two bindings before
    // glDeleteBuffers.
    RendererGL::BindIndexBuffer(4);
    RecordingGl::ClearCalls();
    RendererGL::DeleteBuffer(4);
    EXPECT_THAT(CallNames(), ElementsAre("glBindBuffer", "glBindBuffer", "glDeleteBuffers"));
    EXPECT_EQ(RendererGL::Cache().vertexBuffer, 0u);
    EXPECT_EQ(RendererGL::Cache().indexBuffer, 0u);
    RecordingGl::ClearCalls();
    // A fresh buffer that GL gives the same name must be bound again.
    EXPECT_TRUE(RendererGL::BindVertexBuffer(4));
    EXPECT_FALSE(RendererGL::BindVertexBuffer(4));
}

TEST_F(StateCache, ResetRenderStateSetsTheEngineDefaultsInOrder)
{
    // Depth writes are set twice: the alpha mode turns them off, and the second glDepthMask turns
    // them on again. Moving that call before the transparency step would leave depth writes off.
    // Since culling ends up disabled, no face is sent.
    RendererGL::ResetRenderState();
    EXPECT_THAT(CallNames(),
                ElementsAreArray({"glClearColor", "glClearDepth", "glClear", "glEnable",  // depth test
                                  "glDepthMask", "glDepthFunc", "glEnable", "glBlendFuncSeparate",  // alpha mode
                                  "glDisable",     // culling: the cache started unknown
                                  "glDepthMask",   // depth write back on
                                  "glFrontFace"}))
        << RecordingGl::Describe();
    EXPECT_EQ(RecordingGl::Calls().back().args, std::vector<double>{GL_CCW});
    EXPECT_EQ(RendererGL::Cache().cullMode, 0);
    EXPECT_EQ(RendererGL::Cache().depthWrite, 1);
    // Still 3, GL_LEQUAL, from the alpha mode; only its depth write setting is overridden.
    EXPECT_EQ(RendererGL::Cache().depthFunc, 3);
}

TEST_F(StateCache, TransparencyModesSetDepthAndBlending)
{
    struct Case {
        int mode;
        int depthWrite, depthFunc, blending, source, dest;
    };
    // Mode 0 writes depth, compares with GL_LESS and does not blend, so the blend pair stays
    // unknown at -1. Modes 1 and 2 both stop depth writes and compare with GL_LEQUAL; 1 blends by
    // source alpha (2, 3), 2 adds (1, 1).
    const Case cases[] = {{0, 1, 1, 0, -1, -1}, {1, 0, 3, 1, 2, 3}, {2, 0, 3, 1, 1, 1}};
    for (const Case& c : cases) {
        // Without the reset, a value left by the previous mode could hide one that this mode fails
        // to set: modes 1 and 2 share their depth settings, for instance.
        RendererGL::ResetStateCache();
        RendererGL::ApplyTransparency(c.mode);
        const GlStateCache& cache = RendererGL::Cache();
        EXPECT_EQ(cache.depthWrite, c.depthWrite) << c.mode;
        EXPECT_EQ(cache.depthFunc, c.depthFunc) << c.mode;
        EXPECT_EQ(cache.blending, c.blending) << c.mode;
        EXPECT_EQ(cache.blendSource, c.source) << c.mode;
        EXPECT_EQ(cache.blendDest, c.dest) << c.mode;
    }
    RecordingGl::ClearCalls();
    // An unknown mode changes nothing; it does not fall back to one of the three.
    RendererGL::ApplyTransparency(7);
    EXPECT_EQ(RecordingGl::Count(), 0u);
}

TEST_F(StateCache, TextureStageBindsGoThroughThePerStageCache)
{
    RendererGL::BindTexture(11, 3);
    RendererGL::BindTexture(11, 3);
    EXPECT_THAT(CallNames(), ElementsAre("glActiveTexture", "glBindTexture"));
    EXPECT_EQ(RecordingGl::Calls()[0].args, std::vector<double>{GL_TEXTURE3});
    RendererGL::BindTexture(12, 3);
    // A stage remembers only its latest texture, so going back to 11 is a real bind: 11, 12, 11
    // makes three.
    RendererGL::BindTexture(11, 3);
    EXPECT_EQ(RecordingGl::Count("glBindTexture"), 3u);
    // The unit is already the active one: selected once only.
    EXPECT_EQ(RecordingGl::Count("glActiveTexture"), 1u);
    // Another stage has its own entry, and is selected before its bind.
    RendererGL::BindTexture(11, 4);
    EXPECT_EQ(RecordingGl::Count("glBindTexture"), 4u);
    EXPECT_EQ(RecordingGl::Count("glActiveTexture"), 2u);
    // Stage 3 still holds 11, so 12 is a change, and unit 4 is active, so unit 3 must be selected
    // again first. Binding without that would put the texture on stage 4.
    RendererGL::BindTexture(12, 3);
    EXPECT_EQ(RecordingGl::Count("glActiveTexture"), 3u);
    EXPECT_EQ(RecordingGl::Calls().back().name, "glBindTexture");
    RecordingGl::ClearCalls();
    // Stage 8 is the first one past the end of the per-stage cache, 200 one far beyond it.
    RendererGL::BindTexture(11, 8);
    RendererGL::BindTexture(11, 200);
    EXPECT_EQ(RecordingGl::Count(), 0u) << "stages above 7 are ignored";
}

TEST_F(StateCache, MaximumTextureSizeIsAskedOnce)
{
    // Gives the recorder its answer before the first request, since that answer is then kept.
    RecordingGl::SetInteger(GL_MAX_TEXTURE_SIZE, 8192);
    EXPECT_EQ(RendererGL::GetMaxTextureSize(), 8192);
    EXPECT_EQ(RendererGL::GetMaxTextureSize(), 8192);
    EXPECT_EQ(RecordingGl::Count("glGetIntegerv"), 1u);
    // The override wins even over an answer that was already fetched and kept.
    RendererGL::OverrideMaxTextureSize(4096);
    EXPECT_EQ(RendererGL::GetMaxTextureSize(), 4096);
}

TEST_F(StateCache, CapabilityAnswers)
{
    // This test sets no limits of its own, unlike the texture size test, so these numbers must be
    // kept in step with what the recording set-up gives by default.
    EXPECT_EQ(RendererGL::GetMaxVertexUniformVectors(), 1024);
    EXPECT_EQ(RendererGL::GetMaxPixelUniformVectors(), 512);
    EXPECT_EQ(RendererGL::GetMaxVertexTextureUnits(), 16);
    EXPECT_EQ(RendererGL::IsShadowSamplerSupported(), 1);
    EXPECT_EQ(RendererGL::IsDepthTextureSupported(), 1);
    EXPECT_EQ(RendererGL::IsUInt32IndexSupported(), 1);
    EXPECT_EQ(RendererGL::IsNPOTSupported(), 1);
}

// ---- swap ----

struct SwapCounter {
    // The swap function is a plain static function, so its counter is static too. It outlives each
    // test, which is why the fixture sets it back to 0.
    static inline int calls = 0;
    static inline void* lastUser = nullptr;
    static void Swap(void* user)
    {
        ++calls;
        lastUser = user;
    }
};

class Swap : public zntest::RecordingGlTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the swap function is registered on a renderer that is
        // ready.
        RecordingGlTest::SetUp();
        SwapCounter::calls = 0;
        SwapCounter::lastUser = nullptr;
        RendererGL::SetSwapFunction(&SwapCounter::Swap, &marker_);
    }
    // Its value is unused. Only its address counts, as the user pointer that has to come back
    // unchanged.
    int marker_ = 0;
};

TEST_F(Swap, PresentsThroughTheSwapFunctionWithItsUserValue)
{
    EXPECT_EQ(RendererGL::SwapBuffers(), GlSwapStatus::Presented);
    EXPECT_EQ(SwapCounter::calls, 1);
    EXPECT_EQ(SwapCounter::lastUser, &marker_);
    EXPECT_TRUE(CapturedMessages::list().empty());
}

TEST_F(Swap, OutOfMemoryIsReportedAndTheFrameIsNotPresented)
{
    // SwapBuffers reads the error before presenting, so a queued out-of-memory error stops the
    // callback from being called.
    RecordingGl::QueueError(GL_OUT_OF_MEMORY);
    EXPECT_EQ(RendererGL::SwapBuffers(), GlSwapStatus::OutOfMemory);
    EXPECT_EQ(SwapCounter::calls, 0);
    // Asserted rather than expected, because the next lines index into the list.
    ASSERT_EQ(CapturedMessages::list().size(), 1u);
    EXPECT_EQ(CapturedMessages::list()[0].first, GlMessageKind::Error);
    EXPECT_EQ(CapturedMessages::list()[0].second, "Ran out of GPU memory, try using smaller or fewer images");
    // The next frame presents again.
    EXPECT_EQ(RendererGL::SwapBuffers(), GlSwapStatus::Presented);
    EXPECT_EQ(SwapCounter::calls, 1);
}

TEST_F(Swap, OutOfMemoryReachesTheEngineErrorWithoutStoppingEvenInTheStrictestMode)
{
    EngineCommands::SetErrorReportMode(2);
    // The result is dropped on purpose: the 1 checked further down has to come from the swap, not
    // from an earlier error.
    EngineCommands::GetErrorOccurred();
    RecordingGl::QueueError(GL_OUT_OF_MEMORY);
    // Starts as the wrong answer, so a throw that skipped the assignment would fail the status
    // check as well.
    GlSwapStatus status = GlSwapStatus::Presented;
    EXPECT_NO_THROW(status = RendererGL::SwapBuffers());
    EXPECT_EQ(status, GlSwapStatus::OutOfMemory);
    EXPECT_EQ(EngineCommands::GetErrorOccurred(), 1);
    Utf8String last;
    EngineCommands::GetLastErrorMessage(last);
    EXPECT_STREQ(last.GetStr(), "Ran out of GPU memory, try using smaller or fewer images");
}

TEST_F(Swap, OtherErrorsAreDroppedByTheSingleRead)
{
    RecordingGl::QueueError(GL_INVALID_ENUM);
    // SwapBuffers reads one error per frame. It takes GL_INVALID_ENUM, ignores it and presents;
    // the out-of-memory error behind it stays queued and is not seen in this frame.
    RecordingGl::QueueError(GL_OUT_OF_MEMORY);
    EXPECT_EQ(RendererGL::SwapBuffers(), GlSwapStatus::Presented);
    EXPECT_EQ(RecordingGl::Count("glGetError"), 1u);
    EXPECT_TRUE(CapturedMessages::list().empty());
}

// ---- start-of-frame clear ----

class FrameClear : public zntest::RecordingGlTest {
protected:
    // The start is a frame with equal clear and border colours and no border, so each test
    // switches on only what it is about. The scissor and the virtual area are the same box,
    // columns 10 to 53.
    void SetUp() override
    {
        RecordingGlTest::SetUp();
        GlViewState& view = RendererGL::View();
        view.scissor = {10, 0, 44, 32};
        view.virtualArea = {10, 0, 44, 32};
        view.clearColor = 0x336699;
        view.borderColor = 0x336699;
    }
};

TEST_F(FrameClear, WithBothSwitchesOffClearsNothingButResetsTheScissor)
{
    RendererGL::View().clearColorBuffer = false;
    RendererGL::View().clearDepthBuffer = false;
    RendererGL::ClearScreen();
    EXPECT_EQ(RecordingGl::Count("glClear"), 0u);
    // The view scissor is put back even when there was nothing to clear, so drawing after
    // ClearScreen can count on it.
    EXPECT_THAT(RecordingGl::CallsNamed("glScissor"), ::testing::SizeIs(1));
    EXPECT_THAT(RecordingGl::CallsNamed("glScissor")[0].args, ElementsAre(10, 0, 44, 32));
    // Depth writes are switched on regardless of the two switches, because GL's depth clear obeys
    // the depth mask.
    EXPECT_EQ(RendererGL::Cache().depthWrite, 1) << "a clear must reach the depth buffer";
}

TEST_F(FrameClear, ColourOffStillClearsDepthAndStencil)
{
    RendererGL::View().clearColorBuffer = false;
    RendererGL::ClearScreen();
    ASSERT_EQ(RecordingGl::Count("glClear"), 1u);
    // With the colour bit missing, the old picture stays while depth and stencil start afresh.
    EXPECT_EQ(RecordingGl::CallsNamed("glClear")[0].args,
              std::vector<double>{GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT});
}

TEST_F(FrameClear, WithoutLetterboxClearsOnceInTheClearColourWithAlphaZero)
{
    // Splits into 0xFF, 0x80 and 0x00, that is 1.0, 128 / 255 or about 0.502, and 0.0. It now
    // differs from the border colour, yet without a border there is still only one clear.
    RendererGL::View().clearColor = 0xFF8000;
    RendererGL::ClearScreen();
    ASSERT_EQ(RecordingGl::Count("glClearColor"), 1u);
    EXPECT_THAT(RecordingGl::CallsNamed("glClearColor")[0].args,
                ElementsAre(1.0, ::testing::DoubleNear(128 / 255.0, 1e-6), 0.0, 0.0));
    EXPECT_EQ(RecordingGl::CallsNamed("glClear")[0].args,
              std::vector<double>{GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT});
}

TEST_F(FrameClear, LetterboxWithEqualColoursDrawsNoFill)
{
    // A border is present, but the fill would have the colour already there, so one clear does for
    // both bars and picture.
    RendererGL::View().borderX = 5.0f;
    RendererGL::ClearScreen();
    EXPECT_EQ(RecordingGl::Count("glClear"), 1u);
    // The fill sets the depth test, so the untouched -1 proves that it did not run at all.
    EXPECT_EQ(RendererGL::Cache().depthTest, -1) << "the depth test was never touched";
}

TEST_F(FrameClear, LetterboxWithOtherBorderColourFillsTheVirtualArea)
{
    GlViewState& view = RendererGL::View();
    view.borderX = 5.0f;
    view.borderColor = 0x000000;
    RendererGL::ClearScreen();
    auto clears = RecordingGl::CallsNamed("glClear");
    // The first clear covers everything in the border colour, the second paints the virtual area
    // in the clear colour.
    ASSERT_EQ(clears.size(), 2u);
    // Depth and stencil were cleared by the first pass, so the second needs only the colour bit.
    EXPECT_EQ(clears[1].args, std::vector<double>{GL_COLOR_BUFFER_BIT});
    auto colours = RecordingGl::CallsNamed("glClearColor");
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_THAT(colours[0].args, ElementsAre(0.0, 0.0, 0.0, 0.0));
    EXPECT_THAT(colours[1].args, ElementsAre(::testing::DoubleNear(0x33 / 255.0, 1e-6),
                                             ::testing::DoubleNear(0x66 / 255.0, 1e-6),
                                             ::testing::DoubleNear(0x99 / 255.0, 1e-6), 0.0));
    // The fill leaves depth testing on and depth writes off.
    EXPECT_EQ(RendererGL::Cache().depthTest, 1);
    // Whoever draws next and needs depth writes has to turn them on first.
    EXPECT_EQ(RendererGL::Cache().depthWrite, 0);
    EXPECT_TRUE(RendererGL::Cache().scissor);
}

TEST_F(FrameClear, DepthClearRestoresTheViewScissor)
{
    // A box unlike the view's, to show which of the two comes back.
    RendererGL::SetScissor(1, 2, 3, 4);
    RecordingGl::ClearCalls();
    RendererGL::ClearDepthBuffer();
    // The mask goes on first, or the clear would not touch depth. The scissor goes off so the
    // whole buffer is cleared, and only then does it return. The box is sent again because 10, 0,
    // 44, 32 differs from the cached 1, 2, 3, 4, which is lost.
    EXPECT_THAT(CallNames(), ElementsAre("glDepthMask", "glDisable", "glClear", "glEnable", "glScissor"));
    EXPECT_THAT(RecordingGl::Calls().back().args, ElementsAre(10, 0, 44, 32));
}

}  // namespace
