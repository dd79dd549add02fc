#pragma once
// What the core asks of the shader family. Until it is built there are no
// shaders: nothing takes the 2D projection, there is no built-in colour
// shader and the shader registry stays empty.

class Mat4;
class cShaderProgram;

namespace ShaderHooks {

/// Hands the 2D orthographic projection to every shader
/// (cShaderProgram::SetOrthoMatrix).
void SetOrthoMatrix(const Mat4& matrix);
/// The built-in 2D colour shader debug lines and the physics debug view
/// draw with; null when there is none.
cShaderProgram* DefaultColorShader();
/// Destroys every shader and empties the registry.
void DeleteAllShaders();

} // namespace ShaderHooks
