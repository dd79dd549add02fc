#include "engine/renderer/ShaderHooks.h"

#include "engine/core/EngineCommands.h"
#include "engine/core/IdRegistry.h"

namespace ShaderHooks {

void SetOrthoMatrix(const Mat4&)
{
}

cShaderProgram* DefaultColorShader()
{
    return nullptr;
}

void DeleteAllShaders()
{
    EngineCommands::shaderRegistry.ClearAll();
}

} // namespace ShaderHooks
