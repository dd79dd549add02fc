#pragma once
// The texts of the engine's fixed shaders, as written: embedded-dialect
// precision words included, no version line (compiling adds both fixes).
// 2D shaders place virtual pixels with "znt_Ortho", 3D ones world positions
// with "znt_ViewProj"; a full-screen quad arrives in clip space and
// "znt_invert" flips it while drawing into an image.

#include <string>

class BuiltinShaderSources {
public:
    BuiltinShaderSources() = delete;

    static std::string ColorVertex();
    static std::string ColorPixel();
    static std::string TexturedVertex();
    /// The textured vertex text as one line, tabs for line breaks: the font
    /// shader's and the sprite pass's vertex source.
    static std::string TexturedVertexOneLine();
    static std::string TexturedPixel();
    static std::string FontPixel();
    static std::string QuadVertex();
    /// The quad vertex text as one line with "1.0" as the x factor: the
    /// full-screen pass's vertex source.
    static std::string FullScreenVertex();
    static std::string QuadPixel();
    /// Without bones: "znt_World" places the caster. With bones: dual
    /// quaternion skinning over two arrays of boneCount elements.
    static std::string ShadowVertex(int boneCount);
    static std::string ShadowPixel();
    static std::string Textured3DVertex();
    static std::string Color3DVertex();
    static std::string SkyBoxSunVertex();
    static std::string SkyBoxSunPixel();
    static std::string SkyBoxVertex();
    static std::string SkyBoxPixel();
    static std::string VideoVertex();
    /// Needs the external-image sampler extension; shared by the camera shader.
    static std::string VideoPixel();
    static std::string CameraVertex();
};
