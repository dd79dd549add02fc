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
    int textLines = 0;
    ReadValues([&](std::string_view key) { return ReadEntityValue(key, record, textLines); });
    records.push_back(std::move(record));
}

bool cProjectFileLoad::ReadEntityValue(std::string_view key, ProjectEntityRecord& record, int& textLines)
{
    const EntityKey* entityKey = FindEntityKey(key);
    if (!entityKey) {
        return false;
    }
    std::string value;
    switch (entityKey->kind) {
    case EntityKeyKind::Text: {
        std::string& field = record.*(entityKey->text);
        field.clear();
        ReadText(field);
        MakeValueUtf8(field);
        break;
    }
    case EntityKeyKind::Integer:
        ReadText(value);
        record.*(entityKey->integer) = ParseInteger(value);
        break;
    case EntityKeyKind::Real:
        ReadText(value);
        record.*(entityKey->real) = ParseReal(value);
        break;
    case EntityKeyKind::TextLine: {
        BeginTextLine(record.text, textLines);
        const size_t from = record.text.size();
        ReadText(record.text);
        MakeValueUtf8(record.text, from);
        ++textLines;
        break;
    }
    case EntityKeyKind::Custom:
        record.customValues.emplace_back();
        ReadText(record.customValues.back());
        MakeValueUtf8(record.customValues.back());
        break;
    case EntityKeyKind::AnimSet:
        record.animations.emplace_back();
        ReadText(record.animations.back().name);
        MakeValueUtf8(record.animations.back().name);
        break;
    case EntityKeyKind::AnimSpeed:
        ReadText(value);
        if (!record.animations.empty()) {
            record.animations.back().speed = ParseReal(value);
        }
        break;
    case EntityKeyKind::AnimLoop:
        ReadText(value);
        if (!record.animations.empty()) {
            record.animations.back().loop = ParseInteger(value);
        }
        break;
    case EntityKeyKind::AnimFrame:
        ReadText(value);
        if (!record.animations.empty()) {
            MakeValueUtf8(value);
            record.animations.back().frames.push_back(std::move(value));
        }
        break;
    case EntityKeyKind::AnimAtlas:
        ReadText(value);
        if (!record.animations.empty()) {
            MakeValueUtf8(value);
            record.animations.back().atlas = std::move(value);
        }
        break;
    case EntityKeyKind::Ignored:
        ReadText(value);
        break;
    }
    return true;
}

} // namespace Scenewright
