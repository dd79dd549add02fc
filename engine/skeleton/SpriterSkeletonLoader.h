#pragma once
// Fills an empty skeleton from a Spriter project in its JSON form. The
// format keeps no setup pose: the bone hierarchy and the objects' places
// come from the first key of the first animation, and each animation's
// mainline keys (which timeline key every bone and object shows when) and
// timelines (the values) become per-bone and per-slot key lists. Images are
// loaded from the files the project lists, which must lie in or below the
// JSON file's own folder.
//
// Times are milliseconds in the file; Y values and angles are stored
// negated; positions and sizes are multiplied by the load scale. The first
// malformed element ends the load with a report beginning "Failed to load
// Spriter skeleton, "; what was built before it stays in the skeleton.
//
// Every index the file gives (folder, file, bone, object, timeline, key) is
// checked against what is there, and every list is sized by the elements it
// actually receives, never by a number read from the file.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/skeleton/Anim2DKeyFrame.h"

class JSONArray;
class JSONObject;
class cSkeletonRig2D;
class cSprite2D;
class Animation2D;

class SpriterSkeletonLoader {
public:
    SpriterSkeletonLoader(cSkeletonRig2D& skeleton, float scale);

    void Load(const char* path);

    /// The folder image names are read relative to: the path with '\' turned
    /// into '/', up to and including its last '/'; empty when the path has
    /// none or only a leading one.
    static std::string BaseFolderOf(const char* path);
    /// True for a file name that stays within the folder it is joined to:
    /// relative, no "raw:" and no ".." component.
    static bool IsNameInsideFolder(const char* name);

private:
    // A timeline key's values, kept with the index the mainline gave it
    // until the animation's lists are built.
    struct BoneKeyRecord {
        int32_t index;
        float time;
        float x, y, angle, scaleX, scaleY;
        Anim2DCurve curve;
    };
    struct SlotKeyRecord {
        int32_t index;
        float time;
        cSprite2D* sprite;
        uint8_t alpha;
        Anim2DCurve curve;
    };
    struct KeyRecords {
        std::vector<std::vector<BoneKeyRecord>> bones;  // one list per bone track
        std::vector<std::vector<SlotKeyRecord>> slots;  // one list per slot track
    };
    struct MainlineCurve {
        bool known = false;
        Anim2DCurve curve;
    };

    bool Fail(const char* what);
    bool ReadFiles(const JSONObject& root);
    bool LoadImageFile(cSprite2D& sprite, const char* name);
    const JSONObject* ReadEntity(const JSONObject& root);
    bool ReadBones(const JSONObject& entity);
    bool ReadHierarchy(const JSONObject& entity, std::string& firstAnimationName);
    bool PlaceFirstObject(uint32_t slotIndex, const JSONObject& reference, const JSONArray& timelines);
    bool ReadAnimations(const JSONObject& entity);
    bool ReadAnimation(Animation2D& animation, const JSONObject& source);
    /// Every mainline key's references, in order, into records.
    bool WalkMainline(const JSONArray& keys, const JSONArray& timelines, KeyRecords& records);
    /// The tracks' key lists from the records, in index order; closeLoop
    /// repeats each list's index-0 key at the animation's end.
    void BuildKeyLists(Animation2D& animation, KeyRecords& records, bool closeLoop);
    bool ReadCurve(const JSONObject& mainlineKey, MainlineCurve& curve);
    /// The timeline key a mainline reference points at, with its element of
    /// the given name ("bone" or "object"); null after a report.
    const JSONObject* ReferencedValues(const JSONArray& timelines, int32_t timeline, int32_t key,
                                       const char* element, const char* missingMessage, float& time);
    cSprite2D* SpriteOf(const JSONObject& values) const;

    cSkeletonRig2D& skeleton;
    float scale;
    std::string baseFolder;
    // Where each folder's files start in the sprite array, and how many.
    std::vector<uint32_t> folderStart;
    std::vector<uint32_t> folderFileCount;
};
