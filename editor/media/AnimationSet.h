#pragma once
// Frame animations of a sprite: named lists of frames that name images,
// each with a loop flag and a speed. Plain values: a dialog edits a copy and
// the caller copies the result back.

#include <vector>

#include <wx/string.h>

struct AnimationFrameInfo {
    wxString label;       // the frame's line in the animation editor's list
    // A separate image: "raw:" + its absolute path. An atlas frame: "subimage",
    // a line break, the atlas image's reference, a line break, the sub-image name.
    wxString image;
    wxString mediaName;   // the sub-image name, or the path below the media folder
    wxString atlasImage;  // the atlas image of an atlas frame, else empty
    bool isAtlas = false;

    // The parts of an atlas reference (empty texts for a separate image).
    static bool IsAtlasReference(const wxString& reference);
    static wxString AtlasPart(const wxString& reference);
    static wxString SubImagePart(const wxString& reference);
};

struct AnimationInfo {
    wxString name;
    std::vector<AnimationFrameInfo> frames;
    bool loop = true;
    float speed = 10.0f;  // frames per second
};

class cAnimationSet {
public:
    unsigned GetAnimationCount() const { return static_cast<unsigned>(animations.size()); }
    // The indices must be valid: callers check the counts first.
    unsigned GetFrameCount(unsigned animation) const
    {
        return static_cast<unsigned>(animations[animation].frames.size());
    }
    wxString GetFrameImageName(unsigned animation, unsigned frame) const
    {
        return animations[animation].frames[frame].image;
    }

    std::vector<AnimationInfo> animations;
};
