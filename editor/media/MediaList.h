#pragma once
// The "Media" page's tree over the project's media folder: folders first,
// then files, each under its folder's item, and the project's TrueType
// fonts registered with the engine. The media library grows it with
// thumbnails, atlas frames and the operations on media.

#include <vector>

#include <wx/bitmap.h>
#include <wx/string.h>
#include <wx/treectrl.h>

class cImageChooserDialog;
class wxImageList;

// The data of a folder or file item.
class cFileInfo : public wxTreeItemData {
public:
    cFileInfo(bool folder, const wxString& itemPath) : isFolder(folder), path(itemPath) {}

    bool isFolder;
    wxString path;        // absolute, with '/' separators
    wxString enginePath;  // "raw:" + path for images
};

// One icon of the tree: its key ("raw:" + the image's path) and bitmap.
struct MediaThumbnail {
    wxString path;
    wxBitmap bitmap;
    int iconIndex = -1;
};

class cMediaList : public wxTreeCtrl {
public:
    static constexpr int kFolderIcon = 0;
    static constexpr int kFileIcon = 1;

    cMediaList(wxWindow* parent, unsigned iconSize);
    // The tree embedded in the image chooser: it lists the same media folder
    // with the main tree's icons (its owner hands it their list and a copy of
    // the main tree's thumbnail records before the first refresh) and records
    // the image the user selects.
    cMediaList(cImageChooserDialog* owner, wxWindow* parent, unsigned iconSize, const wxPoint& position,
               const wxSize& size, long style);
    ~cMediaList() override;

    // Every '\' of the folder becomes '/'; the media folder is the folder
    // followed by "/media". Nothing is rescanned.
    void SetProjectFolder(const wxString& folder, const wxString& newFolderName);
    // Rebuilds the tree and the font list from the media folder on disk.
    void RefreshMediaTree();
    // Colour icons while the base resolution is shown, grey ones otherwise.
    void SetBaseResolutionMode(bool base);
    // The icon made for that image, or null. A name without "raw:" is taken
    // relative to the media folder; names compare without regard to case.
    const wxBitmap* FindThumbnail(const wxString& name, bool grey) const;

    // Records a thumbnail icon made for the image with that key ("raw:" +
    // path, or a sprite-sheet frame's key): its grey twin and itself are
    // appended to the grey and colour lists. Returns its colour icon index.
    int AddThumbnail(const wxString& key, const wxBitmap& colour);
    const std::vector<MediaThumbnail>& GetColourThumbnails() const { return colourThumbnails; }
    wxImageList* GetColourImageList() const { return colourImageList; }
    // An embedded tree's known images: the records its selection is checked
    // against. Refreshes leave them as they are.
    void SetSharedThumbnails(const std::vector<MediaThumbnail>& thumbnails) { sharedThumbnails = thumbnails; }
    // The key of the image last selected in the image chooser's tree; empty
    // before any.
    wxString GetChosenImage() const { return chosenImage; }

    const wxString& GetMediaFolder() const { return mediaFolder; }
    const wxString& GetNewFolderName() const { return newFolderName; }
    unsigned GetIconSize() const { return iconSize; }
    bool ShowsColourIcons() const { return GetImageList() == colourImageList; }

    // The tree's skip rules, by path: system files, project data and
    // compiled files, atlas descriptions.
    static bool IsSkippedEntry(const wxString& path);
    static bool IsSkippedBelowMedia(const wxString& relativePath);

private:
    void BuildImageLists();
    void AddFolderItems(const wxArrayString& paths, bool folders);
    void AddFont(const wxString& path);
    void OnSelectionChanged(wxTreeEvent& event);
    bool IsEmbedded() const { return imageChooser != nullptr; }

    std::vector<MediaThumbnail> colourThumbnails;
    std::vector<MediaThumbnail> greyThumbnails;
    wxString mediaFolder;
    wxString newFolderName;
    unsigned iconSize;
    wxImageList* greyImageList = nullptr;
    wxImageList* colourImageList = nullptr;
    std::vector<MediaThumbnail> sharedThumbnails;
    cImageChooserDialog* imageChooser = nullptr;
    wxString chosenImage;
};
