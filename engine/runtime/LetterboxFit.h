#pragma once
// The fit of the virtual area into a render area at a display aspect: the
// drawn rectangle (whole pixels), the bars around it in virtual units, the
// scissor rectangle and the bounds of the 2D orthographic projection. Pure
// arithmetic; the display commands feed it the engine's fields.

struct LetterboxInput {
    float sourceWidth = 1;    // the render area (device, or the image drawn into); at least 1
    float sourceHeight = 1;
    float aspect = 1;         // the display aspect to fit to
    float virtualWidth = 1;   // at least 1
    float virtualHeight = 1;
};

struct LetterboxFit {
    int offsetX = 0;          // where the virtual area starts, device pixels
    int offsetY = 0;
    int width = 0;            // drawn size of the virtual area, device pixels
    int height = 0;
    float borderX = 0;        // bar size in virtual units
    float borderY = 0;
    int scissor[4] = {0, 0, 0, 0};  // x, y, width, height
    // The orthographic projection's bounds: virtual y grows downwards and
    // the bars show virtual coordinates beyond the area.
    float orthoLeft = 0;
    float orthoRight = 0;
    float orthoBottom = 0;
    float orthoTop = 0;
};

/// A display wider than the render area gets bars above and below, a
/// narrower one bars left and right. The drawn size is the floor or the
/// ceiling of the exact size, whichever has the parity of the render
/// area's side, so that both bars of a side are whole pixels.
LetterboxFit ComputeLetterboxFit(const LetterboxInput& input);
