/*
 * Converts between file bytes and wxString.
 */
#include "editor/TextCodec.h"

#include <wx/strconv.h>

wxString TextFromFileBytes(const std::string& bytes)
{
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // Non-empty bytes that decode to nothing failed as UTF-8, while an empty file stays empty.
    if (text.empty() && !bytes.empty()) {
        wxCSConv windows1252(wxFONTENCODING_CP1252);
        text = wxString(bytes.data(), windows1252, bytes.size());
    }
    return text;
}

std::string TextToFileBytes(const wxString& text)
{
    return text.utf8_string();
}
