#pragma once
// Shader and render-target tests on the headless EGL host: the engine's GL
// table counts every call on its way to llvmpipe, messages the engine
// reports are captured instead of shown, and a top-left 2D projection maps
// one unit to one pixel.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/DebugOutput.h"
#include "engine/platform/MessageBoxProvider.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"
#include "tests/support/CountingGl.h"
#include "tests/support/EglHost.h"
#include "tests/support/Pixels.h"

namespace zntest {

// What the engine reported, in order.
struct ReportedMessages {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<std::string> boxes;

    static ReportedMessages& Get()
    {
        static ReportedMessages messages;
        return messages;
    }
    static void Error(const char* text) { Get().errors.emplace_back(text); }
    static void Warning(const char* text) { Get().warnings.emplace_back(text); }
};

// GL queries the engine itself never makes, for checking what it did.
struct GlQueries {
    using GetShaderSourceFn = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);
    using GetAttachedShadersFn = void (*)(GLuint, GLsizei, GLsizei*, GLuint*);
    using GetUniformfvFn = void (*)(GLuint, GLint, GLfloat*);
    using GetVertexAttribivFn = void (*)(GLuint, GLenum, GLint*);
    using GetUniformivFn = void (*)(GLuint, GLint, GLint*);

    template <class Fn>
    static Fn Lookup(const char* name)
    {
        return reinterpret_cast<Fn>(EglHost::getProcAddress(name));
    }
    static std::vector<float> Uniform(GLuint program, const char* name, int count)
    {
        std::vector<float> values(16, -12345.0f);
        GLint location = RendererGL::Gl().GetUniformLocation(program, name);
        if (location < 0) return {};
        Lookup<GetUniformfvFn>("glGetUniformfv")(program, location, values.data());
        values.resize(static_cast<size_t>(count));
        return values;
    }
    static GLint UniformInt(GLuint program, const char* name)
    {
        GLint value = -1;
        GLint location = RendererGL::Gl().GetUniformLocation(program, name);
        Lookup<GetUniformivFn>("glGetUniformiv")(program, location, &value);
        return value;
    }
    static bool AttribArrayEnabled(GLuint location)
    {
        GLint enabled = 0;
        Lookup<GetVertexAttribivFn>("glGetVertexAttribiv")(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        return enabled != 0;
    }
    static int AttachedShaderCount(GLuint program)
    {
        GLsizei count = 0;
        GLuint shaders[8];
        Lookup<GetAttachedShadersFn>("glGetAttachedShaders")(program, 8, &count, shaders);
        return count;
    }
};

class ShaderGlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    void SetUp() override
    {
        ASSERT_TRUE(host_->ok()) << host_->error();
        ReportedMessages::Get() = ReportedMessages{};
        EngineCommands::SetErrorReportMode(1);
        EngineCommands::SetErrorCallback(&ReportedMessages::Error);
        EngineCommands::SetWarningCallback(&ReportedMessages::Warning);
        MessageBoxProvider::Set([](const char*, const char* text) { ReportedMessages::Get().boxes.emplace_back(text); });
        DebugOutput::SetSink([](std::string_view) {});

        EngineCommands::deviceWidth = kWidth;
        EngineCommands::deviceHeight = kHeight;
        RendererGL::View() = GlViewState{};
        ASSERT_NO_FATAL_FAILURE(PrepareContext());

        Mat4 ortho;
        ortho.MakeOrtho(0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight), 0.0f, 0.0f, 1.0f);
        cShaderProgram::SetOrthoMatrix(ortho);
        CountingGl::Clear();
    }
    void TearDown() override
    {
        cShaderProgram::DeactivateCurrent();
        if (checkGlErrors_) {
            EXPECT_EQ(RendererGL::Gl().GetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
        EngineCommands::SetErrorCallback(nullptr);
        EngineCommands::SetWarningCallback(nullptr);
        MessageBoxProvider::Set(nullptr);
        DebugOutput::SetSink(nullptr);
    }

    static ReportedMessages& Messages() { return ReportedMessages::Get(); }

    // The engine loaded on the current context with a known state: no
    // blending, no depth test, the whole view, cleared to opaque black.
    void PrepareContext()
    {
        RendererGL::DestroyContext();
        ASSERT_TRUE(RendererGL::LoadExtensions(&CountingGl::GetProcAddress));
        RendererGL::ResetRenderState();
        RendererGL::ApplyTransparency(0);
        RendererGL::SetDepthTest(0);
        RendererGL::SetViewport(0, 0, kWidth, kHeight);
        RendererGL::ClearColorBuffer(0.0f, 0.0f, 0.0f, 1.0f);
    }

    // The context is lost and the host makes a new one.
    void ReplaceContext()
    {
        RendererGL::DestroyContext();
        host_.reset();
        host_ = std::make_unique<EglHost>(kWidth, kHeight);
        ASSERT_TRUE(host_->ok()) << host_->error();
        ASSERT_NO_FATAL_FAILURE(PrepareContext());
    }

    // A triangle of one colour in 2D pixel coordinates, drawn with the
    // colour shader from client arrays.
    static void DrawTriangle(cShaderProgram& shader, const float (&xy)[6], const unsigned char (&rgba)[4])
    {
        static unsigned char colours[12];
        for (int v = 0; v < 3; ++v)
            for (int c = 0; c < 4; ++c) colours[v * 4 + c] = rgba[c];
        shader.MakeActive();
        shader.SetAttribFloat(shader.GetAttribPosition(), 2, 0, xy);
        shader.SetAttribUByte(shader.GetAttribColor(), 4, 0, true, colours);
        shader.DrawTriangles(0, 3);
    }

    std::unique_ptr<EglHost> host_ = std::make_unique<EglHost>(kWidth, kHeight);
    bool checkGlErrors_ = true;
};

}  // namespace zntest
