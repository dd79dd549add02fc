#include "editor/media/MediaList.h"

#include <wx/artprov.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/log.h>

#include "editor/GuiPicture.h"
#include "editor/TextCodec.h"
#include "editor/media/MediaFont.h"
#include "engine/core/EngineCommands.h"

namespace {

class cDirectoryTraverser : public wxDirTraverser {
public:
    cDirectoryTraverser(wxArrayString& folders, wxArrayString& files) : m_folders(folders), m_files(files) {}

    wxDirTraverseResult OnDir(const wxString& path) override
    {
        if (!cMediaList::IsSkippedEntry(path))
            m_folders.Add(path);
        return wxDIR_CONTINUE;
    }
    wxDirTraverseResult OnFile(const wxString& path) override
    {
        if (!cMediaList::IsSkippedEntry(path))
            m_files.Add(path);
        return wxDIR_CONTINUE;
    }

private:
    wxArrayString& m_folders;
    wxArrayString& m_files;
};

wxBitmap Greyed(const wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return bitmap;
    return wxBitmap(bitmap.ConvertToImage().ConvertToGreyscale(0.297, 0.589, 0.114));
}

// A square icon of the tree's size; an empty picture stays empty but keeps
// the icon positions of the list.
wxBitmap IconOfSize(const wxImage& image, unsigned size)
{
    if (!image.IsOk()) {
        wxImage blank(static_cast<int>(size), static_cast<int>(size));
        blank.InitAlpha();
        for (unsigned y = 0; y < size; ++y)
            for (unsigned x = 0; x < size; ++x)
                blank.SetAlpha(int(x), int(y), 0);
        return wxBitmap(blank);
    }
    if (unsigned(image.GetWidth()) == size && unsigned(image.GetHeight()) == size)
        return wxBitmap(image);
    return wxBitmap(image.Scale(int(size), int(size), wxIMAGE_QUALITY_NEAREST));
}

}  // namespace

cMediaList::cMediaList(wxWindow* parent, unsigned size)
    : wxTreeCtrl(parent, wxID_ANY, wxPoint(0, 0), wxSize(300, 250),
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxBORDER_NONE, wxDefaultValidator,
                 "treeCtrl"),
      iconSize(size)
{
    BuildImageLists();
    ToggleWindowStyle(wxTR_HIDE_ROOT);
    AddRoot("Project");
    Refresh();
    Update();
}

cMediaList::cMediaList(cImageChooserDialog* owner, wxWindow* parent, unsigned size, const wxPoint& position,
                       const wxSize& treeSize, long style)
    : wxTreeCtrl(parent, wxID_ANY, position, treeSize, style, wxDefaultValidator, "treeCtrl"),
      iconSize(size),
      imageChooser(owner)
{
    ToggleWindowStyle(wxTR_HIDE_ROOT);
    AddRoot("Project");
    Refresh();
    Update();
    Bind(wxEVT_TREE_SEL_CHANGED, &cMediaList::OnSelectionChanged, this);
}

cMediaList::~cMediaList()
{
    // The tree shows one of the two lists without owning it.
    SetImageList(nullptr);
    delete colourImageList;
    delete greyImageList;
}

bool cMediaList::IsSkippedEntry(const wxString& path)
{
    return path.EndsWith("desktop.ini") || path.EndsWith(".DS_Store") || path.EndsWith(".db");
}

bool cMediaList::IsSkippedBelowMedia(const wxString& relativePath)
{
    return relativePath.Contains(".zntd") || relativePath.Contains(".byc") || relativePath.Contains(" subimages.txt");
}

void cMediaList::BuildImageLists()
{
    // An embedded tree shows the main tree's icons and owns no list.
    if (IsEmbedded())
        return;
    SetImageList(nullptr);
    delete colourImageList;
    delete greyImageList;
    const wxBitmap folder = IconOfSize(LoadGuiImage("GUI/folder.png", wxBITMAP_TYPE_PNG), iconSize);
    const wxBitmap file = IconOfSize(LoadGuiImage("GUI/plus.png"), iconSize);
    colourImageList = new wxImageList(int(iconSize), int(iconSize), true, 2);
    colourImageList->Add(folder);
    colourImageList->Add(file);
    greyImageList = new wxImageList(int(iconSize), int(iconSize), true, 2);
    greyImageList->Add(Greyed(folder));
    greyImageList->Add(Greyed(file));
    SetImageList(colourImageList);
}

void cMediaList::SetProjectFolder(const wxString& folder, const wxString& name)
{
    wxString forward = folder;
    forward.Replace("\\", "/");
    mediaFolder = forward + "/media";
    newFolderName = name;
}

void cMediaList::SetBaseResolutionMode(bool base)
{
    SetImageList(base ? colourImageList : greyImageList);
}

const wxBitmap* cMediaList::FindThumbnail(const wxString& name, bool grey) const
{
    const wxString key = (name.Contains("raw:") ? name : "raw:" + mediaFolder + "/" + name).Lower();
    for (const MediaThumbnail& thumbnail : grey ? greyThumbnails : colourThumbnails)
        if (thumbnail.path.Lower() == key)
            return &thumbnail.bitmap;
    return nullptr;
}

void cMediaList::RefreshMediaTree()
{
    BuildImageLists();
    const std::vector<MediaFont> before = MediaFontList;
    MediaFontList.clear();
    DeleteAllItems();
    colourThumbnails.clear();
    greyThumbnails.clear();
    AddRoot(wxString());

    wxArrayString folders;
    wxArrayString files;
    if (wxDir::Exists(mediaFolder)) {
        // An unreadable folder lists nothing rather than stopping the editor with a box.
        wxLogNull quiet;
        wxDir dir(mediaFolder);
        cDirectoryTraverser traverser(folders, files);
        if (dir.IsOpened())
            dir.Traverse(traverser, wxString(), wxDIR_DEFAULT);
    }
    // Parents before children, each level in name order, so the tree does
    // not depend on the order the file system lists its entries in.
    folders.Sort();
    files.Sort();
    AddFolderItems(folders, true);
    AddFolderItems(files, false);
    Refresh();
    FontListChanged = true;
    MediaFontList = MergeFontLists(before, MediaFontList);
}

void cMediaList::AddFolderItems(const wxArrayString& paths, bool folders)
{
    for (wxString path : paths) {
        path.Replace("\\", "/");
        wxString relative = path;
        relative.Replace(mediaFolder, wxString());
        if (IsSkippedBelowMedia(relative))
            continue;
        const wxArrayString parts = wxSplit(relative, '/', '\0');
        wxArrayString components;
        for (const wxString& part : parts)
            if (!part.empty())
                components.Add(part);
        if (components.empty())
            continue;
        // Walk down the folder items to the one that holds this entry.
        wxTreeItemId parent = GetRootItem();
        bool placed = true;
        for (size_t i = 0; i + 1 < components.size() && placed; ++i) {
            placed = false;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie)) {
                auto* info = dynamic_cast<cFileInfo*>(GetItemData(child));
                if (info && info->isFolder && GetItemText(child) == components[i]) {
                    parent = child;
                    placed = true;
                    break;
                }
            }
        }
        if (!placed)
            continue;  // inside a folder the scan skipped
        auto* info = new cFileInfo(folders, path);
        int icon = folders ? kFolderIcon : kFileIcon;
        if (!folders && IsEmbedded()) {
            // The main tree's icon of that image; other files show the folder icon.
            const wxString key = path.StartsWith("raw:") ? path : "raw:" + path;
            icon = kFolderIcon;
            for (const MediaThumbnail& known : sharedThumbnails)
                if (known.path == key) {
                    icon = known.iconIndex;
                    break;
                }
        }
        AppendItem(parent, components.Last(), icon, -1, info);
        if (!folders && path.Lower().Contains(".ttf"))
            AddFont(path);
    }
}

void cMediaList::AddFont(const wxString& path)
{
    wxString name = path.AfterLast('/');
    name.Replace(".ttf", wxString());
    name.Replace(".TTF", wxString());
    const std::string enginePath = TextToFileBytes("raw:" + path);
    const int fontId = static_cast<int>(EngineCommands::LoadFont(enginePath.c_str()));
    MediaFontList.push_back(MediaFont{name, path, fontId});
}

int cMediaList::AddThumbnail(const wxString& key, const wxBitmap& colour)
{
    const wxBitmap grey = Greyed(colour);
    greyThumbnails.push_back(MediaThumbnail{key, grey, -1});
    if (greyImageList)
        greyImageList->Add(grey);
    const int index = colourImageList ? colourImageList->GetImageCount() : -1;
    if (colourImageList)
        colourImageList->Add(colour);
    colourThumbnails.push_back(MediaThumbnail{key, colour, index});
    return index;
}

void cMediaList::OnSelectionChanged(wxTreeEvent& event)
{
    event.Skip();
    const wxTreeItemId item = event.GetItem();
    auto* info = item.IsOk() ? dynamic_cast<cFileInfo*>(GetItemData(item)) : nullptr;
    if (!info || info->isFolder)
        return;
    // Sprite-sheet frames carry their key; files are known by "raw:" + path.
    const wxString key = info->enginePath.length() > 1 ? info->enginePath : "raw:" + info->path;
    for (const MediaThumbnail& known : sharedThumbnails)
        if (known.path == key) {
            chosenImage = key;
            return;
        }
}
