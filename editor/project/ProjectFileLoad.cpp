/*
 * Turns the elements of a project data file into settings and entity records. OnTag picks the
 * element, and ReadEntity builds one record from the keys of a "properties" child. ReadEntityValue
 * looks a key up in the entity key table, whose kind decides how the value is converted and which
 * field receives it. Settings pass to OnSettingValue, which a derived class overrides. Records are
 * appended here and not cleared, so emptying the list before another load is left to others.
 */
#include "editor/project/ProjectFileLoad.h"

#include "editor/project/EntityKeys.h"
#include "editor/project/FileText.h"
#include "editor/project/MultiLineText.h"
#include "editor/project/NumberText.h"

namespace Scenewright {

bool cProjectFileLoad::Load(const std::string& path)
{
    return ParseFile(path);
}

const ProjectEntityRecord& cProjectFileLoad::GetEntityRecord(size_t index) const
{
    // Static, so the reference handed out for a bad index stays valid after the call; an index
    // equal to the count already gets it.
    static const ProjectEntityRecord none;
    return index < records.size() ? records[index] : none;
}

bool cProjectFileLoad::OnTag(std::string_view name)
{
    if (name == "entity") {
        ReadChildren("properties", [this] { ReadEntity(); });
        return true;
    }
    if (name == "project") {
        ReadChildren("settings", [this] { ReadSettings(); });
        return true;
    }
    return false;
}

void cProjectFileLoad::ReadSettings()
{
    ReadValues([this](std::string_view key) { return OnSettingValue(key); });
}

bool cProjectFileLoad::OnSettingValue(std::string_view)
{
    return false;
}

// The record is filled on the stack and appended when complete: a value may
// hold a nested "entity" whose records are appended first, and a reference
// into the list would not survive that.
void cProjectFileLoad::ReadEntity()
{
    ProjectEntityRecord record;
    // A count is kept because the text alone cannot tell: after an empty first line it may still
    // be empty.
    int textLines = 0;
    ReadValues([&](std::string_view key) { return ReadEntityValue(key, record, textLines); });
    records.push_back(std::move(record));
}

bool cProjectFileLoad::ReadEntityValue(std::string_view key, ProjectEntityRecord& record, int& textLines)
{
    // An unknown key is refused before its value is read, so the value is still unread when the
    // caller gets false.
    const EntityKey* entityKey = FindEntityKey(key);
    if (!entityKey) {
        return false;
    }
    std::string scratch;
    switch (entityKey->kind) {
    case EntityKeyKind::Text: {
        std::string& field = record.*(entityKey->text);
        field.assign(ReadValue(scratch));
        MakeValueUtf8(field);
        break;
    }
    case EntityKeyKind::Integer:
        record.*(entityKey->integer) = ParseInteger(ReadValue(scratch));
        break;
    case EntityKeyKind::Real:
        record.*(entityKey->real) = ParseReal(ReadValue(scratch));
        break;
    case EntityKeyKind::TextLine: {
        BeginTextLine(record.text, textLines);
        // Taken after BeginTextLine, so the conversion below covers this line's bytes and leaves
        // earlier, already converted lines alone.
        const size_t from = record.text.size();
        ReadText(record.text);
        MakeValueUtf8(record.text, from);
        ++textLines;
        break;
    }
    // Repeated keys add up in file order here, whereas a repeated Text, Integer or Real key
    // overwrites the earlier value.
    case EntityKeyKind::Custom:
        record.customValues.emplace_back(ReadValue(scratch));
        MakeValueUtf8(record.customValues.back());
        break;
    // Starts a new animation; the speed, loop, frame and atlas keys that follow belong to the last
    // one started, so their order in the file matters.
    case EntityKeyKind::AnimSet:
        record.animations.emplace_back();
        record.animations.back().name.assign(ReadValue(scratch));
        MakeValueUtf8(record.animations.back().name);
        break;
    case EntityKeyKind::AnimSpeed: {
        // Read before the check, so the value is consumed even when no animation has been started;
        // it is then dropped.
        const std::string_view value = ReadValue(scratch);
        if (!record.animations.empty()) {
            record.animations.back().speed = ParseReal(value);
        }
        break;
    }
    case EntityKeyKind::AnimLoop: {
        const std::string_view value = ReadValue(scratch);
        if (!record.animations.empty()) {
            record.animations.back().loop = ParseInteger(value);
        }
        break;
    }
    case EntityKeyKind::AnimFrame: {
        const std::string_view value = ReadValue(scratch);
        if (!record.animations.empty()) {
            record.animations.back().frames.emplace_back(value);
            MakeValueUtf8(record.animations.back().frames.back());
        }
        break;
    }
    case EntityKeyKind::AnimAtlas: {
        const std::string_view value = ReadValue(scratch);
        if (!record.animations.empty()) {
            record.animations.back().atlas.assign(value);
            MakeValueUtf8(record.animations.back().atlas);
        }
        break;
    }
    case EntityKeyKind::Ignored:
        ReadValue(scratch);
        break;
    }
    return true;
}

} // namespace Scenewright
