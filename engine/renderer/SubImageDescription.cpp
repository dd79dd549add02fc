/*
 * Fills an image's sub-image list from the first source that applies. ReadImageDescription tries
 * the sheet text, then the atlas, then the built-in glyphs, and returns the kind it settled on.
 * The existence of a file decides, not its content: one that exists but cannot be read ends the
 * search with an empty list. The text readers produce rectangles, which the list copies.
 */
#include "engine/renderer/SubImageDescription.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/File.h"
#include "engine/renderer/AtlasReader.h"
#include "engine/renderer/BuiltinImages.h"
#include "engine/renderer/ImageReport.h"
#include "engine/renderer/SubImageText.h"

namespace {

// Descriptions are small text files; a larger one is not a description.
constexpr uint32_t kMaxDescriptionBytes = 64u << 20;

bool ReadDescriptionFile(const std::string& name, std::string& text)
{
    cFile file;
    if (!file.OpenToRead(name.c_str()))
        return false;
    const uint32_t size = file.GetSize();
    // The limit is 64 MiB, tested before the buffer grows to the file's size.
    if (size > kMaxDescriptionBytes)
        return false;
    text.resize(size);
    const int32_t got = size ? file.ReadData(text.data(), size) : 0;
    if (got < 0)
        return false;
    // A short read keeps just the bytes that arrived. On failure the text may already be resized,
    // so it counts only when the result is true.
    text.resize(size_t(got));
    return true;
}

void ReportAtlasProblem(const char* message, const std::string& atlasName)
{
    const std::string text = message + atlasName;
    EngineCommands::ShowMessageBox(text.c_str());
    ImageError(text);
}

bool IsBuiltinFontFileName(std::string_view name)
{
    // The match is exact, including case: "fonts/Arial.png" does not qualify.
    return name == "Arial.png" || name == "/Arial.png" || name == "Avenir.png" ||
           name == "/Avenir.png";
}

}  // namespace

ImageDescriptionKind ReadImageDescription(const char* imageFileName, const SubImageReadRules& rules,
                                          bool allowBuiltinGlyphs, SubImageList& list)
{
    list.Clear();
    if (!imageFileName || !*imageFileName)
        return ImageDescriptionKind::None;

    std::string text;
    const std::string sheetName = SubImageTextNameFor(imageFileName);
    if (cFile::Exists(sheetName.c_str())) {
        if (ReadDescriptionFile(sheetName, text))
            list.Assign(ReadSubImageText(text, rules));
        return ImageDescriptionKind::SubImageText;
    }

    const std::string atlasName = AtlasNameFor(imageFileName);
    if (cFile::Exists(atlasName.c_str())) {
        if (!ReadDescriptionFile(atlasName, text))
            return ImageDescriptionKind::Atlas;
        std::vector<SubImageRect> regions;
        const AtlasStatus status = ReadAtlasText(text, rules, regions);
        // Assigned before the status is looked at, so the regions read so far survive a reported
        // problem.
        list.Assign(regions);
        if (status == AtlasStatus::Unrecognised)
            ReportAtlasProblem("Unrecognised .atlas file format: ", atlasName);
        else if (status == AtlasStatus::MultiplePages)
            ReportAtlasProblem("ZNT does not support multiple textures inside a single .atlas file: ",
                               atlasName);
        return ImageDescriptionKind::Atlas;
    }

    if (allowBuiltinGlyphs && IsBuiltinFontFileName(imageFileName)) {
        // The result is used without a null test, so each name accepted by IsBuiltinFontFileName
        // must also be known to FindBuiltinImage.
        list.Assign(BuiltinGlyphRects(*FindBuiltinImage(imageFileName), rules));
        return ImageDescriptionKind::BuiltinGlyphs;
    }
    return ImageDescriptionKind::None;
}
