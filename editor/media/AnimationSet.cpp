/*
 * Splits an atlas frame's reference text at its line breaks into the atlas image and the sub-image
 * name; the reference of a separate image yields empty texts.
 */
#include "editor/media/AnimationSet.h"

bool AnimationFrameInfo::IsAtlasReference(const wxString& reference)
{
    return reference.StartsWith("subimage");
}

wxString AnimationFrameInfo::AtlasPart(const wxString& reference)
{
    if (!IsAtlasReference(reference))
        return wxString();
    const int first = reference.Find('\n');
    if (first == wxNOT_FOUND)
        return wxString();
    const wxString rest = reference.Mid(first + 1);
    const int second = rest.Find('\n');
    return second == wxNOT_FOUND ? rest : rest.Left(second);
}

wxString AnimationFrameInfo::SubImagePart(const wxString& reference)
{
    if (!IsAtlasReference(reference))
        return wxString();
    // Searches from the end, so the name is what follows the last break.
    const int last = reference.Find('\n', true);
    return last == wxNOT_FOUND ? wxString() : reference.Mid(last + 1);
}
