// The scene tree: groups by kind, create items, entity items, icons in
// colour or grey, drag texts, double-click creation and selection.

#include <gtest/gtest.h>

#include <wx/msgdlg.h>

#include "editor/DraggedMediaPath.h"
#include "editor/EditorState.h"
#include "editor/media/MediaList.h"
#include "editor/project/ProjectSettings.h"
#include "editor/scene/SceneList.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/SceneViewFixture.h"

namespace {

using E = EngineCommands;
using zntest::ExpectDialog;
using zntest::SceneViewTest;

// Exercises the scene tree by sending it tree events and watching the scene, the item data and the
// drag text. Below a hidden root stand five groups, and each except the sprites begins with a
// create item, followed by the items of its entities. The item data decides what an event does: a
// create item carries its group number and no entity, an entity item carries the entity, and a
// group does nothing. Whether the base resolution is shown decides the icon colours and which
// creations are refused with the message below.
const char* const kBaseOnly = "Entities can only be created when working in the BASE resolution.";

// For a group with a create item this is that item, since entities are added after it. An empty
// group gives an invalid id. The cookie is needed by the wx call but not used further.
wxTreeItemId FirstChild(const wxTreeCtrl* tree, const wxTreeItemId& parent)
{
    wxTreeItemIdValue cookie;
    return tree->GetFirstChild(parent, cookie);
}

// A scene list whose drags are recorded instead of run (a real drag waits
// for the pointer).
class RecordingSceneList : public cSceneList {
public:
    using cSceneList::cSceneList;
    std::vector<wxString> drags;

protected:
    void RunDrag(const wxString& dragText) override { drags.push_back(dragText); }
};

// Works on the main window's own scene list, with a 640 x 960 scene open and drawn once, so the
// base resolution is the one shown at the start.
class SceneListTest : public SceneViewTest {
protected:
    void SetUp() override
    {
        SceneViewTest::SetUp();
        // The window owns the list; the fixture only borrows it, and can do so only after the base
        // SetUp.
        list = frame()->GetSceneList();
        OpenScene(640, 960, 0, 0, 0);
        Draw();
    }

    // Collects the labels of the direct children in tree order, so a comparison checks order as
    // well as content.
    std::vector<wxString> Children(const wxTreeItemId& parent) const
    {
        std::vector<wxString> labels;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = list->GetFirstChild(parent, cookie); item.IsOk();
             item = list->GetNextChild(parent, cookie))
            labels.push_back(list->GetItemText(item));
        return labels;
    }

    // Returns the first child with this label, or an invalid id if there is none, which the
    // callers test with IsOk.
    wxTreeItemId Child(const wxTreeItemId& parent, const wxString& label) const
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = list->GetFirstChild(parent, cookie); item.IsOk();
             item = list->GetNextChild(parent, cookie))
            if (list->GetItemText(item) == label)
                return item;
        return wxTreeItemId();
    }

    // Sends the event of a double click straight to the handler, so no pointer or visible row is
    // needed. The handler has finished when this returns, including any message box it opened.
    void Activate(cSceneList* tree, const wxTreeItemId& item)
    {
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
        tree->GetEventHandler()->ProcessEvent(event);
    }

    // The same direct way for the start of a drag. Only RecordingSceneList should be used here,
    // because a plain list would start a real one.
    void BeginDrag(cSceneList* tree, const wxTreeItemId& item)
    {
        wxTreeEvent event(wxEVT_TREE_BEGIN_DRAG, tree, item);
        tree->GetEventHandler()->ProcessEvent(event);
    }

    cSceneList* list = nullptr;
};

TEST_F(SceneListTest, TheHiddenRootHoldsTheFiveGroupsExpandedWithTheirCreateItems)
{
    EXPECT_TRUE(list->HasFlag(wxTR_HIDE_ROOT));
    EXPECT_TRUE(list->HasFlag(wxTR_EDIT_LABELS));
    EXPECT_EQ(list->GetName(), "treeCtrl");
    EXPECT_EQ(list->GetItemText(list->GetRootItem()), "Project");
    EXPECT_EQ(Children(list->GetRootItem()),
              (std::vector<wxString>{"Sprites", "Text", "Edit Boxes", "Virtual Buttons", "Particles"}));
    const std::vector<std::vector<wxString>> creates = {
        {}, {"Create Text"}, {"Create Edit Box"}, {"Create Virtual Button"}, {"Create Particles"}};
    // The -1 is a filler: the sprites have no create item, so it is never compared.
    const int icons[] = {-1, 1, 2, 4, 5};
    for (int g = 0; g < cSceneList::kGroupCount; ++g) {
        EXPECT_EQ(list->GetItemImage(list->GetGroup(g)), 0);
        EXPECT_EQ(Children(list->GetGroup(g)), creates[size_t(g)]) << g;
        // The sprite group has no children at this point, so there is nothing to expand or look
        // at.
        if (!creates[size_t(g)].empty()) {
            EXPECT_TRUE(list->IsExpanded(list->GetGroup(g))) << g;
            const wxTreeItemId item = FirstChild(list, list->GetGroup(g));
            EXPECT_EQ(list->GetItemImage(item), icons[g]);
            const auto* data = static_cast<cSceneFileInfo*>(list->GetItemData(item));
            ASSERT_NE(data, nullptr);
            // A create item stores its group number as kind, and its entity is null. The null is
            // what sets it apart from an entity item.
            EXPECT_EQ(data->kind, g);
            EXPECT_EQ(data->entity, nullptr);
        }
    }
    // The icon indices used run from 0 to 5, so both the coloured and the grey set need six
    // pictures.
    EXPECT_EQ(list->GetNormalIconCount(), 6);
    EXPECT_EQ(list->GetGreyIconCount(), 6);
    EXPECT_TRUE(list->ShowsNormalIcons());
}

TEST_F(SceneListTest, EntitiesAreListedByKindRenamedAndRemoved)
{
    UseCanvas();
    cEntity* text = scene->CreateTextEntity(10, 10, "");
    cEntity* box = scene->CreateEditBoxEntity(10, 10, "");
    cEntity* button = scene->CreateVirtualButtonEntity(10, 10, "");
    cEntity* particles = scene->CreateParticlesEntity(10, 10, "");
    for (cEntity* e : {text, box, button, particles})
        list->AddEntityItem(e, frame()->GetMediaList());
    // Only text has a separate icon for its entities, 3 against 1 on "Create Text". The other
    // kinds use the icon of their create item again.
    const struct {
        cEntity* entity;
        int group;
        int icon;
    } cases[] = {{text, 1, 3}, {box, 2, 2}, {button, 3, 4}, {particles, 4, 5}};
    for (const auto& c : cases) {
        const wxTreeItemId item = Child(list->GetGroup(c.group), scene->GetName(c.entity));
        ASSERT_TRUE(item.IsOk()) << scene->GetName(c.entity);
        EXPECT_EQ(list->GetItemImage(item), c.icon);
        const auto* data = static_cast<cSceneFileInfo*>(list->GetItemData(item));
        // Entity items have kind 0 whatever their group, so the entity pointer has to be used to
        // find out what an item stands for.
        EXPECT_EQ(data->kind, 0);
        EXPECT_EQ(data->entity, c.entity);
    }
    // A sprite whose image has no thumbnail in the media tree is not listed.
    cEntity* sprite = AddBox(0, 0, 10, 10, 255, 0, 0);
    list->AddEntityItem(sprite, frame()->GetMediaList());
    EXPECT_TRUE(Children(list->GetGroup(0)).empty());

    list->RemoveEntityItem(particles);
    // The entity item goes, but the create item of the group must stay.
    EXPECT_EQ(Children(list->GetGroup(4)), (std::vector<wxString>{"Create Particles"}));
    list->UpdateEntityName(text);
    EXPECT_TRUE(Child(list->GetGroup(1), scene->GetName(text)).IsOk());
}

TEST_F(SceneListTest, TheIconsAreGreyWhileAnotherResolutionIsShown)
{
    ChooseResolution(1280, 720);
    EXPECT_FALSE(list->ShowsNormalIcons());
    // The media tree changes together with the scene tree, in both directions.
    EXPECT_FALSE(frame()->GetMediaList()->ShowsColourIcons());
    ChooseResolution(640, 960);
    EXPECT_TRUE(list->ShowsNormalIcons());
    EXPECT_TRUE(frame()->GetMediaList()->ShowsColourIcons());
}

TEST_F(SceneListTest, DraggingGivesTheCreateOrCloneTextAndRefusesOutsideTheBase)
{
    // A second list beside the window's own one, needed because the recording version replaces the
    // real drag.
    auto* tree = new RecordingSceneList(frame(), 48);
    UseCanvas();
    cEntity* text = scene->CreateTextEntity(10, 10, "");
    // A text entity is listed without a media list.
    tree->AddEntityItem(text, nullptr);
    const wxTreeItemId createText = FirstChild(tree, tree->GetGroup(1));
    const wxTreeItemId createButton = FirstChild(tree, tree->GetGroup(3));
    // The entity was added after the create item, so it is the last child of the group.
    const wxTreeItemId textItem = tree->GetLastChild(tree->GetGroup(1));

    BeginDrag(tree, createText);
    BeginDrag(tree, createButton);
    BeginDrag(tree, textItem);
    BeginDrag(tree, tree->GetGroup(2));  // no data: no drag
    // A create item names the kind of entity to make, while an entity item names the engine id of
    // the one to copy.
    const std::vector<wxString> expected = {"create text", "create virtual button",
                                            wxString::Format("clone text %u", scene->GetEngineId(text))};
    EXPECT_EQ(tree->drags, expected);
    // The text is also left in this shared variable, which holds the most recent drag.
    EXPECT_EQ(DraggedMediaPath, expected.back());
    EXPECT_EQ(tree->DragTextFor(FirstChild(tree, tree->GetGroup(4))), "create particles");

    ChooseResolution(1280, 720);
    Draw();
    bool refused = false;
    // The message is compared inside the callback and the result kept in refused, so the check
    // below fails both for a wrong text and for a dialog that never appeared.
    wxTEST_DIALOG(BeginDrag(tree, createText), ExpectDialog<wxMessageDialog>([&](wxMessageDialog* d) {
                      refused = d->GetMessage() == kBaseOnly && d->GetTitle() == "Error";
                  }));
    EXPECT_TRUE(refused);
    // Still the three drags from before: the refusal comes before a drag is started.
    EXPECT_EQ(tree->drags.size(), 3u);
    // A wx window is removed with Destroy, not with delete. This takes the extra list out of the
    // main window again.
    tree->Destroy();
}

TEST_F(SceneListTest, ADoubleClickOnACreateItemMakesTheEntityAtTheCentreOfTheWorkingResolution)
{
    const wxTreeItemId createText = FirstChild(list, list->GetGroup(1));
    UseCanvas();
    Activate(list, createText);
    ASSERT_EQ(scene->CurrentEntities().size(), 1u);
    cEntity* text = scene->CurrentEntities().front();
    EXPECT_EQ(scene->GetKind(text), kEntityText);
    // The middle of 640 x 960 is 320, 480.
    EXPECT_FLOAT_EQ(scene->GetX(text), 320);
    EXPECT_FLOAT_EQ(scene->GetY(text), 480);
    EXPECT_TRUE(Child(list->GetGroup(1), scene->GetName(text)).IsOk());

    // An entity item and a group make nothing.
    Activate(list, Child(list->GetGroup(1), scene->GetName(text)));
    // The entity item already has its entity and the group has no data, so the count must stay at
    // 1.
    Activate(list, list->GetGroup(0));
    EXPECT_EQ(scene->CurrentEntities().size(), 1u);
}

TEST_F(SceneListTest, OutsideTheBaseTextAndEditBoxAreRefusedButButtonsAndParticlesAreMade)
{
    ChooseResolution(1280, 720);
    Draw();
    UseCanvas();
    // Text and edit boxes are tied to the base resolution, and each attempt must show its own
    // message.
    for (int group : {1, 2}) {
        bool refused = false;
        const wxTreeItemId create = FirstChild(list, list->GetGroup(group));
        wxTEST_DIALOG(Activate(list, create), ExpectDialog<wxMessageDialog>([&](wxMessageDialog* d) {
                          refused = d->GetMessage() == kBaseOnly;
                      }));
        EXPECT_TRUE(refused) << group;
    }
    EXPECT_TRUE(scene->CurrentEntities().empty());
    // Buttons and particles are made without a message box; none is expected here.
    for (int group : {3, 4})
        Activate(list, FirstChild(list, list->GetGroup(group)));
    ASSERT_EQ(scene->CurrentEntities().size(), 2u);
    // The position follows the resolution being shown and not the base: half of 1280 x 720 is 640,
    // 360.
    EXPECT_FLOAT_EQ(scene->GetX(scene->CurrentEntities().back()), 640);
    EXPECT_FLOAT_EQ(scene->GetY(scene->CurrentEntities().back()), 360);
}

TEST_F(SceneListTest, SelectingAnEntityItemSelectsTheEntityOtherItemsChangeNothing)
{
    UseCanvas();
    // Two entities, so that selecting the second proves a choice between them.
    cEntity* first = scene->CreateTextEntity(10, 10, "");
    cEntity* second = scene->CreateParticlesEntity(10, 10, "");
    list->AddEntityItem(first, nullptr);
    list->AddEntityItem(second, nullptr);
    keysToEngine = false;
    // Selecting a tree item raises the selection event, which selects the entity, shows the
    // selection and hands the keys to the engine.
    list->SelectItem(Child(list->GetGroup(4), scene->GetName(second)));
    EXPECT_EQ(scene->GetSelectedEntity(), second);
    EXPECT_TRUE(scene->IsSelectionShown());
    EXPECT_TRUE(keysToEngine);
    // Neither a group nor a create item has an entity, so the scene must keep its earlier
    // selection.
    list->SelectItem(list->GetGroup(1));
    list->SelectItem(FirstChild(list, list->GetGroup(1)));
    EXPECT_EQ(scene->GetSelectedEntity(), second);
}

TEST_F(SceneListTest, ARightClickNeitherSelectsNorOpensAMenu)
{
    const wxTreeItemId before = list->GetSelection();
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    // Measures only the label text of the group; the click is then placed 2 pixels inside it so
    // that it really hits an item.
    const wxRect box = [&] {
        wxRect r;
        list->GetBoundingRect(list->GetGroup(1), r, true);
        return r;
    }();
    right.m_x = box.x + 2;
    right.m_y = box.y + 2;
    // An open popup menu would hold up this call until it was closed, so returning from it is part
    // of the check.
    list->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(list->GetSelection(), before);
}

}  // namespace
