#pragma once
// Text that crosses between the editor's strings and files or the engine is
// UTF-8. Bytes that are not valid UTF-8 (files written by Windows tools) are
// read as Windows-1252, so no text silently turns empty.

#include <string>

#include <wx/string.h>

wxString TextFromFileBytes(const std::string& bytes);
std::string TextToFileBytes(const wxString& text);
