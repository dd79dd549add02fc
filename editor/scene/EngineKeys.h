#pragma once
// The engine's key codes the scene manager reads its shortcuts and nudges
// from (the host passes them in as Windows virtual-key codes).

namespace EngineKey {

inline constexpr int kShift = 16;
inline constexpr int kCtrl = 17;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kC = 67;
inline constexpr int kG = 71;
inline constexpr int kJ = 74;
inline constexpr int kR = 82;
inline constexpr int kV = 86;
inline constexpr int kX = 88;
inline constexpr int kZ = 90;
inline constexpr int kDelete = 127;

/// Held down now (the last input update).
bool Held(int code);
/// Went down since the previous frame.
bool Pressed(int code);

} // namespace EngineKey
