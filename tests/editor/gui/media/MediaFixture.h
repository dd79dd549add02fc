#pragma once
// The main window's media tree over a generated project, with the engine
// started beside it on the headless GL host (as the scene canvas starts it
// in the editor) so that thumbnails are made through the engine, the scene
// manager set up with one scene, and the toolkit's log recorded instead of
// shown.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/log.h>
#include <wx/treectrl.h>

#include "editor/media/MediaList.h"
#include "tests/editor/gui/GuiTestSupport.h"
#include "tests/support/EglHost.h"

namespace zntest {

struct Colour {
    unsigned char r, g, b, a;
};

// The toolkit's log records, with where they were logged from.
class RecordingLog : public wxLog {
public:
    struct Record {
        wxLogLevel level;
        wxString text;
        std::string file;
        std::string function;
    };
    std::vector<Record> records;
    bool Logged(wxLogLevel level, const wxString& text) const;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;
};

class MediaTreeTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    cMediaList* tree() { return frame()->GetMediaList(); }
    std::filesystem::path Media() const { return project / "media"; }
    std::string MediaPath(const std::string& name) const { return (Media() / name).string(); }
    wxString Key(const std::string& name) const { return "raw:" + wxString::FromUTF8(MediaPath(name)); }

    // Image files of one colour under the media
    // folder; the path returned.
    std::string WritePng(const std::string& name, int width, int height, Colour colour);
    std::string WriteJpg(const std::string& name, int width, int height, Colour colour);
    // A sheet of cells side by side, each `cell` pixels square, and its
    // " subimages.txt" naming them.
    std::string WriteAtlas(const std::string& name, const std::string& extension, int cell,
                           const std::vector<std::pair<std::string, Colour>>& cells);

    // Items by label path below the root ("levels/deep/two.png").
    wxTreeItemId Item(const wxString& labels) const;
    std::vector<wxString> Children(const wxTreeItemId& parent) const;
    cFileInfo* Info(const wxTreeItemId& item) const;

    static std::vector<std::string> engineErrors;
    std::filesystem::path project;
    std::unique_ptr<EglHost> host;
    RecordingLog* log = nullptr;
    wxLog* previousLog = nullptr;
};

// The pixel of a bitmap.
Colour PixelOf(const wxBitmap& bitmap, int x, int y);

}  // namespace zntest
