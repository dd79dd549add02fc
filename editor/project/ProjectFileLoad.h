#pragma once
// The project grammar over the tag reader: "project" elements hold
// "settings", whose children are settings by key; "entity" elements hold
// "properties", each of which becomes one entity record.

#include <string>
#include <string_view>
#include <vector>

#include "editor/project/ParseFile.h"
#include "editor/project/ProjectEntityRecord.h"

namespace Scenewright {

class cProjectFileLoad : public cParseFile {
public:
    /// Parses the data file at path; false when it could not be read whole.
    virtual bool Load(const std::string& path);

    size_t GetEntityRecordCount() const { return records.size(); }
    /// The record at index, in file order; an empty record past the end.
    const ProjectEntityRecord& GetEntityRecord(size_t index) const;
    const std::vector<ProjectEntityRecord>& GetEntityRecords() const { return records; }

protected:
    bool OnTag(std::string_view name) override;
    /// Reads a "settings" element's children through OnSettingValue.
    virtual void ReadSettings();
    /// Reads the setting named key when it knows it; the loader knows none.
    virtual bool OnSettingValue(std::string_view key);

    /// The records in file order, owned here.
    std::vector<ProjectEntityRecord> records;

private:
    void ReadEntity();
    bool ReadEntityValue(std::string_view key, ProjectEntityRecord& record, int& textLines);
};

} // namespace Scenewright
