/*
 * Sets up the media tree in its main and embedded forms and keeps its icons and thumbnail records.
 * Each constructor stores the form and the owner, then runs Init, which builds the icon lists,
 * adds the root and binds the events that form needs. The main tree owns a colour and a grey image
 * list filled in the same order, so one icon index fits both. Embedded trees own neither and look
 * icons up in the shared records. AddThumbnail extends both lists, both record vectors and the
 * index that FindThumbnail reads.
 */
#include "editor/media/MediaList.h"

#include <algorithm>

#include <wx/filefn.h>
#include <wx/imaglist.h>
#include <wx/msgdlg.h>

#include "editor/GuiPicture.h"
#include "editor/media/ThumbnailIcon.h"
#include "editor/project/ProjectFile.h"

namespace {

// A square icon of the tree's size; an empty picture stays empty but keeps
// the icon positions of the list.
wxImage IconOfSize(const wxImage& image, unsigned size)
{
    if (!image.IsOk()) {
        wxImage blank(static_cast<int>(size), static_cast<int>(size));
        // InitAlpha starts out opaque, so the alpha is zeroed to get a transparent icon instead of
        // a black square.
        blank.InitAlpha();
        std::fill_n(blank.GetAlpha(), size_t(size) * size, static_cast<unsigned char>(0));
        return blank;
    }
    if (unsigned(image.GetWidth()) == size && unsigned(image.GetHeight()) == size)
        return image;
    return image.Scale(int(size), int(size), wxIMAGE_QUALITY_NEAREST);
}

}  // namespace

cMediaList::cMediaList(wxWindow* parent, unsigned size)
    : wxTreeCtrl(parent, wxID_ANY, wxPoint(0, 0), wxSize(300, 250),
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxBORDER_NONE, wxDefaultValidator,
                 "treeCtrl"),
      kind(0),
      iconSize(size)
{
    Init();
}

cMediaList::cMediaList(cAnimationFrameTarget* owner, wxWindow* parent, unsigned size, const wxPoint& position,
                       const wxSize& treeSize, long style)
    : wxTreeCtrl(parent, wxID_ANY, position, treeSize, style, wxDefaultValidator, "treeCtrl"),
      kind(1),
      iconSize(size),
      animationDialog(owner)
{
    Init();
}

cMediaList::cMediaList(cImageChooserDialog* owner, wxWindow* parent, unsigned size, const wxPoint& position,
                       const wxSize& treeSize, long style)
    : wxTreeCtrl(parent, wxID_ANY, position, treeSize, style, wxDefaultValidator, "treeCtrl"),
      kind(1),
      iconSize(size),
      imageChooser(owner)
{
    Init();
}

cMediaList::~cMediaList()
{
    // The tree shows one of the two lists without owning it; an embedded
    // tree owns neither.
    SetImageList(nullptr);
    delete colourImageList;
    delete greyImageList;
}

void cMediaList::Init()
{
    chosenImage.clear();
    progress = nullptr;
    BuildImageLists();
    // This flips the flag instead of setting it: the root is hidden only if the style passed to
    // the constructor left the flag out.
    ToggleWindowStyle(wxTR_HIDE_ROOT);
    AddRoot("Project");
    Refresh();
    Update();
    if (!IsEmbedded()) {
        Bind(wxEVT_RIGHT_DOWN, &cMediaList::OnContextMenu, this);
        Bind(wxEVT_TREE_END_LABEL_EDIT, &cMediaList::OnEndLabelEdit, this);
        Bind(wxEVT_TREE_BEGIN_DRAG, &cMediaList::OnBeginDrag, this);
        // The context menu's commands come back to the tree that showed it.
        Bind(wxEVT_MENU, &cMediaList::OnMenuCommand, this, kAddFolderId, kCreateSpriteSheetId);
    } else if (animationDialog) {
        Bind(wxEVT_TREE_ITEM_ACTIVATED, &cMediaList::OnItemActivated, this);
    } else if (imageChooser) {
        Bind(wxEVT_TREE_SEL_CHANGED, &cMediaList::OnSelectionChanged, this);
    }
}

bool cMediaList::IsSkippedEntry(const wxString& path)
{
    return path.EndsWith("desktop.ini") || path.EndsWith(".DS_Store") || path.EndsWith(".db");
}

bool cMediaList::IsSkippedBelowMedia(const wxString& relativePath)
{
    // Matches anywhere in the path, so a folder whose name contains one of these texts takes
    // everything below it along.
    return relativePath.Contains(".zntd") || relativePath.Contains(".byc") || relativePath.Contains(" subimages.txt");
}

bool cMediaList::IsPngOrJpg(const wxString& path)
{
    return path.Contains(".png") || path.Contains(".jpg");
}

void cMediaList::BuildImageLists()
{
    // An embedded tree shows the main tree's icons and owns no list.
    if (IsEmbedded())
        return;
    // SetImageList does not take ownership, so the tree must let go of the list before it is
    // deleted, or it would keep a dangling pointer.
    SetImageList(nullptr);
    delete colourImageList;
    delete greyImageList;
    colourImageList = nullptr;
    greyImageList = nullptr;

    const wxImage plus = LoadGuiImage("GUI/plus.png");
    if (!plus.IsOk()) {
        // Where the editor looked for its pictures.
        wxMessageBox(wxGetCwd(), "info", wxOK | wxCENTRE);
    }
    const wxImage folder = IconOfSize(LoadGuiImage("GUI/folder.png", wxBITMAP_TYPE_PNG), iconSize);
    const wxImage file = IconOfSize(plus, iconSize);
    colourImageList = new wxImageList(int(iconSize), int(iconSize), true, 2);
    // The order fixes the indices: folder is kFolderIcon (0), file is kFileIcon (1), and
    // thumbnails follow from 2.
    colourImageList->Add(wxBitmap(folder));
    colourImageList->Add(wxBitmap(file));
    greyImageList = new wxImageList(int(iconSize), int(iconSize), true, 2);
    greyImageList->Add(wxBitmap(ThumbnailIcon::Grey(folder)));
    greyImageList->Add(wxBitmap(ThumbnailIcon::Grey(file)));
    SetImageList(colourImageList);
}

void cMediaList::SetProjectFolder(const wxString& folder, const wxString& name)
{
    // For example, the folder C:\p gives the media folder C:/p/media.
    wxString forward = folder;
    forward.Replace("\\", "/");
    mediaFolder = forward + "/media";
    newFolderName = name;
}

void cMediaList::SetBaseResolutionMode(bool base)
{
    // An embedded tree's own list pointers are null, so going on would take away the icons its
    // owner gave it.
    if (IsEmbedded())
        return;
    SetImageList(base ? colourImageList : greyImageList);
}

const wxBitmap* cMediaList::FindThumbnail(const wxString& name, bool grey) const
{
    // With the project in /p, the name A.png becomes raw:/p/media/A.png and is looked up in lower
    // case.
    const wxString key =
        name.Contains("raw:") ? name : "raw:" + wxString::FromUTF8(GetProjectFile().GetProjectFolder()) + "/media/" + name;
    const auto found = thumbnailIndex.find(key.Lower());
    if (found == thumbnailIndex.end())
        return nullptr;
    // One position serves both vectors because their records are added in pairs. The pointer
    // refers into a vector, so it must not be kept across a later AddThumbnail or ClearThumbnails.
    return grey ? &greyThumbnails[found->second].bitmap : &colourThumbnails[found->second].bitmap;
}

int cMediaList::GetIconIndex(const wxString& enginePath) const
{
    // Works from the position alone: record 0 gives 2 whatever its stored iconIndex, which is what
    // SharedIconIndex returns. The path must match exactly, case included.
    for (size_t i = 0; i < sharedThumbnails.size(); ++i)
        if (sharedThumbnails[i].path == enginePath)
            return int(i) + 2;
    return -1;
}

const MediaThumbnail* cMediaList::FindShared(const wxString& key) const
{
    for (const MediaThumbnail& known : sharedThumbnails)
        if (known.path == key)
            return &known;
    return nullptr;
}

int cMediaList::SharedIconIndex(const wxString& key, int fallback) const
{
    const MediaThumbnail* known = FindShared(key);
    return known ? known->iconIndex : fallback;
}

int cMediaList::AddThumbnail(const wxString& key, const wxBitmap& colour)
{
    return AddThumbnailIcons(key, colour, wxBitmap(ThumbnailIcon::Grey(colour.ConvertToImage())));
}

int cMediaList::AddThumbnailIcons(const wxString& key, const wxBitmap& colour, const wxBitmap& grey)
{
    // The grey record carries -1; the icon index is kept in the colour record only.
    greyThumbnails.push_back(MediaThumbnail{key, grey, -1});
    if (greyImageList)
        greyImageList->Add(grey);
    // Read before the append, when the count equals the new icon's position: with just the folder
    // and file icons present, the first thumbnail gets 2.
    const int index = colourImageList ? colourImageList->GetImageCount() : -1;
    if (colourImageList)
        colourImageList->Add(colour);
    colourThumbnails.push_back(MediaThumbnail{key, colour, index});
    // The first record of a key is the one found.
    thumbnailIndex.emplace(key.Lower(), colourThumbnails.size() - 1);
    return index;
}

void cMediaList::ClearThumbnails()
{
    // The index holds positions in these vectors, so all three are emptied together. The image
    // lists keep their icons until BuildImageLists replaces them.
    colourThumbnails.clear();
    greyThumbnails.clear();
    thumbnailIndex.clear();
}
