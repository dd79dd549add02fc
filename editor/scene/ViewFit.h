#pragma once
// The base resolution scaled uniformly to fit inside a target resolution
// and centred in it: how automatic layouts carry an entity from the base
// into any other resolution.

struct ViewFit {
    float baseWidth = 0;
    float baseHeight = 0;
    float fittedWidth = 0;
    float fittedHeight = 0;
    float marginX = 0;
    float marginY = 0;

    /// The base (bw x bh) fitted into the target (tw x th): scaled to the
    /// target's width, or to its height when that would be too tall.
    static ViewFit Compute(float targetWidth, float targetHeight, float baseWidth, float baseHeight);
    /// Fitted width over base width: the layouts' scale.
    float Scale() const { return fittedWidth / baseWidth; }
};
