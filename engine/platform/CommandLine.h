#pragma once
// Splitting an app's parameter text into the separate arguments a started
// program receives. Apps write parameters the way a command line is written
// on the desktop systems the engine also serves, so the same rules apply
// here; the words go to the program as they are, never through a shell, so
// no character in them has any other meaning.
//
// Rules:
// - spaces and tabs outside double quotes separate arguments;
// - a double quote starts or ends a quoted stretch, in which spaces and tabs
//   are kept; two double quotes inside a quoted stretch give one literal
//   double quote;
// - 2n backslashes followed by a double quote give n backslashes, and the
//   quote acts as above; 2n+1 backslashes followed by a double quote give n
//   backslashes and a literal double quote;
// - backslashes not followed by a double quote are literal;
// - an empty quoted stretch ("") is an empty argument.

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> SplitCommandLineArguments(std::string_view text);
