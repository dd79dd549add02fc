#pragma once
// Hands a new left press or touch to the engine's own controls, in order:
// the advert banner, virtual joysticks 1-4, virtual buttons 1-101, then the
// edit boxes. A press any of them takes is captured: it then moves neither
// the pointer nor makes it down.

class cMouseState;
class cTouchSlot;

class PressRouter {
public:
    PressRouter() = delete;

    /// A left press of the mouse at its stored position; sets its captured
    /// bit when a control took it.
    static void RouteMousePress(cMouseState& mouse);
    /// A touch press at the screen point; sets the slot's captured flag when
    /// a control took it.
    static void RouteTouchPress(cTouchSlot& slot, float x, float y);
};
