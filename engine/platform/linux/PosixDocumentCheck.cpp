/*
 * Judges a path's target after following links: one execute bit, as in mode 0744, refuses it.
 */
#include <sys/stat.h>

#include "engine/platform/DocumentCheck.h"

bool DocumentCheck::IsRegularNonExecutableFile(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    return S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0;
}
