/*
 * Takes an animation frame's image reference apart at its line feeds, returning views into the
 * caller's text, which must outlive them.
 */
#include "editor/media/rules/AnimationReference.h"

namespace MediaRules {

bool IsAtlasReference(std::string_view reference)
{
    return reference.substr(0, 8) == "subimage";
}

std::string_view AtlasPart(std::string_view reference)
{
    if (!IsAtlasReference(reference))
        return {};
    const size_t first = reference.find('\n');
    if (first == std::string_view::npos)
        return {};
    const std::string_view rest = reference.substr(first + 1);
    return rest.substr(0, rest.find('\n'));
}

std::string_view SubImagePart(std::string_view reference)
{
    if (!IsAtlasReference(reference))
        return {};
    // With a single line feed, AtlasPart starts at this same one, so both return the same text.
    const size_t last = reference.rfind('\n');
    return last == std::string_view::npos ? std::string_view() : reference.substr(last + 1);
}

}  // namespace MediaRules
