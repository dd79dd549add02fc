#pragma once
// The animation editor's preview: the frames of the animation being edited,
// decoded once when it starts playing, and the frame shown, which moves on
// every 2400 / speed milliseconds of its clock. The clock is the toolkit's
// stop watch unless another is given, so that the preview's timing can be
// driven without waiting.

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/image.h>
#include <wx/string.h>

#include "editor/media/AnimationSet.h"

class cAnimationPreview {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 400;
    static constexpr unsigned char kBackground = 240;

    // Milliseconds from any fixed start.
    using Clock = std::function<long long()>;
    // The frame's pixels; an image that is not Ok when it could not be read.
    using Decoder = std::function<wxImage(const AnimationFrameInfo& frame)>;

    cAnimationPreview();

    void SetClock(Clock clock);
    // Restarts the time since the last advance.
    void RestartClock();
    long long Elapsed() const;

    // Decodes every frame once, in order, and starts at the first.
    void Build(const std::vector<AnimationFrameInfo>& frames, const Decoder& decode, std::int32_t speed);
    // Moves on when the time since the last advance has reached the
    // speed's interval; after the last of `frameCount` frames the preview
    // is back at the first. False when it must stop there (no loop).
    bool Advance(size_t frameCount, bool loop);
    // Whether the interval of that speed has passed after `elapsed` ms.
    static bool IntervalPassed(long long elapsed, std::int32_t speed);

    // The frame shown on a fresh canvas of 300 x 400: a frame larger than
    // the canvas either way is stretched over the whole canvas (and the
    // stretched copy kept in place of the frame), a smaller one centred.
    // Not Ok when no image was decoded for the frame shown; the empty
    // canvas for a frame that could not be read.
    wxImage Compose();
    // Whether the last composed frame was stretched.
    bool Stretched() const { return stretched; }

    void Clear();
    void SetFrame(unsigned frame) { current = frame; }
    unsigned GetFrame() const { return current; }
    std::int32_t GetSpeed() const { return speed; }
    const std::vector<wxImage>& GetImages() const { return images; }

private:
    Clock clock;
    long long start = 0;
    std::vector<wxImage> images;
    unsigned current = 0;
    std::int32_t speed = 10;
    bool stretched = false;
};

class cPrivateTempFolder;

// The pixels of a frame as the preview shows them. A separate image is read
// from its file. A sprite-sheet frame is cut out of its atlas by the engine
// (an atlas named relative to the media folder is taken from the project's
// `projectFolder`), saved as a file of its own in `folder`, read, and the
// file removed. Not Ok when it could not be read.
wxImage DecodePreviewFrame(const AnimationFrameInfo& frame, const wxString& projectFolder, cPrivateTempFolder& folder);
