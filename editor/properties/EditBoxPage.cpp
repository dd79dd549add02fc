// The "Edit Box" page: position, size and text go straight to the engine
// edit box; its colours, border, limits, cursor and modes through the
// entity, which keeps a copy of each. Position, size and depth edits are
// undo steps.

#include <functional>

#include <wx/propgrid/advprops.h>

#include "editor/EditorState.h"
#include "editor/project/ProjectSettings.h"
#include "editor/properties/PageValues.h"
#include "editor/properties/PropertyPage.h"
#include "editor/properties/PropertyWrappers.h"
#include "editor/scene/EngineText.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/SceneManager.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// Positions in the page's `properties`.
enum EditBoxProperty {
    // These are index positions, not the display order: kDynamicRes is 20 here but is the first
    // row under "General". kCustomA to kCustomD must stay consecutive because the refresh computes
    // kCustomA + i, and the count must stay last because it sizes the property vector.
    kBoxId, kName, kText, kPosition, kSize, kDepth, kTextSize, kTextColour, kBackgroundColour, kBackgroundAlpha,
    kBorderColour, kBorderAlpha, kBorderSize, kMaxCharacters, kMaxLines, kMultiLine, kPassword, kCursorColour,
    kCursorWidth, kWrapMode, kDynamicRes, kFixToScreen, kCustomA, kCustomB, kCustomC, kCustomD, kEditBoxPropertyCount
};

}  // namespace

// Hands the page over as three callbacks that build it, refresh it and apply its edits. They
// capture a raw `this`, so they may be called only while this object lives.
void cPropertyPage::AddEditBoxPage()
{
    AddPropertyPage([this](PropertyPageInfo* page) { BuildEditBoxPage(page); },
                    [this](PropertyPageInfo* page, bool enable) { RefreshEditBoxPage(page, enable); },
                    [this](PropertyPageInfo* page, wxPropertyGridEvent& event) { OnEditBoxChanged(page, event); });
}

// Adds the rows in display order but stores each pointer under its enum position. The pointers
// collect in the local `at` and reach page->properties only at the end, so the page has an empty
// property list while it is being built.
void cPropertyPage::BuildEditBoxPage(PropertyPageInfo* page)
{
    page->properties.clear();
    page->name = "Edit Box";
    page->gridPage = AddPage("Edit Box");
    wxPropertyGridPage* grid = page->gridPage;
    std::vector<wxPGProperty*> at(kEditBoxPropertyCount, nullptr);
    // Files a row twice, in enableList by order of creation and in `at` by position. A row added
    // without this helper would leave a null at its position. The property is returned so that a
    // call can be chained, as the ID row does.
    auto enter = [&](int position, wxPGProperty* property) {
        page->enableList.push_back(property);
        at[static_cast<size_t>(position)] = property;
        return property;
    };
    // Colour rows start black and carry no help text. The label also serves as the property name,
    // because wxPG_LABEL is passed for it.
    auto colour = [&](const char* label) {
        return AppendWithHelp(grid, new wxColourPropertyEx(label, wxPG_LABEL, *wxBLACK), wxString());
    };

    AddCategory(grid, "ID");
    // The ID is for display only and has no branch in OnEditBoxChanged. It still enters
    // enableList, and the refresh disables it again after showing the value.
    enter(kBoxId, AddIntProperty(grid, "Edit Box ID", "ID number for the Edit Box", 1))->Enable(false);
    // OnEditBoxChanged tells the rows apart by these label strings, so changing a label here needs
    // the same change there, or edits of that row are silently ignored.
    enter(kName, AddStringProperty(grid, "Name", "Name for the Edit Box", "name"));

    AddCategory(grid, "Contents");
    enter(kText, AddLongStringProperty(grid, "Text", "Contents of the Edit Box", "edit box"));

    AddCategory(grid, "General");
    enter(kDynamicRes, AddDynamicResProperty(grid));
    enter(kPosition, AddSizeProperty(grid, "Position", "Position of the Edit Box", wxSize(0, 0)));
    enter(kSize, AddSizeProperty(grid, "Size", "Size of the Edit Box", wxSize(300, 100)));
    enter(kDepth, AddIntProperty(grid, "Depth", "Depth of the Edit Box", 10));

    AddCategory(grid, "Settings");
    enter(kTextSize, AddIntProperty(grid, "Text Size", "Text size of the Edit Box", 10));
    enter(kTextColour, colour("Text Colour"));
    enter(kBackgroundColour, colour("Background Colour"));
    enter(kBackgroundAlpha, AddIntProperty(grid, "Background Alpha", "Background Colour alpha of the Edit Box", 255));
    enter(kBorderColour, colour("Border Colour"));
    enter(kBorderAlpha, AddIntProperty(grid, "Border Alpha", "Border Colour alpha of the Edit Box", 255));
    enter(kBorderSize, AddIntProperty(grid, "Border Size", "Border Size of the Edit Box", 1));
    enter(kMaxCharacters, AddIntProperty(grid, "Maximum Characters", "Maximum Characters of the Edit Box", 100));
    enter(kMaxLines, AddIntProperty(grid, "Maximum Lines", "Maximum Lines of the Edit Box", 1));
    enter(kMultiLine, AddBoolProperty(grid, "Multi Line", "Whether the edit box supports multiple lines", false));
    enter(kPassword, AddBoolProperty(grid, "Password", "Enable password mode", false));
    enter(kCursorColour, colour("Cursor Colour"));
    enter(kCursorWidth, AddIntProperty(grid, "Cursor Width", "Cursor width of the Edit Box", 1));
    enter(kWrapMode, AddBoolProperty(grid, "Wrap Mode",
                                     "Sets whether the single line of text will scroll to the right or wrap to a new "
                                     "line when it over flows the edit box width",
                                     false));

    AddCategory(grid, "Misc.");
    enter(kFixToScreen,
          AddBoolProperty(grid, "Fix To Screen",
                          "When true does not get affected by scrolling. Only operates when running your project "
                          "inside ZNT.",
                          false));

    AddCategory(grid, "Custom");
    // The four labels are resolved by PageValues::CustomStringIndex when edited, not by
    // comparisons of their own in the change handler.
    enter(kCustomA, AddStringProperty(grid, "A", "Custom String A", wxString()));
    enter(kCustomB, AddStringProperty(grid, "B", "Custom String B", wxString()));
    enter(kCustomC, AddStringProperty(grid, "C", "Custom String C", wxString()));
    enter(kCustomD, AddStringProperty(grid, "D", "Custom String D", wxString()));

    page->properties = at;
}

// Brings the rows in line with the selected edit box, or blanks them when `enable` is false.
// Position, size and text are read from the engine by ID, the rest from the entity.
void cPropertyPage::RefreshEditBoxPage(PropertyPageInfo* page, bool enable)
{
    auto at = [&](int position) { return PropertyAt(page, position); };
    if (!enable) {
        // Rows are reset to neutral values by type, not to the defaults used when building: an
        // alpha goes to 0, for example, where the build gave it 255.
        for (int position : {kBoxId, kDepth, kTextSize, kBackgroundAlpha, kBorderAlpha, kBorderSize, kMaxCharacters,
                             kMaxLines, kCursorWidth})
            ShowValue(at(position), wxVariant(0L));
        for (int position : {kName, kCustomA, kCustomB, kCustomC, kCustomD})
            ShowValue(at(position), wxVariant(wxString()));
        ShowValue(at(kPosition), PageValues::PairValue(0, 0));
        ShowValue(at(kSize), PageValues::PairValue(0, 0));
        for (int position : {kTextColour, kBackgroundColour, kBorderColour, kCursorColour})
            ShowValue(at(position), PageValues::ColourValue(0, 0, 0));
        for (int position : {kMultiLine, kPassword, kWrapMode, kFixToScreen})
            ShowValue(at(position), wxVariant(false));
        ShowDynamicResFor(at(kDynamicRes));
        return;
    }
    // A dialog that holds the keyboard must not have its row changed underneath it. The test comes
    // after the disabled branch, so blanking the page still works while the keyboard is held.
    if (uiHasKeyboard)
        return;
    // The cast gives null both when nothing is selected and when the selected entity is of another
    // type, so one test covers both cases.
    auto* box = dynamic_cast<cEntityEditBox*>(GetSelectedSceneEntity());
    if (!box)
        return;
    const std::uint32_t id = box->GetEngineId();
    ShowValue(at(kBoxId), wxVariant(long(id)));
    EnableProperty(at(kBoxId), false);
    // While a change is being handled, the name and text rows keep what the grid shows. The rows
    // below are reloaded even then.
    if (!IsChanging()) {
        ShowValue(at(kName), wxVariant(wxString::FromUTF8(box->GetName())));
        // The engine's string passes through TakeEngineText and then the page's text conversion;
        // TextForEngine is the counterpart when an edit is written back.
        ShowValue(at(kText), wxVariant(PageValues::TextFromEngine(TakeEngineText(E::GetEditBoxText(id)))));
    }
    // The engine works in floats but the row shows whole numbers, so an x of 12.7 appears as 12.
    // Showing it does not alter the engine's value.
    ShowValue(at(kPosition), PageValues::PairValue(PageValues::Truncate(E::GetEditBoxX(id)),
                                                   PageValues::Truncate(E::GetEditBoxY(id))));
    ShowValue(at(kSize), PageValues::PairValue(PageValues::Truncate(E::GetEditBoxWidth(id)),
                                               PageValues::Truncate(E::GetEditBoxHeight(id))));
    ShowValue(at(kDepth), wxVariant(long(box->GetDepth())));
    // These three sizes are floats in the entity and whole numbers in the grid; the change handler
    // turns them back with FloatFrom.
    ShowValue(at(kTextSize), wxVariant(long(PageValues::Truncate(box->GetTextSize()))));
    ShowValue(at(kBorderSize), wxVariant(long(PageValues::Truncate(box->GetBorderSize()))));
    ShowValue(at(kCursorWidth), wxVariant(long(PageValues::Truncate(box->GetCursorWidth()))));
    ShowValue(at(kMaxCharacters), wxVariant(long(box->GetMaxCharacters())));
    ShowValue(at(kMaxLines), wxVariant(long(box->GetMaxLines())));
    ShowValue(at(kMultiLine), wxVariant(box->GetMultiLine()));
    ShowValue(at(kPassword), wxVariant(box->GetPasswordMode()));
    ShowValue(at(kWrapMode), wxVariant(box->GetCursorWrap()));
    ShowValue(at(kTextColour), PageValues::ColourValue(box->GetTextRed(), box->GetTextGreen(), box->GetTextBlue()));
    ShowValue(at(kBackgroundColour), PageValues::ColourValue(box->GetBackgroundRed(), box->GetBackgroundGreen(),
                                                             box->GetBackgroundBlue()));
    ShowValue(at(kBorderColour),
              PageValues::ColourValue(box->GetBorderRed(), box->GetBorderGreen(), box->GetBorderBlue()));
    ShowValue(at(kCursorColour),
              PageValues::ColourValue(box->GetCursorRed(), box->GetCursorGreen(), box->GetCursorBlue()));
    ShowValue(at(kBackgroundAlpha), wxVariant(long(box->GetBackgroundAlpha())));
    ShowValue(at(kBorderAlpha), wxVariant(long(box->GetBorderAlpha())));

    const bool base = IsBaseResolutionShown();
    const bool automatic = box->GetAutoLayout(ProjectSettings::width, ProjectSettings::height);
    ShowDynamicResFor(at(kDynamicRes));
    // In the base resolution there is no layout to follow, so the switch gets no value from the
    // entity there.
    if (!base)
        ShowValue(at(kDynamicRes), wxVariant(automatic));
    // An automatic layout is derived from the base one, so position and size cannot be typed in
    // until the switch is turned off. This branch only disables the rows; it does not enable them
    // in the opposite case.
    if (automatic && !base) {
        EnableProperty(at(kPosition), false);
        EnableProperty(at(kSize), false);
    }
    ShowValue(at(kFixToScreen), wxVariant(box->GetFixToScreen()));
    // With kCustomA at 22, i = 2 gives 24, which is kCustomC.
    for (unsigned i = 0; i < 4; ++i)
        ShowValue(at(kCustomA + static_cast<int>(i)), wxVariant(wxString::FromUTF8(box->GetCustomString(i))));
}

// Applies one edited row to the selected edit box, choosing the setter by property name. The value
// is read from the property itself, which already holds the new one. A name that matches no branch
// changes nothing.
void cPropertyPage::OnEditBoxChanged(PropertyPageInfo*, wxPropertyGridEvent& event)
{
    cSceneManager* model = GetSceneModel();
    auto* box = dynamic_cast<cEntityEditBox*>(GetSelectedSceneEntity());
    wxPGProperty* property = event.GetProperty();
    if (!model || !box || !property)
        return;
    const std::uint32_t id = box->GetEngineId();
    const wxString name = event.GetPropertyName();
    const wxVariant value = property->GetValue();
    // Wraps an edit into an undo step. RememberTransform must run before the edit and
    // RecordTransformChange after it, or the step would not span the old and new states. The edit
    // runs at once, so the lambdas may capture locals by reference.
    auto transform = [&](const std::function<void()>& edit) {
        model->RememberTransform(*box);
        edit();
        model->RecordTransformChange(*box);
    };
    // Worked out for whichever row changed, so ColourFrom must also accept values that are not
    // colours. Only the four colour branches use the result.
    const wxColour colour = PageValues::ColourFrom(value);

    if (name == "Position") {
        // The pair travels as a wxSize, so its x and y members carry the coordinates here and the
        // width and height in the "Size" branch.
        const wxSize pair = PageValues::PairFrom(value);
        transform([&] { E::SetEditBoxPosition(id, float(pair.x), float(pair.y)); });
    } else if (name == "Text") {
        // The converted text is a temporary that lives only until this statement ends, so the
        // pointer is valid just for the call.
        E::SetEditBoxText(id, PageValues::TextForEngine(value.GetString()).c_str());
    } else if (name == "Name") {
        box->SetName(value.GetString().utf8_string());
        // Called after SetName so that whoever is told about the rename finds the new name in the
        // entity.
        EntityRenamed(*box);
    } else if (name == "Size") {
        const wxSize pair = PageValues::PairFrom(value);
        transform([&] { E::SetEditBoxSize(id, float(pair.x), float(pair.y)); });
    } else if (name == "Depth") {
        // Depth goes through the entity, not an engine call, and is clamped first, yet it is
        // undoable like position and size.
        transform([&] { box->SetDepth(PageValues::ClampDepth(value)); });
    } else if (name == "Text Size") {
        box->SetTextSize(PageValues::FloatFrom(value));
    } else if (name == "Text Colour") {
        box->SetTextColour(colour.Red(), colour.Green(), colour.Blue());
    } else if (name == "Background Colour") {
        // Colour and alpha share one setter, so each edit passes the stored value of the other.
        // With colour 10, 20, 30 and alpha 255, setting the alpha to 128 sends 10, 20, 30, 128.
        // The border branches work the same way.
        box->SetBackgroundColour(colour.Red(), colour.Green(), colour.Blue(), box->GetBackgroundAlpha());
    } else if (name == "Background Alpha") {
        box->SetBackgroundColour(box->GetBackgroundRed(), box->GetBackgroundGreen(), box->GetBackgroundBlue(),
                                 PageValues::AlphaFrom(value));
    } else if (name == "Border Colour") {
        box->SetBorderColour(colour.Red(), colour.Green(), colour.Blue(), box->GetBorderAlpha());
    } else if (name == "Border Alpha") {
        box->SetBorderColour(box->GetBorderRed(), box->GetBorderGreen(), box->GetBorderBlue(),
                             PageValues::AlphaFrom(value));
    } else if (name == "Border Size") {
        box->SetBorderSize(PageValues::FloatFrom(value));
    } else if (name == "Maximum Characters") {
        box->SetMaxCharacters(PageValues::IntFrom(value));
    } else if (name == "Maximum Lines") {
        box->SetMaxLines(PageValues::IntFrom(value));
    } else if (name == "Multi Line") {
        box->SetMultiLine(PageValues::BoolFrom(value));
    } else if (name == "Password") {
        box->SetPasswordMode(PageValues::BoolFrom(value));
    } else if (name == "Cursor Colour") {
        box->SetCursorColour(colour.Red(), colour.Green(), colour.Blue());
    } else if (name == "Cursor Width") {
        box->SetCursorWidth(PageValues::FloatFrom(value));
    } else if (name == "Wrap Mode") {
        box->SetCursorWrap(PageValues::BoolFrom(value));
    } else if (name == "Dynamic Res.") {
        OnDynamicResChanged(*box, PageValues::BoolFrom(value));
    } else if (name == "Fix To Screen") {
        box->SetFixToScreen(PageValues::BoolFrom(value));
    } else if (const int custom = PageValues::CustomStringIndex(name); custom >= 0) {
        // Reached only when none of the fixed names matched. A negative index means the name is no
        // custom string either, and testing for that first makes the cast to unsigned valid.
        box->SetCustomString(static_cast<unsigned>(custom), value.GetString().utf8_string());
    }
}
