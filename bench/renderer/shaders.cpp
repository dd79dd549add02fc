// The cost of drawing with a shader whose state has not changed: MakeActive
// plus DrawPrimitives, on the recording GL so that every call that reaches
// GL is counted. With nothing changed no uniform may be uploaded at all;
// the only calls left are the attribute pointers and the draw itself.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"
#include "tests/support/RecordingGl.h"

namespace {

using zntest::RecordingEntry;
using zntest::RecordingGl;

// A driver that links everything: each program has the 2D colour shader's
// uniforms and attributes plus one vec4 constant, "tint".
struct FakeDriver {
    // What the driver reports about one uniform or attribute; the location is also what the
    // lookups by name return.
    struct Active {
        const char* name;
        GLenum type;
        GLint location;
    };
    static constexpr Active kUniforms[] = {{"znt_Ortho", GL_FLOAT_MAT4, 0}, {"tint", GL_FLOAT_VEC4, 1}};
    static constexpr Active kAttributes[] = {{"position", GL_FLOAT_VEC4, 0}, {"color", GL_FLOAT_VEC4, 1}};

    // Only the compile status is 1. Other queries, such as the length of the info log, get 0.
    static void GetShaderiv(GLuint, GLenum name, GLint* value) { *value = name == GL_COMPILE_STATUS ? 1 : 0; }
    static void GetProgramiv(GLuint, GLenum name, GLint* value)
    {
        switch (name) {
        case GL_LINK_STATUS: *value = 1; break;
        // The two counts must match the lengths of kUniforms and kAttributes, because the index
        // handed to GetActiveUniform and GetActiveAttrib goes into the tables unchecked.
        case GL_ACTIVE_UNIFORMS: *value = 2; break;
        case GL_ACTIVE_ATTRIBUTES: *value = 2; break;
        // Room for the longest name: "znt_Ortho" takes 10 bytes with its terminator.
        case GL_ACTIVE_UNIFORM_MAX_LENGTH:
        case GL_ACTIVE_ATTRIBUTE_MAX_LENGTH: *value = 16; break;
        default: *value = 0; break;
        }
    }
    static void Describe(const Active& active, GLsizei size, GLint* count, GLenum* type, GLchar* name)
    {
        *count = 1;
        *type = active.type;
        // strncpy fills the rest of the buffer with zeros, which terminates the name as long as it
        // is shorter than size. Names added to the tables must stay below the reported 16.
        std::strncpy(name, active.name, static_cast<size_t>(size));
    }
    static void GetActiveUniform(GLuint, GLuint index, GLsizei size, GLsizei*, GLint* count, GLenum* type, GLchar* name)
    {
        Describe(kUniforms[index], size, count, type, name);
    }
    static void GetActiveAttrib(GLuint, GLuint index, GLsizei size, GLsizei*, GLint* count, GLenum* type, GLchar* name)
    {
        Describe(kAttributes[index], size, count, type, name);
    }
    static GLint Locate(const Active* table, const char* name)
    {
        // Both tables have two entries; a longer one needs this bound changed along with the
        // counts in GetProgramiv. An unknown name gives -1, as in GL.
        for (int i = 0; i < 2; ++i)
            if (std::strcmp(table[i].name, name) == 0) return table[i].location;
        return -1;
    }
    static GLint GetUniformLocation(GLuint, const GLchar* name) { return Locate(kUniforms, name); }
    static GLint GetAttribLocation(GLuint, const GLchar* name) { return Locate(kAttributes, name); }

    // The answers are in place before LoadExtensions, so a query made during loading would already
    // get them. DestroyContext comes first, so that the renderer starts anew and not from the
    // state the previous benchmark left.
    static void Install()
    {
        RecordingGl::Reset();
        RecordingEntry<&GlApi::GetShaderiv>::behaviour = &GetShaderiv;
        RecordingEntry<&GlApi::GetProgramiv>::behaviour = &GetProgramiv;
        RecordingEntry<&GlApi::GetActiveUniform>::behaviour = &GetActiveUniform;
        RecordingEntry<&GlApi::GetActiveAttrib>::behaviour = &GetActiveAttrib;
        RecordingEntry<&GlApi::GetUniformLocation>::behaviour = &GetUniformLocation;
        RecordingEntry<&GlApi::GetAttribLocation>::behaviour = &GetAttribLocation;
        RendererGL::DestroyContext();
        RendererGL::LoadExtensions(RecordingGl::GetProcAddress);
    }
};

size_t UniformUploads()
{
    size_t uploads = 0;
    // rfind with position 0 tests for a prefix: glUniform4f and glUniformMatrix4fv count,
    // glUseProgram and glGetUniformLocation do not. Each match adds 1.
    for (const zntest::GlCall& call : RecordingGl::Calls())
        uploads += call.name.rfind("glUniform", 0) == 0;
    return uploads;
}

// Six x, y points forming two triangles, which share the edge from (64, 0) to (0, 64) and cover a
// 64 x 64 square.
const float kQuad[12] = {0, 0, 64, 0, 0, 64, 64, 0, 64, 64, 0, 64};
// Four bytes for each of the six points; the values do not matter, since nothing is really drawn.
const unsigned char kColours[24] = {};

void Draw(cShaderProgram& shader)
{
    shader.MakeActive();
    shader.SetAttribFloat(shader.GetAttribPosition(), 2, 0, kQuad);
    shader.SetAttribUByte(shader.GetAttribColor(), 4, 0, true, kColours);
    shader.DrawPrimitives(0, 0, 6);
}

// Recorded calls pile up; they are counted and dropped every so often,
// outside the timing.
constexpr int kDrawsPerCount = 1000;

void BM_UnchangedDraw(benchmark::State& state)
{
    FakeDriver::Install();
    EngineCommands::SetErrorReportMode(1);
    cShaderProgram shader;
    shader.SetShaderSource("vertex", "pixel");
    if (!shader.IsValid()) state.SkipWithError("the fake driver did not link");
    // Set before the warm-up draw, so that its one upload is dropped by ClearCalls and not charged
    // to the loop.
    shader.SetConstantByName("tint", 1.0f, 0.5f, 0.25f, 1.0f);
    Draw(shader);  // first use: samplers, matrices and the constant go out
    RecordingGl::ClearCalls();

    size_t uploads = 0;
    size_t calls = 0;
    int sinceCount = 0;
    for (auto _ : state) {
        Draw(shader);
        // Bounds the recorder's memory. The timer is paused, so that neither the scan of the
        // recorded calls nor the clearing shows in the time per draw.
        if (++sinceCount == kDrawsPerCount) {
            state.PauseTiming();
            uploads += UniformUploads();
            calls += RecordingGl::Count();
            RecordingGl::ClearCalls();
            sinceCount = 0;
            state.ResumeTiming();
        }
    }
    // Takes in the draws since the last full batch: after 2,500 iterations, 2,000 are already
    // counted and 500 are still in the recorder.
    uploads += UniformUploads();
    calls += RecordingGl::Count();
    if (uploads != 0) state.SkipWithError("an unchanged draw uploaded a uniform");
    state.counters["uniform_uploads"] = static_cast<double>(uploads);
    // kAvgIterations divides the total by the number of iterations, and one iteration is one draw.
    state.counters["gl_calls_per_draw"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    state.SetLabel("MakeActive + 2 attributes + DrawPrimitives, nothing changed");
    // The current shader is state shared by the process, and this one is a local, so it is
    // deactivated before it goes out of scope.
    cShaderProgram::DeactivateCurrent();
    RecordingGl::ClearCalls();
}
BENCHMARK(BM_UnchangedDraw);

// Two shaders drawn in turn: each switch costs a glUseProgram and the
// attribute bookkeeping, still no uniform upload.
void BM_AlternatingShaders(benchmark::State& state)
{
    FakeDriver::Install();
    EngineCommands::SetErrorReportMode(1);
    cShaderProgram first;
    cShaderProgram second;
    first.SetShaderSource("vertex", "pixel");
    second.SetShaderSource("vertex", "pixel");
    // Each shader is drawn once before the count begins, which gets its first uploads out of the
    // way. GL keeps uniform values per program, so switching back later needs none of them sent
    // again.
    Draw(first);
    Draw(second);
    RecordingGl::ClearCalls();

    size_t uploads = 0;
    size_t calls = 0;
    int sinceCount = 0;
    for (auto _ : state) {
        Draw(first);
        Draw(second);
        // Counts pairs here, so up to 2,000 draws are recorded between two clearings.
        if (++sinceCount == kDrawsPerCount) {
            state.PauseTiming();
            uploads += UniformUploads();
            calls += RecordingGl::Count();
            RecordingGl::ClearCalls();
            sinceCount = 0;
            state.ResumeTiming();
        }
    }
    uploads += UniformUploads();
    calls += RecordingGl::Count();
    if (uploads != 0) state.SkipWithError("switching shaders uploaded a uniform");
    state.counters["uniform_uploads"] = static_cast<double>(uploads);
    // Per pair of draws, so it has to be halved before it is compared with gl_calls_per_draw.
    state.counters["gl_calls_per_pair"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    cShaderProgram::DeactivateCurrent();
    RecordingGl::ClearCalls();
}
BENCHMARK(BM_AlternatingShaders);

// For comparison: a constant that changes before every draw costs exactly
// one upload per draw.
void BM_ChangedConstantDraw(benchmark::State& state)
{
    FakeDriver::Install();
    EngineCommands::SetErrorReportMode(1);
    cShaderProgram shader;
    shader.SetShaderSource("vertex", "pixel");
    // Sends what a first use needs, so that afterwards only the changes to tint remain to be
    // uploaded.
    Draw(shader);
    RecordingGl::ClearCalls();

    size_t uploads = 0;
    size_t draws = 0;
    int sinceCount = 0;
    float value = 0.0f;
    for (auto _ : state) {
        value += 1.0f;
        shader.SetConstantByName("tint", value, 0.0f, 0.0f, 1.0f);
        Draw(shader);
        // Counted apart from the uploads, to have an independent number to check them against
        // after the loop.
        ++draws;
        if (++sinceCount == kDrawsPerCount) {
            state.PauseTiming();
            uploads += UniformUploads();
            RecordingGl::ClearCalls();
            sinceCount = 0;
            state.ResumeTiming();
        }
    }
    uploads += UniformUploads();
    // uploads takes in each glUniform call, not just those for tint, so sending znt_Ortho again
    // would break the equality too.
    if (uploads != draws) state.SkipWithError("a changed constant was not sent exactly once");
    state.counters["uniform_uploads_per_draw"] = static_cast<double>(uploads) / static_cast<double>(draws);
    cShaderProgram::DeactivateCurrent();
    RecordingGl::ClearCalls();
}
BENCHMARK(BM_ChangedConstantDraw);

}  // namespace
