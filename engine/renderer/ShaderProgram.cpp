// Shader life: the global list, program objects, use counts, destruction,
// the default shaders and re-creation after a context loss.

#include "engine/renderer/ShaderProgram.h"

#include <string>

#include "engine/base/ErrorBoundary.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/RendererGL.h"

cShaderProgram::cShaderProgram()
{
    for (int stage = 0; stage < kStages; ++stage) {
        locTexture[stage] = -1;
        locCubeMap[stage] = -1;
        locTextureBounds[stage] = -1;
        locUVBounds[stage] = -1;
    }
    worldNormalMatrix.MakeIdentity();
    LinkAtHead();
    CreateProgramObject();
}

cShaderProgram::~cShaderProgram()
{
    deleting = true;
    if (CurrentShader == this) DeactivateCurrent();
    Unlink();

    if (templateShader && !templateShader->deleting)
        templateShader->RemoveVariant(reinterpret_cast<std::uintptr_t>(this));
    // A template owns its variants. Each is taken out of the table before it
    // is destroyed, so the walk never meets a freed shader.
    while (cShaderProgram* variant = variants.GetFirst()) {
        variants.RemoveItemByKey(reinterpret_cast<std::uintptr_t>(variant));
        delete variant;
    }

    DeleteProgramObject();
    ClearTables();
}

void cShaderProgram::LinkAtHead()
{
    previous = nullptr;
    next = s_first;
    if (s_first)
        s_first->previous = this;
    else
        s_last = this;
    s_first = this;
    ++s_count;
}

void cShaderProgram::Unlink()
{
    if (previous)
        previous->next = next;
    else if (s_first == this)
        s_first = next;
    else
        return;  // not in the list
    if (next)
        next->previous = previous;
    else
        s_last = previous;
    previous = nullptr;
    next = nullptr;
    --s_count;
}

void cShaderProgram::CreateProgramObject()
{
    program = RendererGL::Gl().CreateProgram();
}

void cShaderProgram::DeleteProgramObject()
{
    if (program == 0) return;
    // GL hands deleted names out again; the cache must not believe a later
    // program of the same name is already in use.
    if (RendererGL::Cache().program == program) RendererGL::UseProgram(0);
    RendererGL::Gl().DeleteProgram(program);
    program = 0;
}

void cShaderProgram::AddRef()
{
    ++useCount;
    if (s_first != this) {
        Unlink();
        LinkAtHead();
    }
}

void cShaderProgram::Release()
{
    --useCount;
    if (useCount < 0) EngineCommands::ReportError(Utf8String("Shader released too many times"));
}

void cShaderProgram::ClearTables()
{
    ClearChangedList();
    for (ShaderUniform* uniform = uniforms.GetFirst(); uniform; uniform = uniforms.GetNext()) delete uniform;
    uniforms.ClearAll();
    uniformCount = 0;
    for (ShaderAttribute* attribute = attributes.GetFirst(); attribute; attribute = attributes.GetNext())
        delete attribute;
    attributes.ClearAll();
    attributeCount = 0;

    attribPosition = attribNormal = attribTangent = attribBinormal = -1;
    attribColor = attribUV = attribBoneWeights = attribBoneIndices = -1;
    flags &= ~kSpriteUniforms;
}

void cShaderProgram::ClearChangedList()
{
    ShaderUniform* uniform = changedUniforms;
    while (uniform) {
        ShaderUniform* following = uniform->nextChanged;
        uniform->nextChanged = nullptr;
        uniform->changed = false;
        uniform = following;
    }
    changedUniforms = nullptr;
}

void cShaderProgram::SetStoredSources(const char* vertex, const char* pixel)
{
    vertexSource.SetStr(vertex ? vertex : "");
    pixelSource.SetStr(pixel ? pixel : "");
}

void cShaderProgram::AddVariant(cShaderProgram* variant)
{
    if (deleting || !variant) return;
    variants.AddItemByKey(variant, reinterpret_cast<std::uintptr_t>(variant));
}

void cShaderProgram::RemoveVariant(std::uintptr_t variantKey)
{
    if (deleting) return;
    variants.RemoveItemByKey(variantKey);
}

void cShaderProgram::MarkAllShaders(uint32_t bits)
{
    for (cShaderProgram* shader = s_first; shader; shader = shader->next) shader->flags |= bits;
}

void cShaderProgram::CreateDefaultShaders()
{
    cShaderProgram** defaults[] = {&DefaultColorShader,      &DefaultTexturedShader,   &DefaultFontShader,
                                   &DefaultQuadShader,       &DefaultShadowShader,     &DefaultBoneShadowShader,
                                   &Default3DTexturedShader, &Default3DColorShader};
    for (cShaderProgram** shader : defaults)
        if (!*shader) *shader = new cShaderProgram();

    // A failure that stops the command in the strictest error mode is held
    // until every default shader has its sources.
    ErrorBoundary boundary;
    boundary.Run([] { DefaultColorShader->MakeColorShader(); });
    boundary.Run([] { DefaultTexturedShader->MakeTexturedShader(); });
    boundary.Run([] { DefaultFontShader->MakeFontShader(); });
    boundary.Run([] { DefaultQuadShader->MakeQuadShader(); });
    boundary.Run([] { DefaultShadowShader->MakeShadowShader(0); });
    boundary.Run([] { DefaultBoneShadowShader->MakeShadowShader(kDefaultShadowBones); });
    boundary.Run([] { Default3DTexturedShader->Make3DTexturedShader(); });
    boundary.Run([] { Default3DColorShader->Make3DColorShader(); });
    boundary.Rethrow();
}

void cShaderProgram::DeleteDefaultShaders()
{
    cShaderProgram** defaults[] = {&DefaultColorShader,      &DefaultTexturedShader,   &DefaultFontShader,
                                   &DefaultQuadShader,       &DefaultShadowShader,     &DefaultBoneShadowShader,
                                   &Default3DTexturedShader, &Default3DColorShader};
    for (cShaderProgram** shader : defaults) {
        delete *shader;
        *shader = nullptr;
    }
}

void cShaderProgram::RecreateAll()
{
    // The new context has no program in use and no attribute array enabled.
    CurrentShader = nullptr;
    for (int& state : s_attributeStates) state = 0;

    // The old names mean nothing in the new context: deleting them there
    // raises GL errors, or deletes whatever the new context gave that name.
    for (cShaderProgram* shader = s_first; shader; shader = shader->next) shader->program = 0;

    // A shader that fails to compile again stops the command only after
    // every other shader has its program back.
    ErrorBoundary boundary;
    for (cShaderProgram* shader = s_first; shader; shader = shader->next) {
        shader->CreateProgramObject();
        shader->flags |= kJustLinked;
        shader->lastCamera = nullptr;
        if (!shader->valid) continue;
        shader->relinking = true;
        if (shader->IsTemplate()) continue;
        // Copies: compiling stores the texts it is given over the stored ones.
        const std::string vertex = shader->vertexSource.GetStr();
        const std::string pixel = shader->pixelSource.GetStr();
        boundary.Run([&] { shader->CompileAndLink(vertex.c_str(), pixel.c_str()); });
    }

    for (cShaderProgram* shader = s_first; shader; shader = shader->next) {
        shader->ClearChangedList();
        for (ShaderUniform* uniform = shader->uniforms.GetFirst(); uniform; uniform = shader->uniforms.GetNext())
            shader->QueueChanged(uniform);
        shader->relinking = false;
    }
    boundary.Rethrow();
}
