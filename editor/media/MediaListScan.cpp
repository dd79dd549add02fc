// The media tree's rebuild from the media folder on disk: folders, files,
// sprite sheets and fonts.

#include <cstdio>
#include <string>

#include <wx/dir.h>
#include <wx/log.h>

#include "editor/ProgressBar.h"
#include "editor/TextCodec.h"
#include "editor/media/MediaFont.h"
#include "editor/media/MediaList.h"
#include "editor/media/rules/AtlasDescription.h"
#include "editor/scene/EngineStop.h"
#include "editor/scene/SceneManager.h"
#include "engine/core/EngineCommands.h"

namespace {

class cDirectoryTraverser : public wxDirTraverser {
public:
    cDirectoryTraverser(wxArrayString& folders, wxArrayString& files) : m_folders(folders), m_files(files) {}

    // Skipped folders are still entered: what lies in them finds no folder
    // item and is not listed.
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

// The whole file; false when it cannot be opened or read.
bool ReadFileBytes(const wxString& path, std::string& bytes)
{
    FILE* file = std::fopen(path.utf8_string().c_str(), "rb");
    if (!file)
        return false;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, read);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool CanOpenForReading(const wxString& path)
{
    FILE* file = std::fopen(path.utf8_string().c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

}  // namespace

void cMediaList::RefreshMediaTree()
{
    BuildImageLists();
    const std::vector<MediaFont> before = MediaFontList;
    MediaFontList.clear();
    menuItem = wxTreeItemId();
    DeleteAllItems();
    Refresh();
    ClearThumbnails();
    AddRoot(wxString());
    ScanFolder();
    Refresh();
    FontListChanged = true;
    // The scene's selection may show an image that is gone; the image
    // chooser opens over a selection it must keep.
    if (!imageChooser)
        GetSceneManager().ClearSelection();
    MediaFontList = MergeFontLists(before, MediaFontList);
}

unsigned cMediaList::CountImageFiles(const wxArrayString& files)
{
    unsigned count = 0;
    for (const wxString& path : files)
        if (IsPngOrJpg(path))
            ++count;
    return count;
}

void cMediaList::ScanFolder()
{
    wxArrayString folders;
    wxArrayString files;
    if (wxDir::Exists(mediaFolder)) {
        wxDir dir(mediaFolder);
        cDirectoryTraverser traverser(folders, files);
        if (dir.IsOpened())
            dir.Traverse(traverser, wxString(), wxDIR_DEFAULT);
    }
    // Parents before children, each level in name order, so the tree does
    // not depend on the order the file system lists its entries in.
    folders.Sort();
    files.Sort();
    if (!IsEmbedded()) {
        progress = new cProgressBar("Please wait...", this, CountImageFiles(files));
        progress->SetSize(600, 100);
    }
    AddFolderItems(folders, true);
    AddFolderItems(files, false);
    if (progress) {
        delete progress;
        progress = nullptr;
    }
}

wxTreeItemId cMediaList::FindFolderItem(const wxArrayString& components) const
{
    wxTreeItemId parent = GetRootItem();
    for (size_t i = 0; i + 1 < components.size(); ++i) {
        wxTreeItemId found;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie)) {
            auto* info = dynamic_cast<cFileInfo*>(GetItemData(child));
            if (info && info->isFolder && GetItemText(child) == components[i]) {
                found = child;
                break;
            }
        }
        if (!found.IsOk())
            return found;  // inside a folder the scan skipped
        parent = found;
    }
    return parent;
}

void cMediaList::AddFolderItems(const wxArrayString& paths, bool folders)
{
    const wxString prefix = mediaFolder + "/";
    for (const wxString& path : paths) {
        // On this system '\' is a file-name character: paths stay as found.
        const wxString relative = path.StartsWith(prefix) ? path.Mid(prefix.length()) : path;
        if (IsSkippedBelowMedia(relative))
            continue;
        wxArrayString components;
        for (const wxString& part : wxSplit(relative, '/', '\0'))
            if (!part.empty())
                components.Add(part);
        if (components.empty())
            continue;
        const wxTreeItemId parent = FindFolderItem(components);
        if (!parent.IsOk())
            continue;
        const wxString& label = components.Last();
        if (!folders && IsAtlasImage(path, label, parent))
            continue;
        AddMediaItem(parent, label, path, folders);
    }
}

void cMediaList::AddMediaItem(const wxTreeItemId& parent, const wxString& label, const wxString& path, bool folder)
{
    auto* info = new cFileInfo(folder, path);
    int icon = kFolderIcon;
    if (!folder) {
        if (!IsEmbedded())
            icon = AddMediaImage(path, info, -1, wxString());
        else  // the main tree's icon of that image; other files show the folder icon
            icon = SharedIconIndex(path.StartsWith("raw:") ? path : "raw:" + path, kFolderIcon);
    }
    AppendItem(parent, label, icon, -1, info);
    if (!folder && path.Lower().Contains(".ttf"))
        AddFont(path);
}

bool cMediaList::IsAtlasImage(const wxString& path, const wxString& label, const wxTreeItemId& parent)
{
    const wxString lower = path.Lower();
    if (!lower.Contains(".jpg") && !lower.Contains(".png") && !lower.Contains(".tga"))
        return false;
    const wxString description = wxString::FromUTF8(MediaRules::AtlasDescriptionPath(path.utf8_string()));
    if (!CanOpenForReading(description))
        return false;
    return AddAtlasSubImages(parent, label, description, path);
}

bool cMediaList::AddAtlasSubImages(const wxTreeItemId& parent, const wxString& label, const wxString& descriptionPath,
                                   const wxString& imagePath)
{
    std::string description;
    if (!ReadFileBytes(descriptionPath, description)) {
        // Losing the editor's unsaved work over a file it cannot read would
        // be worse than showing the image without its frames.
        wxLogWarning("The sprite sheet description \"%s\" could not be read; \"%s\" is listed as a plain image.",
                     descriptionPath, imagePath);
        return false;
    }
    const wxString atlasLabel = label.Contains(".") ? label.BeforeLast('.') : label;
    int atlasIcon = kFolderIcon;
    if (!IsEmbedded()) {
        // Its icon record is made like a plain image's; the item has no data.
        cFileInfo scratch(false, imagePath);
        atlasIcon = AddMediaImage(imagePath, &scratch, -1, wxString());
    } else {
        atlasIcon = SharedIconIndex(imagePath.StartsWith("raw:") ? imagePath : "raw:" + imagePath, kFolderIcon);
    }
    const wxTreeItemId atlas = AppendItem(parent, atlasLabel, atlasIcon, -1, nullptr);

    const wxString atlasEnginePath = "raw:" + imagePath;
    // Only the main tree cuts frames out of the atlas for their icons.
    std::uint32_t atlasImage = 0;
    if (!IsEmbedded() && EngineCommands::engineStarted && EngineCommands::platformStarted)
        atlasImage = LoadEngineImage(TextToFileBytes(atlasEnginePath));
    for (const std::string& frame : MediaRules::AtlasFrameNames(description)) {
        const wxString name = TextFromFileBytes(frame);
        const wxString key = "subimage\n" + atlasEnginePath + "\n" + name;
        auto* info = new cFileInfo(false, key);
        info->enginePath = key;
        int icon = kFolderIcon;
        if (!IsEmbedded()) {
            icon = AddMediaImage(name, info, atlasImage, atlasEnginePath);
            info->path = key;
            info->enginePath = key;
        } else {
            icon = SharedIconIndex(key, kFolderIcon);
        }
        AppendItem(atlas, name, icon, -1, info);
    }
    DeleteEngineImage(atlasImage);
    return true;
}

void cMediaList::AddFont(const wxString& path)
{
    wxString name = path.AfterLast('/');
    name.Replace(".ttf", wxString());
    name.Replace(".TTF", wxString());
    const std::string enginePath = TextToFileBytes("raw:" + path);
    std::uint32_t fontId = 0;
    // A font the engine cannot load is listed all the same: the engine has
    // said why.
    ContainEngineStop([&] { fontId = EngineCommands::LoadFont(enginePath.c_str()); });
    MediaFontList.push_back(MediaFont{name, path, static_cast<int>(fontId)});
}
