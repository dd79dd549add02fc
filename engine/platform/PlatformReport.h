#pragma once
// The platform layer's way into the engine's one error and warning
// function, for messages built as plain text.

#include <string>
#include <string_view>

void PlatformError(std::string_view message);
void PlatformWarning(std::string_view message);
