#pragma once
// The company name as it may appear as a folder of the write path: path
// separators, full stops and colons become underscores, tabs and asterisks
// go, and a name longer than 30 bytes loses characters from its end.

#include "engine/base/Utf8String.h"

Utf8String CleanCompanyName(const char* name);
