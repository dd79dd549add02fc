/*
 * Builds the tree of creation rows and entity rows and turns user actions on them into calls to
 * the frame and the scene manager. Each row below a group carries a cSceneFileInfo, whose kind
 * tells the handlers whether to create something or to work on an existing entity. A drag passes
 * its order on as text, through DraggedMediaPath and a file data object, while a double click
 * calls the frame directly. Two image lists are kept in step, so switching between colour and grey
 * swaps the list and leaves the rows alone.
 */
#include "editor/scene/SceneList.h"

#include <wx/dnd.h>
#include <wx/imaglist.h>
#include <wx/msgdlg.h>

#include "editor/DraggedMediaPath.h"
#include "editor/EditorState.h"
#include "editor/Frame.h"
#include "editor/GuiPicture.h"
#include "editor/SceneManagerSeam.h"
#include "editor/media/MediaList.h"
#include "editor/project/ProjectSettings.h"

namespace {

// The position of a name is the entity kind that belongs under it, as m_groups and the drag texts
// are indexed by kind too.
const char* const kGroupNames[cSceneList::kGroupCount] = {"Sprites", "Text", "Edit Boxes", "Virtual Buttons",
                                                          "Particles"};
const char* const kBaseOnlyMessage = "Entities can only be created when working in the BASE resolution.";

// The values are positions in the image lists, so they must follow the order of the pictures array
// in the constructor.
enum Icon { kFolderIcon = 0, kCreateTextIcon, kEditBoxIcon, kTextIcon, kVirtualButtonIcon, kParticlesIcon };

// An icon of the list's size. A missing picture becomes a clear square so
// that the icons after it keep their places.
wxBitmap Icon(const wxImage& image, int size, bool scale)
{
    if (!image.IsOk()) {
        wxImage blank(size, size);
        // A new image has no alpha channel, and SetAlpha needs one.
        blank.InitAlpha();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                blank.SetAlpha(x, y, 0);
        return wxBitmap(blank);
    }
    if ((scale || image.GetWidth() != size || image.GetHeight() != size))
        return wxBitmap(image.Scale(size, size, wxIMAGE_QUALITY_NORMAL));
    return wxBitmap(image);
}

wxBitmap Greyed(const wxBitmap& bitmap)
{
    return wxBitmap(bitmap.ConvertToImage().ConvertToGreyscale());
}

// A kind outside the table falls back to group 0, which keeps the index into m_groups valid.
int GroupOfKind(int kind)
{
    return kind >= 0 && kind < cSceneList::kGroupCount ? kind : 0;
}

int IconOfKind(int kind)
{
    switch (kind) {
    case kEntityText:
        return kTextIcon;
    case kEntityEditBox:
        return kEditBoxIcon;
    case kEntityVirtualButton:
        return kVirtualButtonIcon;
    default:
        return kParticlesIcon;
    }
}

}  // namespace

cSceneList::cSceneList(MyFrame* frame, int iconSize)
    : wxTreeCtrl(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 250),
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxBORDER_NONE, wxDefaultValidator,
                 "treeCtrl"),
      m_frame(frame),
      m_iconSize(iconSize)
{
    // Same order as the Icon values.
    const wxBitmap pictures[] = {
        Icon(LoadGuiImage("GUI/folder.png", wxBITMAP_TYPE_PNG), iconSize, false),
        Icon(LoadGuiImage("GUI/create-text.png"), iconSize, true),
        Icon(LoadGuiImage("GUI/create-edit-box.png"), iconSize, true),
        Icon(LoadGuiImage("GUI/text.png"), iconSize, true),
        Icon(LoadGuiImage("GUI/create-virtual-button.png"), iconSize, true),
        Icon(LoadGuiImage("GUI/create-particle.png"), iconSize, true),
    };
    // The 3 is only the initial capacity; the lists grow as pictures are added.
    m_normalImages = new wxImageList(iconSize, iconSize, true, 3);
    m_greyImages = new wxImageList(iconSize, iconSize, true, 3);
    // Each picture goes into both lists, so an icon number means the same picture in either.
    for (const wxBitmap& picture : pictures) {
        m_normalImages->Add(picture);
        m_greyImages->Add(Greyed(picture));
    }

    // With the root hidden, the five groups appear as the top level.
    SetWindowStyle(GetWindowStyle() | wxTR_HIDE_ROOT);
    const wxTreeItemId root = AddRoot("Project", kFolderIcon);
    for (int i = 0; i < kGroupCount; ++i)
        m_groups[i] = AppendItem(root, kGroupNames[i], kFolderIcon);
    // The -1 means no separate picture for the selected state. The tree owns the item data and
    // deletes it with the row.
    AppendItem(m_groups[kEntityText], "Create Text", kCreateTextIcon, -1, new cSceneFileInfo(kEntityText, nullptr));
    AppendItem(m_groups[kEntityEditBox], "Create Edit Box", kEditBoxIcon, -1,
               new cSceneFileInfo(kEntityEditBox, nullptr));
    AppendItem(m_groups[kEntityVirtualButton], "Create Virtual Button", kVirtualButtonIcon, -1,
               new cSceneFileInfo(kEntityVirtualButton, nullptr));
    AppendItem(m_groups[kEntityParticles], "Create Particles", kParticlesIcon, -1,
               new cSceneFileInfo(kEntityParticles, nullptr));

    // Expanding comes after the create rows are in place, since a group without children has
    // nothing to open.
    ExpandAndRefresh();
    Bind(wxEVT_TREE_BEGIN_DRAG, &cSceneList::OnBeginDrag, this);
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &cSceneList::OnItemActivated, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &cSceneList::OnSelectionChanged, this);
    // Right clicks neither select nor open a menu.
    Bind(wxEVT_RIGHT_DOWN, &cSceneList::OnRightDown, this);
    SetImageList(m_normalImages);
}

cSceneList::~cSceneList()
{
    // The tree shows one of the two lists without owning it.
    SetImageList(nullptr);
    delete m_normalImages;
    delete m_greyImages;
}

void cSceneList::ExpandAndRefresh()
{
    ExpandAll();
    Refresh();
    Update();
}

int cSceneList::GetNormalIconCount() const
{
    return m_normalImages->GetImageCount();
}

int cSceneList::GetGreyIconCount() const
{
    return m_greyImages->GetImageCount();
}

// Adds a row for an entity the manager knows; a negative kind adds nothing. A sprite takes its
// picture from the media list and gets no row if no colour thumbnail is found there, which
// includes a null media list.
void cSceneList::AddEntityItem(cEntity* entity, cMediaList* mediaList)
{
    cSceneManagerSeam& manager = SceneManager();
    const int kind = manager.GetKind(entity);
    if (kind < 0)
        return;
    if (kind == kEntitySprite) {
        const wxString atlas = manager.GetAtlasImageName(entity);
        wxString name = atlas.empty() ? manager.GetImageName(entity) : atlas;
        const wxBitmap* colour = mediaList ? mediaList->FindThumbnail(name, false) : nullptr;
        // The second try uses '/' separators, so "img\a.png" is also looked up as "img/a.png". An
        // atlas name is tried only as it stands.
        if (!colour && atlas.empty() && mediaList) {
            name.Replace("\\", "/");
            colour = mediaList->FindThumbnail(name, false);
        }
        if (!colour)
            return;
        const wxBitmap* grey = mediaList->FindThumbnail(name, true);
        // The count before adding is the index the new picture will get: after the six built-in
        // icons, the first sprite gets 6.
        const int icon = m_normalImages->GetImageCount();
        const wxBitmap shown = Icon(colour->ConvertToImage(), m_iconSize, false);
        m_normalImages->Add(shown);
        // Something must be added here even without a grey thumbnail, or the two lists would no
        // longer share their numbering.
        m_greyImages->Add(grey ? Icon(grey->ConvertToImage(), m_iconSize, false) : Greyed(shown));
        // Kind 0 in the item data marks an entity row, whatever kind the entity has.
        AppendItem(m_groups[kEntitySprite], manager.GetName(entity), icon, icon,
                   new cSceneFileInfo(0, entity));
    } else {
        AppendItem(m_groups[GroupOfKind(kind)], manager.GetName(entity), IconOfKind(kind), -1,
                   new cSceneFileInfo(0, entity));
    }
    ExpandAndRefresh();
}

// The entity must not be null, because the create rows hold a null entity and would match. A
// sprite's pictures stay in the image lists, so the icon numbers of the other rows remain valid.
void cSceneList::RemoveEntityItem(cEntity* entity)
{
    for (const wxTreeItemId& group : m_groups) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = GetFirstChild(group, cookie); item.IsOk(); item = GetNextChild(group, cookie)) {
            const auto* data = static_cast<cSceneFileInfo*>(GetItemData(item));
            if (data && data->entity == entity) {
                // Deleting the row also deletes its data and spoils the walk over the siblings, so
                // the loop over this group ends right after.
                Delete(item);
                UnselectAll();
                break;
            }
        }
    }
}

void cSceneList::UpdateEntityName(cEntity* entity)
{
    for (const wxTreeItemId& group : m_groups) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = GetFirstChild(group, cookie); item.IsOk(); item = GetNextChild(group, cookie)) {
            const auto* data = static_cast<cSceneFileInfo*>(GetItemData(item));
            if (data && data->entity == entity) {
                SetItemText(item, SceneManager().GetName(entity));
                break;
            }
        }
    }
}

void cSceneList::SetBaseResolutionMode(bool base)
{
    SetImageList(base ? m_normalImages : m_greyImages);
}

// Shows the error box itself when it refuses, so callers need only return.
bool cSceneList::RefusedOutsideBase() const
{
    if (SceneManager().IsBaseResolution())
        return false;
    wxMessageDialog refusal(nullptr, kBaseOnlyMessage, "Error", wxOK);
    refusal.ShowModal();
    return true;
}

// A text entity with engine ID 12 gives "clone text 12", and the row of kind 2 gives "create edit
// box". An entity whose kind the manager does not know gives an empty text.
wxString cSceneList::DragTextFor(const wxTreeItemId& item) const
{
    const auto* data = item.IsOk() ? static_cast<cSceneFileInfo*>(GetItemData(item)) : nullptr;
    if (!data)
        return wxString();
    // Slot 0 is blank because kind 0 means an entity row, which is handled further down.
    static const char* const creations[] = {"", "create text", "create edit box", "create virtual button",
                                            "create particles"};
    if (data->kind != 0)
        return data->kind > 0 && data->kind < kGroupCount ? wxString(creations[data->kind]) : wxString();
    static const char* const clones[] = {"clone sprite %i", "clone text %i", "clone edit box %i",
                                         "clone virtual button %i", "clone particles %i"};
    cSceneManagerSeam& manager = SceneManager();
    const int kind = manager.GetKind(data->entity);
    if (kind < 0 || kind >= kGroupCount)
        return wxString();
    return wxString::Format(clones[kind], int(manager.GetEngineId(data->entity)));
}

// The event is not allowed, so the tree starts no drag of its own. Group rows have no drag text
// and end here.
void cSceneList::OnBeginDrag(wxTreeEvent& event)
{
    if (RefusedOutsideBase())
        return;
    const wxString dragText = DragTextFor(event.GetItem());
    if (dragText.empty())
        return;
    // Must be set before RunDrag, which returns only after the drag has ended.
    DraggedMediaPath = dragText;
    RunDrag(dragText);
}

void cSceneList::RunDrag(const wxString& dragText)
{
    wxFileDataObject data;
    // The text travels in the place of a file name; no such file needs to exist.
    data.AddFile(dragText);
    wxDropSource source(data, this);
    source.DoDragDrop(wxDrag_CopyOnly);
}

void cSceneList::OnItemActivated(wxTreeEvent& event)
{
    const auto* data = static_cast<cSceneFileInfo*>(GetItemData(event.GetItem()));
    if (!data || data->kind == 0)
        return;
    // The kind is tested first because RefusedOutsideBase shows a message as a side effect.
    if ((data->kind == kEntityText || data->kind == kEntityEditBox) && RefusedOutsideBase())
        return;
    // The new entity goes to the middle of the working resolution: 960 x 640 gives (480, 320).
    m_frame->AddEntity(data->kind, ProjectSettings::width * 0.5f, ProjectSettings::height * 0.5f, wxString(),
                       wxString());
}

void cSceneList::OnSelectionChanged(wxTreeEvent& event)
{
    // The item can be invalid when the selection was cleared, so it is checked before its data is
    // read.
    const wxTreeItemId item = event.GetItem();
    const auto* data = item.IsOk() ? static_cast<cSceneFileInfo*>(GetItemData(item)) : nullptr;
    if (!data || data->kind != 0 || !data->entity)
        return;
    SceneManager().PickEntityAt(data->entity);
    keysToEngine = true;
}
