#pragma once
// A scene model of the inspector's tests: entities that keep their values
// by property name, a selection, and test pages that drive the inspector's
// framework the way the real pages will (build with the adders, refresh
// through ShowValue and FindPropertyIndex, dispatch each edit by name).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/propgrid/propgrid.h>
#include <wx/variant.h>

#include "editor/properties/PropertyPage.h"
#include "editor/properties/SelectedEntity.h"

namespace zntest {

struct ColourKey {
    float time;
    int red, green, blue, alpha;
    bool operator==(const ColourKey&) const = default;
};
struct ScaleKey {
    float time, scale;
    bool operator==(const ScaleKey&) const = default;
};
struct Force {
    float start, end, x, y;
    bool operator==(const Force&) const = default;
};

class FakeEntity : public cSelectedEntity, public cParticleKeyLists {
public:
    explicit FakeEntity(Kind entityKind) : kind(entityKind) {}

    Kind GetKind() const override { return kind; }
    cParticleKeyLists* GetParticleKeys() override { return kind == Kind::kParticles ? this : nullptr; }
    void SetImage(const wxString& value) override { image = value; }
    void SetImageUp(const wxString& value) override { imageUp = value; }
    void SetImageDown(const wxString& value) override { imageDown = value; }

    int GetColourKeyCount() const override { return int(colourKeys.size()); }
    float GetColourKeyTime(int i) const override { return colourKeys[size_t(i)].time; }
    int GetColourKeyRed(int i) const override { return colourKeys[size_t(i)].red; }
    int GetColourKeyGreen(int i) const override { return colourKeys[size_t(i)].green; }
    int GetColourKeyBlue(int i) const override { return colourKeys[size_t(i)].blue; }
    int GetColourKeyAlpha(int i) const override { return colourKeys[size_t(i)].alpha; }
    void ClearColourKeys() override { colourKeys.clear(); }
    void AddColourKey(float t, int r, int g, int b, int a) override { colourKeys.push_back({t, r, g, b, a}); }
    int GetScaleKeyCount() const override { return int(scaleKeys.size()); }
    float GetScaleKeyTime(int i) const override { return scaleKeys[size_t(i)].time; }
    float GetScaleKeyScale(int i) const override { return scaleKeys[size_t(i)].scale; }
    void ClearScaleKeys() override { scaleKeys.clear(); }
    void AddScaleKey(float t, float s) override { scaleKeys.push_back({t, s}); }
    int GetForceCount() const override { return int(forces.size()); }
    float GetForceStartTime(int i) const override { return forces[size_t(i)].start; }
    float GetForceEndTime(int i) const override { return forces[size_t(i)].end; }
    float GetForceX(int i) const override { return forces[size_t(i)].x; }
    float GetForceY(int i) const override { return forces[size_t(i)].y; }
    void ClearForces() override { forces.clear(); }
    void AddForce(float s, float e, float x, float y) override { forces.push_back({s, e, x, y}); }

    Kind kind;
    // What the test pages show and edit, by property name.
    std::map<wxString, wxVariant> values;
    wxString image, imageUp, imageDown;
    std::vector<ColourKey> colourKeys;
    std::vector<ScaleKey> scaleKeys;
    std::vector<Force> forces;
};

class FakeSelection : public cEntitySelection {
public:
    bool HasEntitiesToEdit() const override { return hasEntities; }
    cSelectedEntity* GetFirstSelected() override { return first; }
    cMediaList* GetMediaTree() override { return mediaTree; }

    bool hasEntities = true;
    FakeEntity* first = nullptr;
    cMediaList* mediaTree = nullptr;
};

// One property of a test page: its kind, label and first value.
struct TestProperty {
    enum Kind { kBool, kInt, kFloat, kString, kLongString, kDialogString, kSize, kColour, kChoice };
    Kind kind;
    const char* label;
    bool readOnly = false;
};

// What a test page's handlers saw.
struct PageLog {
    int refreshes = 0;
    bool lastEnable = false;
    std::vector<wxString> changedNames;
    std::vector<wxVariant> changedValues;
    std::vector<bool> changingDuringHandler;
};

// Adds a page named `name` with a "General" category and the properties,
// entered in enableList in grid order and in `properties` in the reverse
// order when `reverseAddressing` (handlers address by position, which need
// not be the grid order). The refresh loads the selection's first entity's
// values by name through FindPropertyIndex; the change handler writes the
// edited value into the entity under the property's name.
PropertyPageInfo* AddTestPage(cPropertyPage* inspector, const wxString& name, const std::vector<TestProperty>& list,
                              PageLog* log, bool reverseAddressing = false);

// The 33 properties of a page as large as the largest real one.
const std::vector<TestProperty>& LargePageProperties();
// A value of the property's kind; `variant` picks one of several.
wxVariant SampleValue(const wxPGProperty* property, int variant);

}  // namespace zntest
