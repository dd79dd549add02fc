/*
 * Describes the keys of an entity as data: each row ties a key's name to a kind and, for plain
 * values, to the record field that holds it. Code that walks the keys gets the rows in table
 * order, while code that has a name from a file goes through a hash table built from the same rows
 * on first use. A new key therefore needs one row and a new expected count, and both routes then
 * see it.
 */
#include "editor/project/EntityKeys.h"

#include <array>

namespace Scenewright {

namespace {

using R = ProjectEntityRecord;

// The helpers for text, integers and reals each set one of the three member pointers and leave the
// others null. The parameter type makes the compiler refuse a row whose field does not match its
// kind.
constexpr EntityKey Text(std::string_view name, std::string R::*field)
{
    return EntityKey{name, EntityKeyKind::Text, field, nullptr, nullptr};
}

constexpr EntityKey Integer(std::string_view name, int32_t R::*field)
{
    return EntityKey{name, EntityKeyKind::Integer, nullptr, field, nullptr};
}

constexpr EntityKey Real(std::string_view name, float R::*field)
{
    return EntityKey{name, EntityKeyKind::Real, nullptr, nullptr, field};
}

// All three member pointers are null here, so code must look at the kind before it uses a field
// pointer.
constexpr EntityKey Special(std::string_view name, EntityKeyKind kind)
{
    return EntityKey{name, kind, nullptr, nullptr, nullptr};
}

constexpr std::array kKeys = {
    Text("type", &R::type),
    Text("name", &R::name),
    Integer("scene", &R::scene),
    Text("image", &R::image),
    Text("subimage", &R::subimage),
    Special("text", EntityKeyKind::TextLine),
    Text("dynamic res", &R::dynamicRes),
    Special("custom", EntityKeyKind::Custom),
    Integer("animplay", &R::animPlay),
    Text("font", &R::font),
    Real("x", &R::x),
    Real("y", &R::y),
    Real("size x", &R::sizeX),
    Real("size y", &R::sizeY),
    Real("scale x", &R::scaleX),
    Real("scale y", &R::scaleY),
    Real("offset x", &R::offsetX),
    Real("offset y", &R::offsetY),
    Real("angle", &R::angle),
    Integer("fliph", &R::flipH),
    Integer("flipv", &R::flipV),
    Integer("locked", &R::locked),
    Integer("depth", &R::depth),
    Integer("visible", &R::visible),
    Integer("alignment", &R::alignment),
    Integer("red", &R::red),
    Integer("green", &R::green),
    Integer("blue", &R::blue),
    Integer("alpha", &R::alpha),
    Real("text size", &R::textSize),
    Real("edit size", &R::editSize),
    Integer("edit colour red", &R::editColourRed),
    Integer("edit colour green", &R::editColourGreen),
    Integer("edit colour blue", &R::editColourBlue),
    Integer("edit background red", &R::editBackgroundRed),
    Integer("edit background green", &R::editBackgroundGreen),
    Integer("edit background blue", &R::editBackgroundBlue),
    Integer("edit background alpha", &R::editBackgroundAlpha),
    Integer("edit border red", &R::editBorderRed),
    Integer("edit border green", &R::editBorderGreen),
    Integer("edit border blue", &R::editBorderBlue),
    Integer("edit border alpha", &R::editBorderAlpha),
    Real("edit border size", &R::editBorderSize),
    Integer("edit max characters", &R::editMaxCharacters),
    Integer("edit max lines", &R::editMaxLines),
    Integer("edit multi line", &R::editMultiLine),
    Integer("edit password", &R::editPassword),
    Integer("edit cursor red", &R::editCursorRed),
    Integer("edit cursor green", &R::editCursorGreen),
    Integer("edit cursor blue", &R::editCursorBlue),
    Real("edit cursor width", &R::editCursorWidth),
    Integer("edit cursor wrap", &R::editCursorWrap),
    Integer("fixed", &R::fixed),
    Integer("physics", &R::physics),
    Integer("collision", &R::collision),
    Text("button down", &R::buttonDown),
    Text("button up", &R::buttonUp),
    Text("button text", &R::buttonText),
    Integer("button goto", &R::buttonGoto),
    Text("particle image", &R::particleImage),
    Real("particle size", &R::particleSize),
    Real("particle life", &R::particleLife),
    Integer("particle max", &R::particleMax),
    Integer("particle frequency", &R::particleFrequency),
    Real("particle emit angle", &R::particleEmitAngle),
    Integer("particle face dir", &R::particleFaceDir),
    Integer("particle transparency", &R::particleTransparency),
    Real("particle dir x", &R::particleDirX),
    Real("particle dir y", &R::particleDirY),
    Real("particle rot x", &R::particleRotX),
    Real("particle rot y", &R::particleRotY),
    Real("particle x1", &R::particleX1),
    Real("particle y1", &R::particleY1),
    Real("particle x2", &R::particleX2),
    Real("particle y2", &R::particleY2),
    Real("particle vel x", &R::particleVelX),
    Real("particle vel y", &R::particleVelY),
    Text("particle colours", &R::particleColours),
    Text("particle scales", &R::particleScales),
    Text("particle forces", &R::particleForces),
    Real("angulardamping", &R::angularDamping),
    Real("centreofmassx", &R::centreOfMassX),
    Real("centreofmassy", &R::centreOfMassY),
    Integer("canrotate", &R::canRotate),
    Real("damping", &R::damping),
    Real("friction", &R::friction),
    Integer("isbullet", &R::isBullet),
    Integer("issensor", &R::isSensor),
    Real("mass", &R::mass),
    Real("restitution", &R::restitution),
    Special("animset", EntityKeyKind::AnimSet),
    Special("animspeed", EntityKeyKind::AnimSpeed),
    Special("animloop", EntityKeyKind::AnimLoop),
    Special("animsetsubimage", EntityKeyKind::AnimAtlas),
    Special("animframe", EntityKeyKind::AnimFrame),
    Special("textfont", EntityKeyKind::Ignored),
};

} // namespace

// Stops the build when a row is added or removed without this number being changed on purpose.
static_assert(kKeys.size() == 96, "an entity has 96 keys");

// The span refers to the static table, so it stays valid for the whole run.
std::span<const EntityKey> EntityKeys()
{
    return kKeys;
}

namespace {

// Keys are looked up once per value of a file, so the lookup is a small
// open-addressed table over a cheap hash of the length and a few bytes.
constexpr size_t kSlots = 512;

// Different names may share a hash, since only the length and four bytes count; the full
// comparison in FindEntityKey settles it. The empty name returns early because it has no bytes to
// read.
size_t KeyHash(std::string_view name)
{
    const size_t size = name.size();
    if (size == 0) {
        return 0;
    }
    const auto at = [&](size_t i) { return size_t(static_cast<unsigned char>(name[i])); };
    // All four positions are below size for any non-empty name. For "x", whose byte is 120, each
    // position is 0, so the hash is 131 + 120 * 58 = 7091, and 7091 % 512 makes slot 435 the first
    // one tried.
    return size * 131 + at(0) * 31 + at(size - 1) * 7 + at(size / 2) * 17 + at(size * 2 / 3) * 3;
}

// Holds pointers into kKeys rather than copies. With 96 keys in 512 slots at least 416 stay null,
// and those null slots are what end a probe.
struct KeyTable {
    std::array<const EntityKey*, kSlots> slots{};

    KeyTable()
    {
        for (const EntityKey& key : kKeys) {
            size_t slot = KeyHash(key.name) % kSlots;
            // A taken slot sends the key on to the next one, wrapping from 511 to 0. If two rows
            // had the same name, the later one would sit behind the earlier and never be found.
            while (slots[slot]) {
                slot = (slot + 1) % kSlots;
            }
            slots[slot] = &key;
        }
    }
};

} // namespace

// Returns null for an unknown name. The match is exact, so case and inner spaces count: "size x"
// is a key and "sizex" is not. The pointer refers to the static table and must not be freed.
const EntityKey* FindEntityKey(std::string_view name)
{
    static const KeyTable table;
    // Must probe with the same hash and step as the KeyTable constructor. Keys are never removed,
    // so the first null slot proves that the name is absent.
    for (size_t slot = KeyHash(name) % kSlots; table.slots[slot]; slot = (slot + 1) % kSlots) {
        if (table.slots[slot]->name == name) {
            return table.slots[slot];
        }
    }
    return nullptr;
}

} // namespace Scenewright
