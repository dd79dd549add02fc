#pragma once
// The texts of an animation frame (UTF-8, no toolkit): the image reference
// it names, the short name its line in the animation editor shows, and the
// speed typed for the preview and stored with the animation.
//
// A reference is a separate image, "raw:" + the image's absolute path, or a
// sprite-sheet frame: "subimage", a line feed, the atlas image's reference,
// a line feed and the frame's name.

#include <cstdint>
#include <string>
#include <string_view>

namespace MediaRules {

/// A reference that begins with "subimage" names a sprite-sheet frame.
bool IsAtlasFrameReference(std::string_view reference);
/// The text between the first and the second line feed of an atlas frame's
/// reference (to its end when there is no second); empty for a reference
/// of the other form or without a line feed.
std::string_view AtlasOfReference(std::string_view reference);
/// The text after the last line feed of an atlas frame's reference; empty
/// for a reference of the other form or without a line feed.
std::string_view SubImageOfReference(std::string_view reference);

/// The name a frame's line shows: a reference holding "subimage" and a line
/// feed is cut to the text after its last line feed, then any reference to
/// the text after its last '/'.
std::string_view FrameShortName(std::string_view reference);
/// "<number> - <short name>".
std::string FrameLabel(long number, std::string_view reference);

/// The speed the preview plays at: the leading whole number of the text
/// (spaces, then an optional sign and digits), 0 when there is none; values
/// beyond 32 bits are held at the nearest end.
std::int32_t PreviewSpeedOfText(std::string_view text);
/// The speed stored with an animation: the longest leading decimal number
/// of the text (after spaces), 0 when there is none. Infinities, "nan" and
/// numbers beyond the range of a float also read as 0: such a speed would
/// reach the engine's frame rate.
float AnimationSpeedOfText(std::string_view text);
/// The speed as the "Speed:" box shows it: the shortest text that reads
/// back as the same float ("10", "7.5").
std::string SpeedText(float speed);

} // namespace MediaRules
