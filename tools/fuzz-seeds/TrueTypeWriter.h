#pragma once
// A minimal TrueType font written from scratch: a handful of glyphs (simple
// outlines with on- and off-curve points, an empty glyph, and a composite
// one) mapped through format 4 and format 12 character maps.

#include "SeedSet.h"

struct TrueTypeDamage {
    bool locaPastGlyphs = false;   // a glyph offset beyond the glyph table
    bool hugeGlyphCount = false;   // maxp claims far more glyphs than exist
    bool cmapOffsetOutside = false;  // a subtable offset beyond the table
    bool truncated = false;        // the file stops inside its tables
};

Bytes MakeTrueTypeFont(const TrueTypeDamage& damage = {});
