#pragma once
// File checks the document opener needs from the operating system.

#include <string>

namespace DocumentCheck {

/// True for an existing regular file (links followed) that has no execute
/// permission for anyone.
bool IsRegularNonExecutableFile(const std::string& path);

} // namespace DocumentCheck
