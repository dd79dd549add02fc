// Fuzzes the project reader with arbitrary bytes: it must never crash, hang
// or leak; every value it keeps must be UTF-8 without NULs; and whatever it
// read must save to a file that reads back as the same project, so that
// saving that again gives the very same bytes.
//
// covers: editor/project/ParseFile.cpp
// covers: editor/project/DataTextCleaner.cpp
// covers: editor/project/ProjectFileLoad.cpp
// covers: editor/project/CompositeValues.cpp
// covers: editor/project/FileText.cpp
// covers: editor/project/NumberText.cpp
// covers: editor/project/ProjectWriter.cpp

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "editor/project/CompositeValues.h"
#include "editor/project/DataTextCleaner.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/project/ProjectWriter.h"
#include "engine/base/Utf8Codec.h"

namespace {

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void CheckText(const std::string& text)
{
    Check(std::memchr(text.data(), '\0', text.size()) == nullptr);
    Check(Utf8Validate(text.c_str(), nullptr, int32_t(text.size())));
}

void CheckRecord(const ProjectEntityRecord& record)
{
    for (const std::string* text : {&record.type, &record.name, &record.image, &record.subimage, &record.text,
                                    &record.dynamicRes, &record.font, &record.buttonDown, &record.buttonUp,
                                    &record.buttonText, &record.particleImage, &record.particleColours,
                                    &record.particleScales, &record.particleForces}) {
        CheckText(*text);
    }
    for (const std::string& custom : record.customValues) {
        CheckText(custom);
    }
    for (const ProjectAnimationRecord& animation : record.animations) {
        CheckText(animation.name);
        CheckText(animation.atlas);
        for (const std::string& frame : animation.frames) {
            CheckText(frame);
        }
    }
    // The list readers take whatever a value holds.
    std::vector<std::string> items;
    Scenewright::SplitBySpaces(record.dynamicRes, items);
    const auto layouts = Scenewright::ParseDynamicRes(record.dynamicRes);
    Check(layouts.empty() || layouts.size() * 6 == items.size());
    Scenewright::ParseParticleColours(record.particleColours);
    Scenewright::ParseParticleScales(record.particleScales);
    Scenewright::ParseParticleForces(record.particleForces);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Far past any input the fuzzer makes; it also bounds the padded copy.
    if (size > (size_t(1) << 26))
        return 0;
    ProjectSettings::Reset();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The fast cleaning pass gives what the plain rule gives.
    std::vector<char> fast(size + Scenewright::kDataTextPadding, '\0');
    std::memcpy(fast.data(), data, size);
    std::vector<char> plain = fast;
    const size_t fastLength = Scenewright::CleanDataText(fast.data(), size);
    const size_t plainLength = Scenewright::CleanDataTextPlain(plain.data(), size);
    Check(fastLength == plainLength && fast == plain);

    cProjectFile read;
    Check(read.LoadBytes("/fuzz/project.znte", bytes));
    Check(read.IsLoaded());
    for (const ProjectEntityRecord& record : read.GetEntityRecords()) {
        CheckRecord(record);
    }
    CheckText(ProjectSettings::customResolutions);
    CheckText(ProjectSettings::sceneColours);
    CheckText(ProjectSettings::sceneSizes);
    Scenewright::ParseCustomResolutions(ProjectSettings::customResolutions);
    Scenewright::ParseSceneSizes(ProjectSettings::sceneSizes);
    std::vector<Scenewright::SceneColour> colours;
    Scenewright::ParseSceneColours(ProjectSettings::sceneColours, 3, colours);

    const std::string first = FormatProjectData(read);
    CheckText(first);

    ProjectSettings::Reset();
    cProjectFile reread;
    Check(reread.LoadBytes("/fuzz/project.znte", first));
    Check(reread.GetLoadWarning().empty());
    Check(reread.GetEntityRecordCount() == read.GetEntityRecordCount());
    std::string notes;
    const std::string second = FormatProjectData(reread, &notes);
    Check(notes.empty());
    Check(second == first);
    return 0;
}
