// Uniforms by name: immediate setters (sent at once), constants (stored and
// sent at the next activation), forwarding through lighting templates, and
// the engine-wide fog values.

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"

namespace {

void ReportKind(const char* text)
{
    EngineCommands::ReportError(Utf8String(text));
}

// An array element index is usable when 0 <= index < size.
bool ElementInRange(int32_t index, int32_t arraySize)
{
    return index >= 0 && index < arraySize;
}

// Builds the key under which a template stores one array element: "lights" with index 2 gives
// "lights[2]".
std::string ElementName(const char* name, int32_t index)
{
    return std::string(name) + "[" + std::to_string(index) + "]";
}

}  // namespace

// ---- uploads ----

void cShaderProgram::UploadVector(const ShaderUniform& uniform, int32_t location, int32_t count, const float* values)
{
    const GlApi& gl = RendererGL::Gl();
    // The count is in elements, not floats: with 2 components and a count of 3, GL reads 6 floats
    // from values. A component number outside 1 to 4 sends nothing.
    switch (uniform.components) {
    case 1: gl.Uniform1fv(location, count, values); break;
    case 2: gl.Uniform2fv(location, count, values); break;
    case 3: gl.Uniform3fv(location, count, values); break;
    case 4: gl.Uniform4fv(location, count, values); break;
    default: break;
    }
}

void cShaderProgram::UploadMatrix(const ShaderUniform& uniform, int32_t location, int32_t count, const float* values)
{
    const GlApi& gl = RendererGL::Gl();
    // GL_FALSE means no transposing, so each matrix is read column by column. One element takes
    // components squared floats, 16 for dimension 4.
    switch (uniform.components) {
    case 2: gl.UniformMatrix2fv(location, count, GL_FALSE, values); break;
    case 3: gl.UniformMatrix3fv(location, count, GL_FALSE, values); break;
    case 4: gl.UniformMatrix4fv(location, count, GL_FALSE, values); break;
    default: break;
    }
}

void cShaderProgram::QueueChanged(ShaderUniform* uniform)
{
    // A uniform may be linked only once. With B queued after A the list is B, A; linking A again
    // would make A point to B while B still points to A, and ApplyPendingUniforms would go round
    // without end.
    if (uniform->changed) return;
    uniform->changed = true;
    uniform->nextChanged = changedUniforms;
    changedUniforms = uniform;
}

void cShaderProgram::ApplyPendingUniforms()
{
    // The list is taken off the shader before the walk, so the shader starts again with an empty
    // one. Uniforms go out in the reverse of the order they were queued.
    ShaderUniform* uniform = changedUniforms;
    changedUniforms = nullptr;
    while (uniform) {
        // A template's stored constants have no location and no real size.
        if (uniform->location >= 0 && uniform->arraySize > 0) {
            // The list records uniforms, not elements, so an array is sent whole even when one
            // element changed.
            if (uniform->isMatrix)
                UploadMatrix(*uniform, uniform->location, uniform->arraySize, uniform->values.data());
            else
                UploadVector(*uniform, uniform->location, uniform->arraySize, uniform->values.data());
        }
        // The link has to be read before it is cleared. Clearing the flag as well lets a later
        // StoreDeferred queue this uniform again, including one that was skipped above for having
        // no location.
        ShaderUniform* following = uniform->nextChanged;
        uniform->nextChanged = nullptr;
        uniform->changed = false;
        uniform = following;
    }
}

// ---- immediate setters ----

ShaderUniform* cShaderProgram::FindForImmediate(const char* name)
{
    if (!name) return nullptr;
    // The GL uniform calls act on the program in use, so this shader has to be the active one
    // before a setter sends anything. An immediate setter can therefore change which shader is
    // current.
    if (CurrentShader != this) MakeActive();
    // Without a linked program there is nothing to send to.
    if (!HasExecutable()) return nullptr;
    return uniforms.GetItemByName(name);
}

// Each setter keeps the value it sends, so that a later activation, which
// sends what is stored, never puts an older value back.

void cShaderProgram::SetUniformByName(const char* name, float x, float y, float z, float w)
{
    ShaderUniform* uniform = FindForImmediate(name);
    if (!uniform) return;
    // Kind mismatches are reported, while an unknown name is passed over in silence. Neither sends
    // a value nor touches the stored copy.
    if (uniform->isMatrix) {
        ReportKind("Failed to set shader variable - tried to set vector values on a matrix");
        return;
    }
    const float values[4] = {x, y, z, w};
    const GlApi& gl = RendererGL::Gl();
    switch (uniform->components) {
    case 1: gl.Uniform1f(uniform->location, x); break;
    case 2: gl.Uniform2f(uniform->location, x, y); break;
    case 3: gl.Uniform3f(uniform->location, x, y, z); break;
    case 4: gl.Uniform4f(uniform->location, x, y, z, w); break;
    // Returning here also protects the copy below, which would read past the four local floats if
    // components were larger than 4.
    default: return;
    }
    std::memcpy(uniform->values.data(), values, sizeof(float) * static_cast<size_t>(uniform->components));
}

void cShaderProgram::SetUniformArrayElementByName(const char* name, int32_t index, float x, float y, float z,
                                                  float w)
{
    ShaderUniform* uniform = FindForImmediate(name);
    if (!uniform) return;
    if (uniform->isMatrix) {
        ReportKind("Failed to set shader Constant - tried to set vector values on a matrix");
        return;
    }
    // This check guards both the GL location and the offset into the stored values; an index
    // outside the array is ignored without a report.
    if (!ElementInRange(index, uniform->arraySize)) return;
    const float values[4] = {x, y, z, w};
    const GlApi& gl = RendererGL::Gl();
    // Element locations are taken as consecutive: an array at location 7 has its element 2 at
    // location 9.
    const GLint location = uniform->location + index;
    switch (uniform->components) {
    case 1: gl.Uniform1f(location, x); break;
    case 2: gl.Uniform2f(location, x, y); break;
    case 3: gl.Uniform3f(location, x, y, z); break;
    case 4: gl.Uniform4f(location, x, y, z, w); break;
    default: return;
    }
    std::memcpy(uniform->values.data() + static_cast<size_t>(index) * uniform->components, values,
                sizeof(float) * static_cast<size_t>(uniform->components));
}

void cShaderProgram::SetUniformArrayByName(const char* name, const float* values)
{
    if (!values) return;
    ShaderUniform* uniform = FindForImmediate(name);
    if (!uniform) return;
    if (uniform->isMatrix) {
        ReportKind("Failed to set shader variable - tried to set vector values on a matrix");
        return;
    }
    // No length is passed, so the caller must supply the full array. With 3 components and an
    // array size of 4 the upload reads 12 floats, and the copy below reads as many as the uniform
    // stores.
    UploadVector(*uniform, uniform->location, uniform->arraySize, values);
    std::memcpy(uniform->values.data(), values, sizeof(float) * uniform->values.size());
}

void cShaderProgram::SetUniformMatrixByName(const char* name, const float* values)
{
    if (!values) return;
    ShaderUniform* uniform = FindForImmediate(name);
    if (!uniform) return;
    if (!uniform->isMatrix) {
        ReportKind("Failed to set shader variable - tried to set matrix values on a vector");
        return;
    }
    // A count of 1 sends a single matrix, so for a matrix array this sets element 0 and leaves the
    // others as they were.
    UploadMatrix(*uniform, uniform->location, 1, values);
    std::memcpy(uniform->values.data(), values, sizeof(float) * static_cast<size_t>(uniform->ElementFloats()));
}

void cShaderProgram::SetUniformMatrixArrayElementByName(const char* name, int32_t index, const float* values)
{
    if (!values) return;
    ShaderUniform* uniform = FindForImmediate(name);
    if (!uniform) return;
    if (!uniform->isMatrix) {
        ReportKind("Failed to set shader variable - tried to set matrix values on a vector");
        return;
    }
    if (!ElementInRange(index, uniform->arraySize)) return;
    UploadMatrix(*uniform, uniform->location + index, 1, values);
    const size_t floats = static_cast<size_t>(uniform->ElementFloats());
    // Elements lie one after another in the stored values: for a 3 by 3 matrix, index 2 starts at
    // float 18.
    std::memcpy(uniform->values.data() + static_cast<size_t>(index) * floats, values, sizeof(float) * floats);
}

void cShaderProgram::SetVectorIfChanged(const char* name, float x, float y, float z, float w)
{
    // The lookup goes straight to the table rather than through FindForImmediate, so an unchanged
    // value costs neither an activation nor a GL call.
    ShaderUniform* uniform = uniforms.GetItemByName(name);
    if (!uniform || uniform->isMatrix) return;
    const float values[4] = {x, y, z, w};
    // Bytes are compared, not numbers: 0.0 and -0.0 count as different and are sent, while a NaN
    // with the same bits counts as unchanged. Only the components the uniform has take part, so a
    // different w means nothing to a 3 component vector.
    if (std::memcmp(uniform->values.data(), values, sizeof(float) * static_cast<size_t>(uniform->components)) == 0)
        return;
    SetUniformByName(name, x, y, z, w);
}

// ---- constants ----

void cShaderProgram::StoreDeferred(ShaderUniform* uniform, int32_t element, const float* values, int32_t count)
{
    // Nothing is checked here: the caller must have tested the element index, and count must not
    // exceed what one element holds. For a vector of 3 components, element 2 starts at float 6.
    float* stored = uniform->values.data() + static_cast<size_t>(element) * uniform->ElementFloats();
    // An already queued uniform will be sent anyway, so the new values need no comparison.
    if (uniform->changed) {
        std::memcpy(stored, values, sizeof(float) * static_cast<size_t>(count));
        return;
    }
    bool differs = false;
    // The loop does not stop at the first difference, because it also does the copying. This
    // compares numbers, unlike SetVectorIfChanged: replacing 0.0 by -0.0 is stored but queues
    // nothing, and a NaN queues the uniform.
    for (int32_t i = 0; i < count; ++i) {
        if (stored[i] != values[i]) differs = true;
        stored[i] = values[i];
    }
    if (differs) QueueChanged(uniform);
}

ShaderUniform* cShaderProgram::StoredConstant(const char* name, int32_t components, int32_t arraySize, bool isMatrix)
{
    ShaderUniform* uniform = uniforms.GetItemByName(name);
    // The first use of a name creates its entry; later uses overwrite that entry, so a template
    // holds one stored constant per name.
    if (!uniform) {
        uniform = new ShaderUniform();
        uniform->name.SetStr(name);
        uniforms.AddItemByName(uniform, name);
        ++uniformCount;
    }
    // Kind and size are set anew each time, so a name stored as a vector can later become a
    // matrix.
    uniform->isMatrix = isMatrix ? 1 : 0;
    uniform->components = components;
    uniform->arraySize = arraySize;
    // This sizes the buffer for the copy each caller makes straight afterwards: 4 floats for a
    // vector, 9 for a matrix of dimension 3. A pointer into the old values may be invalid after
    // this call.
    uniform->values.assign(isMatrix ? static_cast<size_t>(components * components) : 4u, 0.0f);
    return uniform;
}

void cShaderProgram::SetConstantByName(const char* name, float x, float y, float z, float w)
{
    if (!name) return;
    const float values[4] = {x, y, z, w};
    if (IsTemplate()) {
        // Existing variants get the value through their own setter, which applies the kind checks
        // and queues it if it differs. The template then keeps a copy whether or not a variant has
        // such a uniform.
        for (cShaderProgram* variant = variants.GetFirst(); variant; variant = variants.GetNext())
            variant->SetConstantByName(name, x, y, z, w);
        // Which uniforms a variant has is not consulted here, so all four components are stored.
        ShaderUniform* stored = StoredConstant(name, 4, -1, false);
        std::memcpy(stored->values.data(), values, sizeof values);
        return;
    }
    ShaderUniform* uniform = uniforms.GetItemByName(name);
    if (!uniform) return;
    if (uniform->isMatrix) {
        ReportKind("Failed to set shader constant - tried to set vector values on a matrix");
        return;
    }
    // Only as many values as the uniform has components are stored: a 2 component uniform takes x
    // and y and drops z and w.
    StoreDeferred(uniform, 0, values, uniform->components);
}

void cShaderProgram::SetConstantArrayByName(const char* name, int32_t index, float x, float y, float z, float w)
{
    if (!name) return;
    const float values[4] = {x, y, z, w};
    if (IsTemplate()) {
        // A negative index names no element; stored, it would also read as
        // a plain constant (array size -1).
        if (index < 0) return;
        for (cShaderProgram* variant = variants.GetFirst(); variant; variant = variants.GetNext())
            variant->SetConstantArrayByName(name, index, x, y, z, w);
        // Each element becomes a constant of its own, with the index in the array size field:
        // index 3 of "lights" is stored as "lights[3]" with size 3.
        ShaderUniform* stored = StoredConstant(ElementName(name, index).c_str(), 4, index, false);
        std::memcpy(stored->values.data(), values, sizeof values);
        return;
    }
    ShaderUniform* uniform = uniforms.GetItemByName(name);
    if (!uniform) return;
    if (uniform->isMatrix) {
        ReportKind("Failed to set shader constant - tried to set vector values on a matrix");
        return;
    }
    if (!ElementInRange(index, uniform->arraySize)) return;
    StoreDeferred(uniform, index, values, uniform->components);
}

void cShaderProgram::SetConstantMatrixByName(const char* name, int32_t dimension, const float* values)
{
    // The dimension is limited before it is squared, so a matrix constant holds 4, 9 or 16 floats.
    // The template branch relies on this, having no uniform to check against.
    if (!name || !values || dimension < 2 || dimension > 4) return;
    if (IsTemplate()) {
        for (cShaderProgram* variant = variants.GetFirst(); variant; variant = variants.GetNext())
            variant->SetConstantMatrixByName(name, dimension, values);
        ShaderUniform* stored = StoredConstant(name, dimension, -1, true);
        std::memcpy(stored->values.data(), values, sizeof(float) * static_cast<size_t>(dimension * dimension));
        return;
    }
    // On an array this stores element 0, but the next activation sends the array whole.
    ShaderUniform* uniform = uniforms.GetItemByName(name);
    if (!uniform) return;
    if (!uniform->isMatrix) {
        ReportKind("Failed to set shader constant - tried to set matrix values on a vector");
        return;
    }
    // The caller's array holds dimension squared floats: a bigger matrix
    // uniform would be read past its end.
    if (dimension != uniform->components) return;
    StoreDeferred(uniform, 0, values, dimension * dimension);
}

void cShaderProgram::SetConstantMatrixArrayByName(const char* name, int32_t index, int32_t dimension,
                                                  const float* values)
{
    if (!name || !values || dimension < 2 || dimension > 4) return;
    if (IsTemplate()) {
        // A negative index would be stored with a negative size, which marks a constant that is
        // not an array element.
        if (index < 0) return;
        for (cShaderProgram* variant = variants.GetFirst(); variant; variant = variants.GetNext())
            variant->SetConstantMatrixArrayByName(name, index, dimension, values);
        ShaderUniform* stored = StoredConstant(ElementName(name, index).c_str(), dimension, index, true);
        std::memcpy(stored->values.data(), values, sizeof(float) * static_cast<size_t>(dimension * dimension));
        return;
    }
    ShaderUniform* uniform = uniforms.GetItemByName(name);
    if (!uniform) return;
    if (!uniform->isMatrix) {
        ReportKind("Failed to set shader constant - tried to set matrix values on a vector");
        return;
    }
    // The index must be valid before StoreDeferred computes its offset, and equal dimensions make
    // the floats read from the caller match one stored element.
    if (!ElementInRange(index, uniform->arraySize) || dimension != uniform->components) return;
    StoreDeferred(uniform, index, values, dimension * dimension);
}

// ---- the table ----

int cShaderProgram::HasUniform(const char* name) const
{
    return name && uniforms.GetItemByName(name) ? 1 : 0;
}

const char* cShaderProgram::GetFirstUniformName()
{
    // Starts the walk that GetNextUniformName continues. The position is kept in the table itself,
    // so two walks over one shader cannot be interleaved. The text belongs to the uniform; null
    // means there are no names left.
    ShaderUniform* uniform = uniforms.GetFirst();
    return uniform ? uniform->name.GetStr() : nullptr;
}

const char* cShaderProgram::GetNextUniformName()
{
    ShaderUniform* uniform = uniforms.GetNext();
    return uniform ? uniform->name.GetStr() : nullptr;
}

// ---- fog ----

float cShaderProgram::FogFalloff(float minimum, float maximum)
{
    // A range from 10 to 50 gives -4 / 40 = -0.1. With both ends at 10 the division gives -inf,
    // which is replaced below.
    const float falloff = -4.0f / (maximum - minimum);
    // An empty range (or one so small that the quotient overflows) would
    // give -inf, and 0 x -inf is NaN in the shader for every point before
    // the fog starts. The largest finite factor keeps the hard edge.
    return std::isfinite(falloff) ? falloff : -FLT_MAX;
}

void cShaderProgram::ForEachShaderFog(const char* name, float x, float y, float z)
{
    // Templates store the value for later variants and forward it to their
    // own; other shaders take it only when they have the uniform.
    for (cShaderProgram* shader = s_first; shader; shader = shader->next) shader->SetConstantByName(name, x, y, z, 0.0f);
}

void cShaderProgram::SetGlobalFogColor1(float red, float green, float blue)
{
    // The colour is kept engine-wide besides being handed to the shaders, so it is recorded even
    // when no shader has the uniform.
    s_fogColor1[0] = red;
    s_fogColor1[1] = green;
    s_fogColor1[2] = blue;
    ForEachShaderFog("fogColor1", red, green, blue);
}

void cShaderProgram::SetGlobalFogColor2(float red, float green, float blue)
{
    s_fogColor2[0] = red;
    s_fogColor2[1] = green;
    s_fogColor2[2] = blue;
    ForEachShaderFog("fogColor2", red, green, blue);
}

void cShaderProgram::SetGlobalFogRange(float minimum, float maximum)
{
    // The limits are kept as given, but shaders receive the start and the factor: 10 and 50 arrive
    // as fogRange (10, -0.1, 0, 0), so no shader has to divide.
    s_fogMin = minimum;
    s_fogMax = maximum;
    ForEachShaderFog("fogRange", minimum, FogFalloff(minimum, maximum), 0.0f);
}
