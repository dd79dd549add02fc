/*
 * Lists the installed fonts and compares the names itself, since fontconfig's own matching would
 * offer a substitute for an unknown name. A full-name match ends the search at once; a family
 * match is only remembered and used after the loop.
 */
#include "engine/platform/linux/FontConfigLookup.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <memory>

namespace FontConfigLookup {
namespace {

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetFree {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// A font may carry several values of one property, such as family names in different languages, so
// the index runs until fontconfig has no more.
bool HasString(FcPattern* font, const char* object, const std::string& wanted)
{
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(font, object, i, &value) == FcResultMatch; ++i) {
        if (wanted == reinterpret_cast<const char*>(value)) return true;
    }
    return false;
}

// Upright, book or regular weight, normal width.
bool IsRegularFace(FcPattern* font)
{
    int weight = 0;
    int slant = 0;
    // Preset because a font that states no width counts as normal, while a missing weight or slant
    // rules it out.
    int width = FC_WIDTH_NORMAL;
    if (FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) != FcResultMatch) return false;
    if (FcPatternGetInteger(font, FC_SLANT, 0, &slant) != FcResultMatch) return false;
    FcPatternGetInteger(font, FC_WIDTH, 0, &width);
    return slant == FC_SLANT_ROMAN && width == FC_WIDTH_NORMAL && weight >= FC_WEIGHT_BOOK &&
           weight <= FC_WEIGHT_REGULAR;
}

// Returns a copy, as fontconfig's string lives only as long as the font's pattern.
std::optional<std::string> FileOf(FcPattern* font)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(file));
}

}  // namespace

std::optional<std::string> FindFontFile(const std::string& faceName)
{
    if (faceName.empty() || !FcInit()) return std::nullopt;

    // An empty pattern matches every font. The object set names the properties each listed font
    // carries, so any property the helpers read must be in it.
    std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetFree> objects(FcObjectSetBuild(
        FC_FULLNAME, FC_FAMILY, FC_FILE, FC_WEIGHT, FC_SLANT, FC_WIDTH, static_cast<char*>(nullptr)));
    if (!pattern || !objects) return std::nullopt;
    std::unique_ptr<FcFontSet, FontSetFree> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return std::nullopt;

    FcPattern* familyMatch = nullptr;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        if (HasString(font, FC_FULLNAME, faceName)) return FileOf(font);
        if (HasString(font, FC_FAMILY, faceName)) {
            // The first family match stays unless it is not regular and this one is: from Bold,
            // Regular, Regular the second is kept.
            if (!familyMatch || (!IsRegularFace(familyMatch) && IsRegularFace(font))) familyMatch = font;
        }
    }
    if (familyMatch) return FileOf(familyMatch);
    return std::nullopt;
}

}  // namespace FontConfigLookup
