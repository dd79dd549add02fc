// TrueType glyphs shown by character sprites. The sprite holds one
// reference to the glyph it shows, so the size face keeps the glyph (and its
// atlas place) while any sprite shows it.

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/text/FontGlyphImage.h"

void cSprite2D::AddGlyphReference()
{
    if (glyphImage) glyphImage->AddReference();
}

void cSprite2D::ReleaseGlyphReference()
{
    if (glyphImage) glyphImage->Release();
}

void cSprite2D::SetGlyphImage(cFontGlyphImage* glyph, float scale)
{
    if (glyph == glyphImage) return;
    ReleaseGlyphReference();
    glyphImage = glyph;

    if (glyph) {
        glyph->AddReference();
        cImageTexture* const glyphPicture = glyph->GetImage();
        SetImage(glyphPicture, false);
        if (glyphPicture) {
            // One glyph pixel covers one device pixel at scale 1.
            SetSize(static_cast<float>(glyphPicture->GetWidth()) * EngineCommands::GetVirtualPerPixelX() * scale,
                    static_cast<float>(glyphPicture->GetHeight()) * EngineCommands::GetVirtualPerPixelY() * scale,
                    true);
            return;
        }
    } else {
        ClearAnimationFrames();
        cImageTexture* const previous = (flags & kSharedImage) ? image : nullptr;
        if (previous) flags |= kTextureChanged;
        DropOwnedImage();
        flags |= kSharedImage;
        imageID = 0;
        ReleaseImageUser(previous);
        UpdateAutoTransparency();
        ApplyImageDefaults();
    }
    SetSize(0.0f, 0.0f, true);
}
