// "Create Sprite Sheet" on an image of the main media tree: the frame counts
// asked for, the description written beside the image, the tree rescanned.

#include <cstdio>
#include <string>

#include <wx/image.h>

#include "editor/EditorState.h"
#include "editor/media/MediaList.h"
#include "editor/media/SpriteSheetDialog.h"
#include "editor/media/rules/AtlasDescription.h"
#include "editor/media/rules/SpriteSheet.h"

namespace {

// Keys typed into the dialog must not reach the engine, however the
// dialog ends.
class KeyboardHeld {
public:
    KeyboardHeld() { uiHasKeyboard = true; }
    ~KeyboardHeld() { uiHasKeyboard = false; }
    KeyboardHeld(const KeyboardHeld&) = delete;
    KeyboardHeld& operator=(const KeyboardHeld&) = delete;
};

// The image's size as the toolkit reads it; 0 x 0 (after the toolkit's own
// report) when it cannot.
wxSize ImageSize(const wxString& imagePath)
{
    wxImage image;
    if (!image.LoadFile(imagePath, wxBITMAP_TYPE_ANY) || !image.IsOk())
        return wxSize(0, 0);
    return image.GetSize();
}

// Writes the description of the image sliced across x down; false when the
// file cannot be opened, in which case nothing is written.
bool WriteDescription(const std::string& path, const wxSize& image, unsigned across, unsigned down)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    MediaRules::ForEachSheetFrame(unsigned(image.x), unsigned(image.y), across, down,
                                  [file](const MediaRules::SheetFrame& frame) {
                                      const std::string line = MediaRules::SheetLine(frame);
                                      std::fwrite(line.data(), 1, line.size(), file);
                                  });
    std::fclose(file);
    return true;
}

}  // namespace

void cMediaList::CreateSpriteSheet(const wxString& imagePath)
{
    const std::string descriptionPath = MediaRules::AtlasDescriptionPath(imagePath.utf8_string());
    // The counts are checked against the image's size, so it is read first.
    const wxSize image = ImageSize(imagePath);

    const KeyboardHeld keyboard;
    cSpriteSheetDialog dialog("Create Sprite Sheet", unsigned(image.x), unsigned(image.y));
    dialog.SetParent(this);
    dialog.CentreOnScreen(wxBOTH);
    dialog.ShowModal();
    if (!dialog.IsAccepted())
        return;
    // The dialog accepts only counts from 1 to the image's width and height.
    const unsigned across = unsigned(dialog.GetFramesAcross());
    const unsigned down = unsigned(dialog.GetFramesDown());
    if (WriteDescription(descriptionPath, image, across, down))
        RefreshMediaTree();
}
