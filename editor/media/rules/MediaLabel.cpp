#include "editor/media/rules/MediaLabel.h"

namespace MediaRules {

bool IsAllowedRenameLabel(std::string_view label)
{
    if (label.empty() || label == ".")
        return false;
    // '\' is an ordinary file-name character here, but a project moved to
    // another system would read it as a separator.
    return label.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           label.find("..") == std::string_view::npos;
}

} // namespace MediaRules
