/*
 * Checks the starting state of the object registries held as static members of EngineCommands. Row
 * copies the figures of one registry into a plain RegistryRow, and a single loop then compares
 * them all. The registries are shared by the whole process, so the test needs them to be untouched
 * when it runs.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"

namespace {

// One form for registries of different element types, so that they fit in one array.
struct RegistryRow {
    const char* family;
    std::uint32_t buckets;
    std::uint32_t expected;
    std::uint32_t count;
    std::uint32_t lastId;
};

// T is deduced from the registry passed in, so a row needs no type written out.
template <class T>
RegistryRow Row(const char* family, const IdRegistry<T>& registry, std::uint32_t expected)
{
    // The values follow the field order of RegistryRow. Four of them have the same type, so
    // exchanging two would still compile and only show up as wrong comparisons.
    return {family, registry.GetBucketCount(), expected, registry.GetCount(), registry.GetLastID()};
}

TEST(Registries, EveryFamilyHasItsRegistryWithItsBucketCountAndStartsEmpty)
{
    using E = EngineCommands;
    // The number in each row is the expected bucket count; a registry created with another size
    // needs its row changed too.
    const RegistryRow rows[] = {
        Row("file-name case table", E::pathCaseTable, 256),
        Row("images", E::imageRegistry, 512),
        Row("sprites", E::spriteRegistry, 16384),
        Row("2D joints", E::jointRegistry, 128),
        Row("point forces", E::forceRegistry, 32),
        Row("texts", E::textRegistry, 4096),
        Row("font faces", E::fontRegistry, 16),
        Row("2D particles", E::particles2DRegistry, 64),
        Row("2D skeletons", E::skeleton2DRegistry, 128),
        Row("tweens", E::tweenRegistry, 1024),
        Row("tween chains", E::tweenChainRegistry, 512),
        Row("edit boxes", E::editBoxRegistry, 64),
        Row("Ogg music", E::musicOGGRegistry, 32),
        Row("files", E::fileRegistry, 128),
        Row("raw folders", E::rawFolderRegistry, 128),
        Row("zip archives", E::zipRegistry, 16),
        Row("memblocks", E::memblockRegistry, 64),
        Row("shaders", E::shaderRegistry, 128),
        Row("cameras", E::cameraRegistry, 32),
        Row("point lights", E::pointLightRegistry, 32),
        Row("3D objects", E::objectRegistry, 1024),
        Row("3D particles", E::particles3DRegistry, 64),
        Row("networks", E::networkRegistry, 16),
        Row("network messages", E::networkMessageRegistry, 32),
        Row("sockets", E::socketRegistry, 64),
        Row("socket listeners", E::socketListenerRegistry, 64),
        Row("broadcast listeners", E::broadcastListenerRegistry, 16),
        Row("HTTP connections", E::httpRegistry, 32),
    };
    for (const RegistryRow& row : rows) {
        EXPECT_EQ(row.buckets, row.expected) << row.family;
        EXPECT_EQ(row.count, 0u) << row.family;
        // Automatic IDs count up from this value, so the first one given out is 100001.
        EXPECT_EQ(row.lastId, 100000u) << row.family;
    }
}

} // namespace
