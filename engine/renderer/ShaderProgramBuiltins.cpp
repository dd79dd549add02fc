// The generators of the engine's fixed shaders and the two shader keys.

#include <string>

#include "engine/renderer/BuiltinShaderSources.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/SceneShadingSettings.h"
#include "engine/renderer/ShaderProgram.h"

namespace {

using S = BuiltinShaderSources;

// Flags by kind of built-in shader.
constexpr uint32_t kNotTemplate = cShaderProgram::kTemplateFlags;
// Clears kCustomSource along with the template marks, so a program that earlier held loaded text
// stops counting as custom once it becomes one of the 2D or 3D engine shaders.
constexpr uint32_t kEngine2D3DClear = cShaderProgram::kCustomSource | kNotTemplate;
constexpr uint32_t kEngine2D3DSet = cShaderProgram::kEngineMade;
// Carries both marks at once: the quad, shadow and sky box shaders are engine made and still count
// as custom source.
constexpr uint32_t kEnginePassSet = cShaderProgram::kEngineMade | cShaderProgram::kCustomSource;
constexpr uint32_t kUserPassSet = cShaderProgram::kCustomSource;

constexpr const char* kExternalImageExtension = "GL_OES_EGL_image_external";

}  // namespace

// The generators below end here: they set the names, pick a vertex and a pixel text, and pass the
// flag masks. Clearing runs before setting, so a bit present in both masks ends up set. The names
// must be stored before the call because CompileAndLink puts them into its failure messages. The
// flags change even when the compile then fails.
void cShaderProgram::SetBuiltinSources(const char* vertex, const char* pixel, uint32_t setFlags, uint32_t clearFlags)
{
    flags &= ~clearFlags;
    flags |= setFlags;
    CompileAndLink(vertex, pixel);
}

void cShaderProgram::MakeColorShader()
{
    vertexName.SetStr("");
    pixelName.SetStr("");
    // The c_str pointers come from temporaries that live until this call returns. That is long
    // enough, because CompileAndLink copies both texts before it does anything else.
    SetBuiltinSources(S::ColorVertex().c_str(), S::ColorPixel().c_str(), kEngine2D3DSet, kEngine2D3DClear);
}

void cShaderProgram::MakeTexturedShader()
{
    vertexName.SetStr("");
    pixelName.SetStr("");
    SetBuiltinSources(S::TexturedVertex().c_str(), S::TexturedPixel().c_str(), kEngine2D3DSet, kEngine2D3DClear);
}

void cShaderProgram::MakeFontShader()
{
    vertexName.SetStr("Sprite");
    pixelName.SetStr("Font Shader");
    SetBuiltinSources(S::TexturedVertexOneLine().c_str(), S::FontPixel().c_str(), kEngine2D3DSet, kEngine2D3DClear);
}

void cShaderProgram::MakeQuadShader()
{
    vertexName.SetStr("");
    pixelName.SetStr("");
    SetBuiltinSources(S::QuadVertex().c_str(), S::QuadPixel().c_str(), kEnginePassSet, kNotTemplate);
}

// Rebuilds the shadow shader for a given bone count, which is passed to the vertex generator and
// so shapes the text itself.
void cShaderProgram::MakeShadowShader(int32_t boneCount)
{
    // A new program object: the bone arrays may have changed size.
    if (CurrentShader == this) DeactivateCurrent();
    // Deactivation has to come before this: GL keeps a deleted program alive for as long as it is
    // in use. The new object must exist before SetBuiltinSources, which attaches and links into
    // program.
    DeleteProgramObject();
    CreateProgramObject();
    // A count of zero or less still builds the shader but leaves the last positive count in
    // s_shadowBoneCount.
    if (boneCount > 0) s_shadowBoneCount = boneCount;
    vertexName.SetStr("");
    pixelName.SetStr("");
    SetBuiltinSources(S::ShadowVertex(boneCount).c_str(), S::ShadowPixel().c_str(), kEnginePassSet, kNotTemplate);
}

// Differs from MakeTexturedShader in its vertex text alone; both use the same pixel text.
void cShaderProgram::Make3DTexturedShader()
{
    vertexName.SetStr("");
    pixelName.SetStr("");
    SetBuiltinSources(S::Textured3DVertex().c_str(), S::TexturedPixel().c_str(), kEngine2D3DSet, kEngine2D3DClear);
}

void cShaderProgram::Make3DColorShader()
{
    vertexName.SetStr("");
    pixelName.SetStr("");
    SetBuiltinSources(S::Color3DVertex().c_str(), S::ColorPixel().c_str(), kEngine2D3DSet, kEngine2D3DClear);
}

void cShaderProgram::MakeSkyBoxSunShader()
{
    vertexName.SetStr("");
    pixelName.SetStr("");
    SetBuiltinSources(S::SkyBoxSunVertex().c_str(), S::SkyBoxSunPixel().c_str(), kEnginePassSet, kNotTemplate);
}

void cShaderProgram::MakeSkyBoxShader()
{
    vertexName.SetStr("");
    pixelName.SetStr("");
    SetBuiltinSources(S::SkyBoxVertex().c_str(), S::SkyBoxPixel().c_str(), kEnginePassSet, kNotTemplate);
}

// Pairs a pixel shader from a file with the engine's full screen vertex shader. A null name, or a
// file that can't be read, returns before any member is touched, so the shader keeps its former
// sources and program.
void cShaderProgram::LoadFullScreenShader(const char* pixelFile)
{
    if (!pixelFile) return;
    Utf8String pixel;
    if (!ReadSourceFile(pixelFile, "Failed to open pixel shader file %s for reading", pixel)) return;
    vertexName.SetStr("Fullscreen");
    pixelName.SetStr(pixelFile);
    SetBuiltinSources(S::FullScreenVertex().c_str(), pixel.GetStr(), kUserPassSet, kNotTemplate);
}

// Works as LoadFullScreenShader does, but with the one-line textured vertex text that the font
// shader also uses.
void cShaderProgram::LoadSpriteShader(const char* pixelFile)
{
    if (!pixelFile) return;
    Utf8String pixel;
    if (!ReadSourceFile(pixelFile, "Failed to open pixel shader file %s for reading", pixel)) return;
    vertexName.SetStr("Sprite");
    pixelName.SetStr(pixelFile);
    SetBuiltinSources(S::TexturedVertexOneLine().c_str(), pixel.GetStr(), kUserPassSet, kNotTemplate);
}

void cShaderProgram::MakeVideoShader()
{
    vertexName.SetStr("Fullscreen");
    pixelName.SetStr("Video Texture");
    // Held in locals because either path below needs the texts: one stores them without compiling,
    // the other compiles them.
    const std::string vertex = S::VideoVertex();
    const std::string pixel = S::VideoPixel();
    if (!RendererGL::IsExtensionSupported(kExternalImageExtension)) {
        // Kept for a context that offers the sampler; not valid here.
        flags &= ~kNotTemplate;
        flags |= kUserPassSet;
        SetStoredSources(vertex.c_str(), pixel.c_str());
        valid = false;
        return;
    }
    SetBuiltinSources(vertex.c_str(), pixel.c_str(), kUserPassSet, kNotTemplate);
}

// Shares the video pixel text and its need for the external image extension; the vertex text is
// the camera's own, with an orientation value set after the link.
void cShaderProgram::MakeCameraShader()
{
    vertexName.SetStr("Fullscreen");
    pixelName.SetStr("Camera Texture");
    const std::string vertex = S::CameraVertex();
    const std::string pixel = S::VideoPixel();
    if (!RendererGL::IsExtensionSupported(kExternalImageExtension)) {
        flags &= ~kNotTemplate;
        flags |= kUserPassSet;
        // Leaves before the orientation is set, since no link has taken place on this path.
        SetStoredSources(vertex.c_str(), pixel.c_str());
        valid = false;
        return;
    }
    SetBuiltinSources(vertex.c_str(), pixel.c_str(), kUserPassSet, kNotTemplate);
    // The identity rotation until the camera reports its orientation.
    SetConstantByName("orientation", 1.0f, 0.0f, 0.0f, 1.0f);
}

// Packs the mesh features that affect shader text into one integer, so meshes with equal features
// get equal keys. Bit 0 is always set, which keeps the key from being zero. A lit mesh with
// normals and UVs but nothing else gives 0x1 | 0x2 | 0x4 = 0x7; adding a whole image in slot 0
// gives 0x40007.
int32_t cShaderProgram::GetMeshShaderKey(const MeshShaderFeatures& mesh)
{
    uint32_t key = 0x1;
    // Light mode without normals counts as unlit, and this also rules out normal mapping further
    // down.
    const bool lit = mesh.hasNormals && mesh.lightMode;
    if (lit) key |= 0x2;
    if (mesh.hasUVs) key |= 0x4;
    if (mesh.hasUV1s) key |= 0x8;
    if (mesh.hasValidBones) {
        key |= 0x10;
        // The low eight bits of the bone count start at bit 9: 30 bones give 30 << 9 = 0x3C00, and
        // 0x3C10 together with the bones bit.
        key |= (static_cast<uint32_t>(mesh.boneCount) & 0xFFu) << 9;
    }
    if (mesh.hasImage[1] && mesh.lightMapFlag) key |= 0x20;
    if (mesh.alphaMask) key |= 0x40;
    // Fog needs the consent of both mesh and scene, so switching scene fog changes the keys of
    // meshes that have a fog mode.
    if (mesh.fogMode && SceneShadingSettings::Current().fogOn) key |= 0x80;
    const bool normalMapped = lit && mesh.hasImage[2] && mesh.normalMapFlag;
    if (normalMapped) key |= 0x10000;
    if (mesh.hasVertColors) key |= 0x20000;
    if (mesh.hasImage[0]) {
        key |= 0x40000;
        if (mesh.imageIsSubImage[0]) key |= 0x80000;
    }
    if (mesh.hasImage[1]) {
        key |= 0x100000;
        if (mesh.imageIsSubImage[1]) key |= 0x200000;
    }
    if (normalMapped && mesh.imageIsSubImage[2]) key |= 0x400000;
    return static_cast<int32_t>(key);
}

// Packs the scene side of a lighting variant: light counts in the two low bytes, then fog, then
// shadows. It reads the current scene settings, so the same arguments can give another key after
// those settings change.
int32_t cShaderProgram::GetLightingShaderKey(bool sunOn, int32_t vertexLights, int32_t pixelLights,
                                             bool receivesShadows)
{
    const SceneShadingSettings& scene = SceneShadingSettings::Current();
    // The vertex count is stored plus one, so -1 becomes 0 and differs from no lights, which
    // becomes 1. Two vertex lights and one pixel light give 0x03 | 0x100 = 0x103.
    uint32_t key = (static_cast<uint32_t>(vertexLights + 1) & 0xFFu) | ((static_cast<uint32_t>(pixelLights) & 0xFFu) << 8);
    if (scene.fogOn) key |= 0x10000;
    if (scene.fogColorsEqual) key |= 0x20000;
    // Without sun, a receiving mesh or a shadow mode, the smoothing setting stays out of the key,
    // so it can't split variants that have no shadows. Mode 2 with smoothing 1 adds 0x80000 |
    // 0x100000 = 0x180000.
    if (sunOn && receivesShadows && scene.shadowMode != 0) {
        key |= (static_cast<uint32_t>(scene.shadowMode) & 0x3u) << 18;
        key |= (static_cast<uint32_t>(scene.shadowSmoothing) & 0x3u) << 20;
    }
    return static_cast<int32_t>(key);
}
