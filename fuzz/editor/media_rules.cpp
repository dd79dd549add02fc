// Fuzzes the media library's text rules with arbitrary bytes: the frame
// names read from a sprite-sheet description and the check of a name typed
// over a media item's label. The names must be what a plain tokeniser
// gives (every fifth non-empty token between ':', line feeds and carriage
// returns); an allowed label must keep the renamed item in its folder.
//
// covers: editor/media/rules/AtlasDescription.cpp
// covers: editor/media/rules/MediaLabel.cpp

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/media/rules/AtlasDescription.h"
#include "editor/media/rules/MediaLabel.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::vector<std::string> PlainTokens(std::string_view text)
{
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        if (c == ':' || c == '\n' || c == '\r') {
            if (!token.empty())
                tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty())
        tokens.push_back(token);
    return tokens;
}

bool PlainLabelRule(std::string_view label)
{
    if (label.empty() || label == ".")
        return false;
    for (size_t i = 0; i < label.size(); ++i) {
        const char c = label[i];
        if (c == '/' || c == '\\' || c == '\0')
            return false;
        if (c == '.' && i + 1 < label.size() && label[i + 1] == '.')
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> names = MediaRules::AtlasFrameNames(text);
    const std::vector<std::string> tokens = PlainTokens(text);
    Check(names.size() == (tokens.size() + 4) / 5);
    for (size_t i = 0; i < names.size(); ++i) {
        Check(names[i] == tokens[i * 5]);
        Check(!names[i].empty() && names[i].find_first_of(":\n\r") == std::string::npos);
    }

    const std::string description = MediaRules::AtlasDescriptionPath(text);
    const size_t dot = text.rfind('.');
    Check(description == std::string(text.substr(0, dot == std::string_view::npos ? size : dot)) + " subimages.txt");

    const bool allowed = MediaRules::IsAllowedRenameLabel(text);
    Check(allowed == PlainLabelRule(text));
    if (allowed) {
        // The renamed item stays a direct child of its folder.
        const std::filesystem::path folder = "/project/media/levels";
        const std::filesystem::path renamed = (folder / std::string(text)).lexically_normal();
        Check(renamed.parent_path() == folder);
        Check(renamed.filename().string() == text);
    }
    return 0;
}
