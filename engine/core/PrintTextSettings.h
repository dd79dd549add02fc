#pragma once
// Engine-wide settings of the print overlay text kept by the core.

struct PrintTextSettings {
    /// Set by SetTrueTypeDefaultFonts; the reset switches back to the font
    /// image when it is on.
    bool usesTrueType = false;

    static PrintTextSettings& Current();
};
