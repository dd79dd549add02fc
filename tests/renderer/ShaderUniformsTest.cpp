// Uniforms by name on llvmpipe: immediate setters, constants waiting for the
// next activation, wrong-kind messages, array bounds, lighting templates and
// their variants, and the engine-wide fog values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/renderer/ShaderGlFixture.h"

namespace {

using zntest::CountingGl;
using zntest::GlQueries;

// Each uniform feeds gl_Position, because a linker may drop uniforms that nothing reads and the
// lookups by name would then find nothing. The highest elements, lights[2] and bend[1], are read
// for the same reason: an array's active size may be cut to its last used element, and the index
// tests count on lengths 3 and 2.
const char* kVertex =
    "attribute vec4 position;\n"
    "uniform vec4 tint;\n"
    "uniform vec2 offset;\n"
    "uniform vec4 lights[3];\n"
    "uniform mat4 turn;\n"
    "uniform mat3 bend[2];\n"
    "uniform vec3 fogColor1;\n"
    "uniform vec2 fogRange;\n"
    "void main() {\n"
    "  gl_Position = turn * position + tint + vec4(offset, fogRange) + lights[0] + lights[2]"
    " + vec4(bend[1][0] + fogColor1, 0.0);\n"
    "}\n";
const char* kPixel = "void main() { gl_FragColor = vec4(1.0); }\n";

class ShaderUniformsTest : public zntest::ShaderGlTest {
protected:
    // Leaves shader_ active with the call counters at zero, which the tests below take as their
    // starting state. other_ declares no uniforms, so activating it is a way to leave shader_
    // without adding glUniform calls to the counts.
    void SetUp() override
    {
        zntest::ShaderGlTest::SetUp();
        shader_ = std::make_unique<cShaderProgram>();
        shader_->SetShaderSource(kVertex, kPixel);
        other_ = std::make_unique<cShaderProgram>();
        other_->SetShaderSource("void main() { gl_Position = vec4(0.0); }\n", kPixel);
        ASSERT_TRUE(shader_->IsValid()) << (Messages().errors.empty() ? "" : Messages().errors.front());
        ASSERT_TRUE(other_->IsValid());
        shader_->MakeActive();
        // Drops the calls made while building and activating, so that a count covers just what the
        // test itself does.
        CountingGl::Clear();
    }
    // Reads the value held by the GL program, as opposed to the copy in ShaderUniform::values.
    // Tests compare both, since an upload can be missed while the kept copy looks right. Count is
    // the number of floats expected back, such as 2 for a vec2 or 16 for a mat4.
    std::vector<float> InGl(const char* name, int count) { return GlQueries::Uniform(shader_->GetProgram(), name, count); }

    // Owned here because neither program is linked to a template. The template test uses bare
    // pointers instead, as a template deletes its own variants.
    std::unique_ptr<cShaderProgram> shader_;
    std::unique_ptr<cShaderProgram> other_;
};

// Starts with the other program active, since glUniform calls act on the program in use and the
// setter has to switch by itself. The setter takes four floats whatever the type: offset is a
// vec2, so 1 and 2 are sent and 3 and 4 are ignored.
TEST_F(ShaderUniformsTest, ImmediateSetterSendsAtOnceWithTheUniformsComponents)
{
    other_->MakeActive();
    CountingGl::Clear();
    shader_->SetUniformByName("offset", 1.0f, 2.0f, 3.0f, 4.0f);
    // It made the shader active, then sent two components.
    EXPECT_EQ(cShaderProgram::CurrentShader, shader_.get());
    EXPECT_EQ(CountingGl::Count("glUniform2f"), 1u);
    EXPECT_EQ(InGl("offset", 2), (std::vector<float>{1.0f, 2.0f}));
}

// Mixes the two ways of setting one uniform. If the immediate setter sent 0.9 without storing it,
// the record would still hold the constant 0.1, and a later activation could put that back.
TEST_F(ShaderUniformsTest, ImmediateValueIsKeptSoTheNextActivationDoesNotSendAnOlderOne)
{
    shader_->SetConstantByName("tint", 0.1f, 0.2f, 0.3f, 0.4f);
    other_->MakeActive();
    shader_->MakeActive();  // the constant goes out
    shader_->SetUniformByName("tint", 0.9f, 0.8f, 0.7f, 0.6f);
    other_->MakeActive();
    shader_->MakeActive();
    EXPECT_EQ(InGl("tint", 4), (std::vector<float>{0.9f, 0.8f, 0.7f, 0.6f}));
    EXPECT_EQ(shader_->FindUniform("tint")->values, (std::vector<float>{0.9f, 0.8f, 0.7f, 0.6f}));

    // And the same value as a constant is no change at all.
    CountingGl::Clear();
    // The constant is compared with the stored values, which the immediate setter has just
    // updated, so nothing is queued and the round trip through other_ sends nothing.
    shader_->SetConstantByName("tint", 0.9f, 0.8f, 0.7f, 0.6f);
    other_->MakeActive();
    shader_->MakeActive();
    EXPECT_EQ(CountingGl::CountPrefix("glUniform"), 0u);
}

// Constants are stored and queued by the setter and uploaded by MakeActive. They go out through
// glUniform4fv, while the immediate setter uses glUniform4f, so the counts can tell the two paths
// apart.
TEST_F(ShaderUniformsTest, ConstantSetTwiceIsQueuedAndSentOnce)
{
    shader_->SetConstantByName("tint", 1.0f, 0.0f, 0.0f, 1.0f);
    shader_->SetConstantByName("tint", 1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(CountingGl::CountPrefix("glUniform"), 0u);  // nothing until activation
    other_->MakeActive();
    shader_->MakeActive();
    EXPECT_EQ(CountingGl::Count("glUniform4fv"), 1u);
    EXPECT_EQ(InGl("tint", 4), (std::vector<float>{1.0f, 0.0f, 0.0f, 1.0f}));

    // Set while queued: the last value wins, still one upload.
    CountingGl::Clear();
    shader_->SetConstantByName("tint", 0.0f, 1.0f, 0.0f, 1.0f);
    shader_->SetConstantByName("tint", 0.0f, 0.0f, 1.0f, 1.0f);
    // shader_ is already the active program here, so MakeActive must send queued constants even
    // when there is no program to switch.
    shader_->MakeActive();
    EXPECT_EQ(CountingGl::Count("glUniform4fv"), 1u);
    EXPECT_EQ(InGl("tint", 4), (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));

    // A name the program lacks is dropped silently.
    shader_->SetConstantByName("missing", 1.0f, 1.0f, 1.0f, 1.0f);
    // A null name is accepted like an unknown one: no message and nothing queued.
    shader_->SetConstantByName(nullptr, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(Messages().errors.empty());
}

TEST_F(ShaderUniformsTest, ArrayIndicesAreCheckedAtBothEnds)
{
    struct Case {
        int index;
        bool accepted;
    };
    // lights has 3 elements, so 2 is the last valid index and 3 the first one past the end. The
    // smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal
    // before the minus is applied.
    const Case cases[] = {{-1, false}, {-2147483647 - 1, false}, {0, true}, {2, true}, {3, false}, {1000, false}};
    for (const Case& c : cases) {
        CountingGl::Clear();
        shader_->SetUniformArrayElementByName("lights", c.index, 1.0f, 2.0f, 3.0f, 4.0f);
        EXPECT_EQ(CountingGl::Count("glUniform4f"), c.accepted ? 1u : 0u) << "immediate index " << c.index;

        // The values differ from the immediate ones above, since a constant equal to the stored
        // value may count as no change and send nothing even for a valid index.
        shader_->SetConstantArrayByName("lights", c.index, 5.0f, 6.0f, 7.0f, 8.0f);
        other_->MakeActive();
        // Cleared between leaving and returning, so the count holds just what the activation of
        // shader_ uploads.
        CountingGl::Clear();
        shader_->MakeActive();
        EXPECT_EQ(CountingGl::Count("glUniform4fv"), c.accepted ? 1u : 0u) << "constant index " << c.index;

        const float matrix[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        CountingGl::Clear();
        shader_->SetUniformMatrixArrayElementByName("bend", c.index, matrix);
        // bend has 2 elements, so index 2, which lights accepts, must be refused here. This needs
        // its own bound instead of c.accepted.
        EXPECT_EQ(CountingGl::Count("glUniformMatrix3fv"), c.index >= 0 && c.index < 2 ? 1u : 0u)
            << "matrix index " << c.index;
    }
    // Element 2 holds the constant, element 1 was never touched.
    EXPECT_EQ(InGl("lights[2]", 4), (std::vector<float>{5.0f, 6.0f, 7.0f, 8.0f}));
    EXPECT_EQ(InGl("lights[1]", 4), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
    // A bad index is dropped without a message, unlike a setter of the wrong kind.
    EXPECT_TRUE(Messages().errors.empty());
}

TEST_F(ShaderUniformsTest, WholeArraysAndMatricesGoOutWithTheirSizes)
{
    const float lights[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // No length is passed: the uniform's own size decides how much is read, here 3 elements of 4
    // floats, so the caller must supply all 12. Element 1 starts at float 4, which gives 5, 6, 7,
    // 8.
    shader_->SetUniformArrayByName("lights", lights);
    EXPECT_EQ(InGl("lights[1]", 4), (std::vector<float>{5, 6, 7, 8}));

    float turn[16] = {};
    for (int i = 0; i < 16; ++i) turn[i] = static_cast<float>(i);
    shader_->SetUniformMatrixByName("turn", turn);
    // The floats come back in the order they were given, so the matrix is not transposed on the
    // way.
    EXPECT_EQ(InGl("turn", 16), std::vector<float>(turn, turn + 16));

    // A constant matrix of another dimension is ignored: its floats would
    // not cover the uniform.
    const float small[4] = {9, 9, 9, 9};
    shader_->SetConstantMatrixByName("turn", 2, small);
    // Refilled as 16 down to 1 so that it differs from the 0 to 15 sent above. The single
    // glUniformMatrix4fv counted below then belongs to this matrix and not to the 2 by 2 one.
    for (int i = 0; i < 16; ++i) turn[i] = 16.0f - static_cast<float>(i);
    shader_->SetConstantMatrixByName("turn", 4, turn);
    const float bend[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    shader_->SetConstantMatrixArrayByName("bend", 1, 3, bend);
    other_->MakeActive();
    CountingGl::Clear();
    shader_->MakeActive();
    EXPECT_EQ(CountingGl::Count("glUniformMatrix4fv"), 1u);
    EXPECT_EQ(CountingGl::Count("glUniformMatrix3fv"), 1u);
    EXPECT_EQ(InGl("turn", 16), std::vector<float>(turn, turn + 16));
    EXPECT_EQ(InGl("bend[1]", 9), std::vector<float>(bend, bend + 9));
}

// The expected list follows the calls one for one, so adding or moving a call means changing the
// list at the same place. The kind is checked before anything is sent, which the final count of
// zero confirms.
TEST_F(ShaderUniformsTest, WrongKindsReportTheirMessages)
{
    const float floats[16] = {};
    shader_->SetUniformByName("turn", 0, 0, 0, 0);
    shader_->SetUniformArrayElementByName("bend", 0, 0, 0, 0, 0);
    shader_->SetUniformArrayByName("turn", floats);
    shader_->SetUniformMatrixByName("tint", floats);
    shader_->SetUniformMatrixArrayElementByName("lights", 0, floats);
    shader_->SetConstantByName("turn", 0, 0, 0, 0);
    shader_->SetConstantArrayByName("bend", 0, 0, 0, 0, 0);
    shader_->SetConstantMatrixByName("tint", 4, floats);
    shader_->SetConstantMatrixArrayByName("lights", 0, 4, floats);
    EXPECT_EQ(Messages().errors, (std::vector<std::string>{
                                     "Failed to set shader variable - tried to set vector values on a matrix",
                                     "Failed to set shader Constant - tried to set vector values on a matrix",
                                     "Failed to set shader variable - tried to set vector values on a matrix",
                                     "Failed to set shader variable - tried to set matrix values on a vector",
                                     "Failed to set shader variable - tried to set matrix values on a vector",
                                     "Failed to set shader constant - tried to set vector values on a matrix",
                                     "Failed to set shader constant - tried to set vector values on a matrix",
                                     "Failed to set shader constant - tried to set matrix values on a vector",
                                     "Failed to set shader constant - tried to set matrix values on a vector",
                                 }));
    EXPECT_EQ(CountingGl::CountPrefix("glUniform"), 0u);
}

TEST_F(ShaderUniformsTest, UniformNamesCanBeWalked)
{
    std::vector<std::string> names;
    // The position of the walk is kept in the shader between calls, so GetFirstUniformName must
    // come first and a null ends it. The names are sorted afterwards because the walk promises no
    // order. Arrays appear under their bare name, lights, where GL itself usually reports
    // lights[0].
    for (const char* name = shader_->GetFirstUniformName(); name; name = shader_->GetNextUniformName())
        names.emplace_back(name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"bend", "fogColor1", "fogRange", "lights", "offset", "tint", "turn"}));
}

// The second component of fogRange is a slope, not the end distance: -4 / (700 - 50) = -4 / 650,
// about -0.00615. Multiplied by the distance past the start it becomes the exponent of the fog
// term, so at 700 the term is exp(-4), about 0.018.
TEST_F(ShaderUniformsTest, FogValuesReachEveryShaderThatHasThem)
{
    cShaderProgram::SetGlobalFogRange(50.0f, 700.0f);
    cShaderProgram::SetGlobalFogColor1(0.25f, 0.5f, 0.75f);
    cShaderProgram::SetGlobalFogColor2(1.0f, 0.0f, 0.0f);  // no shader has it: nothing happens
    // The setters are static and name no shader, so the values wait in shader_ like other
    // constants until it is activated.
    other_->MakeActive();
    shader_->MakeActive();
    const std::vector<float> range = InGl("fogRange", 2);
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(range[0], 50.0f);
    EXPECT_FLOAT_EQ(range[1], -4.0f / 650.0f);
    EXPECT_EQ(InGl("fogColor1", 3), (std::vector<float>{0.25f, 0.5f, 0.75f}));
    // The engine-wide value is kept even though neither shader has a uniform for it.
    EXPECT_EQ(cShaderProgram::GetGlobalFogColor2()[0], 1.0f);
    EXPECT_TRUE(Messages().errors.empty());
}

// Equal start and end would give -4 / 0, minus infinity, and 0 times infinity is NaN for a point
// at the start. A finite slope keeps that product at zero, so exp gives 1. The 1e30 case matters
// because a small gap added to the end would vanish in rounding at that size.
TEST_F(ShaderUniformsTest, AnEmptyFogRangeGivesAHardEdgeNotNaN)
{
    for (float start : {0.0f, 50.0f, 1e30f}) {
        const float falloff = cShaderProgram::FogFalloff(start, start);
        EXPECT_TRUE(std::isfinite(falloff));
        EXPECT_LT(falloff, 0.0f);
        // The fog term of a point before the start, as the shader computes it.
        EXPECT_EQ(std::exp(0.0f * falloff), 1.0f);
    }
    cShaderProgram::SetGlobalFogRange(80.0f, 80.0f);
    shader_->MakeActive();
    EXPECT_EQ(InGl("fogRange", 2), (std::vector<float>{80.0f, -FLT_MAX}));
}

TEST_F(ShaderUniformsTest, TemplatesStoreConstantsAndForwardThemToTheirVariants)
{
    // The vertex source calls GetVSLighting without giving it a body, so it cannot link alone and
    // is kept as a template. Allocated with bare new because deleting the template at the end also
    // deletes the variants linked to it.
    auto* lightingTemplate = new cShaderProgram();
    lightingTemplate->SetShaderSource("vec3 GetVSLighting( mediump vec3 normal, highp vec3 pos );\n"
                                      "void main() { gl_Position = vec4(GetVSLighting(vec3(0.0), vec3(0.0)), 1.0); }\n",
                                      kPixel);
    ASSERT_TRUE(lightingTemplate->IsTemplate());
    auto* variant = new cShaderProgram();
    variant->SetShaderSource(kVertex, kPixel);
    // The link has two ends and two calls: the variant learns its template here, and AddVariant
    // puts it in the list that the template forwards constants to.
    variant->SetTemplate(lightingTemplate);
    lightingTemplate->AddVariant(variant);

    lightingTemplate->SetConstantByName("tint", 0.5f, 0.25f, 0.125f, 1.0f);
    lightingTemplate->SetConstantArrayByName("lights", 2, 1.0f, 2.0f, 3.0f, 4.0f);
    lightingTemplate->SetConstantArrayByName("lights", -1, 1.0f, 2.0f, 3.0f, 4.0f);
    const float turn[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    lightingTemplate->SetConstantMatrixByName("turn", 4, turn);
    lightingTemplate->SetConstantByName("onlyInLaterVariants", 7.0f, 7.0f, 7.0f, 7.0f);

    // The template keeps its records for variants made later.
    ShaderUniform* stored = lightingTemplate->FindUniform("tint");
    ASSERT_NE(stored, nullptr);
    // Without a linked program there is no location, and -1 in arraySize marks a record that is
    // not an array element.
    EXPECT_EQ(stored->arraySize, -1);
    EXPECT_EQ(stored->location, -1);
    EXPECT_EQ(stored->values, (std::vector<float>{0.5f, 0.25f, 0.125f, 1.0f}));
    // An array element gets its own record under its full name. Its arraySize is 2, the index
    // given, not the length 3 that the variant declares. The element set at -1 leaves no record.
    ShaderUniform* element = lightingTemplate->FindUniform("lights[2]");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->arraySize, 2);
    EXPECT_EQ(lightingTemplate->HasUniform("lights[-1]"), 0);
    ShaderUniform* matrix = lightingTemplate->FindUniform("turn");
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->isMatrix, 1);
    // Components is the matrix dimension, 4, not its 16 floats.
    EXPECT_EQ(matrix->components, 4);
    EXPECT_EQ(lightingTemplate->HasUniform("onlyInLaterVariants"), 1);

    // The existing variant got them, sent at its next activation.
    variant->MakeActive();
    EXPECT_EQ(GlQueries::Uniform(variant->GetProgram(), "tint", 4), (std::vector<float>{0.5f, 0.25f, 0.125f, 1.0f}));
    EXPECT_EQ(GlQueries::Uniform(variant->GetProgram(), "lights[2]", 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(GlQueries::Uniform(variant->GetProgram(), "turn", 16), std::vector<float>(turn, turn + 16));

    // Fog reaches templates too.
    cShaderProgram::SetGlobalFogColor1(0.1f, 0.2f, 0.3f);
    ASSERT_NE(lightingTemplate->FindUniform("fogColor1"), nullptr);
    // Three floats come in, but the template stores four with the last one zero. The variant,
    // which knows its uniform is a vec3, still receives three.
    EXPECT_EQ(lightingTemplate->FindUniform("fogColor1")->values, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.0f}));
    variant->MakeActive();
    EXPECT_EQ(GlQueries::Uniform(variant->GetProgram(), "fogColor1", 3), (std::vector<float>{0.1f, 0.2f, 0.3f}));

    // A destroyed variant leaves its template; a destroyed template takes
    // its remaining variants with it.
    auto* second = new cShaderProgram();
    second->SetTemplate(lightingTemplate);
    lightingTemplate->AddVariant(second);
    // The variant must take itself out of the template's list, or the walk below would step onto
    // freed memory.
    delete variant;
    int count = 0;
    for (cShaderProgram* v = lightingTemplate->GetFirstVariant(); v; v = lightingTemplate->GetNextVariant()) {
        EXPECT_EQ(v, second);
        ++count;
    }
    EXPECT_EQ(count, 1);
    // Taken after the variant is gone, so the drop of 2 is the template and second. For the same
    // reason the test must not delete second itself.
    const int32_t before = cShaderProgram::GetShaderCount();
    delete lightingTemplate;
    EXPECT_EQ(cShaderProgram::GetShaderCount(), before - 2);
}

}  // namespace
