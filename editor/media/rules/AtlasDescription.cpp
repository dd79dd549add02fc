/*
 * Finds the description that belongs to an atlas image and reads the frame names out of its text.
 */
#include "editor/media/rules/AtlasDescription.h"

namespace MediaRules {

std::string AtlasDescriptionPath(std::string_view imagePath)
{
    const size_t dot = imagePath.rfind('.');
    std::string path(imagePath.substr(0, dot == std::string_view::npos ? imagePath.size() : dot));
    path += " subimages.txt";
    return path;
}

std::vector<std::string> AtlasFrameNames(std::string_view description)
{
    std::vector<std::string> names;
    size_t token = 0;
    size_t start = 0;
    while (start < description.size()) {
        const size_t end = description.find_first_of(":\n\r", start);
        const size_t stop = end == std::string_view::npos ? description.size() : end;
        if (stop > start) {
            // In "a:0:0:8:8\nb:8:0:8:8" the tokens 0 and 5, "a" and "b", are kept. Empty tokens do
            // not advance the count, so "\r\n" line ends and blank lines do no harm.
            if (token % 5 == 0)
                names.emplace_back(description.substr(start, stop - start));
            ++token;
        }
        start = stop + 1;
    }
    return names;
}

} // namespace MediaRules
