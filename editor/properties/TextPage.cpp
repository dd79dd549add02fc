// The "Text" page: a text entity's properties, read mostly from its engine
// text and written mostly straight into it. Position, size and angle edits
// are undo steps.

#include <functional>

#include <wx/propgrid/advprops.h>

#include "editor/EditorState.h"
#include "editor/media/MediaFont.h"
#include "editor/project/ProjectSettings.h"
#include "editor/properties/PageValues.h"
#include "editor/properties/PropertyPage.h"
#include "editor/properties/PropertyWrappers.h"
#include "editor/scene/EngineText.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/SceneManager.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// Positions in the page's `properties`.
enum TextProperty {
    // The order here is not the grid order, since BuildTextPage files each property under its own
    // position. The four custom entries must stay next to each other, because the refresh reaches
    // them as kCustomA + i, so i = 2 gives kCustomC. The count must stay last, as it sizes the
    // list.
    kTextId, kName, kText, kPosition, kSize, kDepth, kAngle, kAlignment, kColour, kAlpha, kDynamicRes, kFont,
    kFixToScreen, kCustomA, kCustomB, kCustomC, kCustomD, kTextPropertyCount
};

}  // namespace

// Registers the page as three callbacks: one builds it, one refreshes it and one takes its
// changes. They capture this, so they must not be called once this object is gone.
void cPropertyPage::AddTextPage()
{
    AddPropertyPage([this](PropertyPageInfo* page) { BuildTextPage(page); },
                    [this](PropertyPageInfo* page, bool enable) { RefreshTextPage(page, enable); },
                    [this](PropertyPageInfo* page, wxPropertyGridEvent& event) { OnTextChanged(page, event); });
}

// Creates the rows in the order the user sees them and records each under its TextProperty
// position. The labels double as property names, and OnTextChanged compares against those names,
// so a changed label needs the same change there.
void cPropertyPage::BuildTextPage(PropertyPageInfo* page)
{
    page->properties.clear();
    page->name = "Text";
    page->gridPage = AddPage("Text");
    wxPropertyGridPage* grid = page->gridPage;
    // Sized in full beforehand and filled with nulls, so rows can be entered in any order, as the
    // font is here before the position.
    std::vector<wxPGProperty*> at(kTextPropertyCount, nullptr);
    // Files a property in two places: the list of those to enable and its slot by position. It
    // returns the property so that a call can go on to use it, as the ID and font rows do.
    auto enter = [&](int position, wxPGProperty* property) {
        page->enableList.push_back(property);
        at[static_cast<size_t>(position)] = property;
        return property;
    };

    AddCategory(grid, "ID");
    // The ID is only for display. It is in the enable list like the others, so RefreshTextPage
    // disables it again each time.
    enter(kTextId, AddIntProperty(grid, "Text ID", "ID number for the Text", 1))->Enable(false);
    enter(kName, AddStringProperty(grid, "Name", "Name for the text", "name"));

    AddCategory(grid, "Contents");
    enter(kText, AddLongStringProperty(grid, "Text", "Contents of the text", "text"));
    {
        wxArrayString labels;
        wxArrayInt values;
        labels.Add("Default");
        values.Add(-1);
        // The list starts with "Default" alone, under the value -1. The pointer is kept so that
        // RebuildFontChoices can fill in the project's fonts later.
        fontProperty =
            enter(kFont, AppendWithHelp(grid, new wxEnumPropertyEx("Font", wxPG_LABEL, labels, values, 0), wxString()));
    }

    AddCategory(grid, "General");
    enter(kDynamicRes, AddDynamicResProperty(grid));
    enter(kPosition, AddSizeProperty(grid, "Position", "Position of the text", wxSize(0, 0)));
    enter(kSize, AddIntProperty(grid, "Size", "Size of the text", 4));
    enter(kDepth, AddIntProperty(grid, "Depth", "Depth of the Text", 10));
    enter(kAngle, AddFloatProperty(grid, "Angle", "Angle of the Text", 0.0f));
    {
        wxArrayString labels;
        wxArrayInt values;
        for (const char* label : {"Left", "Centre", "Right"}) {
            // The value is taken from the label count before the label is added, which numbers
            // them Left 0, Centre 1 and Right 2. Adding the label first would start the values at
            // 1.
            values.Add(static_cast<int>(labels.size()));
            labels.Add(label);
        }
        enter(kAlignment,
              AppendWithHelp(grid, new wxEnumPropertyEx("Alignment", wxPG_LABEL, labels, values, 0), wxString()));
    }
    enter(kColour, AppendWithHelp(grid, new wxColourPropertyEx("Colour", wxPG_LABEL, *wxBLACK), wxString()));
    enter(kAlpha, AddIntProperty(grid, "Alpha", "Alpha colour for the text", 255));

    AddCategory(grid, "Misc.");
    enter(kFixToScreen,
          AddBoolProperty(grid, "Fix To Screen",
                          "When true does not get affected by scrolling. Only operates when running your project "
                          "inside ZNT",
                          false));

    AddCategory(grid, "Custom");
    enter(kCustomA, AddStringProperty(grid, "A", "Custom String A", wxString()));
    enter(kCustomB, AddStringProperty(grid, "B", "Custom String B", wxString()));
    enter(kCustomC, AddStringProperty(grid, "C", "Custom String C", wxString()));
    enter(kCustomD, AddStringProperty(grid, "D", "Custom String D", wxString()));

    // The finished list replaces the empty one in a single step, once each row has its slot.
    page->properties = at;
}

// Makes the font list match MediaFontList. Each choice carries its index in that list as its
// value, which OnTextChanged uses to find the font again, so the choices must be rebuilt whenever
// the list changes.
void cPropertyPage::RebuildFontChoices()
{
    if (!fontProperty)
        return;
    // Deleting from the end keeps the positions still to be visited from shifting.
    for (int i = static_cast<int>(fontProperty->GetChoices().GetCount()) - 1; i >= 0; --i)
        fontProperty->DeleteChoice(i);
    fontProperty->AddChoice("Default", -1);
    for (size_t i = 0; i < MediaFontList.size(); ++i)
        fontProperty->AddChoice(MediaFontList[i].name, static_cast<int>(i));
    ++gridUpdates;
}

// Shows the selected text's values or, when the page is not enabled, neutral ones. The neutral
// branch runs first and needs no selected entity.
void cPropertyPage::RefreshTextPage(PropertyPageInfo* page, bool enable)
{
    auto at = [&](int position) { return PropertyAt(page, position); };
    if (!enable) {
        ShowValue(at(kTextId), wxVariant(0L));
        EnableProperty(at(kTextId), false);
        for (int position : {kName, kText, kCustomA, kCustomB, kCustomC, kCustomD})
            ShowValue(at(position), wxVariant(wxString()));
        ShowValue(at(kPosition), PageValues::PairValue(0, 0));
        ShowValue(at(kSize), wxVariant(0L));
        ShowValue(at(kDepth), wxVariant(5000L));
        ShowValue(at(kAngle), wxVariant(0.0));
        ShowValue(at(kColour), PageValues::ColourValue(0, 0, 0));
        ShowValue(at(kFont), wxVariant(-1L));
        ShowValue(at(kFixToScreen), wxVariant(false));
        ShowDynamicResFor(at(kDynamicRes));
        return;
    }
    // A refresh now would write over what the user is typing, so the fields are left alone while
    // the interface has the keyboard.
    if (uiHasKeyboard)
        return;
    auto* text = dynamic_cast<cEntityText*>(GetSelectedSceneEntity());
    if (!text)
        return;
    const std::uint32_t id = text->GetEngineId();
    ShowValue(at(kTextId), wxVariant(long(id)));
    EnableProperty(at(kTextId), false);
    // The name and the contents are left out while a change is being handled. The fields below are
    // shown again even then.
    if (!IsChanging()) {
        ShowValue(at(kName), wxVariant(wxString::FromUTF8(text->GetName())));
        // TextFromEngine here and TextForEngine in OnTextChanged are the two directions of one
        // conversion, so a change to either needs a look at the other.
        ShowValue(at(kText), wxVariant(PageValues::TextFromEngine(TakeEngineText(E::GetTextString(id)))));
    }
    // The engine keeps fractions but the page shows whole numbers. Committing a position writes
    // whole numbers back, so a fraction held before is lost at that point.
    ShowValue(at(kPosition),
              PageValues::PairValue(PageValues::Truncate(E::GetTextX(id)), PageValues::Truncate(E::GetTextY(id))));
    ShowValue(at(kSize), wxVariant(long(PageValues::Truncate(E::GetTextSize(id)))));
    ShowValue(at(kDepth), wxVariant(long(E::GetTextDepth(id))));
    // The angle is read from character 0 alone, whereas an edit sets it through the entity.
    ShowValue(at(kAngle), wxVariant(double(E::GetTextCharAngle(id, 0))));
    ShowValue(at(kAlignment), wxVariant(long(text->GetAlignment())));
    ShowValue(at(kColour), PageValues::ColourValue(static_cast<int>(E::GetTextColorRed(id)),
                                                   static_cast<int>(E::GetTextColorGreen(id)),
                                                   static_cast<int>(E::GetTextColorBlue(id))));
    ShowValue(at(kAlpha), wxVariant(long(E::GetTextColorAlpha(id))));

    const bool base = IsBaseResolutionShown();
    // The automatic layout flag is asked for by resolution, so the answer can differ from one
    // project size to another.
    const bool automatic = text->GetAutoLayout(ProjectSettings::width, ProjectSettings::height);
    ShowDynamicResFor(at(kDynamicRes));
    if (!base)
        ShowValue(at(kDynamicRes), wxVariant(automatic));
    // Away from the base resolution, a text with automatic layout has its position and size
    // locked. At the base resolution, or with the flag off, this leaves both as they are.
    if (automatic && !base) {
        EnableProperty(at(kPosition), false);
        EnableProperty(at(kSize), false);
    }
    // The choices must be up to date before the font value is shown below, since an enum property
    // displays a value by finding its choice. The flag is cleared only here, so a change made
    // while no text is selected waits until one is.
    if (FontListChanged) {
        RebuildFontChoices();
        FontListChanged = false;
    }
    ShowValue(at(kFont), wxVariant(long(text->GetFont())));
    ShowValue(at(kFixToScreen), wxVariant(text->GetFixToScreen()));
    for (unsigned i = 0; i < 4; ++i)
        ShowValue(at(kCustomA + static_cast<int>(i)), wxVariant(wxString::FromUTF8(text->GetCustomString(i))));
}

// Writes one committed property into the selected text, choosing the branch by the property's
// name. The ID has no branch, as its row is disabled.
void cPropertyPage::OnTextChanged(PropertyPageInfo*, wxPropertyGridEvent& event)
{
    cSceneManager* model = GetSceneModel();
    auto* text = dynamic_cast<cEntityText*>(GetSelectedSceneEntity());
    wxPGProperty* property = event.GetProperty();
    if (!model || !text || !property)
        return;
    const std::uint32_t id = text->GetEngineId();
    const wxString name = event.GetPropertyName();
    const wxVariant value = property->GetValue();
    // Runs an edit between remembering the old transform and recording the new one. An edit made
    // outside it leaves no undo step.
    auto transform = [&](const std::function<void()>& edit) {
        model->RememberTransform(*text);
        edit();
        model->RecordTransformChange(*text);
    };

    if (name == "Position") {
        const wxSize pair = PageValues::PairFrom(value);
        transform([&] { E::SetTextPosition(id, float(pair.x), float(pair.y)); });
    } else if (name == "Text") {
        E::SetTextString(id, PageValues::TextForEngine(value.GetString()).c_str());
    } else if (name == "Font") {
        const int index = PageValues::IntFrom(value);
        // The value is a position in MediaFontList, and -1 is "Default", which selects engine font
        // 0. With three fonts listed, 2 picks the third entry's fontId. The sign is tested before
        // the cast, because a negative number cast to size_t would become a huge one.
        if (index == -1)
            E::SetTextFont(id, 0);
        else if (index >= 0 && static_cast<size_t>(index) < MediaFontList.size())
            E::SetTextFont(id, static_cast<std::uint32_t>(MediaFontList[static_cast<size_t>(index)].fontId));
        // The entity keeps the list position and not the engine's font id, since the position is
        // what the page shows again through GetFont.
        text->SetFont(index);
    } else if (name == "Name") {
        text->SetName(value.GetString().utf8_string());
        EntityRenamed(*text);
    } else if (name == "Size") {
        transform([&] { E::SetTextSize(id, PageValues::FloatFrom(value)); });
    } else if (name == "Angle") {
        transform([&] { text->SetAngle(PageValues::FloatFrom(value)); });
    } else if (name == "Colour") {
        const wxColour colour = PageValues::ColourFrom(value);
        // The colour row carries no alpha, so the current one is read and passed back unchanged.
        E::SetTextColor(id, colour.Red(), colour.Green(), colour.Blue(), E::GetTextColorAlpha(id));
    } else if (name == "Alpha") {
        E::SetTextColorAlpha(id, static_cast<std::uint32_t>(PageValues::AlphaFrom(value)));
    } else if (name == "Depth") {
        E::SetTextDepth(id, PageValues::ClampDepth(value));
    } else if (name == "Alignment") {
        // The value is the number given to the choice when the page was built: 0 for left, 1 for
        // centre and 2 for right.
        text->SetAlignment(PageValues::IntFrom(value));
    } else if (name == "Dynamic Res.") {
        OnDynamicResChanged(*text, PageValues::BoolFrom(value));
    } else if (name == "Fix To Screen") {
        text->SetFixToScreen(PageValues::BoolFrom(value));
    } else if (const int custom = PageValues::CustomStringIndex(name); custom >= 0) {
        text->SetCustomString(static_cast<unsigned>(custom), value.GetString().utf8_string());
    }
}
