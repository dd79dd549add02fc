#pragma once
// Small Spine skeletons the tests write for themselves.

namespace skeletontest {

// A root bone and an arm 10 units to its right and 5 above it; the hand
// slot on the arm shows region "a" and can switch to "b". "move" slides
// the arm 100 units right and turns it 90 degrees (counter-clockwise, as
// the format counts) over one second and switches the hand to "b" at 0.5;
// "other" holds the arm 50 units right; "late" only starts moving it at
// 0.5; "still" has every key at time 0.
inline const char* const kSpineArm = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "y": 5, "length": 20}
  ],
  "slots": [
    {"name": "hand", "bone": "arm", "attachment": "a"}
  ],
  "skins": {"default": {"hand": {
    "a": {"x": 2, "y": 3, "width": 4, "height": 6, "rotation": 10},
    "b": {"width": 8, "height": 8}
  }}},
  "animations": {
    "move": {
      "bones": {"arm": {
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 100, "y": 0}],
        "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]
      }},
      "slots": {"hand": {"attachment": [{"time": 0.5, "name": "b"}]}}
    },
    "other": {"bones": {"arm": {"translate": [{"time": 0, "x": 50, "y": 0}, {"time": 1, "x": 50, "y": 0}]}}},
    "late": {"bones": {"arm": {"translate": [{"time": 0.5, "x": 20, "y": 0}, {"time": 1.5, "x": 40, "y": 0}]}}},
    "still": {"bones": {"arm": {"translate": [{"time": 0, "x": 7, "y": 0}]}}}
  }
})";

} // namespace skeletontest
