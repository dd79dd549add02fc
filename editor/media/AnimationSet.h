#pragma once
// Frame animations of a sprite: named lists of frames that name images,
// each with a loop flag and a speed. Plain values: a dialog edits a copy and
// the caller copies the result back, so every copy is deep (the frames and
// their texts are the copy's own); a dialog that hands its whole list over
// moves it and is left with an empty list.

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
    // The line a frame shows in the animation editor: its 1-based number,
    // " - ", and the frame's name (a sprite-sheet frame's name, else the
    // file name after the last '/').
    static wxString MakeLabel(long number, const wxString& reference);
};

struct AnimationInfo {
    wxString name;
    std::vector<AnimationFrameInfo> frames;
    bool loop = true;
    float speed = 10.0f;  // frames per second

    // A new animation as the editor makes them: no frames, looping, 10
    // frames per second.
    static AnimationInfo Named(const wxString& name)
    {
        AnimationInfo animation;
        animation.name = name;
        return animation;
    }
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
