#pragma once
// The built-in looks of the on-screen controls: four sprites shared by every
// control without a picture of its own, each made from its built-in picture
// by the first control that needs it and kept for the rest of the process.
// A control sizes, places and colours a shared sprite just before it draws
// it.

class cSprite2D;

namespace VirtualControlPictures {

cSprite2D* ButtonUp();
cSprite2D* ButtonDown();
cSprite2D* JoystickOuter();
cSprite2D* JoystickInner();

} // namespace VirtualControlPictures
