/*
 * Describes the OpenGL entry points the engine may call, how each one is found and what fills its
 * place when it is missing. GlApi holds the pointers, and ForEachGlEntry pairs every slot with a
 * GlEntry rule, passing the slot as a compile-time tag so that one generic visitor sees the exact
 * pointer type. GlNullEntry uses that type to generate a stub with the same signature, and
 * MakeNullGlApi runs a visitor over the list to point the whole table at such stubs. A loader
 * starts from that table, walks the same list and overwrites the slots it can resolve.
 */
#pragma once
// The engine reaches OpenGL only through this table of entry points, filled
// from the current context's own lookup function (EGL, GLX or SDL hand one
// in). Keeping every call behind a pointer lets tests put a recording table
// in its place and count exactly what the state cache lets through.

#include <GL/gl.h>
#include <GL/glext.h>

#include <type_traits>

// The context's entry point lookup: eglGetProcAddress, glXGetProcAddress,
// SDL_GL_GetProcAddress or a test's fake.
using GlProcAddressFn = void* (*)(const char* name);

// Each slot's function type does double duty: calls through the table are checked against it, and
// GlNullEntry takes the stub's signature from it. A new member also needs a line in
// ForEachGlEntry; without one, MakeNullGlApi leaves it null, the loader passes over it, and a call
// through it jumps to address zero. The table is plain data, so copying it copies the pointers and
// nothing else.
struct GlApi {
    // OpenGL 1.1: always present in a context.
    const GLubyte* (*GetString)(GLenum name);
    // The result comes back through data, and the stub writes nothing there. Give the variable a
    // start value before the call, as the loader does with its extension count of 0.
    void (*GetIntegerv)(GLenum name, GLint* data);
    void (*GetFloatv)(GLenum name, GLfloat* data);
    // The stub answers 0, which is GL_NO_ERROR, so a loop that drains pending errors ends at once
    // on an unfilled table. A clean answer here therefore doesn't prove that a context is working.
    GLenum (*GetError)();
    GLboolean (*IsEnabled)(GLenum cap);
    void (*Enable)(GLenum cap);
    void (*Disable)(GLenum cap);
    void (*Clear)(GLbitfield mask);
    void (*ClearColor)(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
    void (*ClearDepth)(GLdouble depth);
    void (*DepthMask)(GLboolean flag);
    void (*DepthFunc)(GLenum func);
    void (*DepthRange)(GLdouble nearValue, GLdouble farValue);
    void (*CullFace)(GLenum mode);
    void (*FrontFace)(GLenum mode);
    void (*PolygonOffset)(GLfloat factor, GLfloat units);
    void (*Scissor)(GLint x, GLint y, GLsizei width, GLsizei height);
    void (*Viewport)(GLint x, GLint y, GLsizei width, GLsizei height);
    void (*PixelStorei)(GLenum name, GLint value);
    void (*ReadBuffer)(GLenum mode);
    void (*DrawBuffer)(GLenum mode);
    void (*ReadPixels)(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                       void* pixels);
    // With the stub in place the names array keeps whatever it held. Zero it first, so that an
    // unfilled table leaves texture name 0 and not a random number.
    void (*GenTextures)(GLsizei count, GLuint* names);
    void (*DeleteTextures)(GLsizei count, const GLuint* names);
    void (*BindTexture)(GLenum target, GLuint name);
    void (*TexImage2D)(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                       GLint border, GLenum format, GLenum type, const void* pixels);
    void (*TexSubImage2D)(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                          GLenum format, GLenum type, const void* pixels);
    void (*TexParameteri)(GLenum target, GLenum name, GLint value);
    void (*TexParameterf)(GLenum target, GLenum name, GLfloat value);
    void (*GetTexImage)(GLenum target, GLint level, GLenum format, GLenum type, void* pixels);
    void (*DrawArrays)(GLenum mode, GLint first, GLsizei count);
    // While a buffer is bound to GL_ELEMENT_ARRAY_BUFFER, indices is a byte offset into that
    // buffer in pointer form; a real address is only meant when none is bound.
    void (*DrawElements)(GLenum mode, GLsizei count, GLenum type, const void* indices);

    // OpenGL 3.0: the extension list of a context that no longer gives it as one text.
    const GLubyte* (*GetStringi)(GLenum name, GLuint index);

    // Frame buffer objects (OpenGL 3.0, ARB or EXT): render-to-image only.
    void (*BindFramebuffer)(GLenum target, GLuint framebuffer);
    void (*GenFramebuffers)(GLsizei count, GLuint* names);
    void (*FramebufferTexture2D)(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture,
                                 GLint level);
    void (*FramebufferRenderbuffer)(GLenum target, GLenum attachment, GLenum renderbufferTarget,
                                    GLuint renderbuffer);
    // The stub's 0 differs from GL_FRAMEBUFFER_COMPLETE, so a caller that compares with that
    // constant sees a frame buffer made without real entry points as incomplete.
    GLenum (*CheckFramebufferStatus)(GLenum target);
    void (*DeleteFramebuffers)(GLsizei count, const GLuint* names);
    void (*BindRenderbuffer)(GLenum target, GLuint renderbuffer);
    void (*DeleteRenderbuffers)(GLsizei count, const GLuint* names);
    void (*GenRenderbuffers)(GLsizei count, GLuint* names);
    void (*RenderbufferStorage)(GLenum target, GLenum internalFormat, GLsizei width, GLsizei height);

    // Mipmap generator; without it textures ask for GL_GENERATE_MIPMAP instead.
    void (*GenerateMipmap)(GLenum target);

    // OpenGL 2.0 shaders, 1.5 buffers and 1.3 texture units: required.
    GLuint (*CreateShader)(GLenum type);
    void (*ShaderSource)(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths);
    void (*CompileShader)(GLuint shader);
    // The stub leaves value as it was. A compile check should start its variable at GL_FALSE, or
    // an unfilled table could look like a successful compile.
    void (*GetShaderiv)(GLuint shader, GLenum name, GLint* value);
    void (*DeleteShader)(GLuint shader);
    void (*AttachShader)(GLuint program, GLuint shader);
    void (*DetachShader)(GLuint program, GLuint shader);
    void (*BindAttribLocation)(GLuint program, GLuint index, const GLchar* name);
    void (*LinkProgram)(GLuint program);
    void (*GetProgramiv)(GLuint program, GLenum name, GLint* value);
    // GL answers -1 for a name that isn't an active uniform, and setting location -1 is silently
    // ignored. The stub answers 0, which looks like a real location, so this result can't tell
    // whether the table is filled.
    GLint (*GetUniformLocation)(GLuint program, const GLchar* name);
    void (*DisableVertexAttribArray)(GLuint index);
    void (*EnableVertexAttribArray)(GLuint index);
    // As with DrawElements, pointer is a byte offset when a buffer is bound, here to
    // GL_ARRAY_BUFFER. The binding is captured by this call, so bind the buffer first; binding
    // another one later doesn't move the attribute.
    void (*VertexAttribPointer)(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                const void* pointer);
    void (*VertexAttrib4fv)(GLuint index, const GLfloat* value);
    // 0 is GL's own failure value for this call and for CreateShader, so the stub's answer reads
    // as a failed creation.
    GLuint (*CreateProgram)();
    void (*DeleteProgram)(GLuint program);
    void (*UseProgram)(GLuint program);
    void (*UniformMatrix2fv)(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);
    void (*UniformMatrix3fv)(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);
    void (*UniformMatrix4fv)(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);
    void (*Uniform1i)(GLint location, GLint v0);
    void (*Uniform1f)(GLint location, GLfloat v0);
    void (*Uniform2f)(GLint location, GLfloat v0, GLfloat v1);
    void (*Uniform3f)(GLint location, GLfloat v0, GLfloat v1, GLfloat v2);
    void (*Uniform4f)(GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3);
    void (*Uniform1fv)(GLint location, GLsizei count, const GLfloat* value);
    void (*Uniform2fv)(GLint location, GLsizei count, const GLfloat* value);
    void (*Uniform3fv)(GLint location, GLsizei count, const GLfloat* value);
    void (*Uniform4fv)(GLint location, GLsizei count, const GLfloat* value);
    void (*GetShaderInfoLog)(GLuint shader, GLsizei maxLength, GLsizei* length, GLchar* log);
    void (*GetProgramInfoLog)(GLuint program, GLsizei maxLength, GLsizei* length, GLchar* log);
    void (*GetActiveUniform)(GLuint program, GLuint index, GLsizei maxLength, GLsizei* length, GLint* size,
                             GLenum* type, GLchar* name);
    void (*GetActiveAttrib)(GLuint program, GLuint index, GLsizei maxLength, GLsizei* length, GLint* size,
                            GLenum* type, GLchar* name);
    GLint (*GetAttribLocation)(GLuint program, const GLchar* name);
    void (*GenBuffers)(GLsizei count, GLuint* names);
    void (*BindBuffer)(GLenum target, GLuint buffer);
    void (*BufferData)(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
    void (*BufferSubData)(GLenum target, GLintptr offset, GLsizeiptr size, const void* data);
    void (*DeleteBuffers)(GLsizei count, const GLuint* names);
    void (*ActiveTexture)(GLenum unit);

    // OpenGL 1.4 or EXT_blend_func_separate: required.
    void (*BlendFuncSeparate)(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha);
};

// How an entry point is looked up, and what its absence means.
enum class GlGroup {
    // The loader fetches this group in a separate first pass, because GetString and GetIntegerv
    // are needed to learn the version and extensions that the other groups are judged by.
    Base,         // OpenGL 1.1; without it nothing works
    Optional,     // used when present, never reported
    // A gap in this group leaves the context usable but makes the loader clear framebufferObjects,
    // the flag to test before rendering to an image.
    Framebuffer,  // reported one by one, loading goes on
    Mipmap,       // silently replaced by GL_GENERATE_MIPMAP
    // The loader still walks the rest of the list after a gap here, so its missing list is
    // complete; the gap shows as GlCapabilities::Usable() returning false.
    Required,     // reported, loading stops
    Blend,        // reported, loading stops
};

// One lookup rule. The plain name is tried when the context's version is at least version or
// coreExtension is listed; if that gives no pointer, altName is tried when extension is listed.
// For glActiveTexture, a 1.2 context reads as 102, below 103, so only GL_ARB_multitexture with
// glActiveTextureARB can supply it, while a 2.1 context reads as 201 and uses the plain name.
struct GlEntry {
    const char* name;            // core name, and the name in messages unless reportName is set
    // Compared directly with the number from GlLoader::ParseVersion, so both must use the same
    // encoding: 3.0 is 300 and 1.5 is 105, not 30 and 15.
    int version;                 // core since major * 100 + minor; 0 for OpenGL 1.1
    // Null when no extension exports the unsuffixed name, which leaves the version as the only way
    // to it.
    const char* coreExtension;   // extension that provides the core name before that version
    // Set together with altName or not at all: once this extension is found in the list, altName
    // goes straight to the lookup function.
    const char* extension;       // extension that provides the entry under altName
    const char* altName;
    GlGroup group;
    // The default lets most rows stop after the group. It only changes the text in the missing
    // list and has no part in the lookup.
    const char* reportName = nullptr;
};

// Compile-time handle on one slot of the table, so a visitor can make a
// distinct function per slot (the null table below, a test's recorder).
template <auto Member>
struct GlSlot {};

// Every entry of the table with its lookup rule, in the order the loader
// checks them and reports what is missing.
template <class Visitor>
constexpr void ForEachGlEntry(Visitor&& v)
{
    using G = GlGroup;
    // Base rows carry version 0 and no extensions because the loader asks for their names
    // unconditionally, even when the version text can't be read.
    v(GlSlot<&GlApi::GetString>{}, GlEntry{"glGetString", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::GetIntegerv>{}, GlEntry{"glGetIntegerv", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::GetFloatv>{}, GlEntry{"glGetFloatv", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::GetError>{}, GlEntry{"glGetError", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::IsEnabled>{}, GlEntry{"glIsEnabled", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::Enable>{}, GlEntry{"glEnable", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::Disable>{}, GlEntry{"glDisable", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::Clear>{}, GlEntry{"glClear", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::ClearColor>{}, GlEntry{"glClearColor", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::ClearDepth>{}, GlEntry{"glClearDepth", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::DepthMask>{}, GlEntry{"glDepthMask", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::DepthFunc>{}, GlEntry{"glDepthFunc", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::DepthRange>{}, GlEntry{"glDepthRange", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::CullFace>{}, GlEntry{"glCullFace", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::FrontFace>{}, GlEntry{"glFrontFace", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::PolygonOffset>{}, GlEntry{"glPolygonOffset", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::Scissor>{}, GlEntry{"glScissor", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::Viewport>{}, GlEntry{"glViewport", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::PixelStorei>{}, GlEntry{"glPixelStorei", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::ReadBuffer>{}, GlEntry{"glReadBuffer", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::DrawBuffer>{}, GlEntry{"glDrawBuffer", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::ReadPixels>{}, GlEntry{"glReadPixels", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::GenTextures>{}, GlEntry{"glGenTextures", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::DeleteTextures>{}, GlEntry{"glDeleteTextures", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::BindTexture>{}, GlEntry{"glBindTexture", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::TexImage2D>{}, GlEntry{"glTexImage2D", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::TexSubImage2D>{}, GlEntry{"glTexSubImage2D", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::TexParameteri>{}, GlEntry{"glTexParameteri", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::TexParameterf>{}, GlEntry{"glTexParameterf", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::GetTexImage>{}, GlEntry{"glGetTexImage", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::DrawArrays>{}, GlEntry{"glDrawArrays", 0, nullptr, nullptr, nullptr, G::Base});
    v(GlSlot<&GlApi::DrawElements>{}, GlEntry{"glDrawElements", 0, nullptr, nullptr, nullptr, G::Base});

    // The loader fetches this entry by itself between its two passes, for version 300 and up,
    // because the extension list may depend on it. The main pass skips the Optional group, so what
    // was stored then stays.
    v(GlSlot<&GlApi::GetStringi>{}, GlEntry{"glGetStringi", 300, nullptr, nullptr, nullptr, G::Optional});

    // Core names when OpenGL 3.0 or ARB_framebuffer_object is there, else the
    // EXT entry points; messages name the EXT entry points.
    constexpr const char* arbFbo = "GL_ARB_framebuffer_object";
    // The two extensions differ in naming: the ARB one exports the core names without a suffix, so
    // it goes in coreExtension, while the EXT one has suffixed names and needs altName.
    constexpr const char* extFbo = "GL_EXT_framebuffer_object";
    // A 2.1 context reads as 201, below 300. If it lists arbFbo, glBindFramebuffer is looked up;
    // if it lists only extFbo, glBindFramebufferEXT is; with neither, the stub stays and
    // glBindFramebufferEXT goes into the missing list. The other frame buffer rows follow the same
    // path.
    v(GlSlot<&GlApi::BindFramebuffer>{},
      GlEntry{"glBindFramebuffer", 300, arbFbo, extFbo, "glBindFramebufferEXT", G::Framebuffer,
              "glBindFramebufferEXT"});
    v(GlSlot<&GlApi::GenFramebuffers>{},
      GlEntry{"glGenFramebuffers", 300, arbFbo, extFbo, "glGenFramebuffersEXT", G::Framebuffer,
              "glGenFramebuffersEXT"});
    v(GlSlot<&GlApi::FramebufferTexture2D>{},
      GlEntry{"glFramebufferTexture2D", 300, arbFbo, extFbo, "glFramebufferTexture2DEXT", G::Framebuffer,
              "glFramebufferTexture2DEXT"});
    v(GlSlot<&GlApi::FramebufferRenderbuffer>{},
      GlEntry{"glFramebufferRenderbuffer", 300, arbFbo, extFbo, "glFramebufferRenderbufferEXT",
              G::Framebuffer, "glFramebufferRenderbufferEXT"});
    // The rows are resolved one by one, but one missing row is enough to switch off frame buffer
    // objects as a whole.
    v(GlSlot<&GlApi::CheckFramebufferStatus>{},
      GlEntry{"glCheckFramebufferStatus", 300, arbFbo, extFbo, "glCheckFramebufferStatusEXT", G::Framebuffer,
              "glCheckFramebufferStatusEXT"});
    v(GlSlot<&GlApi::DeleteFramebuffers>{},
      GlEntry{"glDeleteFramebuffers", 300, arbFbo, extFbo, "glDeleteFramebuffersEXT", G::Framebuffer,
              "glDeleteFramebuffersEXT"});
    v(GlSlot<&GlApi::BindRenderbuffer>{},
      GlEntry{"glBindRenderbuffer", 300, arbFbo, extFbo, "glBindRenderbufferEXT", G::Framebuffer,
              "glBindRenderbufferEXT"});
    v(GlSlot<&GlApi::DeleteRenderbuffers>{},
      GlEntry{"glDeleteRenderbuffers", 300, arbFbo, extFbo, "glDeleteRenderbuffersEXT", G::Framebuffer,
              "glDeleteRenderbuffersEXT"});
    v(GlSlot<&GlApi::GenRenderbuffers>{},
      GlEntry{"glGenRenderbuffers", 300, arbFbo, extFbo, "glGenRenderbuffersEXT", G::Framebuffer,
              "glGenRenderbuffersEXT"});
    v(GlSlot<&GlApi::RenderbufferStorage>{},
      GlEntry{"glRenderbufferStorage", 300, arbFbo, extFbo, "glRenderbufferStorageEXT", G::Framebuffer,
              "glRenderbufferStorageEXT"});

    // This function came with the frame buffer object extensions, hence the same two names. There
    // is no reportName because this group never enters the missing list; the loader records the
    // outcome in mipmapGenerator instead.
    v(GlSlot<&GlApi::GenerateMipmap>{},
      GlEntry{"glGenerateMipmap", 300, arbFbo, extFbo, "glGenerateMipmapEXT", G::Mipmap});

    // The shader rows name no extension. The older ARB shader objects use different functions and
    // handle types, so they can't stand in by a change of name, and a context below 2.0 has every
    // one of these rows reported.
    v(GlSlot<&GlApi::CreateShader>{}, GlEntry{"glCreateShader", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::ShaderSource>{}, GlEntry{"glShaderSource", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::CompileShader>{}, GlEntry{"glCompileShader", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::GetShaderiv>{}, GlEntry{"glGetShaderiv", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::DeleteShader>{}, GlEntry{"glDeleteShader", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::AttachShader>{}, GlEntry{"glAttachShader", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::DetachShader>{}, GlEntry{"glDetachShader", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::BindAttribLocation>{},
      GlEntry{"glBindAttribLocation", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::LinkProgram>{}, GlEntry{"glLinkProgram", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::GetProgramiv>{}, GlEntry{"glGetProgramiv", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::GetUniformLocation>{},
      GlEntry{"glGetUniformLocation", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::DisableVertexAttribArray>{},
      GlEntry{"glDisableVertexAttribArray", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::EnableVertexAttribArray>{},
      GlEntry{"glEnableVertexAttribArray", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::VertexAttribPointer>{},
      GlEntry{"glVertexAttribPointer", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::VertexAttrib4fv>{},
      GlEntry{"glVertexAttrib4fv", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::CreateProgram>{}, GlEntry{"glCreateProgram", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::DeleteProgram>{}, GlEntry{"glDeleteProgram", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::UseProgram>{}, GlEntry{"glUseProgram", 200, nullptr, nullptr, nullptr, G::Required});
    // The matrix uniforms here are the square ones of OpenGL 2.0, which is why they share version
    // 200 with the rest of the shader calls.
    v(GlSlot<&GlApi::UniformMatrix2fv>{},
      GlEntry{"glUniformMatrix2fv", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::UniformMatrix3fv>{},
      GlEntry{"glUniformMatrix3fv", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::UniformMatrix4fv>{},
      GlEntry{"glUniformMatrix4fv", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::Uniform1i>{}, GlEntry{"glUniform1i", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::Uniform1f>{}, GlEntry{"glUniform1f", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::Uniform2f>{}, GlEntry{"glUniform2f", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::Uniform3f>{}, GlEntry{"glUniform3f", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::Uniform4f>{}, GlEntry{"glUniform4f", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::Uniform1fv>{}, GlEntry{"glUniform1fv", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::Uniform2fv>{}, GlEntry{"glUniform2fv", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::Uniform3fv>{}, GlEntry{"glUniform3fv", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::Uniform4fv>{}, GlEntry{"glUniform4fv", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::GetShaderInfoLog>{},
      GlEntry{"glGetShaderInfoLog", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::GetProgramInfoLog>{},
      GlEntry{"glGetProgramInfoLog", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::GetActiveUniform>{},
      GlEntry{"glGetActiveUniform", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::GetActiveAttrib>{},
      GlEntry{"glGetActiveAttrib", 200, nullptr, nullptr, nullptr, G::Required});
    v(GlSlot<&GlApi::GetAttribLocation>{},
      GlEntry{"glGetAttribLocation", 200, nullptr, nullptr, nullptr, G::Required});
    // Buffers became core in 1.5, and the ARB extension before that exports only names with the
    // ARB suffix. So coreExtension is null and the extension goes with altName.
    constexpr const char* vbo = "GL_ARB_vertex_buffer_object";
    v(GlSlot<&GlApi::GenBuffers>{}, GlEntry{"glGenBuffers", 105, nullptr, vbo, "glGenBuffersARB", G::Required});
    v(GlSlot<&GlApi::BindBuffer>{}, GlEntry{"glBindBuffer", 105, nullptr, vbo, "glBindBufferARB", G::Required});
    v(GlSlot<&GlApi::BufferData>{}, GlEntry{"glBufferData", 105, nullptr, vbo, "glBufferDataARB", G::Required});
    v(GlSlot<&GlApi::BufferSubData>{},
      GlEntry{"glBufferSubData", 105, nullptr, vbo, "glBufferSubDataARB", G::Required});
    v(GlSlot<&GlApi::DeleteBuffers>{},
      GlEntry{"glDeleteBuffers", 105, nullptr, vbo, "glDeleteBuffersARB", G::Required});
    // Version 103 stands for OpenGL 1.3, where multitexturing became core.
    v(GlSlot<&GlApi::ActiveTexture>{},
      GlEntry{"glActiveTexture", 103, nullptr, "GL_ARB_multitexture", "glActiveTextureARB", G::Required});

    // The last row has a group of its own, but the loader treats Blend like Required: a gap makes
    // the context unusable. Without a reportName the message gives the core name, even if the EXT
    // name was tried too.
    v(GlSlot<&GlApi::BlendFuncSeparate>{},
      GlEntry{"glBlendFuncSeparate", 104, nullptr, "GL_EXT_blend_func_separate", "glBlendFuncSeparateEXT",
              G::Blend});
}

// A do-nothing stand-in for one entry point: every slot of the table points
// at one of these until a context fills it, and stays so when the context
// lacks the entry, so a call made without a usable context does nothing
// instead of jumping through null. Value-returning ones answer 0.
template <auto Member>
struct GlNullEntry;

// Matches a pointer to a GlApi member that is itself a function pointer, and deduces R and Args
// from the member's type. The stub's signature thus follows any change to the slot. Two slots with
// equal signatures still get separate specialisations, since Member is part of the template
// arguments.
template <class R, class... Args, R (*GlApi::*Member)(Args...)>
struct GlNullEntry<Member> {
    // The parameters are unnamed because none is read. Output pointers are therefore never written
    // through, and callers see their own start values.
    static R Call(Args...)
    {
        // The branch must be chosen at compile time, because R{} can't be returned as a value when
        // R is void. For a pointer R the result is null, for example from GetString; for GLenum or
        // GLint it is 0.
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
};

// Being constexpr, it can also initialise a constant table at compile time. It needs no context,
// so the result can be installed before one exists.
constexpr GlApi MakeNullGlApi()
{
    // The braces set every pointer to null first; the walk below then replaces each slot that has
    // a row.
    GlApi api{};
    // The tag argument exists only so that Member can be deduced; its value is never used. The
    // GlEntry rule is ignored too, as a stub is needed whatever the group.
    ForEachGlEntry([&api]<auto Member>(GlSlot<Member>, const GlEntry&) {
        api.*Member = &GlNullEntry<Member>::Call;
    });
    return api;
}
