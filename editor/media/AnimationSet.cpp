#include "editor/media/AnimationSet.h"

#include "editor/media/rules/FrameReference.h"

namespace {

wxString FromView(std::string_view text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

}  // namespace

bool AnimationFrameInfo::IsAtlasReference(const wxString& reference)
{
    return reference.StartsWith("subimage");
}

wxString AnimationFrameInfo::AtlasPart(const wxString& reference)
{
    const std::string text = reference.utf8_string();
    return FromView(MediaRules::AtlasOfReference(text));
}

wxString AnimationFrameInfo::SubImagePart(const wxString& reference)
{
    const std::string text = reference.utf8_string();
    return FromView(MediaRules::SubImageOfReference(text));
}

wxString AnimationFrameInfo::MakeLabel(long number, const wxString& reference)
{
    return wxString::FromUTF8(MediaRules::FrameLabel(number, reference.utf8_string()));
}
