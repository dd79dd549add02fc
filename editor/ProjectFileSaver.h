#pragma once
// Saving the open project: the scene manager's scenes and entities made
// records (editor/ProjectRecords.h) and written by the project writer into
// a data file, atomically. The quit question, Save, Save As, Export Data and
// the automatic save all come here.

#include <string>

#include "editor/ProjectSaver.h"

class cSceneManager;

// The open project as it stands in the editor, written to the data file at
// dataPath. False with the reason in error when it could not be written (the
// file is then as it was). notes, when given, receives what the writer had
// to change in values the format cannot hold (empty when nothing).
bool WriteEditorProject(cSceneManager& manager, const std::string& dataPath, std::string& error,
                        std::string* notes = nullptr);

// The saver the editor installs: the open project into its own data file.
class cProjectFileSaver : public cProjectSaver {
public:
    cProjectFileSaver();
    // For tests: a manager of their own instead of the editor's.
    explicit cProjectFileSaver(cSceneManager& manager);

    bool HasOpenProject() const override;
    // A successful save leaves no unsaved changes.
    bool SaveProject(wxString& failure) override;
    // What the last save had to change in values the format cannot hold.
    const wxString& GetLastNotes() const { return m_notes; }

private:
    cSceneManager& m_manager;
    wxString m_notes;
};
