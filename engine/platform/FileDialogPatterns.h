#pragma once
// The open-file dialog's patterns, written for a system whose file names
// ignore case, as glob patterns for a toolkit whose matching does not.

#include <string>
#include <vector>

namespace FileDialogPatterns {

/// Splits "*.jpg;*.PNG" at ';' (blanks around each pattern dropped, empty
/// ones skipped) and makes every letter match both cases: "*.[jJ][pP][gG]".
/// "*.*", which means every file, becomes "*".
std::vector<std::string> ToGlobs(const std::string& patterns);

} // namespace FileDialogPatterns
