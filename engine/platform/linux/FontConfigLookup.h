#pragma once
// Finds an installed font's file by its face name through fontconfig.

#include <optional>
#include <string>

namespace FontConfigLookup {

// The file of the installed font whose full name equals faceName exactly
// (byte for byte, case-sensitive), else of a font whose family name equals
// it, preferring the family's regular face. nullopt when none matches.
std::optional<std::string> FindFontFile(const std::string& faceName);

}  // namespace FontConfigLookup
