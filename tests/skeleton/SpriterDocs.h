#pragma once
// Small Spriter projects the tests write for themselves.

#include <string>

namespace skeletontest {

// One folder of two files (no picture names unless a test adds them), an
// entity with a bone and an object, and the animation "idle" of 1000 ms
// whose mainline keys at 0 and LAST_TIME show timeline keys 0 and 1: the
// bone moves to (10, 20), turns 90 degrees and doubles its width; the
// object switches from file 0 to file 1. Markers a test may replace:
// FILE0 (extra members of file 0), CURVE (members of mainline key 1),
// OBJECT1 (members of the object of timeline key 1), LAST_TIME, MORE_KEYS
// (mainline keys after key 1, each with a leading comma), MORE_ANIMATIONS.
inline const char* const kSpriterIdle = R"({
  "folder": [{"id": 0, "file": [
    {"id": 0, "width": 20, "height": 10, "pivot_x": 0, "pivot_y": 1 FILE0},
    {"id": 1, "width": 8, "height": 8}
  ]}],
  "entity": [{"name": "e",
    "obj_info": [{"name": "pelvis", "type": "Bone", "w": 100}, {"name": "arm", "type": "object"}],
    "animation": [{"name": "idle", "length": 1000,
      "mainline": {"key": [
        {"id": 0, "bone_ref": [{"id": 0, "timeline": "0", "key": 0}],
         "object_ref": [{"id": 0, "parent": 0, "timeline": "1", "key": 0}]},
        {"id": 1, "time": LAST_TIME CURVE, "bone_ref": [{"id": 0, "timeline": "0", "key": 1}],
         "object_ref": [{"id": 0, "parent": 0, "timeline": "1", "key": 1}]}
        MORE_KEYS
      ]},
      "timeline": [
        {"name": "pelvis", "object_type": "bone", "key": [
          {"id": 0, "bone": {"x": 0, "y": 0, "angle": 0}},
          {"id": 1, "time": 500, "bone": {"x": 10, "y": 20, "angle": 90, "scale_x": 2}}]},
        {"name": "arm", "key": [
          {"id": 0, "object": {"folder": 0, "file": 0, "x": 5, "y": 6, "angle": 30}},
          {"id": 1, "time": 500, "object": {"folder": 0, "file": 1 OBJECT1}}]}
      ]}
      MORE_ANIMATIONS
    ]}]
})";

inline void ReplaceAll(std::string& text, const std::string& marker, const std::string& with)
{
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + with.size()))
        text.replace(at, marker.size(), with);
}

struct SpriterParts {
    std::string file0 = "";
    std::string curve = "";
    std::string object1 = "";
    std::string lastTime = "500";
    std::string moreKeys = "";
    std::string moreAnimations = "";
};

inline std::string SpriterDoc(const SpriterParts& parts = SpriterParts())
{
    std::string text = kSpriterIdle;
    ReplaceAll(text, "FILE0", parts.file0);
    ReplaceAll(text, "CURVE", parts.curve);
    ReplaceAll(text, "OBJECT1", parts.object1);
    ReplaceAll(text, "LAST_TIME", parts.lastTime);
    ReplaceAll(text, "MORE_KEYS", parts.moreKeys);
    ReplaceAll(text, "MORE_ANIMATIONS", parts.moreAnimations);
    return text;
}

} // namespace skeletontest
