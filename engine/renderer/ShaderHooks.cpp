#include "engine/renderer/ShaderHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/PlatformStartHooks.h"
#include "engine/renderer/ShaderProgram.h"

namespace {

// The built-in shaders for the context a platform start has just made
// current. After an earlier context was let go, every shader already has
// its sources: each gets a new program in this context, and none of the old
// names (which mean nothing here, or something else) is touched.
void MakeShadersForNewContext()
{
    if (cShaderProgram::DefaultColorShader) {
        cShaderProgram::RecreateAll();
        return;
    }
    cShaderProgram::CreateDefaultShaders();
}

const bool defaultShadersInstalled = [] {
    GetPlatformStartHooks().createDefaultShaders = &MakeShadersForNewContext;
    return true;
}();

} // namespace

namespace ShaderHooks {

void SetOrthoMatrix(const Mat4& matrix)
{
    cShaderProgram::SetOrthoMatrix(matrix);
}

cShaderProgram* DefaultColorShader()
{
    return cShaderProgram::DefaultColorShader;
}

void DeleteAllShaders()
{
    EngineCommands::shaderRegistry.ClearAll();
}

} // namespace ShaderHooks
