#pragma once
// What a left press or a touch can land on, in the order the press routing
// asks: the house advert banner, the virtual joysticks and buttons, the edit
// boxes. The engine's own targets reach those families; tests put targets
// of their own in place to watch the routing.

class cMouseState;
class cTouchSlot;

class cPressTargets {
public:
    virtual ~cPressTargets() = default;

    // The advert, by the world point.
    virtual bool AdvertContains(float worldX, float worldY) = 0;
    virtual void OpenAdvertLink() = 0;

    // Virtual joysticks 1-4 and buttons 1-101, by the screen point.
    virtual bool JoystickHit(int id, float x, float y) = 0;
    virtual void JoystickHoldMouse(int id, cMouseState* mouse) = 0;
    virtual void JoystickHoldTouch(int id, cTouchSlot* touch) = 0;
    virtual bool ButtonHit(int id, float x, float y) = 0;
    virtual void ButtonHoldMouse(int id, cMouseState* mouse) = 0;
    virtual void ButtonHoldTouch(int id, cTouchSlot* touch) = 0;

    // Edit boxes by ID, by the world point.
    virtual unsigned int EditBoxAt(float worldX, float worldY) = 0;
    virtual unsigned int FocusedEditBox() = 0;
    virtual void SetEditBoxFocus(unsigned int id, bool focus) = 0;
    virtual void SetEditBoxCursor(unsigned int id, float worldX, float worldY) = 0;
    virtual void RemoveEditBoxFocusExcept(unsigned int id) = 0;

    /// The targets presses go to: the engine's own unless a test installed
    /// others.
    static cPressTargets& Current();
    /// Installs targets (not owned); null goes back to the engine's own.
    static void Install(cPressTargets* targets);
};
