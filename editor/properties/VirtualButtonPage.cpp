// The "Virtual Button" page: an on-screen button's sprite and caption, its
// two pictures (chosen in the image chooser from their own button) and the
// scene a tap leads to. Position and size edits are undo steps.

#include <algorithm>
#include <functional>

#include <wx/propgrid/advprops.h>

#include "editor/EditorState.h"
#include "editor/project/ProjectSettings.h"
#include "editor/properties/DialogStringPropertyEx.h"
#include "editor/properties/PageValues.h"
#include "editor/properties/PropertyPage.h"
#include "editor/properties/PropertyWrappers.h"
#include "editor/scene/EntityVirtualButton.h"
#include "editor/scene/SceneManager.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// Positions in the page's `properties` (the grid order too).
enum ButtonProperty {
    // These follow the order of the enter calls in BuildVirtualButtonPage, which appends each
    // property. A row added or moved there must be added or moved here too, or the refresh writes
    // values into the wrong rows.
    kName, kDynamicRes, kPosition, kSize, kVisible, kColour, kAlpha, kText, kImageDown, kImageUp, kOnTap
};

// "Do Nothing", then one choice per scene a tap can lead to.
constexpr int kGotoSceneChoices = 50;

}  // namespace

// Hands over the page's build, refresh and change steps as callbacks bound to this object, which
// must outlive their use.
void cPropertyPage::AddVirtualButtonPage()
{
    AddPropertyPage(
        [this](PropertyPageInfo* page) { BuildVirtualButtonPage(page); },
        [this](PropertyPageInfo* page, bool enable) { RefreshVirtualButtonPage(page, enable); },
        [this](PropertyPageInfo* page, wxPropertyGridEvent& event) { OnVirtualButtonChanged(page, event); });
}

// Creates the rows and appends each to the page's list, so a row's place in this method decides
// its index. The labels also serve as the names that OnVirtualButtonChanged compares.
void cPropertyPage::BuildVirtualButtonPage(PropertyPageInfo* page)
{
    page->name = "Virtual Button";
    // The list has to start empty because the rows are appended. With old entries left in,
    // position 0 would still mean the earlier name row.
    page->properties.clear();
    page->gridPage = AddPage("Virtual Button");
    wxPropertyGridPage* grid = page->gridPage;
    auto enter = [&](wxPGProperty* property) {
        page->enableList.push_back(property);
        page->properties.push_back(property);
        return property;
    };

    AddCategory(grid, "ID");
    enter(AddStringProperty(grid, "Button Name", "Name for the button", "name"));

    AddCategory(grid, "Position");
    enter(AddDynamicResProperty(grid));
    enter(AddSizeProperty(grid, "Position", "Position of the button", wxSize(0, 0)));
    enter(AddSizeProperty(grid, "Size", "Size of the button", wxSize(100, 100)));

    AddCategory(grid, "General");
    enter(AddBoolProperty(grid, "Visible", "Button visibility", true));
    enter(AppendWithHelp(grid, new wxColourPropertyEx("Colour", wxPG_LABEL, wxColour(255, 255, 255)), wxString()));
    enter(AddIntProperty(grid, "Alpha", "Alpha colour for the button", 255));

    AddCategory(grid, "Images & Text");
    enter(AddStringProperty(grid, "Text", "Text", "name"));
    enter(AddDialogStringProperty(grid, "Image Down", "Image displayed when the button has been pressed", "name"));
    enter(AddDialogStringProperty(grid, "Image Up", "Image displayed when the button has not been pressed", "name"));

    AddCategory(grid, "Actions");
    wxArrayString labels;
    wxArrayInt values;
    labels.Add("Do Nothing");
    values.Add(0);
    // "Do Nothing" has the value 0 and sits at index 0.
    auto* onTap = new wxEnumPropertyEx("On Tap", wxPG_LABEL, labels, values, 0);
    // Starting at 1 keeps each choice's value equal to its index, so "Go to Scene 7" is both value
    // 7 and index 7. The change handler stores the index as the scene number, so nothing may be
    // inserted before or between these choices.
    for (int i = 1; i <= kGotoSceneChoices; ++i)
        onTap->AddChoice(wxString::Format("Go to Scene %i", i), i);
    onTap->SetChoiceSelection(0);
    onTapProperty = enter(AppendWithHelp(grid, onTap, wxString()));
}

// Shows neutral values when the page is not enabled, and otherwise those of the selected button.
// Place and size come from the entity, while visibility and colour come from its engine sprite.
void cPropertyPage::RefreshVirtualButtonPage(PropertyPageInfo* page, bool enable)
{
    auto at = [&](int position) { return PropertyAt(page, position); };
    if (!enable) {
        for (int position : {kName, kText, kImageDown, kImageUp})
            ShowValue(at(position), wxVariant(wxString()));
        ShowValue(at(kDynamicRes), wxVariant(false));
        ShowValue(at(kVisible), wxVariant(false));
        ShowValue(at(kPosition), PageValues::PairValue(0, 0));
        ShowValue(at(kSize), PageValues::PairValue(0, 0));
        ShowValue(at(kColour), PageValues::ColourValue(0, 0, 0));
        ShowValue(at(kAlpha), wxVariant(255L));
        ShowValue(at(kOnTap), wxVariant(0L));
        return;
    }
    // Keeps a refresh from overwriting a field in which the user is still typing.
    if (uiHasKeyboard)
        return;
    auto* button = dynamic_cast<cEntityVirtualButton*>(GetSelectedSceneEntity());
    if (!button)
        return;
    ShowDynamicResFor(at(kDynamicRes));
    const std::uint32_t id = button->GetEngineId();
    // The name, and the caption further down, are not rewritten while a change is being handled.
    if (!IsChanging())
        ShowValue(at(kName), wxVariant(wxString::FromUTF8(button->GetName())));
    // Comes after ShowDynamicResFor, so the flag for the project's current size is the value that
    // stays in the row.
    ShowValue(at(kDynamicRes), wxVariant(button->GetAutoLayout(ProjectSettings::width, ProjectSettings::height)));
    ShowValue(at(kPosition), PageValues::PairValue(PageValues::Truncate(button->GetX()),
                                                   PageValues::Truncate(button->GetY())));
    ShowValue(at(kSize), PageValues::PairValue(PageValues::Truncate(button->GetWidth()),
                                               PageValues::Truncate(button->GetHeight())));
    ShowValue(at(kVisible), wxVariant(E::GetSpriteVisible(id) != 0));
    ShowValue(at(kColour),
              PageValues::ColourValue(E::GetSpriteColorRed(id), E::GetSpriteColorGreen(id), E::GetSpriteColorBlue(id)));
    ShowValue(at(kAlpha), wxVariant(long(E::GetSpriteColorAlpha(id))));
    if (!IsChanging())
        ShowValue(at(kText), wxVariant(PageValues::TextFromEngine(button->GetText())));
    ShowValue(at(kImageDown), wxVariant(wxString::FromUTF8(button->GetImageDown())));
    ShowValue(at(kImageUp), wxVariant(wxString::FromUTF8(button->GetImageUp())));
    // A stored scene beyond the choices is shown as "Do Nothing" and kept.
    const int scene = button->GetGotoScene();
    // The choices are indexed from 0 to 50, so scene 50 is shown as itself, while 51 or -1 shows
    // as 0. Only the row is affected, as nothing is written to the button here. The pointer is
    // tested before its choices are counted.
    const bool listed = scene >= 0 && onTapProperty && scene < static_cast<int>(onTapProperty->GetChoices().GetCount());
    ShowValue(at(kOnTap), wxVariant(long(listed ? scene : 0)));
}

// Writes one committed property into the selected button. The two image rows have no branch, so a
// change event from either of them alters nothing here.
void cPropertyPage::OnVirtualButtonChanged(PropertyPageInfo*, wxPropertyGridEvent& event)
{
    cSceneManager* model = GetSceneModel();
    auto* button = dynamic_cast<cEntityVirtualButton*>(GetSelectedSceneEntity());
    wxPGProperty* property = event.GetProperty();
    if (!model || !button || !property)
        return;
    const std::uint32_t id = button->GetEngineId();
    const wxString name = event.GetPropertyName();
    const wxVariant value = property->GetValue();
    // Makes the edit an undo step: the button's transform is remembered before the edit and
    // recorded after it. Swapping the steps would lose the old values.
    auto transform = [&](const std::function<void()>& edit) {
        model->RememberTransform(*button);
        edit();
        model->RecordTransformChange(*button);
    };

    if (name == "Size") {
        const wxSize pair = PageValues::PairFrom(value);
        // Size and position go through the entity, unlike colour and alpha, which are set straight
        // on its engine sprite.
        transform([&] { button->SetSize(float(pair.x), float(pair.y)); });
        RefreshAfterChange();
    } else if (name == "Position") {
        const wxSize pair = PageValues::PairFrom(value);
        transform([&] { button->SetPositionByOffset(float(pair.x), float(pair.y)); });
    } else if (name == "Visible") {
        button->SetVisible(PageValues::BoolFrom(value), true);
    } else if (name == "Colour") {
        const wxColour colour = PageValues::ColourFrom(value);
        // Only red, green and blue come from the row. The sprite's own alpha fills the fourth
        // argument so that it survives the edit.
        E::SetSpriteColor(id, colour.Red(), colour.Green(), colour.Blue(), E::GetSpriteColorAlpha(id));
    } else if (name == "Alpha") {
        E::SetSpriteColorAlpha(id, PageValues::AlphaFrom(value));
    } else if (name == "Text") {
        // The caption is stored on the entity as UTF-8, and the refresh reads it back from there.
        button->SetText(value.GetString().utf8_string());
    } else if (name == "On Tap") {
        // The selected index is the scene number itself. With nothing selected the index is -1,
        // which is raised to 0, "Do Nothing", and a missing property gives 0 as well.
        button->SetGotoScene(onTapProperty ? std::max(0, onTapProperty->GetChoiceSelection()) : 0);
    } else if (name == "Dynamic Res.") {
        OnDynamicResChanged(*button, PageValues::BoolFrom(value));
    } else if (name == "Button Name") {
        button->SetName(value.GetString().utf8_string());
        // The new name must already be stored when the rest of the editor is told about it.
        EntityRenamed(*button);
    }
}
