#include "editor/media/AnimationSet.h"

#include <string>
#include <string_view>

#include "editor/media/rules/AnimationReference.h"

namespace {

wxString FromUtf8(std::string_view text)
{
    return text.empty() ? wxString() : wxString::FromUTF8(text.data(), text.size());
}

}  // namespace

// The splitting itself is plain text work, shared with the fuzz target.
bool AnimationFrameInfo::IsAtlasReference(const wxString& reference)
{
    return MediaRules::IsAtlasReference(reference.utf8_string());
}

wxString AnimationFrameInfo::AtlasPart(const wxString& reference)
{
    const std::string text = reference.utf8_string();
    return FromUtf8(MediaRules::AtlasPart(text));
}

wxString AnimationFrameInfo::SubImagePart(const wxString& reference)
{
    const std::string text = reference.utf8_string();
    return FromUtf8(MediaRules::SubImagePart(text));
}
