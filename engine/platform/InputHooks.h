#pragma once
// What the core's start-up and reset ask of the input families (keys,
// sensors, joysticks, virtual controls, text input).

namespace InputHooks {

/// Zeroes the three 256-entry key arrays.
void ZeroKeyArrays();
/// The reset's input step: every sensor value 0; key arrays and the last
/// key 0; every virtual joystick and button deleted; the two main-joystick
/// values 0 and the dead zone 0.15; text input stopped if active and its
/// state, text and last characters cleared.
void ResetForEngine();

} // namespace InputHooks
