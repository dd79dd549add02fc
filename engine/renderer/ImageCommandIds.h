#pragma once
// What the image commands share: IDs written into their messages and the
// hand-over of a finished image to the image registry.

#include <cstdint>
#include <memory>
#include <string>

class cImageTexture;

namespace ImageCommandIds {

/// The ID as the messages print it where it counts as a signed number.
std::string Signed(std::uint32_t id);
/// The ID as an unsigned number (after " into image id " and the like).
std::string Unsigned(std::uint32_t id);
/// A text argument as the messages print it; null prints as nothing.
const char* Text(const char* text);

/// Gives the image its ID and the registry the image.
void Register(std::unique_ptr<cImageTexture> image, std::uint32_t id);

} // namespace ImageCommandIds
