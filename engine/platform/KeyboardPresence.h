#pragma once
// Whether the platform has a keyboard (EngineCommands::PlatformHasKeyboard).
// A desktop always has one; a host previewing a device without one, or a
// test, turns it off to reach the engine's keyboard-less paths (tilt and
// main joystick without their key stand-ins, on-screen engine buttons).

namespace KeyboardPresence {

void Set(bool present);

} // namespace KeyboardPresence
