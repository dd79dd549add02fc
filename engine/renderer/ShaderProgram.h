#pragma once
// The engine's GLSL program: a vertex and a pixel source compiled and linked
// into one GL program, its float uniforms and vertex attributes looked up by
// name after linking, and the built-in values ("znt_" matrices, per-frame
// values, texture bounds) it keeps current with as few uploads as it can.
// Every draw of the engine goes through one: make it active, point its
// attributes at the vertex data, bind images to stages, draw.
//
// GL's fragment shader is the "pixel" shader throughout. Sources are written
// with embedded-dialect precision words and become GLSL 1.10 when compiled.
//
// All shaders live in one global list. Everything here runs on the thread
// that owns the GL context, without locks.

#include <cstddef>
#include <cstdint>

#include "engine/base/IdRegistry.h"
#include "engine/base/Mat3.h"
#include "engine/base/Mat4.h"
#include "engine/base/Utf8String.h"
#include "engine/renderer/MeshShaderFeatures.h"
#include "engine/renderer/ShaderAttribute.h"
#include "engine/renderer/ShaderUniform.h"

class cCamera;
class cImageTexture;

class cShaderProgram {
public:
    // ---- flags ----
    static constexpr uint32_t kWorldChanged = 0x1;
    static constexpr uint32_t kViewChanged = 0x2;
    static constexpr uint32_t kProjChanged = 0x4;
    static constexpr uint32_t kWorldNormalChanged = 0x8;
    static constexpr uint32_t kOrthoChanged = 0x10;
    /// Just linked: samplers to assign, every matrix and bounds value to send.
    static constexpr uint32_t kJustLinked = 0x20;
    /// Uses "znt_spritepos" or "znt_spritesize".
    static constexpr uint32_t kSpriteUniforms = 0x80;
    /// Attribute arrays left enabled by the previous shader wait to be disabled.
    static constexpr uint32_t kStaleAttributes = 0x100;
    /// Not made by the mesh shader generator.
    static constexpr uint32_t kCustomSource = 0x200;
    /// Lighting template prototypes: "ApplyFog", "GetPSLighting", "GetVSLighting".
    static constexpr uint32_t kHasFogPrototype = 0x400;
    static constexpr uint32_t kHasPSLightingPrototype = 0x800;
    static constexpr uint32_t kHasVSLightingPrototype = 0x1000;
    static constexpr uint32_t kTemplateFlags = 0x1C00;
    /// Made by the engine itself (defaults, quad, shadow, sky).
    static constexpr uint32_t kEngineMade = 0x2000;
    static constexpr uint32_t kShadowProjChanged = 0x4000;

    static constexpr int kStages = 8;
    static constexpr int kAttributeStates = 16;
    /// Bones the bone shadow shader holds until a bigger skeleton casts shadows.
    static constexpr int kDefaultShadowBones = 40;

    /// An empty shader at the head of the global list, with a program object.
    cShaderProgram();
    ~cShaderProgram();
    cShaderProgram(const cShaderProgram&) = delete;
    cShaderProgram& operator=(const cShaderProgram&) = delete;

    // ---- life and sources ----

    void CreateProgramObject();
    void DeleteProgramObject();
    /// One more mesh uses the shader; it moves to the head of the list.
    void AddRef();
    /// One mesh fewer; below zero is an error (nothing is deleted here).
    void Release();
    /// Reads both files through the engine's file object; sources declaring
    /// a lighting prototype make a template, which is not compiled.
    void LoadShader(const char* vertexFile, const char* pixelFile);
    /// LoadShader with the texts themselves; both names become "UserString".
    void SetShaderSource(const char* vertexSource, const char* pixelSource);
    /// Stores the sources (precision words removed), compiles and links.
    /// Failures are reported and shown; the shader is then not valid.
    void CompileAndLink(const char* vertexSource, const char* pixelSource);
    /// Makes each of the eight default shaders that does not exist yet.
    static void CreateDefaultShaders();
    /// Destroys the default shaders (the engine's shut-down and tests).
    static void DeleteDefaultShaders();
    /// After a new GL context: new program objects, every valid shader
    /// compiled again with its stored sources, every stored uniform value
    /// queued for its next activation.
    static void RecreateAll();

    // ---- activation and drawing ----

    void MakeActive();
    static void DeactivateCurrent();
    /// Makes the shader active if it is not, points the attribute at float
    /// data (a client pointer, or an offset into the bound vertex buffer).
    void SetAttribFloat(int32_t location, int32_t components, int32_t stride, const void* pointer);
    void SetAttribUByte(int32_t location, int32_t components, int32_t stride, bool normalise, const void* pointer);
    /// The same from a vertex buffer: binds it and points the attribute at
    /// offset bytes into it.
    void SetAttribFloatFromBuffer(int32_t location, int32_t components, int32_t stride, uint32_t buffer,
                                  size_t offset);
    void SetAttribUByteFromBuffer(int32_t location, int32_t components, int32_t stride, bool normalise,
                                  uint32_t buffer, size_t offset);
    /// -1 when the program has no such attribute.
    int32_t GetAttribByName(const char* name) const;
    ShaderAttribute* GetFirstAttrib() { return attributes.GetFirst(); }
    ShaderAttribute* GetNextAttrib() { return attributes.GetNext(); }
    void DrawTriangles(int32_t first, int32_t count) { DrawPrimitives(0, first, count); }
    /// Type 0 triangles, 1 strip, 2 fan, 3 line loop, 4 lines, 5 points.
    void DrawPrimitives(int32_t type, int32_t first, int32_t count);
    void DrawIndices(int32_t count, const void* indices, int32_t type);
    void DrawIndicesInt(int32_t count, const void* indices, int32_t type);
    /// 16-bit indices read from an index buffer (bound here), offset bytes in.
    void DrawIndicesFromBuffer(int32_t count, uint32_t indexBuffer, size_t offset, int32_t type);
    /// Binds the image (null unbinds) and tells the stage's
    /// "textureBounds%d" where the image lies in its texture.
    void SetTextureImage(cImageTexture* image, uint32_t stage, bool useUVs);
    /// The stage's "uvBounds%d" = (scale u, scale v, offset u x scale u,
    /// offset v x scale v).
    void SetTextureBounds(uint32_t stage, float offsetU, float offsetV, float scaleU, float scaleV);

    int32_t GetAttribPosition() const { return attribPosition; }
    int32_t GetAttribNormal() const { return attribNormal; }
    int32_t GetAttribTangent() const { return attribTangent; }
    int32_t GetAttribBinormal() const { return attribBinormal; }
    int32_t GetAttribColor() const { return attribColor; }
    int32_t GetAttribUV() const { return attribUV; }
    int32_t GetAttribBoneWeights() const { return attribBoneWeights; }
    int32_t GetAttribBoneIndices() const { return attribBoneIndices; }

    // ---- matrices ----

    void SetWorldMatrix(const Mat4& matrix);
    void SetViewMatrix(const Mat4& matrix);
    void SetWorldNormalMatrix(const Mat3& matrix);
    static void SetOrthoMatrix(const Mat4& matrix);
    static void SetShadowProjMatrix(const Mat4& matrix);
    static void SetShadowProjMatrices(const Mat4 matrices[4]);
    static void SetShadowParams(float a, float b, float c, float d);
    /// Once a frame: every shader takes the current camera's changes.
    static void UpdateAllCameraMatrices();
    /// Sends what changed of the built-in matrices and texture bounds.
    void ApplyMatrices();
    /// Sends the per-draw values (time, resolution, flip, camera, shadows).
    void ApplyFrameUniforms();

    static const Mat4& GetOrthoMatrix() { return s_orthoMatrix; }
    const Mat4& GetWorldMatrix() const { return worldMatrix; }
    const Mat4& GetViewMatrix() const { return viewMatrix; }
    const Mat4& GetProjMatrix() const { return projMatrix; }

    // ---- uniforms set at once (uploaded now, value kept) ----

    void SetUniformByName(const char* name, float x, float y, float z, float w);
    void SetUniformArrayElementByName(const char* name, int32_t index, float x, float y, float z, float w);
    void SetUniformArrayByName(const char* name, const float* values);
    void SetUniformMatrixByName(const char* name, const float* values);
    void SetUniformMatrixArrayElementByName(const char* name, int32_t index, const float* values);

    // ---- constants (stored, uploaded at the next activation) ----

    void SetConstantByName(const char* name, float x, float y, float z, float w);
    void SetConstantArrayByName(const char* name, int32_t index, float x, float y, float z, float w);
    void SetConstantMatrixByName(const char* name, int32_t dimension, const float* values);
    void SetConstantMatrixArrayByName(const char* name, int32_t index, int32_t dimension, const float* values);
    /// Uploads the changed list; MakeActive calls it.
    void ApplyPendingUniforms();

    int HasUniform(const char* name) const;
    ShaderUniform* FindUniform(const char* name) const { return name ? uniforms.GetItemByName(name) : nullptr; }
    const char* GetFirstUniformName();
    const char* GetNextUniformName();
    ShaderUniform* GetFirstUniform() { return uniforms.GetFirst(); }
    ShaderUniform* GetNextUniform() { return uniforms.GetNext(); }
    int32_t GetUniformCount() const { return uniformCount; }
    int32_t GetAttributeCount() const { return attributeCount; }

    // ---- lighting templates and variants ----

    bool IsTemplate() const { return (flags & kTemplateFlags) != 0; }
    cShaderProgram* GetTemplate() const { return templateShader; }
    void SetTemplate(cShaderProgram* shader) { templateShader = shader; }
    void AddVariant(cShaderProgram* variant);
    void RemoveVariant(std::uintptr_t key);
    cShaderProgram* GetFirstVariant() { return variants.GetFirst(); }
    cShaderProgram* GetNextVariant() { return variants.GetNext(); }

    // ---- engine-wide fog ----

    static void SetGlobalFogColor1(float red, float green, float blue);
    static void SetGlobalFogColor2(float red, float green, float blue);
    static void SetGlobalFogRange(float minimum, float maximum);
    static const float* GetGlobalFogColor1() { return s_fogColor1; }
    static const float* GetGlobalFogColor2() { return s_fogColor2; }
    static float GetGlobalFogMin() { return s_fogMin; }
    static float GetGlobalFogMax() { return s_fogMax; }
    /// -4 / (maximum - minimum), or the largest finite negative factor when
    /// the range is empty: a hard fog edge instead of infinities and NaN.
    static float FogFalloff(float minimum, float maximum);

    // ---- built-in shaders ----

    void MakeColorShader();
    void MakeTexturedShader();
    void MakeFontShader();
    void MakeQuadShader();
    /// Bone count 0 for the plain shadow shader; above 0 for skinned casters
    /// (also remembered as the bone shadow shader's count).
    void MakeShadowShader(int32_t boneCount);
    void Make3DTexturedShader();
    void Make3DColorShader();
    void MakeSkyBoxSunShader();
    void MakeSkyBoxShader();
    void LoadFullScreenShader(const char* pixelFile);
    void LoadSpriteShader(const char* pixelFile);
    /// Generated always; compiled only where the context offers the external
    /// image sampler, which desktop GL does not.
    void MakeVideoShader();
    void MakeCameraShader();

    static int32_t GetMeshShaderKey(const MeshShaderFeatures& mesh);
    /// Reads the scene's fog and shadow switches (SceneShadingSettings).
    static int32_t GetLightingShaderKey(bool sunOn, int32_t vertexLights, int32_t pixelLights, bool receivesShadows);
    static int32_t GetShadowBoneCount() { return s_shadowBoneCount; }

    // ---- state ----

    uint32_t GetProgram() const { return program; }
    bool IsValid() const { return valid; }
    /// A template is valid without being compiled.
    void SetValid(bool isValid) { valid = isValid; }
    bool IsDeleting() const { return deleting; }
    uint32_t GetFlags() const { return flags; }
    void SetFlags(uint32_t bits) { flags |= bits; }
    void ClearFlags(uint32_t bits) { flags &= ~bits; }
    int32_t GetKey() const { return key; }
    void SetKey(int32_t value) { key = value; }
    int32_t GetUseCount() const { return useCount; }
    const Utf8String& GetVertexName() const { return vertexName; }
    const Utf8String& GetPixelName() const { return pixelName; }
    const Utf8String& GetVertexSource() const { return vertexSource; }
    const Utf8String& GetPixelSource() const { return pixelSource; }
    /// Stores sources without compiling (templates keep theirs as given).
    void SetStoredSources(const char* vertex, const char* pixel);
    const Utf8String& GetVertexLog() const { return vertexLog; }
    const Utf8String& GetPixelLog() const { return pixelLog; }
    const Utf8String& GetLinkLog() const { return linkLog; }

    cShaderProgram* GetNextInList() const { return next; }
    static cShaderProgram* GetFirstInList() { return s_first; }
    static int32_t GetShaderCount() { return s_count; }
    /// 0 disabled, 1 enabled for the current shader, 2 left from the previous one.
    static int GetAttributeState(int location)
    {
        return location >= 0 && location < kAttributeStates ? s_attributeStates[location] : 0;
    }

    /// The shader whose program is in use, or null.
    static inline cShaderProgram* CurrentShader = nullptr;

    static inline cShaderProgram* DefaultColorShader = nullptr;
    static inline cShaderProgram* DefaultTexturedShader = nullptr;
    static inline cShaderProgram* DefaultFontShader = nullptr;
    static inline cShaderProgram* DefaultQuadShader = nullptr;
    static inline cShaderProgram* DefaultShadowShader = nullptr;
    static inline cShaderProgram* DefaultBoneShadowShader = nullptr;
    static inline cShaderProgram* Default3DTexturedShader = nullptr;
    static inline cShaderProgram* Default3DColorShader = nullptr;

private:
    struct BoundsRect {
        float u1 = 0.0f, v1 = 0.0f, u2 = 1.0f, v2 = 1.0f;
        bool operator==(const BoundsRect&) const = default;
    };
    // Per-draw values, sent with as many components as the program
    // declares (1 for a float ... 4 for a vec4).
    struct FrameValue {
        int32_t location = -1;
        int32_t components = 0;
    };

    // Compiling and linking.
    uint32_t CompileStage(uint32_t type, const char* text, Utf8String& log);
    void ClearTables();
    void ReadLocations();
    FrameValue FindFrameValue(const char* name) const;
    void ReadUniforms();
    void ReadAttributes();
    void ReportAndShow(const Utf8String& message);
    void SetBuiltinSources(const char* vertex, const char* pixel, uint32_t setFlags, uint32_t clearFlags);
    void TakeSources(const char* vertex, const char* pixel);
    bool ReadSourceFile(const char* name, const char* failureFormat, Utf8String& out);

    // Activation and drawing.
    void TakeCameraMatrices();
    bool PrepareDraw(bool reportInvalid);
    void DisableStaleAttributes();
    void SetVectorIfChanged(const char* name, float x, float y, float z, float w);
    static void SendFrameValue(const FrameValue& value, float x, float y, float z, float w);
    bool HasExecutable() const { return valid && !IsTemplate(); }

    // Uniform storage.
    ShaderUniform* FindForImmediate(const char* name);
    void StoreDeferred(ShaderUniform* uniform, int32_t element, const float* values, int32_t count);
    void QueueChanged(ShaderUniform* uniform);
    void ClearChangedList();
    ShaderUniform* StoredConstant(const char* name, int32_t components, int32_t arraySize, bool isMatrix);
    static void UploadVector(const ShaderUniform& uniform, int32_t location, int32_t count, const float* values);
    static void UploadMatrix(const ShaderUniform& uniform, int32_t location, int32_t count, const float* values);
    static void ForEachShaderFog(const char* name, float x, float y, float z);

    static void MarkAllShaders(uint32_t bits);
    void Unlink();
    void LinkAtHead();

    uint32_t program = 0;
    Utf8String vertexName;
    Utf8String pixelName;
    bool valid = false;
    bool relinking = false;
    bool deleting = false;
    cShaderProgram* templateShader = nullptr;
    int32_t key = 0;
    IdRegistry<cShaderProgram> variants{16};  // keyed by the variant's address
    Utf8String vertexSource;
    Utf8String pixelSource;

    int32_t locWorld = -1;
    int32_t locWorldNormal = -1;
    int32_t locView = -1;
    int32_t locOrtho = -1;
    int32_t locProj = -1;
    int32_t locViewProj = -1;
    int32_t locWorldViewProj = -1;
    int32_t locWorldOrtho = -1;
    int32_t locShadowProj[4] = {-1, -1, -1, -1};

    int32_t uniformCount = 0;
    IdRegistry<ShaderUniform> uniforms{256};  // owns its records (deleted by ClearTables)
    ShaderUniform* changedUniforms = nullptr;

    FrameValue frameTime;
    FrameValue frameSinTime;
    FrameValue frameResolution;
    FrameValue frameInvert;
    FrameValue frameCameraPos;
    FrameValue frameShadowParams;
    FrameValue frameShadowParams2;

    int32_t locTexture[kStages];
    int32_t locCubeMap[kStages];
    int32_t locTextureBounds[kStages];
    int32_t locUVBounds[kStages];
    BoundsRect textureBounds[kStages];
    BoundsRect uvBounds[kStages];
    uint32_t textureBoundsChanged = 0;
    uint32_t uvBoundsChanged = 0;
    int32_t locShadowMap[4] = {-1, -1, -1, -1};

    int32_t attribPosition = -1;
    int32_t attribNormal = -1;
    int32_t attribTangent = -1;
    int32_t attribBinormal = -1;
    int32_t attribColor = -1;
    int32_t attribUV = -1;
    int32_t attribBoneWeights = -1;
    int32_t attribBoneIndices = -1;
    IdRegistry<ShaderAttribute> attributes{8};  // owns its records
    int32_t attributeCount = 0;

    uint32_t flags = kJustLinked;
    cCamera* lastCamera = nullptr;
    Mat4 projMatrix;
    Mat4 viewMatrix;
    Mat4 worldMatrix;
    Mat3 worldNormalMatrix;

    Utf8String vertexLog;
    Utf8String pixelLog;
    Utf8String linkLog;
    int32_t useCount = 0;

    cShaderProgram* previous = nullptr;
    cShaderProgram* next = nullptr;

    // The global shader list, newest (or most recently referenced) first.
    static inline cShaderProgram* s_first = nullptr;
    static inline cShaderProgram* s_last = nullptr;
    static inline int32_t s_count = 0;
    static inline int s_attributeStates[kAttributeStates] = {};
    static inline Mat4 s_orthoMatrix{};
    static inline Mat4 s_shadowProj[4] = {};
    static inline float s_shadowParams[4] = {};
    static inline int32_t s_shadowBoneCount = kDefaultShadowBones;
    static inline float s_fogColor1[3] = {0.63f, 0.72f, 0.82f};
    static inline float s_fogColor2[3] = {1.0f, 0.9f, 0.7f};
    static inline float s_fogMin = 50.0f;
    static inline float s_fogMax = 700.0f;
};
