#pragma once
// After the scene's set-up the engine runs in its strictest error mode: a
// command that fails reports its message and then stops by throwing the
// engine's stop (a plain int). The editor contains the stop where it calls
// the engine, so that the operation in hand ends there and the editor goes
// on; an engine error never ends the editor.

#include <cstdint>
#include <string>

/// Runs the body; false when the engine stopped one of its commands.
template <class Body>
bool ContainEngineStop(Body&& body)
{
    try {
        body();
        return true;
    } catch (int) {
        return false;
    }
}

/// The new image's ID, or 0 when the engine could not load it (it has
/// reported why), whatever the error mode.
std::uint32_t LoadEngineImage(const std::string& path);
/// The sub-image of an atlas, or 0 when the atlas has no such sub-image.
std::uint32_t LoadEngineSubImage(std::uint32_t atlasImage, const std::string& name);
/// Deletes the image when it is not 0; an ID that names no image is ignored.
void DeleteEngineImage(std::uint32_t& imageId);
