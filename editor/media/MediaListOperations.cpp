// The main media tree's operations on the project's files: its context
// menu, adding folders and files from elsewhere, creating, deleting and
// renaming folders and files on disk, and what that means for the scene's
// sprites.

#include <filesystem>
#include <system_error>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "editor/media/MediaList.h"
#include "editor/media/Misc.h"
#include "editor/media/rules/MediaLabel.h"
#include "editor/project/ProjectFile.h"
#include "editor/scene/MediaPaths.h"
#include "editor/scene/SceneManager.h"

namespace fs = std::filesystem;

namespace {

cMediaList::SpriteSheetWriter& SheetWriter()
{
    static cMediaList::SpriteSheetWriter writer;
    return writer;
}

bool IsSubImage(const cFileInfo& info)
{
    return info.path.StartsWith("subimage\n");
}

// The path as the file system resolves it, links included, as far as it
// exists; '/' separators, no trailing '/'.
std::string Resolved(const wxString& path)
{
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::path(path.utf8_string()), error);
    if (error)
        resolved = fs::path(path.utf8_string()).lexically_normal();
    return MediaPaths::Normalise(resolved.string());
}

std::string Lexical(const wxString& path)
{
    return MediaPaths::Normalise(fs::path(path.utf8_string()).lexically_normal().string());
}

// Whether the path is the folder or lies anywhere inside it, as written or
// as the file system resolves links.
bool IsWithin(const wxString& path, const wxString& folder)
{
    if (folder.empty())
        return false;
    return MediaPaths::IsSameOrUnder(Lexical(path), Lexical(folder)) ||
           MediaPaths::IsSameOrUnder(Resolved(path), Resolved(folder));
}

// Whether two paths name one file (a link, or the same path written
// differently): copying one onto the other would empty it.
bool IsSameFile(const wxString& first, const wxString& second)
{
    std::error_code error;
    return fs::equivalent(fs::path(first.utf8_string()), fs::path(second.utf8_string()), error) && !error;
}

// Before a project is open there is no media folder to add to.
bool HasProject()
{
    return !GetProjectFile().GetProjectFolder().empty();
}

void ShowError(const wxString& message)
{
    wxMessageBox(message, "Error", wxOK);
}

// A reference to media (a path, "raw:" + a path, or a sprite-sheet frame's
// key) moved from one path to another, or unchanged when it is not at or
// under the old path.
wxString MovedReference(const wxString& reference, const std::string& from, const std::string& to)
{
    if (reference.StartsWith("subimage\n")) {
        const wxString rest = reference.Mid(9);
        const wxString atlas = rest.BeforeFirst('\n');
        const wxString name = rest.AfterFirst('\n');
        return "subimage\n" + MovedReference(atlas, from, to) + "\n" + name;
    }
    const bool engine = reference.StartsWith("raw:");
    const std::string path = (engine ? reference.Mid(4) : reference).utf8_string();
    const auto moved = MediaPaths::Moved(path, from, to);
    if (!moved)
        return reference;
    return (engine ? "raw:" : "") + wxString::FromUTF8(*moved);
}

}  // namespace

void cMediaList::SetSpriteSheetWriter(SpriteSheetWriter writer)
{
    SheetWriter() = std::move(writer);
}

std::unique_ptr<wxMenu> cMediaList::PrepareContextMenu(const wxPoint& point)
{
    int flags = 0;
    const wxTreeItemId hit = HitTest(point, flags);
    cFileInfo* info = nullptr;
    if (hit.IsOk()) {
        info = dynamic_cast<cFileInfo*>(GetItemData(hit));
        if (!info)
            return nullptr;  // an atlas item: nothing on disk to work on
        SelectItem(hit);
    }
    auto menu = std::make_unique<wxMenu>();
    if (!info) {
        menu->Append(kCreateFolderId, "Create Folder");
        menu->AppendSeparator();
        menu->Append(kAddFolderId, "Add Folder");
        menu->Append(kAddMediaId, "Add Media");
    } else if (info->isFolder) {
        menu->Append(kCreateFolderId, "Create Folder");
        menu->Append(kRenameFolderId, "Rename Folder");
        menu->Append(kDeleteFolderId, "Delete Folder");
        menu->AppendSeparator();
        menu->Append(kAddFolderId, "Add Folder");
        menu->Append(kAddMediaId, "Add Media");
    } else if (IsSubImage(*info)) {
        menu->Append(kAddFolderId, "Add Folder");
        menu->Append(kAddMediaId, "Add Media");
    } else {
        menu->Append(kAddFolderId, "Add Folder");
        menu->Append(kAddMediaId, "Add Media");
        menu->Append(kRenameMediaId, "Rename Media");
        menu->Append(kDeleteMediaId, "Delete Media");
        if (info->path.EndsWith(".png") || info->path.EndsWith(".jpg")) {
            menu->AppendSeparator();
            menu->Append(kCreateSpriteSheetId, "Create Sprite Sheet");
            menu->Enable(kCreateSpriteSheetId, bool(SheetWriter()));
        }
    }
    menu->AppendSeparator();
    menu->Append(kRefreshId, "Refresh");
    menuItem = hit;
    return menu;
}

void cMediaList::OnContextMenu(wxMouseEvent& event)
{
    const std::unique_ptr<wxMenu> menu = PrepareContextMenu(event.GetPosition());
    if (menu)
        PopupMenu(menu.get(), event.GetPosition());
}

void cMediaList::OnMenuCommand(wxCommandEvent& event)
{
    cFileInfo* info = menuItem.IsOk() ? dynamic_cast<cFileInfo*>(GetItemData(menuItem)) : nullptr;
    switch (event.GetId()) {
    case kAddFolderId: OnAddFolder(); break;
    case kCreateFolderId: CreateFolder(menuItem); break;
    case kRenameFolderId:
    case kRenameMediaId:
        if (menuItem.IsOk())
            EditLabel(menuItem);
        break;
    case kDeleteFolderId:
    case kDeleteMediaId: DeleteItem(menuItem, info, event.GetId()); break;
    case kRefreshId: RefreshMediaTree(); break;
    case kAddMediaId: OnAddMedia(); break;
    case kCreateSpriteSheetId:
        if (info && SheetWriter())
            SheetWriter()(*this, *info);
        break;
    default: break;
    }
}

void cMediaList::OnAddFolder()
{
    if (!HasProject())
        return;
    wxDirDialog dialog(nullptr, "Select a folder", wxString(), wxDD_DEFAULT_STYLE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString chosen = dialog.GetPath();
    if (chosen.length() < 2)
        return;
    const wxString media = wxString::FromUTF8(GetProjectFile().GetMediaFolder());
    if (IsWithin(chosen, media)) {
        ShowError("You cannot add a folder that is already within the project.");
        return;
    }
    // The media folder's own content would be copied into itself, and again
    // into that copy, without end.
    if (IsWithin(media, chosen)) {
        ShowError("You cannot add a folder that holds the project's media folder.");
        return;
    }
    wxCopyDir(chosen, media);
    RefreshMediaTree();
}

void cMediaList::OnAddMedia()
{
    if (!HasProject())
        return;
    wxFileDialog dialog(this, _("Select media file"), wxString(), wxString(), "All files (*.*)|*.*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString chosen = dialog.GetPath();
    const wxString media = wxString::FromUTF8(GetProjectFile().GetMediaFolder());
    const wxString destination = media + chosen.AfterLast('/');
    if (IsWithin(chosen, media) || IsSameFile(chosen, destination)) {
        ShowError("You cannot add media that is already within the project.");
        return;
    }
    wxCopyFile(chosen, destination, true);
    RefreshMediaTree();
    Refresh();
}

void cMediaList::CreateFolder(const wxTreeItemId& parent)
{
    const wxString path = mediaFolder + "/" + newFolderName;
    AppendItem(parent.IsOk() ? parent : GetRootItem(), newFolderName, kFolderIcon, -1, new cFileInfo(true, path));
    // A folder of that name already there is reported; the item stays.
    wxMkdir(path, 0777);
}

void cMediaList::DeleteItem(const wxTreeItemId& item, cFileInfo* info, int commandId)
{
    if (!item.IsOk() || !info)
        return;
    const wxString question =
        commandId == kDeleteMediaId
            ? "Are you sure you want to delete this file? All entities that reference this item will also be deleted."
            : "Are you sure you want to delete this folder and its contents? All entities that reference these "
              "items will also be deleted.";
    if (wxMessageBox(question, "Confirm", wxYES_NO | wxCANCEL) != wxYES)
        return;
    const std::string project = MediaPaths::Normalise(GetProjectFile().GetProjectFolder());
    // Only what lies in the project is removed from the disk.
    if (MediaPaths::IsSameOrUnder(MediaPaths::Normalise(info->path.utf8_string()), project)) {
        if (info->isFolder) {
            RemDirRF(info->path);
        } else {
            GetSceneManager().RemoveEntitiesUsingMedia(info->path.utf8_string());
            wxRemoveFile(info->path);
        }
    }
    // `item` may be the menu's item itself, which is forgotten first.
    const wxTreeItemId doomed = item;
    if (menuItem == doomed)
        menuItem = wxTreeItemId();
    Delete(doomed);
}

bool cMediaList::RenameAllowed(const wxString& oldPath, const wxString& newPath, const wxString& label)
{
    if (!MediaRules::IsAllowedRenameLabel(label.utf8_string())) {
        ShowError("A name cannot be \".\" or hold '/', '\\' or \"..\".");
        return false;
    }
    std::error_code error;
    if (fs::exists(fs::symlink_status(fs::path(newPath.utf8_string()), error))) {
        ShowError("\"" + label + "\" already exists in this folder. Please choose another name.");
        return false;
    }
    if (!wxFileExists(oldPath) && !wxDirExists(oldPath)) {
        ShowError("\"" + oldPath + "\" is no longer there. Please refresh the media list.");
        return false;
    }
    return true;
}

void cMediaList::OnEndLabelEdit(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    auto* info = item.IsOk() ? dynamic_cast<cFileInfo*>(GetItemData(item)) : nullptr;
    if (!info || event.IsEditCancelled())
        return;
    const wxString label = event.GetLabel();
    if (label.empty())
        return;
    // A frame's name belongs to its sprite sheet's description, not to a
    // file of its own.
    if (IsSubImage(*info)) {
        event.Veto();
        return;
    }
    const wxString oldPath = info->path;
    const wxString newPath = oldPath.BeforeLast('/') + "/" + label;
    if (newPath == oldPath)
        return;
    if (!RenameAllowed(oldPath, newPath, label) || !wxRenameFile(oldPath, newPath, false)) {
        // Nothing changed on disk: the item keeps its name and its path.
        event.Veto();
        return;
    }
    GetSceneManager().RenameMediaImage(oldPath.utf8_string(), newPath.utf8_string());
    MoveItemPaths(item, oldPath, newPath);
    MoveThumbnailKeys(oldPath, newPath);
}

void cMediaList::MoveItemPaths(const wxTreeItemId& item, const wxString& oldPath, const wxString& newPath)
{
    const std::string from = MediaPaths::Normalise(oldPath.utf8_string());
    const std::string to = MediaPaths::Normalise(newPath.utf8_string());
    if (auto* info = dynamic_cast<cFileInfo*>(GetItemData(item))) {
        info->path = MovedReference(info->path, from, to);
        info->enginePath = MovedReference(info->enginePath, from, to);
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
        MoveItemPaths(child, oldPath, newPath);
}

void cMediaList::MoveThumbnailKeys(const wxString& oldPath, const wxString& newPath)
{
    const std::string from = MediaPaths::Normalise(oldPath.utf8_string());
    const std::string to = MediaPaths::Normalise(newPath.utf8_string());
    thumbnailIndex.clear();
    for (size_t i = 0; i < colourThumbnails.size(); ++i) {
        colourThumbnails[i].path = MovedReference(colourThumbnails[i].path, from, to);
        greyThumbnails[i].path = MovedReference(greyThumbnails[i].path, from, to);
        thumbnailIndex.emplace(colourThumbnails[i].path.Lower(), i);
    }
}
