/*
 * Builds a skeleton from a Spine JSON file: bones, slots, attachment sprites, the setup pose and,
 * if asked for, the animations. Each stage fills name indexes that later stages use to turn names
 * in the file into array positions or sprite pointers, so the order of the stages is fixed.
 * Positions are multiplied by the load scale, and y values and angles change sign on the way in.
 * Structural errors go through Fail and end the reading, while animation tracks for unknown bones
 * or slots only cause a warning.
 */
#include "engine/skeleton/SpineSkeletonLoader.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/JSONReader.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/skeleton/SkeletonJSON.h"
#include "engine/skeleton/SkeletonLimits.h"
#include "engine/skeleton/SkeletonName.h"
#include "engine/skeleton/SkeletonRig2D.h"
#include "engine/sprites/Sprite2D.h"

using namespace SkeletonJSON;

namespace {

// Stands in for a region's missing width or height and is not multiplied by the load scale.
constexpr float kDefaultRegionSize = 10.0f;

// The name a slot's attachment sprite goes by: slot name, colon, attachment.
std::string SpriteNameOf(const Utf8String& slotName, const char* attachmentName)
{
    // Slot "head" with attachment "hat" gives "head:hat". Sprites are stored and looked up under
    // this form, from the skin, the setup pose and the animation keys alike, so these must all
    // build it here. The slot part lets two slots use the same attachment name.
    std::string text = slotName.GetStr();
    text += ':';
    text += attachmentName ? attachmentName : "";
    return text;
}

void Warn(const char* text)
{
    EngineCommands::ReportWarning(Utf8String(text));
}

// Colour words hold red at shift 24, green at 16, blue at 8 and alpha at 0.
uint8_t Channel(uint32_t word, int shift)
{
    return static_cast<uint8_t>((word >> shift) & 0xFF);
}

} // namespace

// Gives the caller no result: failures are only reported, and the skeleton keeps whatever was read
// before one. The loader and its name indexes last only for this call.
void cSkeletonRig2D::LoadFromSpine(const char* path, float scale, cImageTexture* atlas, int loadAnimations)
{
    SpineSkeletonLoader(*this, scale, atlas, loadAnimations != 0).Load(path);
}

SpineSkeletonLoader::SpineSkeletonLoader(cSkeletonRig2D& target, float loadScale, cImageTexture* atlasImage,
                                         bool withAnimations)
    : skeleton(target), scale(loadScale), atlas(atlasImage), loadAnimations(withAnimations)
{
}

// Returns false in every case, so a reader can report and give up in a single return statement.
bool SpineSkeletonLoader::Fail(const char* what)
{
    Utf8String message("Failed to load Spine skeleton, ");
    message.Append(what);
    EngineCommands::ReportError(message);
    return false;
}

// Slots look up bones, sprites look up slots, and the setup pose and animations look up sprites,
// which sets the order of the calls. A failure in bones or slots ends the load; one in the
// animations leaves the rest of the skeleton in place.
void SpineSkeletonLoader::Load(const char* path)
{
    // The reader and the file layer say why a file cannot be had.
    const std::unique_ptr<JSONElement> document(LoadJSONFile(path ? path : ""));
    if (!document)
        return;
    // The objects and strings reached from here belong to the document, so it must stay alive
    // until the last stage is done.
    const JSONObject* root = AsObject(document.get());
    if (!root) {
        Fail("JSON root is not an object");
        return;
    }
    if (!ReadBones(*root) || !ReadSlots(*root))
        return;
    ReadSprites(*root);
    ReadSetupAttachments(*root);
    if (loadAnimations)
        ReadAnimations(*root);
}

// ---- bones ----

bool SpineSkeletonLoader::ReadBones(const JSONObject& root)
{
    const JSONArray* list = AsArray(root.GetElement("bones"));
    if (!list)
        return Fail("JSON bones is missing or not an array");
    // Tested before the cast below, which would turn a negative count into a huge one.
    if (list->elementCount < 1)
        return Fail("no bones found");
    if (static_cast<uint32_t>(list->elementCount) > SkeletonLimits::kMaxBones)
        return Fail("too many bones");
    // The array gets its full size before any bone is read, because parents and slots keep
    // pointers to its elements; making it again later would leave those dangling.
    skeleton.MakeBones(static_cast<uint32_t>(list->elementCount));

    for (int i = 0; i < list->elementCount; ++i) {
        const JSONObject* source = AsObject(list->GetElement(i));
        if (!source)
            return Fail("bone is not an object");
        if (source->pairCount < 1)
            return Fail("bone has no elements");
        // Looked up as a bare element first, so that a missing name and a name of the wrong type
        // get different messages.
        const JSONElement* name = source->GetElement("name");
        if (!name)
            return Fail("bone has no name");
        if (!AsString(name))
            return Fail("bone name is not a string");

        Bone2D& bone = skeleton.bones[i];
        bone.name.SetStr(AsString(name)->value);
        if (const JSONString* parent = StringAt(*source, "parent")) {
            // Only the bones read so far have names: a parent comes before
            // its children.
            const int index = boneIndex.Find(parent->value.GetStr(), -1);
            if (index >= 0)
                bone.parent = &skeleton.bones[index];
        } else {
            // The mark that makes Update write the skeleton's own position and angle into this
            // bone on each frame.
            bone.flags |= Bone2D::kRoot;
        }
        ReadNumber(*source, "length", bone.length);
        // Spine's y axis points up and the screen's points down, so y is negated, and angles with
        // it. At a scale of 0.5, a y of 20 becomes -10, and a rotation of 30 becomes -30.
        float value = 0.0f;
        if (ReadNumber(*source, "x", value))
            bone.setupX = value * scale;
        if (ReadNumber(*source, "y", value))
            bone.setupY = -(value * scale);
        if (ReadNumber(*source, "rotation", value))
            bone.setupAngle = -value;
        ReadNumber(*source, "scaleX", bone.setupScaleX);
        ReadNumber(*source, "scaleY", bone.setupScaleY);
        // Both inherit settings change their bit only when the file holds a boolean; otherwise the
        // bone keeps the flag it was made with.
        if (const JSONBool* inherit = AsBool(source->GetElement("inheritRotation")))
            bone.flags = inherit->value ? (bone.flags | Bone2D::kInheritRotation) : (bone.flags & ~Bone2D::kInheritRotation);
        if (const JSONBool* inherit = AsBool(source->GetElement("inheritScale")))
            bone.flags = inherit->value ? (bone.flags | Bone2D::kInheritScale) : (bone.flags & ~Bone2D::kInheritScale);
        // Has to follow the setup values read above, since the pose is reset to them.
        bone.ResetToSetupPose();
        // Added only after the parent lookup, so a bone cannot find itself as its parent.
        boneIndex.Add(bone.name.GetStr(), i);
    }
    return true;
}

// ---- slots ----

bool SpineSkeletonLoader::ReadSlots(const JSONObject& root)
{
    const JSONArray* list = AsArray(root.GetElement("slots"));
    if (!list)
        return Fail("JSON slots is missing or not an array");
    if (list->elementCount < 1)
        return Fail("no slots found");
    if (static_cast<uint32_t>(list->elementCount) > SkeletonLimits::kMaxSlots)
        return Fail("too many slots");
    // As with the bones, the array is made once at full size before anything refers to its
    // elements. The order in the file becomes the slot index and so the drawing order.
    skeleton.MakeSlots(static_cast<uint32_t>(list->elementCount));

    for (int i = 0; i < list->elementCount; ++i) {
        const JSONObject* source = AsObject(list->GetElement(i));
        if (!source)
            return Fail("slot is not an object");
        if (source->pairCount < 1)
            return Fail("slot has no elements");
        const JSONElement* name = source->GetElement("name");
        if (!name)
            return Fail("slot has no name");
        if (!AsString(name))
            return Fail("slot name is not a string");
        Slot2D& slot = skeleton.slots[i];
        slot.name.SetStr(AsString(name)->value);
        slotIndex.Add(slot.name.GetStr(), i);

        const JSONElement* boneName = source->GetElement("bone");
        if (!boneName)
            return Fail("slot has no bone");
        if (!AsString(boneName))
            return Fail("slot bone is not a string");
        // A slot must have a known bone, and the load fails without one, because its attachments
        // are placed by that bone.
        const int bone = boneIndex.Find(AsString(boneName)->value.GetStr(), -1);
        if (bone < 0)
            return Fail("slot bone does not exist");
        slot.bone = &skeleton.bones[bone];

        // Opaque white applies when the file gives no colour, and it is also handed to the parser
        // as the fallback.
        uint32_t color = 0xFFFFFFFFu;
        if (const JSONString* text = StringAt(*source, "color"))
            color = ParseHexColor(text->value.GetStr(), 0xFFFFFFFFu);
        // The current colour is set as well because ReadSetupAttachments colours the first sprites
        // from it, before any update has run.
        slot.currentColor = slot.setupColor = color;
    }
    return true;
}

// ---- attachment sprites ----

void SpineSkeletonLoader::ReadSprites(const JSONObject& root)
{
    // Only the skin called "default" is read. A file without it still loads, just with no sprites,
    // and no error is raised.
    const JSONObject* skins = AsFilledObject(root.GetElement("skins"));
    const JSONObject* skin = skins ? AsFilledObject(skins->GetElement("default")) : nullptr;
    if (!skin)
        return;

    // Adds up the attachments of the whole skin first, since the sprite array is made only once.
    // The sum is 64 bits wide so that many large counts cannot wrap round and slip under the
    // limit. It is an upper bound, because entries skipped further down are counted too.
    uint64_t wanted = 0;
    for (int i = 0; i < skin->pairCount; ++i)
        if (const JSONObject* entry = AsObject(skin->pairs[i]->value))
            wanted += static_cast<uint64_t>(entry->pairCount);
    if (wanted > SkeletonLimits::kMaxSprites) {
        Warn("Warning when load Spine skeleton, too many attachments, only the first ones are loaded");
        wanted = SkeletonLimits::kMaxSprites;
    }
    const uint32_t capacity = static_cast<uint32_t>(wanted);
    // The name index, the slots and the attachment keys all keep pointers into this array, so it
    // must not be made again after this point.
    skeleton.MakeSprites(capacity);
    // Finds a slot's skin entry by name, which saves walking the whole skin for each slot.
    SkeletonNameIndex<int> entries;
    for (int i = 0; i < skin->pairCount; ++i)
        entries.Add(skin->pairs[i]->key.GetStr(), i);

    uint32_t used = 0;
    // Sprites are created in slot order, not in the skin's order. When the limit cuts the number
    // down, the earlier slots are therefore served first.
    for (uint32_t s = 0; s < skeleton.slotCount; ++s) {
        const Slot2D& slot = skeleton.slots[s];
        // A slot name used twice names one skin entry, whose attachments
        // already have their sprites: they were counted once.
        if (slotIndex.Find(slot.name.GetStr(), -1) != static_cast<int>(s))
            continue;
        const int entryIndex = entries.Find(slot.name.GetStr(), -1);
        const JSONObject* entry = entryIndex < 0 ? nullptr : AsObject(skin->pairs[entryIndex]->value);
        if (!entry)
            continue;
        // The bound on used keeps the writes inside the array when the capacity was cut. With a
        // capacity of 5 and two entries of 4, the second gets one sprite.
        for (int a = 0; a < entry->pairCount && used < capacity; ++a) {
            const JSONObject* attachment = AsObject(entry->pairs[a]->value);
            if (!attachment)
                continue;
            const JSONString* type = StringAt(*attachment, "type");
            // An attachment without a type counts as a region; one with a different type gets no
            // sprite, so later lookups of its name find nothing.
            if (type && !SkeletonNameEquals(type->value, "region"))
                continue;

            // Taken only after the checks above, so skipped attachments leave no gaps in the
            // array.
            cSprite2D& sprite = skeleton.sprites[used++];
            const Utf8String& key = entry->pairs[a]->key;
            sprite.SetName(Utf8String(SpriteNameOf(slot.name, key.GetStr()).c_str()));
            spriteIndex.Add(sprite.GetName().GetStr(), &sprite);
            // Without an atlas the sprites keep their place, size and name but get no picture.
            if (atlas) {
                const JSONString* regionName = StringAt(*attachment, "name");
                auto picture = std::make_unique<cImageTexture>();
                // The attachment's own "name" picks the atlas region, and its key serves when
                // there is none. The picture is released to the sprite only once it has loaded;
                // otherwise it is freed here and the sprite stays without an image.
                if (picture->LoadSubImage(atlas, regionName ? regionName->value.GetStr() : key.GetStr(), true))
                    sprite.SetImage(picture.release(), false);
            }
            // An offset from the bone, scaled and with y turned over just like the bone positions.
            sprite.SetPositionByOffset(NumberOr(*attachment, "x", 0.0f) * scale,
                                       -(NumberOr(*attachment, "y", 0.0f) * scale));
            float rotation = 0.0f;
            if (ReadNumber(*attachment, "rotation", rotation))
                sprite.SetAngle(-rotation);
            // Only a size that comes from the file is scaled: a width of 64 at a scale of 0.5
            // gives 32, while a missing one stays at the default.
            float width = kDefaultRegionSize;
            float height = kDefaultRegionSize;
            if (ReadNumber(*attachment, "width", width))
                width *= scale;
            if (ReadNumber(*attachment, "height", height))
                height *= scale;
            sprite.SetSize(width, height, true);
            const float scaleX = NumberOr(*attachment, "scaleX", 1.0f);
            const float scaleY = NumberOr(*attachment, "scaleY", 1.0f);
            // The scale carries only the magnitude, and a negative sign becomes a flip: a scaleX
            // of -1.5 is stored as 1.5 with a horizontal flip.
            sprite.SetScaleByOffset(std::fabs(scaleX), std::fabs(scaleY));
            sprite.SetFlip(scaleX < 0.0f, scaleY < 0.0f);
        }
    }
    // Lowers the count to the sprites really filled in, so that loops over them, such as the one
    // in Update, leave out the unused rest.
    skeleton.spriteCount = used;
}

// Gives each slot the attachment it shows before an animation changes it. It walks the slot list a
// second time because the sprites did not exist when ReadSlots ran.
void SpineSkeletonLoader::ReadSetupAttachments(const JSONObject& root)
{
    const JSONArray* list = AsArray(root.GetElement("slots"));
    if (!list)
        return;
    for (int i = 0; i < list->elementCount; ++i) {
        const JSONObject* source = AsFilledObject(list->GetElement(i));
        const JSONString* name = source ? StringAt(*source, "name") : nullptr;
        const int index = name ? slotIndex.Find(name->value.GetStr(), -1) : -1;
        if (index < 0)
            continue;
        Slot2D* slot = &skeleton.slots[index];
        // A slot that names no attachment starts out empty, which is not an error.
        const JSONString* attachmentName = StringAt(*source, "attachment");
        if (!attachmentName)
            continue;
        cSprite2D* sprite =
            spriteIndex.Find(SpriteNameOf(slot->name, attachmentName->value.GetStr()).c_str(), nullptr);
        // A name without a sprite, such as a skipped attachment type, finds null, and the slot
        // then starts empty. The setup value is what Slot2D falls back on when no track drives it.
        slot->currentAttachment = slot->setupAttachment = sprite;
        if (sprite) {
            // Done here by hand so that the skeleton shows correctly before its first update.
            sprite->SetBone(slot->bone);
            sprite->SetVisible(true);
            sprite->SetColor(Channel(slot->currentColor, 24), Channel(slot->currentColor, 16),
                             Channel(slot->currentColor, 8), Channel(slot->currentColor, 0));
        }
    }
}

// ---- animations ----

bool SpineSkeletonLoader::ReadAnimations(const JSONObject& root)
{
    const JSONObject* list = AsObject(root.GetElement("animations"));
    if (!list)
        return Fail("JSON animations is missing or not an object");
    if (list->pairCount < 1)
        return Fail("no animations found");
    if (static_cast<uint32_t>(list->pairCount) > SkeletonLimits::kMaxAnimations)
        return Fail("too many animations");
    skeleton.MakeAnimations(static_cast<uint32_t>(list->pairCount));
    // Names are set in a pass of their own, so the animations after one that fails to read still
    // have theirs.
    for (int i = 0; i < list->pairCount; ++i)
        skeleton.animations[i].name.SetStr(list->pairs[i]->key);
    for (int i = 0; i < list->pairCount; ++i) {
        const JSONObject* source = AsObject(list->pairs[i]->value);
        if (!source)
            return Fail("JSON animation is missing or not an object");
        // The first broken animation ends the reading; ReadAnimation has already reported why.
        if (!ReadAnimation(skeleton.animations[i], *source))
            return false;
    }
    return true;
}

// Both the bone part and the slot part may be missing; an animation can drive just one of them.
bool SpineSkeletonLoader::ReadAnimation(Animation2D& animation, const JSONObject& source)
{
    if (const JSONElement* element = source.GetElement("bones")) {
        const JSONObject* bones = AsObject(element);
        if (!bones)
            return Fail("JSON bone animation is not an object");
        // One track is made for each entry in the file, even if its bone turns out to be unknown.
        animation.MakeBoneTracks(static_cast<uint32_t>(bones->pairCount));
        for (int i = 0; i < bones->pairCount; ++i) {
            Anim2DBone& track = animation.boneTracks[i];
            const Utf8String& boneName = bones->pairs[i]->key;
            const int index = boneIndex.Find(boneName.GetStr(), -1);
            // Such a track stays empty and never receives an index from the file. The loop goes
            // on, so the other bones still move.
            if (index < 0) {
                Warn("Warning when load Spine skeleton, animation found for bone that doesn't exist");
                continue;
            }
            const JSONObject* timeline = AsObject(bones->pairs[i]->value);
            if (!timeline)
                return Fail("JSON animation bone is not an object");
            track.boneName.SetStr(boneName);
            track.boneIndex = index;
            if (!ReadBoneTimeline(animation, track, *timeline))
                return false;
        }
    }

    // Follows the same pattern as the bones: one track per entry, a warning for an unknown slot, a
    // failure for a malformed one.
    if (const JSONElement* element = source.GetElement("slots")) {
        const JSONObject* slots = AsObject(element);
        if (!slots)
            return Fail("JSON slot animation is not an object");
        animation.MakeSlotTracks(static_cast<uint32_t>(slots->pairCount));
        for (int i = 0; i < slots->pairCount; ++i) {
            Anim2DSlot& track = animation.slotTracks[i];
            const Utf8String& slotName = slots->pairs[i]->key;
            const int index = slotIndex.Find(slotName.GetStr(), -1);
            if (index < 0) {
                Warn("Warning when load Spine skeleton, animation found for slot that doesn't exist");
                continue;
            }
            const JSONObject* timeline = AsObject(slots->pairs[i]->value);
            if (!timeline)
                return Fail("JSON animation slot is not an object");
            // Must be set before the timeline is read, because ReadSlotTimeline builds its sprite
            // names from it.
            track.slotName.SetStr(slotName);
            track.slotIndex = index;
            if (!ReadSlotTimeline(animation, track, *timeline))
                return false;
        }
    }
    return true;
}

// Reads what rotation, translation, scale and colour keys share: the curve and the time. It
// returns the key object so the caller can take its own values from it, or null after reporting
// what was wrong. The kind is only used to word the messages.
const JSONObject* SpineSkeletonLoader::ReadKeyStart(const JSONArray& keys, int i, const char* kind,
                                                    Anim2DCurve& curve, float& time)
{
    std::string what = std::string("JSON ") + kind + " keyframe ";
    const JSONObject* key = AsObject(keys.GetElement(i));
    if (!key) {
        Fail((what + "is not an object").c_str());
        return nullptr;
    }
    // Clears what the caller passed in, so a key without a curve, or with a name other than
    // "stepped", gets the default form.
    curve = Anim2DCurve{};
    const JSONElement* curveElement = key->GetElement("curve");
    if (const JSONString* name = AsString(curveElement)) {
        if (SkeletonNameEquals(name->value, "stepped"))
            curve.form = Anim2DCurve::kStepped;
    } else if (const JSONArray* values = AsArray(curveElement)) {
        // The four numbers are two control points, x before y: [0.25, 0, 0.75, 1] gives (0.25, 0)
        // and (0.75, 1).
        if (values->elementCount != 4) {
            Fail((what + "curve must have 4 values").c_str());
            return nullptr;
        }
        float control[4];
        for (int c = 0; c < 4; ++c) {
            const JSONNumber* number = AsNumber(values->GetElement(c));
            if (!number) {
                Fail((what + "curve values must be numbers").c_str());
                return nullptr;
            }
            control[c] = number->value;
        }
        curve.form = Anim2DCurve::kCurved;
        curve.cx1 = control[0];
        curve.cy1 = control[1];
        curve.cx2 = control[2];
        curve.cy2 = control[3];
    }
    // Time is required, because a key without one could not be placed, nor could it count towards
    // the animation's duration.
    if (!ReadNumber(*key, "time", time)) {
        Fail((what + "must have a time value").c_str());
        return nullptr;
    }
    return key;
}

namespace {

// Picks the key class that fits the curve. All three are returned as a pointer to the linear
// class, so the other two must derive from it. The template arguments go in the order linear,
// stepped, curved; the values follow the time in the order the constructors expect, and only the
// curved class also gets the curve.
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

// Makes the duration the latest key time found in any track: keys at 0, 1.2 and 0.5 give 1.2. The
// order of the keys does not matter, and AdvanceTime later wraps or stops at this value.
void Lengthen(Animation2D& animation, float time)
{
    if (time > animation.duration)
        animation.duration = time;
}

} // namespace

// Fills up to three independent key lists, each of which may be missing. The first malformed key
// ends the whole load of animations, and keys read before it stay in the track.
bool SpineSkeletonLoader::ReadBoneTimeline(Animation2D& animation, Anim2DBone& track, const JSONObject& source)
{
    if (const JSONElement* element = source.GetElement("rotate")) {
        const JSONArray* keys = AsArray(element);
        if (!keys)
            return Fail("JSON animation bone rotation is not an array");
        track.rotations.reserve(static_cast<size_t>(keys->elementCount));
        for (int i = 0; i < keys->elementCount; ++i) {
            Anim2DCurve curve;
            float time = 0.0f;
            const JSONObject* key = ReadKeyStart(*keys, i, "rotation", curve, time);
            if (!key)
                return false;
            float angle = 0.0f;
            if (!ReadNumber(*key, "angle", angle))
                return Fail("JSON rotation keyframe must have an angle value");
            // The angle changes sign in the same way as the bone's setup rotation, so both turn in
            // the same direction.
            track.rotations.push_back(
                MakeKey<Anim2DKeyFrameRotation, Anim2DKeyFrameRotationStepped, Anim2DKeyFrameRotationCurved>(
                    curve, time, -angle));
            Lengthen(animation, time);
        }
    }

    if (const JSONElement* element = source.GetElement("translate")) {
        const JSONArray* keys = AsArray(element);
        if (!keys)
            return Fail("JSON animation bone translation is not an array");
        track.positions.reserve(static_cast<size_t>(keys->elementCount));
        for (int i = 0; i < keys->elementCount; ++i) {
            Anim2DCurve curve;
            float time = 0.0f;
            const JSONObject* key = ReadKeyStart(*keys, i, "translation", curve, time);
            if (!key)
                return false;
            float x = 0.0f, y = 0.0f;
            if (!ReadNumber(*key, "x", x))
                return Fail("JSON translation keyframe must have an X value");
            if (!ReadNumber(*key, "y", y))
                return Fail("JSON translation keyframe must have a Y value");
            // Treated like the setup position: at a scale of 0.5, an x of 10 and a y of 4 are
            // stored as 5 and -2.
            track.positions.push_back(
                MakeKey<Anim2DKeyFramePosition, Anim2DKeyFramePositionStepped, Anim2DKeyFramePositionCurved>(
                    curve, time, x * scale, -(y * scale)));
            Lengthen(animation, time);
        }
    }

    if (const JSONElement* element = source.GetElement("scale")) {
        const JSONArray* keys = AsArray(element);
        if (!keys)
            return Fail("JSON animation bone scale is not an array");
        track.scales.reserve(static_cast<size_t>(keys->elementCount));
        for (int i = 0; i < keys->elementCount; ++i) {
            Anim2DCurve curve;
            float time = 0.0f;
            const JSONObject* key = ReadKeyStart(*keys, i, "scale", curve, time);
            if (!key)
                return false;
            float x = 0.0f, y = 0.0f;
            if (!ReadNumber(*key, "x", x))
                return Fail("JSON scale keyframe must have an X value");
            if (!ReadNumber(*key, "y", y))
                return Fail("JSON scale keyframe must have a Y value");
            // These are plain factors, so neither the load scale nor a change of sign applies to
            // them.
            track.scales.push_back(
                MakeKey<Anim2DKeyFrameScale, Anim2DKeyFrameScaleStepped, Anim2DKeyFrameScaleCurved>(curve, time, x, y));
            Lengthen(animation, time);
        }
    }
    return true;
}

// Reads the colour keys and the attachment keys of one slot; either list may be missing. The
// track's slot name must already be set.
bool SpineSkeletonLoader::ReadSlotTimeline(Animation2D& animation, Anim2DSlot& track, const JSONObject& source)
{
    if (const JSONElement* element = source.GetElement("color")) {
        const JSONArray* keys = AsArray(element);
        if (!keys)
            return Fail("JSON animation slot color is not an array");
        track.colors.reserve(static_cast<size_t>(keys->elementCount));
        for (int i = 0; i < keys->elementCount; ++i) {
            Anim2DCurve curve;
            float time = 0.0f;
            const JSONObject* key = ReadKeyStart(*keys, i, "color", curve, time);
            if (!key)
                return false;
            const JSONString* text = StringAt(*key, "color");
            if (!text)
                return Fail("JSON color keyframe must have an color value");
            const uint32_t word = ParseHexColor(text->value.GetStr(), 0xFFFFFFFFu);
            // Split into four channels so that each one can be interpolated by itself; blending
            // the packed word would carry from one colour into the next.
            track.colors.push_back(
                MakeKey<Anim2DKeyFrameColor, Anim2DKeyFrameColorStepped, Anim2DKeyFrameColorCurved>(
                    curve, time, Channel(word, 24), Channel(word, 16), Channel(word, 8), Channel(word, 0)));
            Lengthen(animation, time);
        }
    }

    if (const JSONElement* element = source.GetElement("attachment")) {
        const JSONArray* keys = AsArray(element);
        if (!keys)
            return Fail("JSON animation slot attachment is not an array");
        track.attachments.reserve(static_cast<size_t>(keys->elementCount));
        for (int i = 0; i < keys->elementCount; ++i) {
            // Does not go through ReadKeyStart, because one picture replaces another at once and
            // there is no curve to read.
            const JSONObject* key = AsObject(keys->GetElement(i));
            if (!key)
                return Fail("JSON attachment keyframe is not an object");
            auto attachment = std::make_unique<Anim2DKeyFrameAttachment>();
            if (!ReadNumber(*key, "time", attachment->time))
                return Fail("JSON attachment keyframe must have a time value");
            // The name is optional here. A key without a name string is still added at its time,
            // but no sprite is looked up for it.
            if (const JSONString* name = StringAt(*key, "name")) {
                const std::string spriteName = SpriteNameOf(track.slotName, name->value.GetStr());
                attachment->name.SetStr(spriteName.c_str());
                // The pointer is resolved once at load time, which spares a search by name during
                // playback. A name without a sprite gives null.
                attachment->sprite = spriteIndex.Find(spriteName.c_str(), nullptr);
            }
            // Has to come before the move below, which leaves the local pointer empty.
            Lengthen(animation, attachment->time);
            track.attachments.push_back(std::move(attachment));
        }
    }
    return true;
}
