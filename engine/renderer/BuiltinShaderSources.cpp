/*
 * Supplies GLSL source as strings built anew on each call; nothing here compiles or keeps state.
 * Vertex and pixel texts meet through varyings of the same name, so a renamed varying has to
 * change in both. Attribute and uniform names are likewise a contract with the code that feeds the
 * shaders. Some texts are derived: the textured vertex text has two layouts, and two 3D texts come
 * from 2D ones by replacing a name.
 */
#include "engine/renderer/BuiltinShaderSources.h"

namespace {

// The 2D textured vertex text, line by line, so that the font shader and the
// sprite pass can take the same text as one line.
constexpr const char* kTexturedVertexLines[] = {
    "attribute highp vec4 position;",
    "attribute mediump vec4 color;",
    "attribute highp vec2 uv;",
    "varying highp vec2 uvVarying;",
    "varying mediump vec4 colorVarying;",
    "uniform highp mat4 znt_Ortho;",
    "void main()",
    "{",
    "    gl_Position = znt_Ortho * position;",
    "    uvVarying = uv;",
    "    colorVarying = color;",
    "}",
};

// Every line gets the separator, the last included. Tabs serve as well as line breaks because GLSL
// treats both as white space; a line with a // comment or a # directive would break the one-line
// form.
std::string Joined(char separator)
{
    std::string text;
    for (const char* line : kTexturedVertexLines) {
        text += line;
        text += separator;
    }
    return text;
}

// The 2D texts with the world-space projection in place of the 2D one.
std::string With3DProjection(std::string text)
{
    const std::string from = "znt_Ortho";
    const std::string to = "znt_ViewProj";
    // The search resumes behind the inserted name, so both places change: the uniform's
    // declaration and its use.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// A vertex given as x and y alone still works as vec4, because GL fills a missing z with 0 and w
// with 1. Color3DVertex is made from this text.
std::string BuiltinShaderSources::ColorVertex()
{
    return "attribute highp vec4 position;\n"
           "attribute mediump vec4 color;\n"
           "varying mediump vec4 colorVarying;\n"
           "uniform highp mat4 znt_Ortho;\n"
           "void main()\n"
           "{\n"
           "    gl_Position = znt_Ortho * position;\n"
           "    colorVarying = color;\n"
           "}\n";
}

std::string BuiltinShaderSources::ColorPixel()
{
    return "varying mediump vec4 colorVarying;\n"
           "void main()\n"
           "{\n"
           "    gl_FragColor = colorVarying;\n"
           "}\n";
}

std::string BuiltinShaderSources::TexturedVertex()
{
    return Joined('\n');
}

std::string BuiltinShaderSources::TexturedVertexOneLine()
{
    return Joined('\t');
}

// All four channels are multiplied: a white vertex colour leaves the texture as it is, and alpha
// 0.5 over a texel of alpha 0.5 gives 0.25.
std::string BuiltinShaderSources::TexturedPixel()
{
    return "uniform sampler2D texture0;\n"
           "varying highp vec2 uvVarying;\n"
           "varying mediump vec4 colorVarying;\n"
           "void main()\n"
           "{\n"
           "    gl_FragColor = texture2D(texture0, uvVarying) * colorVarying;\n"
           "}\n";
}

// Only the texture's alpha counts; the letter's colour comes from the vertex. Texel alpha 0.5 with
// vertex alpha 0.8 gives 0.4.
std::string BuiltinShaderSources::FontPixel()
{
    return "uniform sampler2D texture0;\n"
           "varying highp vec2 uvVarying;\n"
           "varying mediump vec4 colorVarying;\n"
           "void main()\n"
           "{\n"
           "    gl_FragColor = colorVarying;\n"
           "    gl_FragColor.a = gl_FragColor.a * texture2D(texture0, uvVarying).a;\n"
           "}\n";
}

// Corner (-1, 1) maps to uv (0, 0) and (1, -1) to (1, 1), before uvBounds0 scales by xy and shifts
// by zw: bounds (0.5, 0.5, 0.25, 0.25) show the middle half. The flip touches the placed y and not
// the uv, so the picture itself turns over.
std::string BuiltinShaderSources::QuadVertex()
{
    return "attribute highp vec3 position;\n"
           "varying highp vec2 uvVarying;\n"
           "uniform highp vec4 uvBounds0;\n"
           "uniform mediump float znt_invert;\n"
           "void main()\n"
           "{\n"
           "    gl_Position = vec4(position.xy*vec2(1,znt_invert),0.5,1.0);\n"
           "    uvVarying = (position.xy*vec2(0.5,-0.5) + 0.5) * uvBounds0.xy + uvBounds0.zw;\n"
           "}\n";
}

// Computes the same as QuadVertex, so a change to either formula belongs in both.
std::string BuiltinShaderSources::FullScreenVertex()
{
    return "attribute highp vec3 position;\tvarying highp vec2 uvVarying;\tuniform highp vec4 uvBounds0;\t"
           "uniform mediump float znt_invert;\tvoid main() {\t"
           "gl_Position = vec4(position.xy*vec2(1.0,znt_invert),0.5,1.0);\t"
           "uvVarying = (position.xy*vec2(0.5,-0.5) + 0.5) * uvBounds0.xy + uvBounds0.zw;\t}";
}

std::string BuiltinShaderSources::QuadPixel()
{
    return "uniform sampler2D texture0;\n"
           "varying highp vec2 uvVarying;\n"
           "void main()\n"
           "{\n"
           "    gl_FragColor = texture2D(texture0, uvVarying);\n"
           "}\n";
}

// The bone count becomes a literal array size, so each positive count yields a different text. A
// skinned position goes straight to the shadow projection, so the bones must already carry it into
// world space.
std::string BuiltinShaderSources::ShadowVertex(int boneCount)
{
    std::string text = "attribute vec3 position;\n";
    if (boneCount <= 0) text += "uniform highp mat4 znt_World;\n";
    text += "uniform highp mat4 znt_ShadowProj;\n";
    if (boneCount > 0) {
        const std::string count = std::to_string(boneCount);
        // A vertex blends four bones by weight; an unused slot needs weight 0 but still a valid
        // index, since every slot is read. Blending can shorten q1, so it is brought back to unit
        // length first; then the part of q2 along q1 is removed, which transformDQ relies on. q2
        // carries half the translation: with q1 (0, 0, 0, 1), q2 (1.5, 0, 0, 0) moves the point by
        // 3 along x.
        text += "attribute highp vec4 boneweights;\n"
                "attribute mediump vec4 boneindices;\n"
                "uniform highp vec4 znt_bonequats1[" + count + "];\n"
                "uniform highp vec4 znt_bonequats2[" + count + "];\n"
                "highp vec3 transformDQ( highp vec3 p, highp vec4 q1, highp vec4 q2 )\n"
                "{\n"
                "    p += 2.0 * cross( q1.xyz, cross(q1.xyz, p) + q1.w*p );\n"
                "    p += 2.0 * (q1.w*q2.xyz - q2.w*q1.xyz + cross(q1.xyz,q2.xyz));\n"
                "    return p;\n"
                "}\n"
                "void main()\n"
                "{\n"
                "    highp vec4 q1 = znt_bonequats1[int(boneindices.x)] * boneweights.x;\n"
                "    q1 += znt_bonequats1[int(boneindices.y)] * boneweights.y;\n"
                "    q1 += znt_bonequats1[int(boneindices.z)] * boneweights.z;\n"
                "    q1 += znt_bonequats1[int(boneindices.w)] * boneweights.w;\n"
                "    highp vec4 q2 = znt_bonequats2[int(boneindices.x)] * boneweights.x;\n"
                "    q2 += znt_bonequats2[int(boneindices.y)] * boneweights.y;\n"
                "    q2 += znt_bonequats2[int(boneindices.z)] * boneweights.z;\n"
                "    q2 += znt_bonequats2[int(boneindices.w)] * boneweights.w;\n"
                "    highp float len = 1.0/length(q1);\n"
                "    q1 *= len;\n"
                "    q2 = (q2 - q1*dot(q1,q2)) * len;\n"
                "    highp vec4 pos = vec4( transformDQ(position,q1,q2), 1.0 );\n";
    } else {
        text += "void main()\n"
                "{\n"
                "    highp vec4 pos = znt_World * vec4(position,1.0);\n";
    }
    // Both branches leave main open with pos declared; this shared ending uses pos and closes the
    // brace.
    text += "    pos = znt_ShadowProj * pos;\n"
            "    gl_Position = pos;\n"
            "}\n";
    return text;
}

// No colour is written; the depth that rasterising produces is the whole result.
std::string BuiltinShaderSources::ShadowPixel()
{
    return "void main()\n{ \n}";
}

// The varyings stay as they were, so TexturedPixel fits this text as well.
std::string BuiltinShaderSources::Textured3DVertex()
{
    return With3DProjection(TexturedVertex());
}

std::string BuiltinShaderSources::Color3DVertex()
{
    return With3DProjection(ColorVertex());
}

// Height above the horizon is taken after znt_World, but the sun is laid out in the mesh's own
// space: step gives 1 where position.y is 0 or less, which limits the sun to that half. Both uv
// sets centre on the y axis, and a larger sunSize makes a smaller disc.
std::string BuiltinShaderSources::SkyBoxSunVertex()
{
    return "attribute vec3 position;\n"
           "varying highp vec2 uvVarying;\n"
           "varying highp vec2 uvVarying2;\n"
           "varying highp vec2 horizonVarying;\n"
           "uniform highp mat4 znt_World;\n"
           "uniform highp mat4 znt_ViewProj;\n"
           "uniform highp vec2 sunSize;\n"
           "uniform highp float horizonHeight;\n"
           "uniform highp float objectScale;\n"
           "void main()\n"
           "{\n"
           "    highp vec4 pos = znt_World * vec4(position,1.0);\n"
           "    gl_Position = znt_ViewProj * pos;\n"
           "    horizonVarying.x = (pos.y-horizonHeight)*objectScale;\n"
           "    horizonVarying.y = step(position.y,0.0);\n"
           "    uvVarying = position.xz*sunSize.x + 0.5;\n"
           "    uvVarying2 = position.xz*sunSize.y + 0.5;\n"
           "}\n";
}

// The horizon share falls with height: horizonSize times height of 0 gives 1, 0.5 gives 0.25, and
// 1 or more gives 0. sunColor2 is the distance from the sky colour to 1.5 times the sun colour, so
// a first sunPoint of 1 reaches that colour; the second lookup adds a fainter glow.
std::string BuiltinShaderSources::SkyBoxSunPixel()
{
    return "uniform sampler2D texture0;\n"
           "uniform mediump vec3 skyColor;\n"
           "uniform mediump vec3 horizonColor;\n"
           "uniform mediump vec3 sunColor;\n"
           "uniform highp float horizonSize;\n"
           "varying highp vec2 uvVarying;\n"
           "varying highp vec2 uvVarying2;\n"
           "varying highp vec2 horizonVarying;\n"
           "void main()\n"
           "{\n"
           "    highp float horizon = 1.0 - min(horizonSize*horizonVarying.x, 1.0);\n"
           "    horizon = horizon*horizon;\n"
           "    mediump vec3 color = mix(skyColor, horizonColor, horizon);\n"
           "    mediump vec3 sunColor2 = (sunColor*1.5 - color) * horizonVarying.y;\n"
           "    highp float sunPoint = texture2D(texture0, uvVarying).r;\n"
           "    color += sunColor2 * sunPoint * sunPoint;\n"
           "    sunPoint = texture2D(texture0, uvVarying2).r;\n"
           "    color += 0.2 * sunColor2 * sunPoint;\n"
           "    gl_FragColor = vec4(color,1.0);\n"
           "}\n";
}

// Writes just horizonVarying.x, which is all SkyBoxPixel reads; the sun's pixel text needs
// SkyBoxSunVertex.
std::string BuiltinShaderSources::SkyBoxVertex()
{
    return "attribute highp vec3 position;\n"
           "varying highp vec2 horizonVarying;\n"
           "uniform highp mat4 znt_World;\n"
           "uniform highp mat4 znt_ViewProj;\n"
           "uniform highp float horizonHeight;\n"
           "uniform highp float objectScale;\n"
           "void main()\n"
           "{\n"
           "    highp vec4 pos = znt_World * vec4(position,1.0);\n"
           "    gl_Position = znt_ViewProj * pos;\n"
           "    horizonVarying.x = (pos.y-horizonHeight)*objectScale;\n"
           "}\n";
}

// The gradient is the one in SkyBoxSunPixel; change both together to keep the skies alike.
std::string BuiltinShaderSources::SkyBoxPixel()
{
    return "uniform mediump vec3 skyColor;\n"
           "uniform mediump vec3 horizonColor;\n"
           "uniform highp float horizonSize;\n"
           "varying highp vec2 horizonVarying;\n"
           "void main()\n"
           "{\n"
           "    highp float horizon = 1.0 - min(horizonSize*horizonVarying.x, 1.0);\n"
           "    horizon = horizon*horizon;\n"
           "    mediump vec3 color = mix(skyColor, horizonColor, horizon);\n"
           "    gl_FragColor = vec4(color,1.0);\n"
           "}\n";
}

// QuadVertex's mapping, but the uniform is called uvBounds, without the 0.
std::string BuiltinShaderSources::VideoVertex()
{
    return "attribute highp vec3 position;\n"
           "varying highp vec2 uvVarying;\n"
           "uniform highp vec4 uvBounds;\n"
           "uniform mediump float znt_invert;\n"
           "void main()\n"
           "{\n"
           "    gl_Position = vec4(position.xy*vec2(1,znt_invert),0.5,1.0);\n"
           "    uvVarying = (position.xy*vec2(0.5,-0.5) + 0.5) * uvBounds.xy + uvBounds.zw;\n"
           "}\n";
}

// The extension line has to precede the shader's code, and directives need lines of their own. The
// precision default is for GL ES, whose pixel shaders have none for float.
std::string BuiltinShaderSources::VideoPixel()
{
    return "#extension GL_OES_EGL_image_external : require\n"
           "#ifdef GL_ES\n"
           "precision highp float;\n"
           "#endif\n"
           "uniform samplerExternalOES videoTexture;\n"
           "varying highp vec2 uvVarying;\n"
           "void main()\n"
           "{\n"
           "    gl_FragColor = texture2D(videoTexture, uvVarying);\n"
           "}\n";
}

// orientation is a 2x2 matrix applied around the picture's centre, which is why 0.5 is added last.
// (1, 0, 0, 1) puts corner (-1, 1) at uv (0, 0); (0, 1, -1, 0) moves that corner to (0, 1), a
// quarter turn.
std::string BuiltinShaderSources::CameraVertex()
{
    return "attribute highp vec3 position;\n"
           "varying highp vec2 uvVarying;\n"
           "uniform highp vec4 orientation;\n"
           "uniform mediump float znt_invert;\n"
           "void main()\n"
           "{\n"
           "    gl_Position = vec4(position.xy*vec2(1,znt_invert),0.5,1.0);\n"
           "    highp vec2 uv = position.xy*vec2(0.5,-0.5);\n"
           "    uvVarying.x = uv.x*orientation.x + uv.y*orientation.y + 0.5;\n"
           "    uvVarying.y = uv.x*orientation.z + uv.y*orientation.w + 0.5;\n"
           "}\n";
}
