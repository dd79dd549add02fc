// Entities own their engine objects: making, editing, cloning and deleting
// a thousand entities of a kind leaves the engine's registries as they were.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/editor/scene/EntityMaking.h"
#include "tests/editor/scene/SceneFixture.h"

namespace {

using zntest::EngineObjectCounts;

// The paths are kept without the "raw:" prefix. The makers add it themselves, so a path stored
// with it would end up prefixed twice.
struct MediaFiles {
    std::string image;
    std::string other;
    std::string atlas;
};

// Makes the i-th entity of a kind and edits it the ways that replace
// engine objects.
using Maker = std::function<std::unique_ptr<cEntity>(int i, const MediaFiles& media)>;

struct KindCase {
    const char* kind;
    Maker make;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KindCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const KindCase& kindCase, std::ostream* out)
{
    *out << kindCase.kind;
}

std::unique_ptr<cEntity> MakeSprite(int i, const MediaFiles& media)
{
    auto sprite = zntest::MakeSpriteEntity("raw:" + media.image, "a.png");
    AnimationInfo animation;
    animation.frames.resize(2);
    // An atlas frame is named by three lines of text: the word "subimage", the atlas path and the
    // name of the sub-image.
    animation.frames[0].image = wxString::FromUTF8("subimage\nraw:" + media.atlas + "\none");
    animation.frames[1].image = wxString::FromUTF8("raw:" + media.other);
    sprite->animations.push_back(animation);
    sprite->LoadAnimationFrames();
    // The second load has to release the frames of the first, or the final counts come out too
    // high.
    sprite->LoadAnimationFrames();
    if (i % 3 == 0)
        sprite->ReplaceImage(EngineCommands::LoadImage(("raw:" + media.other).c_str()), true);
    return sprite;
}

std::unique_ptr<cEntity> MakeText(int, const MediaFiles&)
{
    auto text = zntest::MakeTextEntity("text");
    text->SetSize(50, 0);
    return text;
}

std::unique_ptr<cEntity> MakeEditBox(int, const MediaFiles&)
{
    auto box = zntest::MakeEditBoxEntity();
    box->SetSize(100, 20);
    return box;
}

std::unique_ptr<cEntity> MakeButton(int i, const MediaFiles& media)
{
    auto button = zntest::MakeButtonEntity();
    if (i % 4 == 0)
        button->SetImageUp("raw:" + media.other);
    return button;
}

std::unique_ptr<cEntity> MakeParticles(int, const MediaFiles& media)
{
    auto particles = zntest::MakeParticlesEntity(5, 5);
    particles->SetImage("Default");
    // Replaces the picture set just above, so the "Default" image must be deleted here and not
    // only with the entity.
    particles->SetImage("raw:" + media.image);
    particles->AddColourKey(0, 1, 2, 3, 4);
    return particles;
}

class EntityLifetime : public zntest::SceneOnHost, public ::testing::WithParamInterface<KindCase> {
protected:
    static constexpr int kCount = 1000;
};

TEST_P(EntityLifetime, AThousandLeaveNothingBehind)
{
    const MediaFiles media{WriteMediaPng("a.png", 8, 8, {255, 0, 0, 255}), WriteMediaPng("b.png", 8, 8, {0, 255, 0, 255}),
                           WriteMediaAtlas("sheet", 4, {{"one", {0, 0, 255, 255}}, {"two", {9, 9, 9, 255}}})};
    // Taken after the files are written and before the first entity exists, so the difference at
    // the end is down to the entities alone.
    const EngineObjectCounts before = EngineObjectCounts::Now();

    std::vector<std::unique_ptr<cEntity>> entities;
    for (int i = 0; i < kCount; ++i) {
        std::unique_ptr<cEntity> entity = GetParam().make(i, media);
        ASSERT_NE(entity, nullptr);
        if (i % 2 == 0) {
            // Clone hands back a raw pointer that the vector takes over. With 500 clones among the
            // thousand, the list ends up holding 1500 entities. They repeat as clone, source,
            // uncloned, so the deletion loop's step of two reaches all three sorts.
            entities.emplace_back(entity->Clone(0, 1, 2));
            ASSERT_NE(entities.back(), nullptr);
        }
        entities.push_back(std::move(entity));
    }
    // Guards the last comparison: if the counts never moved, finding them equal at the end would
    // prove nothing.
    EXPECT_NE(EngineObjectCounts::Now(), before);

    // Half go through the explicit deletion first, as the scene manager's
    // removal does; the destructor then finds nothing left to delete.
    for (size_t i = 0; i < entities.size(); i += 2)
        entities[i]->DeleteEngineObjects();
    // The destructors must run before the counts are read, as the vector would otherwise live
    // until the test returns.
    entities.clear();
    EXPECT_EQ(EngineObjectCounts::Now(), before);
    EXPECT_TRUE(errors.empty());
}

// The lambda makes the kind part of the test name, so kinds must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, EntityLifetime,
                         ::testing::Values(KindCase{"Sprites", MakeSprite}, KindCase{"Texts", MakeText},
                                           KindCase{"EditBoxes", MakeEditBox}, KindCase{"Buttons", MakeButton},
                                           KindCase{"Particles", MakeParticles}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.kind); });

} // namespace
