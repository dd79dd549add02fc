#pragma once
// The ISO 639 language code of a POSIX locale name: "en_GB.UTF-8" gives
// "en", "de@euro" gives "de", "C" and "POSIX" give "" (no language). At most
// four characters, letters only.

#include <string>

std::string LanguageFromLocaleName(const char* name);
