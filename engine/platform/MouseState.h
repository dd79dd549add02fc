#pragma once
// One mouse's input state: its position in virtual units, its wheel and its
// button bits. The host's mouse events write it (engine/runtime/
// HostMouseEvents.cpp) and the raw mouse commands read it; the end-of-frame
// step copies the current buttons and wheel into their last-frame twins so
// that presses and releases can be told apart from held buttons.

#include <cstdint>

class cMouseState {
public:
    static constexpr int kMice = 4;

    // Flag bits.
    static constexpr std::int32_t kLeft = 0x01;
    static constexpr std::int32_t kRight = 0x02;
    static constexpr std::int32_t kMiddle = 0x04;
    static constexpr std::int32_t kLeftLastFrame = 0x08;
    static constexpr std::int32_t kRightLastFrame = 0x10;
    static constexpr std::int32_t kMiddleLastFrame = 0x20;
    /// The current left press was taken by an on-screen control or the
    /// advert banner.
    static constexpr std::int32_t kCaptured = 0x40;

    float x = 0.0f;
    float y = 0.0f;
    float previousWheel = 0.0f;
    float wheel = 0.0f; // the sum of every wheel delta so far
    std::int32_t flags = 0;

    /// Mouse m's record, null when m is outside 0-3 or the mouse has sent
    /// nothing yet.
    static cMouseState* Get(int mouse);
    /// Mouse m's record, made (all zero) on first use; null only for a mouse
    /// outside 0-3. Records live for the whole run.
    static cMouseState* GetOrCreate(int mouse);

    bool IsCaptured() const { return (flags & kCaptured) != 0; }
    /// button is kLeft, kRight or kMiddle. A captured press hides every
    /// button from the getters.
    bool Pressed(std::int32_t button) const;
    bool Down(std::int32_t button) const;
    bool Released(std::int32_t button) const;

    /// End of frame: the buttons and the wheel become last frame's.
    void NextFrame();

private:
    // The last-frame bit of a button bit.
    static std::int32_t LastFrameBit(std::int32_t button) { return button << 3; }
};
