#pragma once
// What a media tree embedded in the animation editor reports to its owner:
// an activated image (or sprite-sheet frame) becomes a frame of the
// animation being edited. The animation editor dialog implements it.

#include <wx/string.h>

class cAnimationFrameTarget {
public:
    virtual ~cAnimationFrameTarget() = default;
    // `image` is "raw:" + the image's path or a sprite-sheet frame's key;
    // `iconIndex` is its icon in the main tree's colour image list.
    virtual void AddFrame(const wxString& image, int iconIndex) = 0;
};
