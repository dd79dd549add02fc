#include "engine/renderer/ShaderHooks.h"

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/PlatformStartHooks.h"
#include "engine/renderer/ShaderProgram.h"

namespace {

// The platform starts make the built-in shaders once they have a context.
const bool defaultShadersInstalled = [] {
    GetPlatformStartHooks().createDefaultShaders = &cShaderProgram::CreateDefaultShaders;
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
