/*
 * Builds a skeleton from a Spriter JSON export: pictures become one flat sprite array, then come
 * the bones, the parent links and slots, and the animation tracks, and last the opening pose. Load
 * runs these steps in a fixed order, because the later ones index arrays and tables made by the
 * earlier ones. Animations are read in two stages: the mainline walk collects plain records per
 * track, and those are then turned into key frames. Y values and angles are stored negated,
 * positions and sizes are multiplied by the load scale, and milliseconds become seconds. A
 * malformed element is reported through Fail and stops the load, leaving in the skeleton what was
 * already built.
 */
#include "engine/skeleton/SpriterSkeletonLoader.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/base/RoundToEven.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/JSONReader.h"
#include "engine/platform/File.h"
#include "engine/platform/PathRules.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/skeleton/SkeletonJSON.h"
#include "engine/skeleton/SkeletonLimits.h"
#include "engine/skeleton/SkeletonName.h"
#include "engine/skeleton/SkeletonRig2D.h"
#include "engine/sprites/Sprite2D.h"

using namespace SkeletonJSON;

namespace {

// Mainline keys reaching this far (in milliseconds) short of the animation's
// end still get a copy of the first key at the end, so the loop closes.
constexpr float kEndSlackMs = 25.0f;

// Reported when the first mainline key of an animation refers to more bones than the skeleton has.
// ReadAnimation makes one track per reference and pairs tracks with bones by position, so an extra
// reference would have no bone.
const char* const kMoreBonesThanBones =
    "animation mainline contains more bone references than there are bones. Make sure your heirarchy contains "
    "the same structure across all animations, use the alpha setting to hide items rather than removing them "
    "from the heirarchy";
const char* const kMoreObjectsThanObjects =
    "animation mainline contains more object references than there are objects. Make sure your heirarchy "
    "contains the same structure across all animations, use the alpha setting to hide items rather than "
    "removing them from the heirarchy";

// An index the file gives as a number (rounded, ties to even) or as decimal
// text; none when it is neither.
std::optional<int32_t> IndexOf(const JSONElement* element)
{
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    if (const JSONNumber* number = AsNumber(element))
        return RoundToEvenInt(number->value);
    if (const JSONString* text = AsString(element))
        return text->value.ToInt();
    return std::nullopt;
}

uint8_t AlphaOf(const JSONObject& values)
{
    float a = 1.0f;
    if (!ReadNumber(values, "a", a))
        return 255;
    const int rounded = RoundToEvenInt(a * 255.0f);
    return static_cast<uint8_t>(std::clamp(rounded, 0, 255));
}

} // namespace

// The image argument has no name because it is not used here: the pictures come from the files the
// project lists. The loader is a temporary that lasts for this one call.
void cSkeletonRig2D::LoadFromSpriter(const char* path, float scale, cImageTexture*)
{
    SpriterSkeletonLoader(*this, scale).Load(path);
}

SpriterSkeletonLoader::SpriterSkeletonLoader(cSkeletonRig2D& target, float loadScale)
    : skeleton(target), scale(loadScale)
{
}

// Returns false so that a bool reader can report and leave in one statement. Readers that return a
// pointer call it and then return null themselves.
bool SpriterSkeletonLoader::Fail(const char* what)
{
    Utf8String message("Failed to load Spriter skeleton, ");
    message.Append(what);
    EngineCommands::ReportError(message);
    return false;
}

// Gives the folder part of a path with its closing slash, so a file name can be appended directly:
// "art\hero\run.json" becomes "art/hero/". A path without a slash gives an empty string, and names
// are then used as they stand.
std::string SpriterSkeletonLoader::BaseFolderOf(const char* path)
{
    std::string folder = path ? path : "";
    std::replace(folder.begin(), folder.end(), '\\', '/');
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return std::string();
    folder.resize(slash + 1);
    return folder;
}

// Null is turned away first, so PathRules is handed a real string.
bool SpriterSkeletonLoader::IsNameInsideFolder(const char* name)
{
    return name && PathRules::IsContainedEntryName(name);
}

void SpriterSkeletonLoader::Load(const char* path)
{
    // The document owns the JSON tree that root and entity point into, so it has to live until the
    // last reader is done. A null path is treated as an empty one.
    const std::unique_ptr<JSONElement> document(LoadJSONFile(path ? path : ""));
    if (!document)
        return;
    const JSONObject* root = AsObject(document.get());
    if (!root) {
        Fail("JSON root is not an object");
        return;
    }
    // Must be set before ReadFiles, because LoadImageFile puts it in front of each picture name.
    baseFolder = BaseFolderOf(path);
    if (!ReadFiles(*root))
        return;
    // ReadHierarchy links to the bones made by ReadBones and to the sprites made by ReadFiles.
    // ReadAnimations then pairs its tracks with those bones and with the slots ReadHierarchy made,
    // so these calls cannot change places.
    const JSONObject* entity = ReadEntity(*root);
    if (!entity || !ReadBones(*entity))
        return;
    std::string firstAnimationName;
    if (!ReadHierarchy(*entity, firstAnimationName) || !ReadAnimations(*entity))
        return;
    // Comes last, when the animations it refers to by name exist. An empty first name leaves the
    // skeleton without this pose.
    if (!firstAnimationName.empty())
        skeleton.SetAnimationFrame(firstAnimationName.c_str(), 0.0f, 0.0f);
}

// ---- folders and files ----

bool SpriterSkeletonLoader::ReadFiles(const JSONObject& root)
{
    const JSONArray* folders = AsArray(root.GetElement("folder"));
    if (!folders)
        return Fail("folder element is missing or is not an array");
    if (folders->elementCount < 1)
        return Fail("no sprite folders found");

    // The first pass checks the shape of the folders and counts their files before anything is
    // allocated. The sum is 64 bits wide so that adding many counts cannot wrap around before it
    // is compared with the limit.
    uint64_t total = 0;
    int32_t longest = 0;
    for (int f = 0; f < folders->elementCount; ++f) {
        const JSONObject* folder = AsObject(folders->GetElement(f));
        if (!folder)
            return Fail("folder is not a JSON object");
        const JSONArray* files = AsArray(folder->GetElement("file"));
        if (!files)
            return Fail("file element is missing or is not an array");
        total += static_cast<uint64_t>(files->elementCount);
        longest = std::max(longest, files->elementCount);
    }
    // One empty folder is accepted; the load fails here only when none of the folders holds a
    // file.
    if (longest < 1)
        return Fail("no sprite files found");
    // Checked before the total is narrowed to 32 bits below.
    if (total > SkeletonLimits::kMaxSprites)
        return Fail("too many sprite files");

    skeleton.MakeSprites(static_cast<uint32_t>(total));
    skeleton.spriteCount = static_cast<uint32_t>(total);
    folderStart.resize(static_cast<size_t>(folders->elementCount));
    folderFileCount.resize(static_cast<size_t>(folders->elementCount));
    // Running sums map a folder and file pair to one flat sprite index. Folders with 3, 0 and 2
    // files start at 0, 3 and 3, so file 1 of folder 2 is sprite 4. SpriteOf relies on both
    // tables.
    uint32_t next = 0;
    for (int f = 0; f < folders->elementCount; ++f) {
        // The results are used without a null check because the first pass has already refused
        // folders and file lists of the wrong type.
        const JSONArray* files = AsArray(AsObject(folders->GetElement(f))->GetElement("file"));
        folderStart[f] = next;
        folderFileCount[f] = static_cast<uint32_t>(files->elementCount);
        next += static_cast<uint32_t>(files->elementCount);
    }

    for (int f = 0; f < folders->elementCount; ++f) {
        const JSONArray* files = AsArray(AsObject(folders->GetElement(f))->GetElement("file"));
        for (int i = 0; i < files->elementCount; ++i) {
            const uint32_t index = folderStart[f] + static_cast<uint32_t>(i);
            cSprite2D& sprite = skeleton.sprites[index];
            const JSONObject* file = AsObject(files->GetElement(i));
            if (!file)
                return Fail("files is not a JSON object");
            // A file entry without a name is not an error: its sprite gets no picture here, but
            // size and pivot are still read.
            if (const JSONString* name = StringAt(*file, "name"))
                if (!LoadImageFile(sprite, name->value.GetStr()))
                    return false;
            float width = 0.0f, height = 0.0f;
            // Both sides are needed; with one missing, neither is applied.
            if (ReadNumber(*file, "width", width) && ReadNumber(*file, "height", height))
                sprite.SetSize(width * scale, height * scale, true);
            // The pivot is a fraction of the sprite's size, so the size has to be set first. The
            // file measures it upward from the bottom edge and the sprite downward from the top,
            // hence 1 - pivotY: a height of 80 with pivot_y 0.25 gives an offset of 60.
            float pivotX = 0.0f, pivotY = 0.0f;
            if (ReadNumber(*file, "pivot_x", pivotX) && ReadNumber(*file, "pivot_y", pivotY))
                sprite.SetOffset(sprite.GetWidth() * pivotX, sprite.GetHeight() * (1.0f - pivotY));
            // The ID equals the sprite's place in skeleton.sprites.
            sprite.SetID(index);
        }
    }
    return true;
}

bool SpriterSkeletonLoader::LoadImageFile(cSprite2D& sprite, const char* name)
{
    Utf8String message;
    // A project names its pictures relative to itself; a name that climbs
    // out of the project's folder or names a place of its own is refused.
    if (!IsNameInsideFolder(name)) {
        message.Format("image %s is not inside the skeleton's folder", name);
        return Fail(message.GetStr());
    }
    // No separator is added, since baseFolder is either empty or ends in a slash.
    const std::string path = baseFolder + name;
    // The image object shows a stand-in picture for a file it cannot read,
    // so the file's presence is checked first.
    if (!cFile::Exists(path.c_str())) {
        message.Format("image %s failed to load", name);
        return Fail(message.GetStr());
    }
    // The unique_ptr frees the picture if loading it fails. After a success, release() gives up
    // that ownership as the picture is handed to the sprite.
    auto picture = std::make_unique<cImageTexture>();
    if (!picture->Load(path.c_str(), false)) {
        message.Format("image %s failed to load", name);
        return Fail(message.GetStr());
    }
    sprite.SetImage(picture.release(), false);
    return true;
}

// Finds the sprite for a folder and file pair, or null when a number is missing or out of range.
// The callers do not take null for an error: the slot or key simply has no sprite.
cSprite2D* SpriterSkeletonLoader::SpriteOf(const JSONObject& values) const
{
    float folder = 0.0f, file = 0.0f;
    if (!ReadNumber(values, "folder", folder) || !ReadNumber(values, "file", file))
        return nullptr;
    const int32_t f = RoundToEvenInt(folder);
    const int32_t i = RoundToEvenInt(file);
    // Negative values are ruled out before the casts, which would turn them into huge unsigned
    // numbers.
    if (f < 0 || i < 0 || static_cast<size_t>(f) >= folderStart.size())
        return nullptr;
    // Keeps a file index from running into the next folder. With 3 files in folder 0, file 3 would
    // otherwise pick sprite 3, which belongs to a later folder.
    if (static_cast<uint32_t>(i) >= folderFileCount[f])
        return nullptr;
    return &skeleton.sprites[folderStart[f] + static_cast<uint32_t>(i)];
}

// ---- entity and bones ----

const JSONObject* SpriterSkeletonLoader::ReadEntity(const JSONObject& root)
{
    const JSONArray* entities = AsArray(root.GetElement("entity"));
    if (!entities) {
        Fail("JSON entity is missing or not an array");
        return nullptr;
    }
    if (entities->elementCount < 1) {
        Fail("no entities found");
        return nullptr;
    }
    // More than one entity is worth a warning but does not stop the load; entity 0 is used.
    if (entities->elementCount > 1)
        EngineCommands::ReportWarning(
            Utf8String("Spriter skeleton contains more than one entity, ZNT will only load the first entity"));
    const JSONObject* entity = AsObject(entities->GetElement(0));
    if (!entity)
        Fail("entity 0 is not an object");
    // Null here means the failure has already been reported, so Load returns without another
    // message.
    return entity;
}

bool SpriterSkeletonLoader::ReadBones(const JSONObject& entity)
{
    const JSONArray* info = AsArray(entity.GetElement("obj_info"));
    if (!info)
        return Fail("JSON entity obj_info is missing or not an array");
    if (info->elementCount < 1)
        return Fail("no bones found");
    if (static_cast<uint32_t>(info->elementCount) > SkeletonLimits::kMaxBones)
        return Fail("too many bones");
    // One bone is made per obj_info entry, and entry i fills bone i. An entry of another type is
    // skipped in the loop but keeps its place, so the indices of the entries after it do not
    // shift.
    skeleton.MakeBones(static_cast<uint32_t>(info->elementCount));
    for (int i = 0; i < info->elementCount; ++i) {
        const JSONObject* element = AsObject(info->GetElement(i));
        if (!element)
            return Fail("bone is not an object");
        if (element->pairCount < 1)
            return Fail("bone has no elements");
        const JSONString* type = StringAt(*element, "type");
        if (!type || type->value.CompareCaseTo("bone") != 0)
            continue;
        const JSONElement* name = element->GetElement("name");
        if (!name)
            return Fail("bone has no name");
        if (!AsString(name))
            return Fail("bone name is not a string");
        Bone2D& bone = skeleton.bones[i];
        bone.name.SetStr(AsString(name)->value);
        // The same length goes to each bone read here; nothing in the file is consulted for it.
        bone.length = 200.0f;
        bone.flags |= Bone2D::kSpritesTakeScale;
    }
    return true;
}

// ---- the hierarchy, from the first key of the first animation ----

bool SpriterSkeletonLoader::ReadHierarchy(const JSONObject& entity, std::string& firstAnimationName)
{
    // Parent links and slots are taken from a single place, the first mainline key of the first
    // animation. Other animations are not checked against it here; ReadAnimation later compares
    // just their reference counts.
    const JSONArray* animationList = AsArray(entity.GetElement("animation"));
    if (!animationList)
        return Fail("JSON entity has no animation data. Spriter stores its bone heirarchy in the animation data");
    if (animationList->elementCount < 1)
        return Fail("no animations found");
    const JSONObject* first = AsObject(animationList->GetElement(0));
    if (!first)
        return Fail("animation is not a JSON object");
    if (first->pairCount < 1)
        return Fail("animation has no elements");
    const JSONString* name = StringAt(*first, "name");
    if (!name)
        return Fail("animation 0 has no name");
    // Handed back to Load, which uses it to set the opening pose.
    firstAnimationName = name->value.GetStr();

    const JSONObject* mainline = AsObject(first->GetElement("mainline"));
    if (!mainline)
        return Fail("animation 0 has no mainline object");
    if (mainline->pairCount < 1)
        return Fail("animation mainline has no elements");
    const JSONArray* timelines = AsArray(first->GetElement("timeline"));
    if (!timelines)
        return Fail("animation 0 has no timeline array");
    if (timelines->elementCount < 1)
        return Fail("animation timeline has no elements");
    const JSONArray* keys = AsArray(mainline->GetElement("key"));
    if (!keys)
        return Fail("animation mainline has no key array");
    if (keys->elementCount < 1)
        return Fail("animation mainline key array has no elements");
    const JSONObject* key = AsObject(keys->GetElement(0));
    if (!key)
        return Fail("mainline key is not an object");

    const JSONArray* boneRefs = AsArray(key->GetElement("bone_ref"));
    if (!boneRefs)
        return Fail("mainline key bone_ref is not an array");
    if (boneRefs->elementCount < 1)
        return Fail("bone_ref keys has no elements");
    // The loop below uses the position of a reference as a bone index, so this check keeps it
    // inside the bone array.
    if (static_cast<uint32_t>(boneRefs->elementCount) > skeleton.boneCount)
        return Fail("animation contains more bone references than there are bones");
    for (int i = 0; i < boneRefs->elementCount; ++i) {
        const JSONObject* reference = AsObject(boneRefs->GetElement(i));
        if (!reference)
            return Fail("bone reference is not a JSON object");
        Bone2D& bone = skeleton.bones[i];
        float parent = 0.0f;
        if (ReadNumber(*reference, "parent", parent)) {
            // The parent is an index into the same bone list, and it may name a bone that comes
            // later. A reference without a parent marks its bone as a root instead.
            const int32_t index = RoundToEvenInt(parent);
            if (index < 0 || static_cast<uint32_t>(index) >= skeleton.boneCount)
                return Fail("bone reference parent is out of range");
            // Points into the bone array, so the array must not be rebuilt once the links are set.
            bone.parent = &skeleton.bones[index];
        } else {
            bone.flags |= Bone2D::kRoot;
        }
    }

    const JSONArray* objectRefs = AsArray(key->GetElement("object_ref"));
    if (!objectRefs)
        return Fail("mainline key object_ref is not an array");
    if (objectRefs->elementCount < 1)
        return Fail("object_ref keys has no elements");
    if (static_cast<uint32_t>(objectRefs->elementCount) > SkeletonLimits::kMaxSlots)
        return Fail("too many objects");
    // The slot count is first known here, since the slots mirror the object references of this key
    // one for one.
    skeleton.MakeSlots(static_cast<uint32_t>(objectRefs->elementCount));
    for (int j = 0; j < objectRefs->elementCount; ++j) {
        const JSONObject* reference = AsObject(objectRefs->GetElement(j));
        if (!reference)
            return Fail("object reference is not a JSON object");
        Slot2D& slot = skeleton.slots[j];
        float parent = 0.0f;
        // A reference without a parent is accepted; its slot is then given no bone here.
        if (ReadNumber(*reference, "parent", parent)) {
            const int32_t index = RoundToEvenInt(parent);
            if (index < 0 || static_cast<uint32_t>(index) >= skeleton.boneCount)
                return Fail("object reference parent is out of range");
            slot.bone = &skeleton.bones[index];
        }
        // Full white in all four channels, for both the setup and the current colour.
        slot.currentColor = slot.setupColor = 0xFFFFFFFFu;
        // Needs slot.bone from above, because the slot's sprite is attached to that bone.
        if (!PlaceFirstObject(static_cast<uint32_t>(j), *reference, *timelines))
            return false;
    }
    return true;
}

bool SpriterSkeletonLoader::PlaceFirstObject(uint32_t slotIndex, const JSONObject& reference,
                                             const JSONArray& timelines)
{
    // Gives a slot its setup sprite and places that sprite from key 0 of the timeline the
    // reference names. A reference without a timeline is accepted and leaves the slot as it is.
    const std::optional<int32_t> timelineIndex = IndexOf(reference.GetElement("timeline"));
    if (!timelineIndex)
        return true;
    if (*timelineIndex < 0 || *timelineIndex >= timelines.elementCount)
        return Fail("object reference timeline is out of range");
    const JSONObject* timeline = AsObject(timelines.GetElement(*timelineIndex));
    if (!timeline)
        return Fail("timeline entry is not an object");
    const JSONArray* keys = AsArray(timeline->GetElement("key"));
    if (!keys)
        return Fail("timeline does not contain any keys, or keys is not an array");
    if (keys->elementCount < 1)
        return Fail("timeline has 0 keys");
    const JSONObject* key = AsObject(keys->GetElement(0));
    if (!key)
        return Fail("timeline key is not an object");
    const JSONObject* values = AsObject(key->GetElement("object"));
    if (!values)
        return Fail("timeline key does not contain an object");

    Slot2D& slot = skeleton.slots[slotIndex];
    cSprite2D* sprite = SpriteOf(*values);
    // Set even when null, so a slot whose values name no known picture starts out empty. Null also
    // ends the method here, as there is nothing to place.
    slot.currentAttachment = slot.setupAttachment = sprite;
    if (!sprite)
        return true;
    sprite->SetBone(slot.bone);
    sprite->SetVisible(true);
    sprite->SetColor(255, 255, 255, 255);
    // Spriter's angles turn counter-clockwise and its Y grows upward, so both change sign: an
    // angle of 30 becomes -30, and with a load scale of 0.5 the point (10, 40) becomes (5, -20).
    sprite->SetAngle(-NumberOr(*values, "angle", 0.0f));
    sprite->SetPositionByOffset(NumberOr(*values, "x", 0.0f) * scale, -(NumberOr(*values, "y", 0.0f) * scale));
    sprite->SetScaleByOffset(NumberOr(*values, "scale_x", 1.0f), NumberOr(*values, "scale_y", 1.0f));
    // A pivot given on the key replaces the one ReadFiles took from the file entry. It needs both
    // parts; otherwise the earlier offset stays.
    float pivotX = 0.0f, pivotY = 0.0f;
    if (ReadNumber(*values, "pivot_x", pivotX) && ReadNumber(*values, "pivot_y", pivotY))
        sprite->SetOffset(sprite->GetWidth() * pivotX, sprite->GetHeight() * (1.0f - pivotY));
    return true;
}

// ---- animations ----

bool SpriterSkeletonLoader::ReadAnimations(const JSONObject& entity)
{
    // Used without a null check because ReadHierarchy has already refused an entity whose
    // animation list is missing or empty. This method therefore has to run after it.
    const JSONArray* list = AsArray(entity.GetElement("animation"));
    if (static_cast<uint32_t>(list->elementCount) > SkeletonLimits::kMaxAnimations)
        return Fail("too many animations");
    skeleton.MakeAnimations(static_cast<uint32_t>(list->elementCount));
    for (int a = 0; a < list->elementCount; ++a) {
        const JSONObject* source = AsObject(list->GetElement(a));
        if (!source)
            return Fail("animation entry is not an object");
        if (!ReadAnimation(skeleton.animations[a], *source))
            return false;
    }
    return true;
}

bool SpriterSkeletonLoader::ReadCurve(const JSONObject& mainlineKey, MainlineCurve& curve)
{
    // The curve belongs to the mainline key and is shared by its references, so it is parsed when
    // the first of them needs it and reused afterwards. A mainline key that brings nothing new
    // never has its curve read.
    if (curve.known)
        return true;
    // A missing type and "linear" both keep this default curve.
    curve.curve = Anim2DCurve{};
    const JSONString* type = StringAt(mainlineKey, "curve_type");
    if (type && type->value.CompareCaseTo("instant") == 0) {
        curve.curve.form = Anim2DCurve::kStepped;
    } else if (type && type->value.CompareCaseTo("bezier") == 0) {
        // All four numbers are required. They are taken in pairs: c1 and c2 are x and y of the
        // first control point, c3 and c4 those of the second.
        float c[4];
        const char* names[4] = {"c1", "c2", "c3", "c4"};
        for (int i = 0; i < 4; ++i)
            if (!ReadNumber(mainlineKey, names[i], c[i]))
                return Fail("bezier curve is missing some values");
        curve.curve.form = Anim2DCurve::kCurved;
        curve.curve.cx1 = c[0];
        curve.curve.cy1 = c[1];
        curve.curve.cx2 = c[2];
        curve.curve.cy2 = c[3];
    } else if (type && type->value.CompareCaseTo("linear") != 0) {
        return Fail("unsupported curve type, only instant, linear, and bezier curves are supported");
    }
    // Reached only after a curve was accepted, so a failed read is never remembered as a good one.
    curve.known = true;
    return true;
}

// Follows a mainline reference to its timeline, then to the key, then to the "bone" or "object"
// values inside it. It has no range check of its own: an index outside the array, such as the -1
// callers pass for a missing one, depends on GetElement returning null.
const JSONObject* SpriterSkeletonLoader::ReferencedValues(const JSONArray& timelines, int32_t timeline, int32_t key,
                                                          const char* element, const char* missingMessage,
                                                          float& time)
{
    const JSONObject* line = AsObject(timelines.GetElement(timeline));
    if (!line) {
        Fail("mainline key references an invalid timeline");
        return nullptr;
    }
    const JSONArray* keys = AsArray(line->GetElement("key"));
    const JSONElement* keyElement = keys ? keys->GetElement(key) : nullptr;
    if (!keyElement) {
        Fail("mainline key references an invalid timeline key");
        return nullptr;
    }
    const JSONObject* timelineKey = AsObject(keyElement);
    const JSONObject* values = timelineKey ? AsObject(timelineKey->GetElement(element)) : nullptr;
    if (!values) {
        Fail(missingMessage);
        return nullptr;
    }
    // The time is that of the timeline key, not of the mainline key, and goes from milliseconds to
    // seconds: 1500 becomes 1.5. A missing time counts as 0. On a failure the caller's value is
    // left untouched.
    time = NumberOr(*timelineKey, "time", 0.0f) / 1000.0f;
    return values;
}

namespace {

// Sorts records by key index and drops repeats. Indices stored as 0, 2, 1, 2 sort to 0, 1, 2, 2,
// and the second 2 then overwrites the first. The sort must be stable, or the later of two equal
// indices could not be told from the earlier.
template <class Record>
void KeepLastOfEachIndex(std::vector<Record>& records)
{
    // The last key stored at an index is the one that stays, as a list
    // written index by index would keep it; gaps close up.
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.index < b.index; });
    std::vector<Record> kept;
    kept.reserve(records.size());
    for (const Record& record : records) {
        if (!kept.empty() && kept.back().index == record.index)
            kept.back() = record;
        else
            kept.push_back(record);
    }
    records.swap(kept);
}

// Picks the key class that fits the curve. The result is held and deleted as a Linear, so Stepped
// and Curved must derive from it and its destructor must be virtual. Only Curved is given the
// curve itself, since the other two need no control points.
template <class Linear, class Stepped, class Curved, class... Values>
std::unique_ptr<Linear> MakeKey(const Anim2DCurve& curve, float time, Values... values)
{
    switch (curve.form) {
    case Anim2DCurve::kStepped:
        return std::make_unique<Stepped>(time, values...);
    case Anim2DCurve::kCurved:
        return std::make_unique<Curved>(time, values..., curve);
    case Anim2DCurve::kLinear:
        break;
    }
    return std::make_unique<Linear>(time, values...);
}

} // namespace

bool SpriterSkeletonLoader::ReadAnimation(Animation2D& animation, const JSONObject& source)
{
    if (const JSONString* name = StringAt(source, "name"))
        animation.name.SetStr(name->value);
    float length = 0.0f;
    if (!ReadNumber(source, "length", length))
        return Fail("animation entry does not have a length");
    // Milliseconds to seconds: a length of 1000 becomes 1.0.
    animation.duration = length / 1000.0f;

    const JSONObject* mainline = AsObject(source.GetElement("mainline"));
    if (!mainline)
        return Fail("animation entry does not have a mainline or the mainline is not an object");
    const JSONArray* keys = AsArray(mainline->GetElement("key"));
    if (!keys)
        return Fail("animation mainline does not contain any keys or the keys are not an array");
    // An animation without mainline keys is valid: it keeps its name and duration and gets no
    // tracks.
    if (keys->elementCount == 0)
        return true;
    const JSONArray* timelines = AsArray(source.GetElement("timeline"));
    if (!timelines)
        return Fail("animation entry does not have a timeline or the timeline is not an array");

    // The tracks: one per reference of the first key, in the same order as
    // the skeleton's bones and slots.
    const JSONObject* firstKey = AsObject(keys->GetElement(0));
    // A first key that is not an object, or that lacks one of the lists, gives zero tracks of that
    // kind rather than an error.
    const JSONArray* firstBoneRefs = firstKey ? AsArray(firstKey->GetElement("bone_ref")) : nullptr;
    const JSONArray* firstObjectRefs = firstKey ? AsArray(firstKey->GetElement("object_ref")) : nullptr;
    const uint32_t boneTracks = firstBoneRefs ? static_cast<uint32_t>(firstBoneRefs->elementCount) : 0;
    const uint32_t slotTracks = firstObjectRefs ? static_cast<uint32_t>(firstObjectRefs->elementCount) : 0;
    // Has to come before the loop below, which reads skeleton.bones[i] for each track.
    if (boneTracks > skeleton.boneCount)
        return Fail(kMoreBonesThanBones);
    animation.MakeBoneTracks(boneTracks);
    for (uint32_t i = 0; i < boneTracks; ++i) {
        animation.boneTracks[i].boneName.SetStr(skeleton.bones[i].name);
        animation.boneTracks[i].boneIndex = static_cast<int32_t>(i);
    }
    if (slotTracks > skeleton.slotCount)
        return Fail(kMoreObjectsThanObjects);
    animation.MakeSlotTracks(slotTracks);
    for (uint32_t j = 0; j < slotTracks; ++j) {
        animation.slotTracks[j].slotName.SetStr(skeleton.slots[j].name);
        animation.slotTracks[j].slotIndex = static_cast<int32_t>(j);
    }

    const JSONObject* lastKey = AsObject(keys->GetElement(keys->elementCount - 1));
    const float lastTime = lastKey ? NumberOr(*lastKey, "time", 0.0f) : 0.0f;
    // The closing copy is wanted when the gap at the end is more than 25 ms. With a length of 1000
    // ms, a last key at 900 gives 1000 > 925 and the loop is closed; a last key at 980 gives 1000
    // > 1005, which is false, so nothing is added.
    const bool extend = animation.duration * 1000.0f > lastTime + kEndSlackMs;

    // Sized to the track counts; WalkMainline and BuildKeyLists take the number of tracks from
    // these lists.
    KeyRecords records;
    records.bones.resize(boneTracks);
    records.slots.resize(slotTracks);
    const bool walked = WalkMainline(*keys, *timelines, records);
    // Keys made before a failure stay; only a complete walk closes the loop.
    BuildKeyLists(animation, records, walked && extend);
    // The failure is still passed on after the partial lists were built, so ReadAnimations stops
    // at this animation.
    return walked;
}

bool SpriterSkeletonLoader::WalkMainline(const JSONArray& keys, const JSONArray& timelines, KeyRecords& records)
{
    const uint32_t boneTracks = static_cast<uint32_t>(records.bones.size());
    const uint32_t slotTracks = static_cast<uint32_t>(records.slots.size());
    // The key index last recorded for each track. Starting empty rather than at -1 matters: a
    // first reference without a key reads as -1, must not look like a repeat, and so goes on to be
    // reported.
    std::vector<std::optional<int32_t>> lastBoneKey(boneTracks);
    std::vector<std::optional<int32_t>> lastSlotKey(slotTracks);

    for (int m = 0; m < keys.elementCount; ++m) {
        const JSONObject* mainlineKey = AsObject(keys.GetElement(m));
        if (!mainlineKey)
            continue;
        // Fresh for each mainline key, then shared by its bone and object references through
        // ReadCurve.
        MainlineCurve curve;

        if (const JSONArray* refs = AsArray(mainlineKey->GetElement("bone_ref"))) {
            // References beyond the first key's have no track to go to.
            const uint32_t count = std::min(boneTracks, static_cast<uint32_t>(refs->elementCount));
            for (uint32_t i = 0; i < count; ++i) {
                const JSONObject* reference = AsObject(refs->GetElement(static_cast<int>(i)));
                if (!reference)
                    continue;
                const int32_t k = IndexOf(reference->GetElement("key")).value_or(-1);
                // A mainline key also lists bones that have no new key at that moment, repeating
                // the key index from before. Recording changes alone turns references 0, 0, 1, 1
                // into the two records 0 and 1.
                if (lastBoneKey[i] == k)
                    continue;
                const int32_t t = IndexOf(reference->GetElement("timeline")).value_or(-1);
                float time = 0.0f;
                const JSONObject* values = ReferencedValues(timelines, t, k, "bone",
                                                            "mainline bone references a timeline without a bone key", time);
                // Records stored so far stay in the caller's lists when this fails, and
                // ReadAnimation still builds keys from them.
                if (!values || !ReadCurve(*mainlineKey, curve))
                    return false;
                // Missing values fall back to a neutral pose: position and angle 0, scale 1. The
                // sign changes match those in PlaceFirstObject, so setup pose and keys agree.
                records.bones[i].push_back(BoneKeyRecord{k, time, NumberOr(*values, "x", 0.0f) * scale,
                                                       -(NumberOr(*values, "y", 0.0f) * scale),
                                                       -NumberOr(*values, "angle", 0.0f),
                                                       NumberOr(*values, "scale_x", 1.0f),
                                                       NumberOr(*values, "scale_y", 1.0f), curve.curve});
                lastBoneKey[i] = k;
            }
        }

        // Objects follow the same steps as bones, with their own list of last keys.
        if (const JSONArray* refs = AsArray(mainlineKey->GetElement("object_ref"))) {
            const uint32_t count = std::min(slotTracks, static_cast<uint32_t>(refs->elementCount));
            for (uint32_t j = 0; j < count; ++j) {
                const JSONObject* reference = AsObject(refs->GetElement(static_cast<int>(j)));
                if (!reference)
                    continue;
                const int32_t k = IndexOf(reference->GetElement("key")).value_or(-1);
                if (lastSlotKey[j] == k)
                    continue;
                const int32_t t = IndexOf(reference->GetElement("timeline")).value_or(-1);
                float time = 0.0f;
                const JSONObject* values =
                    ReferencedValues(timelines, t, k, "object",
                                     "mainline object references a timeline without an object key", time);
                if (!values || !ReadCurve(*mainlineKey, curve))
                    return false;
                // The sprite may be null, which is stored like any other value and leaves the slot
                // without a picture from that time on. Of the object's values, only the sprite and
                // the alpha are animated here.
                records.slots[j].push_back(SlotKeyRecord{k, time, SpriteOf(*values), AlphaOf(*values), curve.curve});
                lastSlotKey[j] = k;
            }
        }
    }
    return true;
}

void SpriterSkeletonLoader::BuildKeyLists(Animation2D& animation, KeyRecords& all, bool closeLoop)
{
    // Turns the records into the key frames the animation owns. It also runs after a failed walk,
    // with closeLoop false, so it must cope with empty or partly filled lists.
    const uint32_t boneTracks = static_cast<uint32_t>(all.bones.size());
    const uint32_t slotTracks = static_cast<uint32_t>(all.slots.size());
    for (uint32_t i = 0; i < boneTracks; ++i) {
        std::vector<BoneKeyRecord>& records = all.bones[i];
        // Comes before the closing copy is made: sorting puts the lowest index in front, and a
        // copy that also has index 0 would otherwise be merged with the original.
        KeepLastOfEachIndex(records);
        // The first key again at the end, so a loop ends where it starts.
        if (closeLoop && !records.empty() && records.front().index == 0) {
            // Copied before the change, so the first key keeps its own time. The copy is appended
            // at the animation's duration, with the first key's values and curve. A track whose
            // lowest key is not 0 gets no copy.
            BoneKeyRecord closing = records.front();
            closing.time = animation.duration;
            records.push_back(closing);
        }
        Anim2DBone& track = animation.boneTracks[i];
        track.positions.reserve(records.size());
        track.rotations.reserve(records.size());
        track.scales.reserve(records.size());
        // One record feeds three lists, so positions, rotations and scales of a bone have the same
        // number of keys at the same times.
        for (const BoneKeyRecord& r : records) {
            track.positions.push_back(
                MakeKey<Anim2DKeyFramePosition, Anim2DKeyFramePositionStepped, Anim2DKeyFramePositionCurved>(
                    r.curve, r.time, r.x, r.y));
            track.rotations.push_back(
                MakeKey<Anim2DKeyFrameRotation, Anim2DKeyFrameRotationStepped, Anim2DKeyFrameRotationCurved>(
                    r.curve, r.time, r.angle));
            track.scales.push_back(
                MakeKey<Anim2DKeyFrameScale, Anim2DKeyFrameScaleStepped, Anim2DKeyFrameScaleCurved>(
                    r.curve, r.time, r.scaleX, r.scaleY));
        }
    }
    for (uint32_t j = 0; j < slotTracks; ++j) {
        std::vector<SlotKeyRecord>& records = all.slots[j];
        KeepLastOfEachIndex(records);
        // The same closing rule as for bones, so picture and alpha also return to their first
        // state at the end.
        if (closeLoop && !records.empty() && records.front().index == 0) {
            SlotKeyRecord closing = records.front();
            closing.time = animation.duration;
            records.push_back(closing);
        }
        Anim2DSlot& track = animation.slotTracks[j];
        track.colors.reserve(records.size());
        track.attachments.reserve(records.size());
        for (const SlotKeyRecord& r : records) {
            // Attachment keys are given no curve, as one picture cannot be blended into another;
            // the mainline curve goes to the colour key alone.
            auto attachment = std::make_unique<Anim2DKeyFrameAttachment>();
            attachment->time = r.time;
            attachment->sprite = r.sprite;
            track.attachments.push_back(std::move(attachment));
            // The colour stays white and only the alpha varies, since alpha is the one colour
            // value read from the object.
            track.colors.push_back(
                MakeKey<Anim2DKeyFrameColor, Anim2DKeyFrameColorStepped, Anim2DKeyFrameColorCurved>(
                    r.curve, r.time, uint8_t(255), uint8_t(255), uint8_t(255), r.alpha));
        }
    }
}
