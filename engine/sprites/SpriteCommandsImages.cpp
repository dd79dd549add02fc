// The sprite's images by ID, its texture coordinates, colour, transparency,
// scissor and shader.

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteCommandsShared.h"

using SpriteCommandsShared::Apply;
using SpriteCommandsShared::ApplyFinite;
using SpriteCommandsShared::Get;

namespace {

// The error text in SetSpriteAdditionalImage spells out 1 to 7, so a change to either bound has to
// change that text too.
constexpr int kFirstExtraStage = 1;
constexpr int kLastExtraStage = 7;

// The registered image; null after reporting "Image <ID> does not exist".
cImageTexture* FindImage(std::uint32_t imageID)
{
    // The lookup is made once and its result handed on, so a caller that gets null must simply
    // leave: the message has already gone out.
    cImageTexture* image = EngineCommands::FindImageByID(imageID);
    if (!image) {
        Utf8String message("Image ");
        message.AppendUInt(imageID);
        message.Append(" does not exist");
        EngineCommands::ReportError(message);
    }
    return image;
}

} // namespace

// ---- images ----

void EngineCommands::SetSpriteImage(std::uint32_t spriteID, std::uint32_t imageID, int updateShape)
{
    // The image is checked before the sprite.
    cImageTexture* image = nullptr;
    // ID 0 skips the lookup and leaves the pointer null, which is how a caller takes the image
    // away. A non-zero ID that is not found returns here, so the sprite keeps the image it had.
    if (imageID != 0 && !(image = FindImage(imageID)))
        return;
    // Taking the image away never rebuilds the shape.
    const bool rebuildShape = image && updateShape > 0;
    // With a found image, updateShape 1 asks for a rebuild while 0 and -1 do not; with image ID 0
    // even updateShape 1 gives false. An unknown sprite is reported by Apply.
    Apply(spriteID, [&](cSprite2D& s) { s.SetImage(image, rebuildShape); });
}

// The checks run in the order stage, image, sprite, and the first failure ends the call. Stage 8
// with an unknown image and an unknown sprite therefore gives one message, about the stage.
void EngineCommands::SetSpriteAdditionalImage(std::uint32_t spriteID, std::uint32_t imageID, int stage)
{
    if (stage < kFirstExtraStage || stage > kLastExtraStage) {
        ReportError(Utf8String("SetSpriteAdditionalImage using invalid stage index, must be in the range 1 to 7"));
        return;
    }
    cImageTexture* image = nullptr;
    // As in SetSpriteImage, ID 0 is not an error: it hands a null image to the sprite for the
    // given stage.
    if (imageID != 0 && !(image = FindImage(imageID)))
        return;
    Apply(spriteID, [&](cSprite2D& s) { s.SetAdditionalImage(image, stage); });
}

// The result 0 has two causes: the sprite is unknown, which Get reports, or it has no image, which
// is not reported.
std::uint32_t EngineCommands::GetSpriteImageID(std::uint32_t spriteID)
{
    return Get<std::uint32_t>(spriteID, [](cSprite2D& s) {
        const cImageTexture* image = s.GetImage();
        return image ? image->GetID() : 0u;
    });
}

// ---- texture coordinates ----

void EngineCommands::SetSpriteUV(std::uint32_t spriteID, float u1, float v1, float u2, float v2, float u3, float v3,
                                 float u4, float v4)
{
    // The sprite is looked up before the numbers are tested. A single NaN or infinity among the
    // eight stops the call, so the corners are replaced together or not at all.
    ApplyFinite("SetSpriteUV", spriteID, {u1, v1, u2, v2, u3, v3, u4, v4},
                [&](cSprite2D& s) { s.SetUV(u1, v1, u2, v2, u3, v3, u4, v4); });
}

void EngineCommands::ResetSpriteUV(std::uint32_t spriteID)
{
    Apply(spriteID, [](cSprite2D& s) { s.ResetUV(); });
}

void EngineCommands::SetSpriteUVBorder(std::uint32_t spriteID, float border)
{
    ApplyFinite("SetSpriteUVBorder", spriteID, {border}, [&](cSprite2D& s) { s.SetUVBorder(border); });
}

void EngineCommands::SetSpriteUVOffset(std::uint32_t spriteID, float u, float v)
{
    // Both offsets are tested before the sprite sees either, so a bad v does not let a good u
    // through.
    ApplyFinite("SetSpriteUVOffset", spriteID, {u, v}, [&](cSprite2D& s) { s.SetUVOffset(u, v); });
}

void EngineCommands::SetSpriteUVScale(std::uint32_t spriteID, float u, float v)
{
    ApplyFinite("SetSpriteUVScale", spriteID, {u, v}, [&](cSprite2D& s) { s.SetUVScale(u, v); });
}

// ---- colour and transparency ----

void EngineCommands::SetSpriteTransparency(std::uint32_t spriteID, int mode)
{
    // The mode goes to the sprite as given; this command sets no range of its own.
    Apply(spriteID, [&](cSprite2D& s) { s.SetTransparency(mode); });
}

// Channels are compared as unsigned numbers, so a negative one is above
// 255 and becomes 255.
void EngineCommands::SetSpriteColor(std::uint32_t spriteID, int red, int green, int blue, int alpha)
{
    Apply(spriteID, [&](cSprite2D& s) {
        // The casts wrap modulo 2^32, so -1 arrives as 4294967295 and 300 stays 300. The limit to
        // 255 has to come after the cast for negative input to end at the top of the range.
        s.SetColor(static_cast<std::uint32_t>(red), static_cast<std::uint32_t>(green),
                   static_cast<std::uint32_t>(blue), static_cast<std::uint32_t>(alpha));
    });
}

void EngineCommands::SetSpriteColorRed(std::uint32_t spriteID, int red)
{
    // The single-channel setters cast the same way as SetSpriteColor, so a negative red counts as
    // a very large one, not as 0.
    Apply(spriteID, [&](cSprite2D& s) { s.SetRed(static_cast<std::uint32_t>(red)); });
}

void EngineCommands::SetSpriteColorGreen(std::uint32_t spriteID, int green)
{
    Apply(spriteID, [&](cSprite2D& s) { s.SetGreen(static_cast<std::uint32_t>(green)); });
}

void EngineCommands::SetSpriteColorBlue(std::uint32_t spriteID, int blue)
{
    Apply(spriteID, [&](cSprite2D& s) { s.SetBlue(static_cast<std::uint32_t>(blue)); });
}

void EngineCommands::SetSpriteColorAlpha(std::uint32_t spriteID, int alpha)
{
    // A negative alpha is cast like the colours: -1 becomes 4294967295, far from a request for 0.
    Apply(spriteID, [&](cSprite2D& s) { s.SetAlpha(static_cast<std::uint32_t>(alpha)); });
}

int EngineCommands::GetSpriteColorRed(std::uint32_t spriteID)
{
    // An unknown sprite reads as 0 after the report, the same number as a channel that is really
    // 0.
    return Get<int>(spriteID, [](cSprite2D& s) { return s.GetRed(); });
}

int EngineCommands::GetSpriteColorGreen(std::uint32_t spriteID)
{
    return Get<int>(spriteID, [](cSprite2D& s) { return s.GetGreen(); });
}

int EngineCommands::GetSpriteColorBlue(std::uint32_t spriteID)
{
    return Get<int>(spriteID, [](cSprite2D& s) { return s.GetBlue(); });
}

int EngineCommands::GetSpriteColorAlpha(std::uint32_t spriteID)
{
    return Get<int>(spriteID, [](cSprite2D& s) { return s.GetAlpha(); });
}

// ---- scissor and shader ----

void EngineCommands::SetSpriteScissor(std::uint32_t spriteID, float x1, float y1, float x2, float y2)
{
    // One value that is not finite drops the whole rectangle, so the sprite is not left with a mix
    // of old and new edges.
    ApplyFinite("SetSpriteScissor", spriteID, {x1, y1, x2, y2}, [&](cSprite2D& s) { s.SetScissor(x1, y1, x2, y2); });
}

void EngineCommands::SetSpriteShader(std::uint32_t spriteID, std::uint32_t shaderID)
{
    // This goes to the registry directly and not through Apply, because its message differs from
    // the common one: for sprite 12 it reads "Failed to set shader for sprite 12 - sprite does not
    // exist". The sprite is checked before the shader is looked up.
    cSprite2D* sprite = spriteRegistry.GetItem(spriteID);
    if (!sprite) {
        Utf8String message("Failed to set shader for sprite ");
        message.AppendUInt(spriteID);
        message.Append(" - sprite does not exist");
        ReportError(message);
        return;
    }
    // An unknown shader gives the default one, without a message.
    cShaderProgram* shader = shaderID != 0 ? shaderRegistry.GetItem(shaderID) : nullptr;
    sprite->SetShader(shader);
}
