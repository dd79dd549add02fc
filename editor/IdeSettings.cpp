/*
 * Takes the projects folder out of the IDE's settings text. ReadProjectsFolderSetting loads the
 * whole file and passes it to ParseProjectsFolder; a missing file or key leaves
 * EditorState::projectsFolder as it was.
 */
#include "editor/IdeSettings.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "editor/EditorState.h"
#include "editor/TextCodec.h"
#include "editor/UserFolders.h"

bool ParseProjectsFolder(const std::string& content, wxString& folder)
{
    static const std::string kKey = "project_file_path=";
    bool found = false;
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line.find(kKey) == std::string::npos)
            continue;
        std::string value = line.substr(line.find('=') + 1);
        std::string cleaned;
        for (char c : value)
            if (c != '\r')
                cleaned += c;
        std::string single;
        // Skipping the second of each pair, not every repeat, turns four backslashes into two and
        // leaves a lone one alone.
        for (size_t i = 0; i < cleaned.size(); ++i) {
            single += cleaned[i];
            if (cleaned[i] == '\\' && i + 1 < cleaned.size() && cleaned[i + 1] == '\\')
                ++i;
        }
        // Overwritten by each further match, so the last line wins.
        folder = TextFromFileBytes(single);
        found = true;
    }
    return found;
}

void ReadProjectsFolderSetting()
{
    std::ifstream file(UserFolders::IdeSettingsFile().utf8_string(), std::ios::binary);
    if (!file)
        return;
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    wxString folder;
    if (ParseProjectsFolder(content, folder))
        EditorState::projectsFolder = folder;
}
