#pragma once
// A host's window pixel as the input state keeps it: virtual coordinates,
// turned for the display's orientation.

struct VirtualPoint {
    float x;
    float y;
};

VirtualPoint WindowPixelToVirtual(int x, int y);
