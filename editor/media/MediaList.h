#pragma once
// The "Media" page's tree over the project's media folder: folders first,
// then files, each under its folder's item; a thumbnail icon for every PNG
// and JPEG image (colour, and a grey twin shown outside the base
// resolution); sprite sheets as an atlas item with one child per frame;
// the project's TrueType fonts registered with the engine. The main
// window's tree also offers the operations on media: its context menu,
// renaming by label editing and dragging onto the scene. Trees embedded in
// the animation editor and the image chooser list the same folder with the
// main tree's icons and report activations or selections to their owner.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dnd.h>
#include <wx/string.h>
#include <wx/treectrl.h>

class cAnimationFrameTarget;
class cImageChooserDialog;
class cProgressBar;
class wxImageList;
class wxMenu;

// The data of a folder, file or sprite-sheet frame item. An atlas item and
// the hidden root carry none.
class cFileInfo : public wxTreeItemData {
public:
    cFileInfo(bool folder, const wxString& itemPath) : isFolder(folder), path(itemPath) {}

    bool isFolder;
    // Folders and files: the absolute path with '/' separators. Frames:
    // the sprite-sheet frame's key.
    wxString path;
    // Images of the main tree: "raw:" + path. Frames: their key. Else empty.
    wxString enginePath;
};

// One icon of the tree: its key ("raw:" + the image's path, or a
// sprite-sheet frame's key), its bitmap and its place in the colour list.
struct MediaThumbnail {
    wxString path;
    wxBitmap bitmap;
    int iconIndex = -1;
};

class cMediaList : public wxTreeCtrl {
public:
    static constexpr int kFolderIcon = 0;
    static constexpr int kFileIcon = 1;

    // The context menu's commands.
    static constexpr int kAddFolderId = 10001;
    static constexpr int kCreateFolderId = 10002;
    static constexpr int kRenameFolderId = 10003;
    static constexpr int kDeleteFolderId = 10004;
    static constexpr int kRefreshId = 10005;
    static constexpr int kAddMediaId = 10006;
    static constexpr int kRenameMediaId = 10007;
    static constexpr int kDeleteMediaId = 10008;
    static constexpr int kCreateSpriteSheetId = 10009;

    // The main window's tree, with its menu, renaming and dragging.
    cMediaList(wxWindow* parent, unsigned iconSize);
    // The tree embedded in the animation editor: an activated image is
    // handed to the owner as a new frame.
    cMediaList(cAnimationFrameTarget* owner, wxWindow* parent, unsigned iconSize, const wxPoint& position,
               const wxSize& size, long style);
    // The tree embedded in the image chooser: it records the image the user
    // selects.
    cMediaList(cImageChooserDialog* owner, wxWindow* parent, unsigned iconSize, const wxPoint& position,
               const wxSize& size, long style);
    ~cMediaList() override;

    // Every '\' of the folder becomes '/'; the media folder is the folder
    // followed by "/media". Nothing is rescanned.
    void SetProjectFolder(const wxString& folder, const wxString& newFolderName);
    // Rebuilds items, icons, thumbnails and the font list from the media
    // folder on disk. Fonts known before keep their places ahead of new ones.
    void RefreshMediaTree();
    // Colour icons while the base resolution is shown, grey ones otherwise.
    // An embedded tree keeps the list its owner gave it.
    void SetBaseResolutionMode(bool base);
    // The icon made for that image, or null. A name without "raw:" is taken
    // relative to the project's media folder; names compare without regard
    // to case. The bitmap stays the tree's.
    const wxBitmap* FindThumbnail(const wxString& name, bool grey) const;
    // The position of the image among the owner's known images plus 2 (the
    // folder and file icons come first), or -1 when it is not known.
    int GetIconIndex(const wxString& enginePath) const;
    // The key of the image last selected in the image chooser's tree; empty
    // before any.
    wxString GetChosenImage() const { return chosenImage; }

    // Makes the thumbnail icon of an image (for a sprite-sheet frame: the
    // frame `path` of the atlas `parentImage` whose engine path is
    // `atlasEnginePath`) and returns its colour icon index; 1, the generic
    // file icon, when the file is no PNG or JPEG or did not load.
    int AddMediaImage(const wxString& path, cFileInfo* info, std::int64_t parentImage, const wxString& atlasEnginePath);
    // Lists a sprite sheet under the parent: an atlas item labelled with the
    // image's name without extension and one item per frame of the
    // description. False, with a warning and nothing added, when the
    // description cannot be read: the image is then listed as a plain one.
    bool AddAtlasSubImages(const wxTreeItemId& parent, const wxString& label, const wxString& descriptionPath,
                           const wxString& imagePath);
    // Records a thumbnail icon made for the image with that key: its grey
    // twin and itself are appended to the grey and colour lists. Returns its
    // colour icon index.
    int AddThumbnail(const wxString& key, const wxBitmap& colour);

    // ---- operations of the main tree ----
    void OnContextMenu(wxMouseEvent& event);
    // The context menu for the item at that point of the tree (null for the
    // empty area, and when the item is an atlas item, which has none); the
    // hit item becomes the menu's item and is selected.
    std::unique_ptr<wxMenu> PrepareContextMenu(const wxPoint& point);
    void OnMenuCommand(wxCommandEvent& event);
    // Copies a chosen folder's content into the media folder, then rescans.
    void OnAddFolder();
    // Copies one chosen file into the media folder, then rescans.
    void OnAddMedia();
    // A new folder named newFolderName, always made directly inside the
    // media folder; its item goes under the parent item (the root for null).
    void CreateFolder(const wxTreeItemId& parent);
    // After the user confirms: the file or folder and the sprites that use
    // it go (on disk only inside the project); the item always goes.
    void DeleteItem(const wxTreeItemId& item, cFileInfo* info, int commandId);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);
    wxTreeItemId GetMenuItem() const { return menuItem; }

    // How a drag out of the tree runs: by default a drop source on the tree,
    // copy only. The data object holds the payload as text.
    using DragRunner = std::function<wxDragResult(cMediaList& tree, wxDataObject& data)>;
    static void SetDragRunner(DragRunner runner);
    // The sprite-sheet writer run by "Create Sprite Sheet" on an image item;
    // while none is set the entry is shown disabled.
    using SpriteSheetWriter = std::function<void(cMediaList& tree, const cFileInfo& image)>;
    static void SetSpriteSheetWriter(SpriteSheetWriter writer);

    const std::vector<MediaThumbnail>& GetColourThumbnails() const { return colourThumbnails; }
    const std::vector<MediaThumbnail>& GetGreyThumbnails() const { return greyThumbnails; }
    wxImageList* GetColourImageList() const { return colourImageList; }
    wxImageList* GetGreyImageList() const { return greyImageList; }
    // An embedded tree's known images: the records its icons, activations
    // and selections are looked up in. Refreshes leave them as they are.
    void SetSharedThumbnails(const std::vector<MediaThumbnail>& thumbnails) { sharedThumbnails = thumbnails; }
    const std::vector<MediaThumbnail>& GetSharedThumbnails() const { return sharedThumbnails; }

    const wxString& GetMediaFolder() const { return mediaFolder; }
    const wxString& GetNewFolderName() const { return newFolderName; }
    unsigned GetIconSize() const { return iconSize; }
    bool IsEmbedded() const { return kind != 0; }
    bool ShowsColourIcons() const { return GetImageList() == colourImageList; }

    // The tree's skip rules, by path: system files, project data and
    // compiled files, atlas descriptions.
    static bool IsSkippedEntry(const wxString& path);
    static bool IsSkippedBelowMedia(const wxString& relativePath);
    // Whether the path names a PNG or JPEG image (case-sensitive).
    static bool IsPngOrJpg(const wxString& path);

private:
    void Init();
    void BuildImageLists();
    void ScanFolder();
    void AddFolderItems(const wxArrayString& paths, bool folders);
    wxTreeItemId FindFolderItem(const wxArrayString& components) const;
    void AddMediaItem(const wxTreeItemId& parent, const wxString& label, const wxString& path, bool folder);
    bool IsAtlasImage(const wxString& path, const wxString& label, const wxTreeItemId& parent);
    void AddFont(const wxString& path);
    static unsigned CountImageFiles(const wxArrayString& files);
    // The icon index of the owner's known image of that key, else `fallback`.
    int SharedIconIndex(const wxString& key, int fallback) const;
    const MediaThumbnail* FindShared(const wxString& key) const;
    // The image's pixels through the engine (a frame cut out of its atlas),
    // or an empty image when the engine could not load it.
    std::uint32_t LoadThumbnailSource(const wxString& path, std::int64_t parentImage);
    void ClearThumbnails();
    int AddThumbnailIcons(const wxString& key, const wxBitmap& colour, const wxBitmap& grey);
    // The new path's own checks; false (after saying why) when the rename
    // must not happen.
    bool RenameAllowed(const wxString& oldPath, const wxString& newPath, const wxString& label);
    // Items below a renamed folder, and the thumbnails of a renamed image,
    // follow the new path.
    void MoveItemPaths(const wxTreeItemId& item, const wxString& oldPath, const wxString& newPath);
    void MoveThumbnailKeys(const wxString& oldPath, const wxString& newPath);

    int kind = 0;  // 0 the main window's tree, 1 an embedded tree
    std::vector<MediaThumbnail> colourThumbnails;
    std::vector<MediaThumbnail> greyThumbnails;
    std::vector<MediaThumbnail> sharedThumbnails;
    // Lower-cased keys of the thumbnails to their first position, so that
    // the scene tree's icon look-ups do not walk the whole list.
    std::unordered_map<wxString, size_t> thumbnailIndex;
    cProgressBar* progress = nullptr;
    wxString mediaFolder;
    wxString newFolderName;
    unsigned iconSize;
    wxTreeItemId menuItem;
    cAnimationFrameTarget* animationDialog = nullptr;
    cImageChooserDialog* imageChooser = nullptr;
    wxImageList* greyImageList = nullptr;
    wxImageList* colourImageList = nullptr;
    wxString chosenImage;
};
