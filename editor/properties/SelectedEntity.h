#pragma once
// The inspector's window on the scene model. The inspector edits the first
// of the entities the scene manager has selected, and reaches the scene
// model only through these interfaces: the model implements them, so the
// inspector's framework, its property classes and its two dialogs need
// nothing else of it.

#include <wx/string.h>

class cMediaList;

// A particle emitter's three lists that vary its particles over their life.
// Indices must be below the list's count; callers iterate up to it.
class cParticleKeyLists {
public:
    virtual ~cParticleKeyLists() = default;

    virtual int GetColourKeyCount() const = 0;
    virtual float GetColourKeyTime(int index) const = 0;
    virtual int GetColourKeyRed(int index) const = 0;
    virtual int GetColourKeyGreen(int index) const = 0;
    virtual int GetColourKeyBlue(int index) const = 0;
    virtual int GetColourKeyAlpha(int index) const = 0;
    virtual void ClearColourKeys() = 0;
    virtual void AddColourKey(float time, int red, int green, int blue, int alpha) = 0;

    virtual int GetScaleKeyCount() const = 0;
    virtual float GetScaleKeyTime(int index) const = 0;
    virtual float GetScaleKeyScale(int index) const = 0;
    virtual void ClearScaleKeys() = 0;
    virtual void AddScaleKey(float time, float scale) = 0;

    virtual int GetForceCount() const = 0;
    virtual float GetForceStartTime(int index) const = 0;
    virtual float GetForceEndTime(int index) const = 0;
    virtual float GetForceX(int index) const = 0;
    virtual float GetForceY(int index) const = 0;
    virtual void ClearForces() = 0;
    virtual void AddForce(float startTime, float endTime, float x, float y) = 0;
};

// The first selected entity as the inspector's dialogs see it.
class cSelectedEntity {
public:
    enum class Kind { kSprite, kText, kEditBox, kVirtualButton, kParticles };

    virtual ~cSelectedEntity() = default;
    virtual Kind GetKind() const = 0;

    // Particle emitters: their key lists (null for every other kind), and the
    // particle image ("Default" for the default picture).
    virtual cParticleKeyLists* GetParticleKeys() = 0;
    virtual void SetImage(const wxString& image) = 0;
    // Virtual buttons: the pictures shown while up and while pressed.
    virtual void SetImageUp(const wxString& image) = 0;
    virtual void SetImageDown(const wxString& image) = 0;
};

// The scene model's selection: what the inspector's edits go to.
class cEntitySelection {
public:
    virtual ~cEntitySelection() = default;
    // A project scene exists, one is current and it holds an entity; edits
    // committed otherwise go nowhere.
    virtual bool HasEntitiesToEdit() const = 0;
    // The first selected entity, or null when nothing is selected.
    virtual cSelectedEntity* GetFirstSelected() = 0;
    // The main window's media tree, which the image chooser copies.
    virtual cMediaList* GetMediaTree() = 0;
};

namespace InspectorModel {
inline cEntitySelection* selection = nullptr;
}

// The selection the inspector edits; null until the scene model is there.
inline cEntitySelection* GetEntitySelection()
{
    return InspectorModel::selection;
}

inline void SetEntitySelection(cEntitySelection* selection)
{
    InspectorModel::selection = selection;
}
