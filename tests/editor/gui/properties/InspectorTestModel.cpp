/*
 * Builds inspector pages from plain lists of properties and ties them to a fake entity, so that
 * tests can drive the real inspector without real scene objects. AddTestPage gives the inspector
 * three functions: one builds the page, one refreshes it and one handles a committed edit. Values
 * travel from the entity to the grid on refresh and back on an edit, both times through the
 * current entity selection and keyed by property name. The caller's log records what ran, and
 * SampleValue supplies predictable values for each kind of property.
 */
#include "tests/editor/gui/properties/InspectorTestModel.h"

#include <algorithm>

#include <wx/propgrid/advprops.h>

#include "editor/properties/DialogStringPropertyEx.h"
#include "editor/properties/PropertyWrappers.h"

namespace zntest {

namespace {

wxPGProperty* MakeProperty(cPropertyPage* inspector, wxPropertyGridPage* grid, const TestProperty& item)
{
    const wxString label = item.label;
    const wxString help = "help of " + label;
    switch (item.kind) {
    case TestProperty::kBool: return inspector->AddBoolProperty(grid, label, help, false);
    case TestProperty::kInt: return inspector->AddIntProperty(grid, label, help, 0);
    case TestProperty::kFloat: return inspector->AddFloatProperty(grid, label, help, 0.0f);
    case TestProperty::kString: return inspector->AddStringProperty(grid, label, help, wxString());
    case TestProperty::kLongString: return inspector->AddLongStringProperty(grid, label, help, wxString());
    case TestProperty::kDialogString: return inspector->AddDialogStringProperty(grid, label, help, wxString());
    case TestProperty::kSize: return inspector->AddSizeProperty(grid, label, help, wxSize());
    case TestProperty::kColour:
        // Colours and choices are made here directly and appended with their help text, where the
        // other kinds go through an adder.
        return inspector->AppendWithHelp(grid, new wxColourPropertyEx(label, wxPG_LABEL, *wxBLACK), help);
    case TestProperty::kChoice: {
        wxArrayString labels;
        wxArrayInt values;
        for (int i = 0; i < 4; ++i) {
            labels.Add(wxString::Format("choice %d", i));
            // The values are 0, 10, 20 and 30, unlike the indexes 0 to 3, so code that mixes up
            // index and value gives a visibly wrong result.
            values.Add(i * 10);
        }
        return inspector->AppendWithHelp(grid, new wxEnumPropertyEx(label, wxPG_LABEL, labels, values, 0), help);
    }
    }
    return nullptr;
}

}  // namespace

// Picks the value by the property's class. Variant 0 is the blank one, with false, 0 and an empty
// text; variant 1 gives true, 7, 1.5, a size of 1 by 2, choice value 10 and "text 1". Neighbouring
// variants differ for every kind, which the refresh tests need when they expect each property to
// be rewritten for another entity.
wxVariant SampleValue(const wxPGProperty* property, int variant)
{
    if (dynamic_cast<const wxBoolProperty*>(property))
        return wxVariant(variant % 2 == 1);
    if (dynamic_cast<const wxIntProperty*>(property))
        return wxVariant(long(variant * 7));
    if (dynamic_cast<const wxFloatProperty*>(property))
        return wxVariant(variant * 1.5);
    if (dynamic_cast<const wxSizeProperty*>(property))
        return WXVARIANT(wxSize(variant, variant * 2));
    // Has to come before the enum test: the toolkit derives its colour property from the enum
    // property, so a colour would otherwise get a number.
    if (dynamic_cast<const wxColourProperty*>(property)) {
        wxVariant colour;
        // The red part wraps above variant 25, as 26 gives 260, which is stored as 4.
        colour << wxColour(static_cast<unsigned char>(variant * 10), 20, 30);
        return colour;
    }
    if (dynamic_cast<const wxEnumProperty*>(property))
        return wxVariant(long((variant % 4) * 10));
    return wxVariant(variant == 0 ? wxString() : wxString::Format("text %d", variant));
}

PropertyPageInfo* AddTestPage(cPropertyPage* inspector, const wxString& name, const std::vector<TestProperty>& list,
                              PageLog* log, bool reverseAddressing)
{
    // Captures by value, so the name and the list are copied and may be temporaries. The inspector
    // and the log are copied as pointers only and must outlive any use of the page.
    auto build = [=](PropertyPageInfo* page) {
        page->name = name;
        page->gridPage = inspector->AddPage(name);
        page->properties.clear();
        // Goes in before the properties so that they become its children.
        inspector->AddCategory(page->gridPage, "General");
        for (const TestProperty& item : list) {
            wxPGProperty* property = MakeProperty(inspector, page->gridPage, item);
            page->enableList.push_back(property);
            page->properties.push_back(property);
            // One bit per property, in the order of enableList. The two must stay in step, as the
            // inspector pairs them by index when it enables the page.
            page->readOnly.push_back(item.readOnly);
        }
        // Only the addressed list is turned round; enableList and readOnly keep the grid order and
        // still match each other.
        if (reverseAddressing)
            std::reverse(page->properties.begin(), page->properties.end());
    };
    auto refresh = [=](PropertyPageInfo* page, bool enable) {
        ++log->refreshes;
        log->lastEnable = enable;
        cEntitySelection* selection = GetEntitySelection();
        // Null when there is no selection model, when nothing is selected or when the entity is of
        // another class. All three blank the page below.
        auto* entity = selection ? dynamic_cast<FakeEntity*>(selection->GetFirstSelected()) : nullptr;
        for (wxPGProperty* property : page->properties) {
            // As a first page does: its positions by name, checked before use.
            wxPGProperty* shown = cPropertyPage::PropertyAt(page, inspector->FindPropertyIndex(property->GetName()));
            if (!shown)
                continue;
            if (!enable || !entity) {
                inspector->ShowValue(shown, SampleValue(shown, 0));
                continue;
            }
            const auto value = entity->values.find(shown->GetName());
            // A property the entity has no value for keeps what it shows, so tests need to set
            // only the values they care about.
            if (value == entity->values.end())
                continue;
            // A text being committed is not overwritten.
            if (inspector->IsChanging() && value->second.GetType() == "string")
                continue;
            // Called for each property on every refresh, so the refresh tests count on ShowValue
            // to leave an equal value unwritten.
            inspector->ShowValue(shown, value->second);
        }
    };
    // The three log lists grow together, so one index describes one edit. Logging comes before the
    // entity is looked up, so the handler's run is recorded even if no entity takes the value.
    auto change = [=](PropertyPageInfo*, wxPropertyGridEvent& event) {
        log->changedNames.push_back(event.GetPropertyName());
        log->changedValues.push_back(event.GetValue());
        log->changingDuringHandler.push_back(inspector->IsChanging());
        cEntitySelection* selection = GetEntitySelection();
        if (auto* entity = selection ? dynamic_cast<FakeEntity*>(selection->GetFirstSelected()) : nullptr)
            entity->values[event.GetPropertyName()] = event.GetValue();
    };
    return inspector->AddPropertyPage(build, refresh, change);
}

const std::vector<TestProperty>& LargePageProperties()
{
    using P = TestProperty;
    // Built once and shared by reference. The refresh tests depend on its 33 entries and on "Image
    // Name" being the only read-only one, which leaves 32 to switch. Names must stay unique,
    // because the entity stores its values by name.
    static const std::vector<TestProperty> list = {
        {P::kString, "Name"},          {P::kString, "Image Name", true}, {P::kSize, "Position"},
        {P::kSize, "Size"},            {P::kSize, "Scale"},              {P::kFloat, "Angle"},
        {P::kInt, "Depth"},            {P::kBool, "Visible"},            {P::kBool, "Locked"},
        {P::kBool, "Flip Horizontal"}, {P::kBool, "Flip Vertical"},      {P::kColour, "Colour"},
        {P::kInt, "Alpha"},            {P::kChoice, "Animation"},        {P::kFloat, "Animation Speed"},
        {P::kBool, "Loop"},            {P::kInt, "Frame"},               {P::kChoice, "Physics"},
        {P::kChoice, "Shape"},         {P::kFloat, "Mass"},              {P::kFloat, "Friction"},
        {P::kFloat, "Restitution"},    {P::kFloat, "Damping"},           {P::kFloat, "Angular Damping"},
        {P::kBool, "Can Rotate"},      {P::kBool, "Is Bullet"},          {P::kBool, "Is Sensor"},
        {P::kSize, "Centre Of Mass"},  {P::kInt, "Group"},               {P::kString, "Custom"},
        {P::kLongString, "Notes"},     {P::kDialogString, "Extra"},      {P::kBool, "Dynamic Res."},
    };
    return list;
}

}  // namespace zntest
