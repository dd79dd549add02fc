#pragma once
// Where an image's sub-image list comes from when it is loaded: the
// description files beside the image file, else, for the two proportional
// default fonts loaded from files of their built-in names, the built-in
// glyph tables.

#include "engine/renderer/SubImageList.h"
#include "engine/renderer/SubImageRect.h"

enum class ImageDescriptionKind { None, SubImageText, Atlas, BuiltinGlyphs };

// Empties the list and fills it from " subimages.txt" beside the image file
// (found on the read road), else from the ".atlas" beside it. With
// allowBuiltinGlyphs, a file named exactly "Arial.png", "/Arial.png",
// "Avenir.png" or "/Avenir.png" with neither gets that font's glyph table.
// An ".atlas" without its header, or with a second page, is reported (a
// message box and an error); the regions of a first page are kept.
ImageDescriptionKind ReadImageDescription(const char* imageFileName, const SubImageReadRules& rules,
                                          bool allowBuiltinGlyphs, SubImageList& list);
