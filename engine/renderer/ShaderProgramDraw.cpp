// Activation, vertex attributes, drawing, texture stages and the built-in
// matrices and per-draw values.

#include <cmath>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/SceneShadingSettings.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/scene3d/Camera.h"

namespace {

// Makes a shader current, points its vertex arrays, keeps its built-in uniforms up to date and
// issues the draws. Setters store a value and mark it changed; MakeActive and PrepareDraw then
// upload what is marked, because GL uniform calls reach the program in use. The attribute states,
// ortho and shadow matrices and CurrentShader are shared by all shaders, while world, view and
// projection copies belong to one. A shader therefore has to be active before it draws, and an
// attribute setter activates it when needed.
constexpr uint32_t kAllMatrixBits = cShaderProgram::kWorldChanged | cShaderProgram::kViewChanged |
                                    cShaderProgram::kProjChanged | cShaderProgram::kWorldNormalChanged |
                                    cShaderProgram::kOrthoChanged | cShaderProgram::kShadowProjChanged;

// Numbers outside 1 to 5, zero included, draw as separate triangles.
GLenum PrimitiveMode(int32_t type)
{
    switch (type) {
    case 1: return GL_TRIANGLE_STRIP;
    case 2: return GL_TRIANGLE_FAN;
    case 3: return GL_LINE_LOOP;
    case 4: return GL_LINES;
    case 5: return GL_POINTS;
    default: return GL_TRIANGLES;
    }
}

void ReportDrawError(const char* text)
{
    EngineCommands::ReportError(Utf8String(text));
    EngineCommands::ShowMessageBox(text);
}

}  // namespace

// ---- activation ----

void cShaderProgram::MakeActive()
{
    if (CurrentShader && CurrentShader != this) {
        // Arrays the previous shader enabled stay on until this shader's
        // first draw, which disables whichever it did not point again.
        for (int& state : s_attributeStates) {
            // State 0 means disabled, 1 pointed by the current shader, 2 still enabled but left by
            // an earlier one. Arrays already at 2 stay there, so leftovers survive several
            // switches without a draw between them.
            if (state == 0) continue;
            state = 2;
            flags |= kStaleAttributes;
        }
    }
    CurrentShader = this;
    // Through the cache, so an already current shader makes no call. A
    // shader without a linked program (a failed compile, a template) must
    // not leave another program bound, or uploads meant for it would land
    // there; one relinked while current gets its program bound now.
    RendererGL::UseProgram(HasExecutable() ? program : 0);
    if (!HasExecutable()) return;

    // Runs after UseProgram, since the uploads from here on go to whichever program is bound.
    ApplyPendingUniforms();
    ApplyMatrices();
    ApplyFrameUniforms();

    const SceneShadingSettings& scene = SceneShadingSettings::Current();
    if (scene.sunOn) {
        SetVectorIfChanged("znt_DLightDir", scene.sunDirection[0], scene.sunDirection[1], scene.sunDirection[2], 0.0f);
        SetVectorIfChanged("znt_DLightColor", scene.sunColor[0], scene.sunColor[1], scene.sunColor[2], 0.0f);
    } else {
        // A black sun switches its light off without a separate flag; the direction is not sent,
        // as it has no effect on zero light.
        SetVectorIfChanged("znt_DLightColor", 0.0f, 0.0f, 0.0f, 0.0f);
    }
    SetVectorIfChanged("znt_LightAmbient", scene.ambientColor[0], scene.ambientColor[1], scene.ambientColor[2], 0.0f);
}

// Leaves no shader current, no program bound and all tracked arrays disabled. It clears states 1
// and 2 alike, so the next shader starts from nothing enabled and must point its own arrays.
void cShaderProgram::DeactivateCurrent()
{
    if (!CurrentShader) return;
    const GlApi& gl = RendererGL::Gl();
    for (int location = 0; location < kAttributeStates; ++location) {
        if (s_attributeStates[location] != 0) gl.DisableVertexAttribArray(static_cast<GLuint>(location));
        s_attributeStates[location] = 0;
    }
    RendererGL::UseProgram(0);
    CurrentShader = nullptr;
}

// ---- vertex attributes ----

void cShaderProgram::SetAttribFloat(int32_t location, int32_t components, int32_t stride, const void* pointer)
{
    // An attribute the program lacks has location -1, so callers can pass a lookup result straight
    // in and nothing happens.
    if (location < 0 || location >= kAttributeStates) return;
    // Activation must come before the state is written: MakeActive turns enabled arrays into state
    // 2, and would mark this one stale if it ran afterwards.
    if (CurrentShader != this) MakeActive();
    RendererGL::SetVertexAttribPointer(static_cast<uint32_t>(location), components, GL_FLOAT, false, stride, pointer);
    // State 2 is still enabled in GL, so re-pointing such an array saves the enable call, and
    // setting it to 1 keeps DisableStaleAttributes from switching it off.
    if (s_attributeStates[location] == 0) RendererGL::Gl().EnableVertexAttribArray(static_cast<GLuint>(location));
    s_attributeStates[location] = 1;
}

// Follows the same state rules as SetAttribFloat. With normalise on, GL maps bytes 0 to 255 onto
// 0.0 to 1.0, as colours need; with it off, a byte of 7 arrives as 7.0, as an index needs.
void cShaderProgram::SetAttribUByte(int32_t location, int32_t components, int32_t stride, bool normalise,
                                    const void* pointer)
{
    if (location < 0 || location >= kAttributeStates) return;
    if (CurrentShader != this) MakeActive();
    RendererGL::SetVertexAttribPointer(static_cast<uint32_t>(location), components, GL_UNSIGNED_BYTE, normalise,
                                       stride, pointer);
    if (s_attributeStates[location] == 0) RendererGL::Gl().EnableVertexAttribArray(static_cast<GLuint>(location));
    s_attributeStates[location] = 1;
}

void cShaderProgram::SetAttribFloatFromBuffer(int32_t location, int32_t components, int32_t stride, uint32_t buffer,
                                              size_t offset)
{
    // Bound before the pointer is set because GL records the bound vertex buffer at that moment
    // and then reads the pointer argument as a byte offset into it.
    RendererGL::BindVertexBuffer(buffer);
    SetAttribFloat(location, components, stride, reinterpret_cast<const void*>(offset));
}

void cShaderProgram::SetAttribUByteFromBuffer(int32_t location, int32_t components, int32_t stride, bool normalise,
                                              uint32_t buffer, size_t offset)
{
    RendererGL::BindVertexBuffer(buffer);
    SetAttribUByte(location, components, stride, normalise, reinterpret_cast<const void*>(offset));
}

// Completes the switch begun in MakeActive. It waits until the draw so that arrays shared by two
// shaders in a row are not turned off and on again. Without it, GL could read through pointers
// that belong to an earlier mesh.
void cShaderProgram::DisableStaleAttributes()
{
    if (!(flags & kStaleAttributes)) return;
    const GlApi& gl = RendererGL::Gl();
    for (int location = 0; location < kAttributeStates; ++location) {
        if (s_attributeStates[location] != 2) continue;
        gl.DisableVertexAttribArray(static_cast<GLuint>(location));
        s_attributeStates[location] = 0;
    }
    flags &= ~kStaleAttributes;
}

// ---- drawing ----

bool cShaderProgram::PrepareDraw(bool reportInvalid)
{
    if (!HasExecutable()) {
        if (reportInvalid) ReportDrawError("Tried to draw a shader that is not valid");
        return false;
    }
    if (CurrentShader != this) {
        ReportDrawError("Tried to draw a shader that is not active");
        return false;
    }
    ApplyMatrices();
    ApplyFrameUniforms();
    DisableStaleAttributes();
    return true;
}

void cShaderProgram::DrawPrimitives(int32_t type, int32_t first, int32_t count)
{
    // A shader without an executable is skipped silently here, whereas the indexed draws report
    // it.
    if (!PrepareDraw(false)) return;
    RendererGL::Gl().DrawArrays(PrimitiveMode(type), first, count);
}

void cShaderProgram::DrawIndices(int32_t count, const void* indices, int32_t type)
{
    if (!PrepareDraw(true)) return;
    RendererGL::Gl().DrawElements(PrimitiveMode(type), count, GL_UNSIGNED_SHORT, indices);
}

void cShaderProgram::DrawIndicesFromBuffer(int32_t count, uint32_t indexBuffer, size_t offset, int32_t type)
{
    if (!PrepareDraw(true)) return;
    // With an index buffer bound, GL takes the last argument of DrawElements as a byte offset, not
    // as an address.
    RendererGL::BindIndexBuffer(indexBuffer);
    RendererGL::Gl().DrawElements(PrimitiveMode(type), count, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(offset));
}

void cShaderProgram::DrawIndicesInt(int32_t count, const void* indices, int32_t type)
{
    if (!PrepareDraw(true)) return;
    RendererGL::Gl().DrawElements(PrimitiveMode(type), count, GL_UNSIGNED_INT, indices);
}

// ---- texture stages ----

void cShaderProgram::SetTextureImage(cImageTexture* image, uint32_t stage, bool useUVs)
{
    if (stage >= kStages) return;
    if (!image) {
        // Unbinding leaves the stored rectangle alone, so binding the same image again need not
        // resend it.
        RendererGL::BindTexture(0, stage);
        return;
    }
    image->Bind(stage);
    BoundsRect bounds;
    if (useUVs) bounds = {image->u1, image->v1, image->u2, image->v2};
    if (bounds == textureBounds[stage]) return;
    textureBounds[stage] = bounds;
    textureBoundsChanged |= 1u << stage;
}

// Selects one cell of a grid: the offset counts cells and the scale is the cell's size. Offset 1
// with scale 0.25 gives 0.25 to 0.5. The result goes into uvBounds, apart from the image rectangle
// that SetTextureImage keeps in textureBounds.
void cShaderProgram::SetTextureBounds(uint32_t stage, float offsetU, float offsetV, float scaleU, float scaleV)
{
    if (stage >= kStages) return;
    const BoundsRect bounds{offsetU * scaleU, offsetV * scaleV, (offsetU + 1.0f) * scaleU, (offsetV + 1.0f) * scaleV};
    if (bounds == uvBounds[stage]) return;
    uvBounds[stage] = bounds;
    uvBoundsChanged |= 1u << stage;
}

// ---- matrices ----

void cShaderProgram::SetWorldMatrix(const Mat4& matrix)
{
    // An equal matrix sets no mark, which also spares the products that depend on it.
    if (matrix == worldMatrix) return;
    worldMatrix = matrix;
    flags |= kWorldChanged;
}

void cShaderProgram::SetViewMatrix(const Mat4& matrix)
{
    if (matrix == viewMatrix) return;
    viewMatrix = matrix;
    flags |= kViewChanged;
}

void cShaderProgram::SetWorldNormalMatrix(const Mat3& matrix)
{
    if (matrix == worldNormalMatrix) return;
    worldNormalMatrix = matrix;
    flags |= kWorldNormalChanged;
}

void cShaderProgram::SetOrthoMatrix(const Mat4& matrix)
{
    if (matrix == s_orthoMatrix) return;
    s_orthoMatrix = matrix;
    // The matrix is shared but the change marks are per shader, so each one has to be told; a
    // shader used later still uploads it.
    MarkAllShaders(kOrthoChanged);
}

void cShaderProgram::SetShadowProjMatrix(const Mat4& matrix)
{
    if (matrix == s_shadowProj[0]) return;
    s_shadowProj[0] = matrix;
    MarkAllShaders(kShadowProjChanged);
}

// Sets all four cascades and marks them without comparing, unlike SetShadowProjMatrix, which
// touches the first alone.
void cShaderProgram::SetShadowProjMatrices(const Mat4 matrices[4])
{
    for (int i = 0; i < 4; ++i) s_shadowProj[i] = matrices[i];
    MarkAllShaders(kShadowProjChanged);
}

// Needs no change mark, since ApplyFrameUniforms sends these four values each time it runs.
void cShaderProgram::SetShadowParams(float a, float b, float c, float d)
{
    s_shadowParams[0] = a;
    s_shadowParams[1] = b;
    s_shadowParams[2] = c;
    s_shadowParams[3] = d;
}

// Hands the camera to shaders that aren't in use too, while its change marks are still set. Only
// the stored copies change here; the upload waits until a shader is active.
void cShaderProgram::UpdateAllCameraMatrices()
{
    for (cShaderProgram* shader = s_first; shader; shader = shader->next) shader->TakeCameraMatrices();
}

// Copies view and projection from the current camera when that camera is new or marked changed.
// With no camera the previous matrices stay in force.
void cShaderProgram::TakeCameraMatrices()
{
    cCamera* camera = cCamera::GetCurrent();
    if (!camera) return;
    const bool newCamera = camera != lastCamera;
    if (newCamera || (camera->GetFlags() & cCamera::kViewChanged) || camera->IsTransformDirty()) {
        camera->UpdateWorldTransform();
        Mat4 view;
        // The unit scale keeps any scaling of the camera object out of the view matrix.
        view.MakeInverseWorld(camera->GetWorldRotation(), camera->GetWorldPosition(), Vec3(1.0f, 1.0f, 1.0f));
        SetViewMatrix(view);
    }
    if (newCamera || (camera->GetFlags() & (cCamera::kProjChanged | cCamera::kProjDirty))) {
        const Mat4& projection = camera->GetProjMatrix();
        // The changed mark lasts the whole frame; only a different matrix
        // needs sending again.
        if (projection != projMatrix) {
            projMatrix = projection;
            flags |= kProjChanged;
        }
        // Set after both tests, so a new camera passes the view and the projection branch before
        // it counts as known. A new camera always reaches this line.
        lastCamera = camera;
    }
}

// Uploads whatever is marked changed and then clears the marks. The program must already be bound.
// Camera matrices are taken first so that a move since the last call is included in this upload.
void cShaderProgram::ApplyMatrices()
{
    TakeCameraMatrices();
    const GlApi& gl = RendererGL::Gl();

    // A link resets all uniforms to zero, so values sent earlier are gone. Sampler units are
    // assigned once here, and every matrix and rectangle is marked for sending again.
    if (flags & kJustLinked) {
        for (int stage = 0; stage < kStages; ++stage) {
            if (locTexture[stage] >= 0) gl.Uniform1i(locTexture[stage], stage);
            if (locCubeMap[stage] >= 0) gl.Uniform1i(locCubeMap[stage], stage);
        }
        // Shadow maps take the top units, first cascade on 7.
        for (int i = 0; i < 4; ++i)
            if (locShadowMap[i] >= 0) gl.Uniform1i(locShadowMap[i], 7 - i);
        flags |= kAllMatrixBits;
        textureBoundsChanged = 0xFFFFFFFFu;
        uvBoundsChanged = 0xFFFFFFFFu;
        flags &= ~kJustLinked;
    }

    if (textureBoundsChanged | uvBoundsChanged) {
        for (int stage = 0; stage < kStages; ++stage) {
            const uint32_t bit = 1u << stage;
            if ((textureBoundsChanged & bit) && locTextureBounds[stage] >= 0) {
                const BoundsRect& b = textureBounds[stage];
                // Sent as size first, then origin, so a shader can compute uv * xy + zw. A
                // rectangle from 0.25 to 0.5 in u gives 0.25 in x and 0.25 in z.
                gl.Uniform4f(locTextureBounds[stage], b.u2 - b.u1, b.v2 - b.v1, b.u1, b.v1);
            }
            if ((uvBoundsChanged & bit) && locUVBounds[stage] >= 0) {
                const BoundsRect& b = uvBounds[stage];
                gl.Uniform4f(locUVBounds[stage], b.u2 - b.u1, b.v2 - b.v1, b.u1, b.v1);
            }
        }
        // Cleared for stages without a location as well; a later link that adds one marks all
        // stages again.
        textureBoundsChanged = 0;
        uvBoundsChanged = 0;
    }

    if (!(flags & kAllMatrixBits)) return;
    if ((flags & kWorldChanged) && locWorld >= 0) gl.UniformMatrix4fv(locWorld, 1, GL_FALSE, worldMatrix.m);
    if ((flags & kViewChanged) && locView >= 0) gl.UniformMatrix4fv(locView, 1, GL_FALSE, viewMatrix.m);
    if ((flags & kProjChanged) && locProj >= 0) gl.UniformMatrix4fv(locProj, 1, GL_FALSE, projMatrix.m);
    if ((flags & kOrthoChanged) && locOrtho >= 0) gl.UniformMatrix4fv(locOrtho, 1, GL_FALSE, s_orthoMatrix.m);
    if ((flags & kWorldNormalChanged) && locWorldNormal >= 0)
        gl.UniformMatrix3fv(locWorldNormal, 1, GL_FALSE, worldNormalMatrix.m);
    if (flags & kShadowProjChanged) {
        for (int i = 0; i < 4; ++i)
            if (locShadowProj[i] >= 0) gl.UniformMatrix4fv(locShadowProj[i], 1, GL_FALSE, s_shadowProj[i].m);
    }

    // Products: this.Mult(other) makes this = other x this.
    if ((flags & (kViewChanged | kProjChanged)) && locViewProj >= 0) {
        Mat4 viewProj = viewMatrix;
        viewProj.Mult(projMatrix);
        gl.UniformMatrix4fv(locViewProj, 1, GL_FALSE, viewProj.m);
    }
    // A change in any factor makes the product out of date, so three marks are tested. The steps
    // build projection x view x world, which applies the world matrix to a vertex first.
    if ((flags & (kWorldChanged | kViewChanged | kProjChanged)) && locWorldViewProj >= 0) {
        Mat4 worldViewProj = worldMatrix;
        worldViewProj.Mult(viewMatrix);
        worldViewProj.Mult(projMatrix);
        gl.UniformMatrix4fv(locWorldViewProj, 1, GL_FALSE, worldViewProj.m);
    }
    if ((flags & (kWorldChanged | kOrthoChanged)) && locWorldOrtho >= 0) {
        Mat4 worldOrtho = worldMatrix;
        worldOrtho.Mult(s_orthoMatrix);
        gl.UniformMatrix4fv(locWorldOrtho, 1, GL_FALSE, worldOrtho.m);
    }
    // Cleared last, because the products above test the same marks as the single matrices.
    flags &= ~kAllMatrixBits;
}

// ---- per-draw values ----

void cShaderProgram::SendFrameValue(const FrameValue& value, float x, float y, float z, float w)
{
    const GlApi& gl = RendererGL::Gl();
    switch (value.components) {
    case 1: gl.Uniform1f(value.location, x); break;
    case 2: gl.Uniform2f(value.location, x, y); break;
    case 3: gl.Uniform3f(value.location, x, y, z); break;
    case 4: gl.Uniform4f(value.location, x, y, z, w); break;
    default: break;
    }
}

// Sends the values that can change between draws, without comparing them to the last ones. A
// location of -1 skips a value the program doesn't use, along with the work of computing it.
void cShaderProgram::ApplyFrameUniforms()
{
    if (frameTime.location >= 0 || frameSinTime.location >= 0) {
        const float seconds = static_cast<float>(EngineCommands::timerNow);
        if (frameTime.location >= 0) SendFrameValue(frameTime, seconds, 0.0f, 0.0f, 0.0f);
        if (frameSinTime.location >= 0) SendFrameValue(frameSinTime, std::sin(seconds), 0.0f, 0.0f, 0.0f);
    }
    const GlViewState& view = RendererGL::View();
    if (frameResolution.location >= 0) {
        // While rendering to an image the size is that of the image, not the screen, so
        // pixel-based effects keep their scale.
        const int width = view.renderToImage ? view.imageWidth : EngineCommands::deviceWidth;
        const int height = view.renderToImage ? view.imageHeight : EngineCommands::deviceHeight;
        SendFrameValue(frameResolution, static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f);
    }
    if (frameInvert.location >= 0) SendFrameValue(frameInvert, view.renderToImage ? -1.0f : 1.0f, 0.0f, 0.0f, 0.0f);

    cCamera* camera = cCamera::GetCurrent();
    if (frameCameraPos.location >= 0 && camera) {
        const Vec3& position = camera->GetLocalPosition();
        SendFrameValue(frameCameraPos, position.x, position.y, position.z, 0.0f);
    }
    if (frameShadowParams.location >= 0) {
        const SceneShadingSettings& scene = SceneShadingSettings::Current();
        float range = scene.shadowRange;
        // Written as a negated test so that NaN falls back to the camera's far distance too, not
        // just zero and negative ranges. Without a camera the scene's value is sent as it is.
        if (!(range > 0.0f) && camera) range = camera->GetFar();
        // The last two components are the size of one shadow map texel; a map 1024 wide gives 1 /
        // 1024, about 0.00098.
        SendFrameValue(frameShadowParams, range, scene.shadowBias, 1.0f / static_cast<float>(scene.shadowMapWidth),
                       1.0f / static_cast<float>(scene.shadowMapHeight));
    }
    if (frameShadowParams2.location >= 0)
        SendFrameValue(frameShadowParams2, s_shadowParams[0], s_shadowParams[1], s_shadowParams[2], s_shadowParams[3]);
}
