/*
 * Builds the shared sprites, each in a function-local static, so a picture is loaded on the first
 * call and later calls return the same pointer. Nothing here deletes them, and callers must not
 * either.
 */
#include "engine/controls/VirtualControlPictures.h"

#include "engine/base/Utf8String.h"
#include "engine/sprites/Sprite2D.h"

namespace {

// A screen-fixed sprite of the built-in picture, width in virtual units,
// its height following the picture.
cSprite2D* MakeShared(const char* picture, float width, unsigned int alpha)
{
    auto* sprite = new cSprite2D(Utf8String(picture));
    sprite->SetSize(width, -1.0f);
    sprite->SetColor(255, 255, 255, alpha);
    sprite->SetDepth(0);
    sprite->FixToScreen(true);
    return sprite;
}

} // namespace

namespace VirtualControlPictures {

cSprite2D* ButtonUp()
{
    static cSprite2D* const sprite = MakeShared("/Button.png", 1.0f, 200);
    return sprite;
}

cSprite2D* ButtonDown()
{
    static cSprite2D* const sprite = MakeShared("/ButtonDown.png", 1.0f, 200);
    return sprite;
}

cSprite2D* JoystickOuter()
{
    static cSprite2D* const sprite = MakeShared("/JoystickOuter.png", 1.0f, 150);
    return sprite;
}

cSprite2D* JoystickInner()
{
    // The knob is 0.7 of the joystick's size wide; the joystick's Draw sets the same width again.
    static cSprite2D* const sprite = MakeShared("/JoystickInner.png", 0.7f, 200);
    return sprite;
}

} // namespace VirtualControlPictures
