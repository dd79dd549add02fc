#pragma once
// One entry of the file-name case table (EngineCommands::pathCaseTable):
// a full path spelled in lower case, keyed by that text, and the path as it
// is spelled on disk.

#include "engine/base/Utf8String.h"

class PathCaseEntry {
public:
    Utf8String lowerPath;
    Utf8String diskPath;
};
