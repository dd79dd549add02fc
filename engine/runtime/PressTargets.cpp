/*
 * Supplies the default press targets, which forward each question and action to the advert,
 * virtual control and edit box hooks, and holds the one pointer that can put other targets in
 * their place.
 */
#include "engine/runtime/PressTargets.h"

#include "engine/editbox/EditBoxHooks.h"
#include "engine/platform/VirtualControlHooks.h"
#include "engine/runtime/AdvertHooks.h"

namespace {

class cEngineTargets final : public cPressTargets {
public:
    bool AdvertContains(float x, float y) override { return AdvertHooks::AdvertContains(x, y); }
    void OpenAdvertLink() override { AdvertHooks::OpenAdvertLink(); }

    bool JoystickHit(int id, float x, float y) override { return VirtualControlHooks::JoystickHit(id, x, y); }
    void JoystickHoldMouse(int id, cMouseState* m) override { VirtualControlHooks::JoystickHoldMouse(id, m); }
    void JoystickHoldTouch(int id, cTouchSlot* t) override { VirtualControlHooks::JoystickHoldTouch(id, t); }
    bool ButtonHit(int id, float x, float y) override { return VirtualControlHooks::ButtonHit(id, x, y); }
    void ButtonHoldMouse(int id, cMouseState* m) override { VirtualControlHooks::ButtonHoldMouse(id, m); }
    void ButtonHoldTouch(int id, cTouchSlot* t) override { VirtualControlHooks::ButtonHoldTouch(id, t); }

    unsigned int EditBoxAt(float x, float y) override { return EditBoxHooks::BoxAt(x, y); }
    unsigned int FocusedEditBox() override { return EditBoxHooks::FocusedBox(); }
    void SetEditBoxFocus(unsigned int id, bool focus) override { EditBoxHooks::SetFocus(id, focus); }
    void SetEditBoxCursor(unsigned int id, float x, float y) override { EditBoxHooks::SetCursorFromPoint(id, x, y); }
    void RemoveEditBoxFocusExcept(unsigned int id) override { EditBoxHooks::RemoveFocusExcept(id); }
};

cEngineTargets engineTargets;
// Null selects engineTargets.
cPressTargets* installed = nullptr;

} // namespace

cPressTargets& cPressTargets::Current()
{
    // Both arms are existing objects seen as cPressTargets, so the reference is to the object
    // itself and no temporary is made.
    return installed ? *installed : engineTargets;
}

void cPressTargets::Install(cPressTargets* targets)
{
    // The earlier targets are not deleted. Installed targets must outlive their use, so install
    // null or others before destroying them; a reference already taken from Current() does not
    // follow the switch.
    installed = targets;
}
