// Compiling and linking, the uniform and attribute tables, and sources read
// from files.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/renderer/ShaderSourceFile.h"
#include "engine/renderer/ShaderSourceFixup.h"

namespace {

// Turns vertex and pixel text into a linked program and records what GL reports about it. Text
// arrives from files or strings, TakeSources sorts out lighting templates, and CompileAndLink
// handles the rest. A fresh link clears the tables and then reads uniforms, locations and
// attributes, in that order; a relink keeps the tables and asks for locations alone. The valid
// flag carries the outcome, and failures go through ReportAndShow, which clears it first.
constexpr const char* kMatrixNames[] = {"znt_World", "znt_WorldNormal", "znt_View",          "znt_Ortho",
                                        "znt_Proj",  "znt_ViewProj",    "znt_WorldViewProj", "znt_WorldOrtho",
                                        "znt_ShadowProj", "znt_Shadow2Proj", "znt_Shadow3Proj", "znt_Shadow4Proj"};

// Prototypes whose presence makes a loaded shader a lighting template; the
// match is exact, spaces included.
constexpr const char* kVSLightingPrototype = "vec3 GetVSLighting( mediump vec3 normal, highp vec3 pos );";
constexpr const char* kPSLightingPrototype = "vec3 GetPSLighting( mediump vec3 normal, highp vec3 pos );";
constexpr const char* kFogPrototype = "vec3 ApplyFog( mediump vec3 color, highp vec3 pointPos );";

// A GL type as the tables keep it: vector components or matrix dimension.
struct TypeShape {
    // False for types the tables can't hold: ReadUniforms passes over them quietly, while
    // ReadAttributes shows a message.
    bool known;
    bool isMatrix;
    // For a matrix this is the side, not the number of floats, so a 3 x 3 matrix has size 3.
    int32_t size;
};

TypeShape ShapeOf(GLenum type)
{
    switch (type) {
    case GL_FLOAT: return {true, false, 1};
    case GL_FLOAT_VEC2: return {true, false, 2};
    case GL_FLOAT_VEC3: return {true, false, 3};
    case GL_FLOAT_VEC4: return {true, false, 4};
    case GL_FLOAT_MAT2: return {true, true, 2};
    case GL_FLOAT_MAT3: return {true, true, 3};
    case GL_FLOAT_MAT4: return {true, true, 4};
    // Samplers, integers, booleans and non-square matrices end up here.
    default: return {false, false, 0};
    }
}

// GL names an array by its first element, "lights[0]".
std::string CutAtLastBracket(const char* name)
{
    std::string cut = name;
    // Searching from the end keeps earlier indices: "a[1].b[0]" becomes "a[1].b". A name without a
    // bracket comes back unchanged.
    const size_t bracket = cut.rfind('[');
    if (bracket != std::string::npos) cut.resize(bracket);
    return cut;
}

GLint ProgramInteger(GLuint program, GLenum name)
{
    // Starts at zero because GL writes nothing on an error; a failed query then reads as not
    // linked, or as an empty list.
    GLint value = 0;
    RendererGL::Gl().GetProgramiv(program, name, &value);
    return value;
}

}  // namespace

void cShaderProgram::ReportAndShow(const Utf8String& message)
{
    valid = false;
    // The error may stop the command in the strictest mode; the shader is
    // already marked by then.
    EngineCommands::ReportError(message);
    EngineCommands::ShowMessageBox(message.GetStr());
}

// Compiles one stage and returns its GL shader, which the caller must delete, or 0 on failure. On
// failure the shader is already deleted here. The log is written only when GL has text to give, so
// the caller clears it beforehand.
uint32_t cShaderProgram::CompileStage(uint32_t type, const char* text, Utf8String& log)
{
    const GlApi& gl = RendererGL::Gl();
    const GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint status = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &status);
    // If CreateShader failed, the status is still zero, so that case takes the failure path as
    // well.
    if (status) return shader;

    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing NUL in the length, so 1 means an empty log.
    if (length > 1) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
        gl.GetShaderInfoLog(shader, length, nullptr, buffer.data());
        log.SetStr(buffer.data());
    }
    gl.DeleteShader(shader);
    return 0;
}

void cShaderProgram::CompileAndLink(const char* vertexText, const char* pixelText)
{
    // Copies first: the texts may be this shader's own stored sources.
    const std::string givenVertex = vertexText ? vertexText : "";
    const std::string givenPixel = pixelText ? pixelText : "";
    // Two forms of each text are kept: the one given and the one without precision statements. The
    // second is what the shader stores, so a later compile from the stored sources starts from it.
    const std::string fixedVertex = ShaderSourceFixup::RemovePrecision(givenVertex);
    const std::string fixedPixel = ShaderSourceFixup::RemovePrecision(givenPixel);
    vertexSource.SetStr(fixedVertex.c_str());
    pixelSource.SetStr(fixedPixel.c_str());
    vertexLog.SetStr("");
    pixelLog.SetStr("");

    const GlApi& gl = RendererGL::Gl();
    // The text for the compiler is built apart from the stored source. It takes both forms, the
    // given one and the one with precision removed.
    const std::string vertexFull = ShaderSourceFixup::WithVersionLine(givenVertex, fixedVertex);
    const GLuint vertexShader = CompileStage(GL_VERTEX_SHADER, vertexFull.c_str(), vertexLog);
    // Returning here leaves the program object and its tables as they were, since nothing has been
    // attached yet; only the valid flag, the stored sources and the logs have changed.
    if (!vertexShader) {
        Utf8String message;
        message.Format("Vertex shader %s failed to compile: %s", vertexName.GetStr(), vertexLog.GetStr());
        ReportAndShow(message);
        return;
    }
    const std::string pixelFull = ShaderSourceFixup::WithVersionLine(givenPixel, fixedPixel);
    const GLuint pixelShader = CompileStage(GL_FRAGMENT_SHADER, pixelFull.c_str(), pixelLog);
    if (!pixelShader) {
        // The vertex stage compiled and belongs to this method, so it has to be released before
        // leaving.
        gl.DeleteShader(vertexShader);
        Utf8String message;
        message.Format("Pixel shader %s failed to compile: %s", pixelName.GetStr(), pixelLog.GetStr());
        ReportAndShow(message);
        return;
    }

    gl.AttachShader(program, vertexShader);
    gl.AttachShader(program, pixelShader);
    gl.LinkProgram(program);
    // Read before the shaders are detached; the outcome of the link stays with the program, which
    // no longer needs them.
    const GLint linked = ProgramInteger(program, GL_LINK_STATUS);
    // Detached as well as deleted: a deleted shader stays attached, and the
    // next link of this program with new sources would meet two mains.
    gl.DetachShader(program, vertexShader);
    gl.DetachShader(program, pixelShader);
    gl.DeleteShader(vertexShader);
    gl.DeleteShader(pixelShader);

    if (!linked) {
        const GLint length = ProgramInteger(program, GL_INFO_LOG_LENGTH);
        if (length > 0) {
            std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
            gl.GetProgramInfoLog(program, length, nullptr, buffer.data());
            linkLog.SetStr(buffer.data());
        }
        Utf8String message;
        message.Format("Vertex shader %s and pixel shader %s failed to link: %s", vertexName.GetStr(),
                       pixelName.GetStr(), linkLog.GetStr());
        ReportAndShow(message);
        return;
    }

    if (relinking) {
        // The same sources in a new context: the tables and their values
        // stay, only where GL put things is asked again.
        ReadLocations();
        // GL may number the same uniforms differently in a new context. An array is stored without
        // its "[0]", and GL accepts that shorter name for the first element.
        for (ShaderUniform* uniform = uniforms.GetFirst(); uniform; uniform = uniforms.GetNext())
            uniform->location = gl.GetUniformLocation(program, uniform->name.GetStr());
        for (ShaderAttribute* attribute = attributes.GetFirst(); attribute; attribute = attributes.GetNext())
            attribute->location = gl.GetAttribLocation(program, attribute->name.GetStr());
        valid = true;
        return;
    }

    // A new link describes a new program: nothing of an earlier link may
    // survive (locations, array sizes, queued values).
    ClearTables();
    // Uniforms come before locations because FindFrameValue, called by ReadLocations, looks up the
    // declared component count in this table.
    ReadUniforms();
    ReadLocations();
    ReadAttributes();
    // Tells the next ApplyMatrices to set the sampler units and send all matrices and rectangles
    // to the new program.
    flags |= kJustLinked;
    valid = true;
}

// Finds a per-draw value and the width the program declared for it. The result has location -1
// when the value should not be sent, so ApplyFrameUniforms has one test to make.
cShaderProgram::FrameValue cShaderProgram::FindFrameValue(const char* name) const
{
    FrameValue value;
    value.location = RendererGL::Gl().GetUniformLocation(program, name);
    if (value.location < 0) return value;
    const ShaderUniform* uniform = uniforms.GetItemByName(name);
    // A value the program declares as something other than a float vector
    // (a matrix, an integer) is not sent.
    value.components = uniform && !uniform->isMatrix ? uniform->components : 0;
    if (value.components == 0) value.location = -1;
    return value;
}

// Asks GL where the built-in uniforms are. Names the program doesn't use give -1, and the upload
// code tests for that. It fills fixed fields rather than the uniform table, so it serves both a
// new link and a relink.
void cShaderProgram::ReadLocations()
{
    const GlApi& gl = RendererGL::Gl();
    // Paired by position with kMatrixNames: entry 3 is znt_Ortho and fills locOrtho. A name added
    // or moved in one list needs the same change in the other, or matrices go to the wrong
    // uniforms.
    int32_t* matrixLocations[] = {&locWorld,         &locWorldNormal,   &locView,          &locOrtho,
                                  &locProj,          &locViewProj,      &locWorldViewProj, &locWorldOrtho,
                                  &locShadowProj[0], &locShadowProj[1], &locShadowProj[2], &locShadowProj[3]};
    for (size_t i = 0; i < std::size(kMatrixNames); ++i)
        *matrixLocations[i] = gl.GetUniformLocation(program, kMatrixNames[i]);

    frameTime = FindFrameValue("znt_time");
    frameSinTime = FindFrameValue("znt_sintime");
    frameResolution = FindFrameValue("znt_resolution");
    frameInvert = FindFrameValue("znt_invert");
    frameCameraPos = FindFrameValue("znt_CameraPos");
    frameShadowParams = FindFrameValue("znt_ShadowParams");
    frameShadowParams2 = FindFrameValue("znt_ShadowParams2");

    // One of the two sprite values is enough to set the flag. It is cleared otherwise, so a mark
    // from an earlier link doesn't remain.
    if (gl.GetUniformLocation(program, "znt_spritepos") >= 0 || gl.GetUniformLocation(program, "znt_spritesize") >= 0)
        flags |= kSpriteUniforms;
    else
        flags &= ~kSpriteUniforms;

    char name[32];
    for (int stage = 0; stage < kStages; ++stage) {
        // The number is the stage itself, so "texture2" is the sampler that ApplyMatrices points
        // at unit 2.
        std::snprintf(name, sizeof name, "texture%d", stage);
        locTexture[stage] = gl.GetUniformLocation(program, name);
        std::snprintf(name, sizeof name, "CubeMap%d", stage);
        locCubeMap[stage] = gl.GetUniformLocation(program, name);
        std::snprintf(name, sizeof name, "uvBounds%d", stage);
        locUVBounds[stage] = gl.GetUniformLocation(program, name);
        std::snprintf(name, sizeof name, "textureBounds%d", stage);
        locTextureBounds[stage] = gl.GetUniformLocation(program, name);
    }
    // The first map carries no number and the second is 2, so index i matches the cascade index
    // used for locShadowProj.
    const char* shadowMaps[] = {"shadowMap", "shadowMap2", "shadowMap3", "shadowMap4"};
    for (int i = 0; i < 4; ++i) locShadowMap[i] = gl.GetUniformLocation(program, shadowMaps[i]);
}

// Builds the table of float, vector and square matrix uniforms that later lookups by name rely on.
// Built-in values of these types are listed too, which is how FindFrameValue learns their width.
void cShaderProgram::ReadUniforms()
{
    const GlApi& gl = RendererGL::Gl();
    const GLint count = ProgramInteger(program, GL_ACTIVE_UNIFORMS);
    const GLint maxLength = ProgramInteger(program, GL_ACTIVE_UNIFORM_MAX_LENGTH);
    // Sized from the longest name GL reports, with one byte spare, so no name is cut and the
    // buffer exists even when there are no uniforms.
    std::vector<char> name(static_cast<size_t>(maxLength > 0 ? maxLength : 0) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        name[0] = '\0';
        gl.GetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), nullptr, &size, &type,
                            name.data());
        const TypeShape shape = ShapeOf(type);
        if (!shape.known) continue;  // samplers, integers, booleans
        const std::string stored = CutAtLastBracket(name.data());
        // The table is searched by the shortened name, so a name already present is not added a
        // second time.
        if (uniforms.GetItemByName(stored.c_str())) continue;

        auto* uniform = new ShaderUniform();
        // Asked with GL's full name, while the table entry is filed under the shortened one.
        uniform->location = gl.GetUniformLocation(program, name.data());
        uniform->isMatrix = shape.isMatrix ? 1 : 0;
        uniform->components = shape.size;
        // At least 1, so the values array below has room for an element.
        uniform->arraySize = size > 0 ? size : 1;
        uniform->name.SetStr(stored.c_str());
        // Starts at zero, which is also what GL gives a uniform after a link, so the stored copy
        // and the program agree.
        uniform->values.assign(static_cast<size_t>(uniform->ElementFloats()) * uniform->arraySize, 0.0f);
        uniforms.AddItemByName(uniform, stored.c_str());
        ++uniformCount;
    }
}

// Lists the vertex inputs and fills the fixed fields for the usual ones, such as position and uv.
// A usual input the program lacks is not written here and keeps what ClearTables left in its
// field.
void cShaderProgram::ReadAttributes()
{
    const GlApi& gl = RendererGL::Gl();
    const GLint count = ProgramInteger(program, GL_ACTIVE_ATTRIBUTES);
    const GLint maxLength = ProgramInteger(program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH);
    std::vector<char> name(static_cast<size_t>(maxLength > 0 ? maxLength : 0) + 1, '\0');
    struct Named {
        const char* name;
        int32_t* field;
    };
    const Named known[] = {{"position", &attribPosition},     {"normal", &attribNormal},
                           {"tangent", &attribTangent},       {"binormal", &attribBinormal},
                           {"color", &attribColor},           {"uv", &attribUV},
                           {"boneweights", &attribBoneWeights}, {"boneindices", &attribBoneIndices}};
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        name[0] = '\0';
        gl.GetActiveAttrib(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), nullptr, &size, &type,
                           name.data());
        const GLint location = gl.GetAttribLocation(program, name.data());
        const TypeShape shape = ShapeOf(type);
        if (!shape.known) {
            Utf8String message;
            message.Format("Shader attribute \"%s\" is not supported. Non-square matrices are a likely cause",
                           name.data());
            EngineCommands::ShowMessageBox(message.GetStr());
            // The shader stays valid; this input is left out of the table and of the count.
            continue;
        }
        ++attributeCount;
        // Names must match exactly, case included, so "Position" gets a table entry but fills no
        // fixed field.
        for (const Named& entry : known)
            if (std::strcmp(name.data(), entry.name) == 0) *entry.field = location;
        if (attributes.GetItemByName(name.data())) continue;
        auto* attribute = new ShaderAttribute();
        attribute->name.SetStr(name.data());
        attribute->isMatrix = shape.isMatrix ? 1 : 0;
        attribute->location = location;
        attribute->components = shape.size;
        attributes.AddItemByName(attribute, name.data());
    }
}

// Returns -1 for a null or unknown name, a value the attribute setters ignore.
int32_t cShaderProgram::GetAttribByName(const char* name) const
{
    if (!name) return -1;
    const ShaderAttribute* attribute = attributes.GetItemByName(name);
    return attribute ? attribute->location : -1;
}

// Reads a whole file into out. On failure it warns, returns false and leaves out alone. The
// failure format must contain one %s, which receives the file name.
bool cShaderProgram::ReadSourceFile(const char* name, const char* failureFormat, Utf8String& out)
{
    std::string text;
    if (!ShaderSourceFile::Read(name, text)) {
        Utf8String message;
        message.Format(failureFormat, name);
        EngineCommands::ReportWarning(message);
        return false;
    }
    // The text ends at its first NUL, as a zero-terminated text would.
    out.SetStr(text.c_str());
    return true;
}

// Both files are read before any member changes, so one missing file leaves the shader with its
// earlier names, sources and program.
void cShaderProgram::LoadShader(const char* vertexFile, const char* pixelFile)
{
    if (!vertexFile || !pixelFile) return;
    Utf8String vertexText;
    Utf8String pixelText;
    if (!ReadSourceFile(vertexFile, "Failed to open vertex shader file %s for reading", vertexText)) return;
    if (!ReadSourceFile(pixelFile, "Failed to open pixel shader file %s for reading", pixelText)) return;
    vertexName.SetStr(vertexFile);
    pixelName.SetStr(pixelFile);
    TakeSources(vertexText.GetStr(), pixelText.GetStr());
}

void cShaderProgram::SetShaderSource(const char* vertexText, const char* pixelText)
{
    if (!vertexText || !pixelText) return;
    // Copies: the texts may be this shader's own stored sources.
    const std::string vertex = vertexText;
    const std::string pixel = pixelText;
    // Given text has no file name, so this label stands in for one in compile and link messages.
    vertexName.SetStr("UserString");
    pixelName.SetStr("UserString");
    TakeSources(vertex.c_str(), pixel.c_str());
}

// Common end of LoadShader and SetShaderSource, which decides whether the text is compiled now or
// kept as a template for variants.
void cShaderProgram::TakeSources(const char* vertex, const char* pixel)
{
    flags |= kCustomSource;
    // Cleared before the search so that marks from earlier text don't carry over and turn an
    // ordinary shader into a template.
    flags &= ~kTemplateFlags;
    // The vertex prototype is looked for in the vertex text alone, and the other two in the pixel
    // text alone; the same line in the opposite stage has no effect.
    if (std::strstr(vertex, kVSLightingPrototype)) flags |= kHasVSLightingPrototype;
    if (std::strstr(pixel, kPSLightingPrototype)) flags |= kHasPSLightingPrototype;
    if (std::strstr(pixel, kFogPrototype)) flags |= kHasFogPrototype;

    if (IsTemplate()) {
        // Never compiled: its variants are.
        SetStoredSources(vertex, pixel);
        // Valid here means usable as a source for variants. No link took place, so being valid
        // does not by itself mean there is something to draw with.
        valid = true;
        return;
    }
    CompileAndLink(vertex, pixel);
}
