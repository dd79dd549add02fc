// The text fix-ups that make embedded-dialect sources desktop GLSL 1.10.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/renderer/ShaderSourceFixup.h"

namespace {

struct PrecisionCase {
    const char* name;
    const char* source;
    const char* expected;
};

const PrecisionCase kPrecisionCases[] = {
    // The word and its space become one space: two spaces where it stood.
    {"word and space", "uniform mediump vec4 tint;", "uniform  vec4 tint;"},
    {"every word", "lowp float a; highp vec2 b; mediump vec3 c;", " float a;  vec2 b;  vec3 c;"},
    // A tab (or a line break) after the word stays; the word goes.
    {"word and tab", "uniform mediump\tvec4 tint;", "uniform \tvec4 tint;"},
    {"word at line end", "varying highp\nvec2 uv;", "varying \nvec2 uv;"},
    // Whole words only.
    {"inside identifiers", "float highpass; float mylowp ;", "float highpass; float mylowp ;"},
    {"word without whitespace", "x = highp;", "x = highp;"},
    // A precision statement goes whole, blanked so line numbers stay.
    {"statement", "precision mediump float;\nvoid main(){}", "                        \nvoid main(){}"},
    {"statement with tabs and breaks", "precision\thighp\n  float ;x", "               \n         x"},
    {"statement inside a preprocessor block", "#ifdef GL_ES\nprecision highp float;\n#endif\n",
     "#ifdef GL_ES\n                      \n#endif\n"},
    // Not a precision statement: left to the compiler.
    {"precision without a word", "precision float;", "precision float;"},
    {"empty", "", ""},
};

void PrintTo(const PrecisionCase& c, std::ostream* out)
{
    *out << c.name;
}

class RemovePrecision : public ::testing::TestWithParam<PrecisionCase> {};

TEST_P(RemovePrecision, GivesTheExpectedText)
{
    EXPECT_EQ(ShaderSourceFixup::RemovePrecision(GetParam().source), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemovePrecision, ::testing::ValuesIn(kPrecisionCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(ShaderVersionLine, AddedOnlyWhenTheOriginalNamesNoVersion)
{
    EXPECT_EQ(ShaderSourceFixup::WithVersionLine("void main(){}", "void main(){}"), "#version 110\nvoid main(){}");
    EXPECT_EQ(ShaderSourceFixup::WithVersionLine("#version 120\nvoid main(){}", "#version 120\nvoid main(){}"),
              "#version 120\nvoid main(){}");
    // Even a mention in a comment counts.
    EXPECT_EQ(ShaderSourceFixup::WithVersionLine("// no #version here\n", "// no #version here\n"),
              "// no #version here\n");
}

}  // namespace
