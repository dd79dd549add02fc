// The tween commands: IDs shared by every kind, the message of every
// creation, setter, play and chain command as it reads, what the silent
// commands do with unknown IDs, and the custom values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "tests/tween/TweenFixture.h"

namespace {

using E = EngineCommands;

// Both helpers empty the error list before they run the command, so messages of earlier commands
// do not count. What a command reports stays in the list until the next helper call.
class TweenCommands : public zntest::TweenOnHost {
protected:
    // Wants exactly one message with exactly this text. A command that reports the right error and
    // then a second one fails as well.
    void ExpectError(const std::function<void()>& command, const std::string& message)
    {
        errors.clear();
        command();
        // The ASSERT leaves this helper when the list is empty, so back() is not called on an
        // empty vector. It does not end the test that called the helper.
        ASSERT_EQ(errors.size(), 1u) << "expected: " << message;
        EXPECT_EQ(errors.back(), message);
    }
    void ExpectSilent(const std::function<void()>& command, const std::string& what)
    {
        errors.clear();
        command();
        EXPECT_TRUE(errors.empty()) << what << ": " << LastError();
    }
};

// One row per tween kind, so that the creation tests can run the same checks over all six.
struct KindCase {
    // The kind as creation messages spell it. For characters this is "text char", while the
    // setter, play and chain messages mostly say "char".
    const char* createWord;
    std::function<void(std::uint32_t, float)> create;
    // The form that takes a duration, picks the ID itself and returns it, or 0 when it fails.
    std::function<std::uint32_t(float)> createFree;
    std::function<int(std::uint32_t)> exists;
};

// The creation commands are overloaded, with and without an ID, so their bare names cannot
// initialise a std::function. The lambdas choose the overload by their arguments. The exists
// queries are passed by name.
std::vector<KindCase> Kinds()
{
    return {
        {"custom", [](std::uint32_t i, float d) { E::CreateTweenCustom(i, d); },
         [](float d) { return E::CreateTweenCustom(d); }, E::GetTweenCustomExists},
        {"sprite", [](std::uint32_t i, float d) { E::CreateTweenSprite(i, d); },
         [](float d) { return E::CreateTweenSprite(d); }, E::GetTweenSpriteExists},
        {"text", [](std::uint32_t i, float d) { E::CreateTweenText(i, d); },
         [](float d) { return E::CreateTweenText(d); }, E::GetTweenTextExists},
        {"text char", [](std::uint32_t i, float d) { E::CreateTweenChar(i, d); },
         [](float d) { return E::CreateTweenChar(d); }, E::GetTweenCharExists},
        {"object", [](std::uint32_t i, float d) { E::CreateTweenObject(i, d); },
         [](float d) { return E::CreateTweenObject(d); }, E::GetTweenObjectExists},
        {"camera", [](std::uint32_t i, float d) { E::CreateTweenCamera(i, d); },
         [](float d) { return E::CreateTweenCamera(d); }, E::GetTweenCameraExists},
    };
}

// For each kind, the refusals come first, then a creation that works, then attempts to use the
// same ID again. Tween 7 is deleted at the end of each round, so the next kind finds the ID
// unused.
TEST_F(TweenCommands, CreationRefusesZeroUsedIdsAndDurationsNotAboveZero)
{
    for (const KindCase& k : Kinds()) {
        const std::string word = k.createWord;
        ExpectError([&] { k.create(0, 1.0f); }, "Failed to create " + word + " tween 0, ID must be greater than 0");
        ExpectError([&] { k.create(7, 0.0f); }, "Failed to create " + word + " tween 7, duration must be greater than 0");
        ExpectError([&] { k.create(7, -1.0f); }, "Failed to create " + word + " tween 7, duration must be greater than 0");
        // Asks for a tween of any kind, so a refused creation that left something behind under ID
        // 7 would show here.
        EXPECT_EQ(E::GetTweenExists(7), 0);
        ExpectSilent([&] { k.create(7, 0.5f); }, word);
        EXPECT_EQ(k.exists(7), 1);
        // One ID names one tween of any kind.
        for (const KindCase& other : Kinds()) {
            // The ID and the duration are valid here, so the used ID is the one thing left to
            // refuse. The loop includes the kind that owns tween 7, as a second creation of the
            // same kind is refused too.
            ExpectError([&] { other.create(7, 1.0f); },
                        "Failed to create " + std::string(other.createWord) + " tween 7 - ID already exists");
            if (other.createWord != k.createWord) {
                // Tween 7 exists, but a query for another kind answers 0 for it.
                EXPECT_EQ(other.exists(7), 0);
            }
        }
        // The highest 32-bit ID prints as -1 because this message shows the ID as a signed number.
        // The duration of 0 makes the creation fail, so the ID stays unused for the next kind and
        // for the check after the loop.
        ExpectError([&] { k.create(4294967295u, 0.0f); }, "Failed to create " + word + " tween -1, duration must be greater than 0");
        E::DeleteTween(7);
        EXPECT_EQ(k.exists(7), 0);
    }
    // The used-ID message prints the ID unsigned, the others signed.
    E::CreateTweenSprite(4294967295u, 1.0f);
    ExpectError([] { E::CreateTweenSprite(4294967295u, 1.0f); },
                "Failed to create sprite tween 4294967295 - ID already exists");
}

// Creates a tween under an ID the engine picks, then lets a second creation fail on its duration,
// for each kind in turn.
TEST_F(TweenCommands, FreeIdCreationReturnsTheIdOrZero)
{
    for (const KindCase& k : Kinds()) {
        const std::uint32_t id = k.createFree(1.0f);
        // Chosen IDs start at 100001, away from the small numbers that callers pass themselves.
        EXPECT_GE(id, 100001u);
        EXPECT_EQ(k.exists(id), 1);
        // A refused duration leaves no tween under the chosen ID, so the ID
        // is not handed back either.
        const std::uint32_t next = id + 1;
        // The inner check is for the return value, the outer one for the message. The message
        // names the ID that was picked before the duration was refused, which is the one after the
        // last ID handed out: 100002 after 100001.
        ExpectError([&] { EXPECT_EQ(k.createFree(0.0f), 0u); },
                    "Failed to create " + std::string(k.createWord) + " tween " + std::to_string(next) +
                        ", duration must be greater than 0");
        EXPECT_EQ(E::GetTweenExists(next), 0);
    }
}

// Tweens of all kinds draw on the same IDs. Once a custom and a sprite tween hold 1 and 2,
// creation without an ID fails for the other four kinds too.
TEST_F(TweenCommands, FreeIdCreationReportsWhenNoIdIsFree)
{
    // The search wraps round to 1 below the highest ID; with IDs 1 and 2
    // taken, none is left.
    TweenCommandSupport::SetHighestFreeIdForTesting(2);
    E::CreateTweenCustom(1, 1.0f);
    // ID 1 is taken, so the search has to arrive at 2, the last one left. From here on it must end
    // with an error instead of going round without end.
    EXPECT_EQ(E::CreateTweenSprite(1.0f), 2u);
    for (const KindCase& k : Kinds())
        ExpectError([&] { EXPECT_EQ(k.createFree(1.0f), 0u); },
                    "Failed to create " + std::string(k.createWord) + " tween - No free IDs found");
}

// Every setter: its message for an unknown ID and for a tween of another
// kind, and nothing when it lands.
struct SetterCase {
    // Serves three purposes in the test: it is part of the expected message, it picks the tween on
    // which the setter must work, and it decides between "a" and "an".
    const char* kind;
    // The property exactly as the message spells it, with its capitals and spaces, such as "Line
    // Spacing" or "X by offset".
    const char* word;
    // Begin, end and mode are fixed in the lambda at 0, 1 and 0, so the tween ID is the one thing
    // the test varies.
    std::function<void(std::uint32_t)> set;
    // Holds the whole message, ID included. The row that uses it names ID 3, so tween 3 must
    // remain the one the test passes to setters of that kind.
    const char* wrongKindMessage = nullptr;  // where it is not the usual one
};

// Rows can leave out the last field, which is then null and lets the test build the usual message.
// A new setter needs a row here to be covered by the test below.
std::vector<SetterCase> Setters()
{
    return {
        {"custom", "float1", [](std::uint32_t i) { E::SetTweenCustomFloat1(i, 0, 1, 0); }},
        {"custom", "float2", [](std::uint32_t i) { E::SetTweenCustomFloat2(i, 0, 1, 0); }},
        {"custom", "float3", [](std::uint32_t i) { E::SetTweenCustomFloat3(i, 0, 1, 0); }},
        {"custom", "float4", [](std::uint32_t i) { E::SetTweenCustomFloat4(i, 0, 1, 0); }},
        {"custom", "integer1", [](std::uint32_t i) { E::SetTweenCustomInteger1(i, 0, 1, 0); }},
        {"custom", "integer2", [](std::uint32_t i) { E::SetTweenCustomInteger2(i, 0, 1, 0); }},
        {"custom", "integer3", [](std::uint32_t i) { E::SetTweenCustomInteger3(i, 0, 1, 0); }},
        {"custom", "integer4", [](std::uint32_t i) { E::SetTweenCustomInteger4(i, 0, 1, 0); }},
        {"sprite", "X", [](std::uint32_t i) { E::SetTweenSpriteX(i, 0, 1, 0); }},
        {"sprite", "Y", [](std::uint32_t i) { E::SetTweenSpriteY(i, 0, 1, 0); }},
        {"sprite", "X by offset", [](std::uint32_t i) { E::SetTweenSpriteXByOffset(i, 0, 1, 0); }},
        {"sprite", "Y by offset", [](std::uint32_t i) { E::SetTweenSpriteYByOffset(i, 0, 1, 0); }},
        {"sprite", "Angle", [](std::uint32_t i) { E::SetTweenSpriteAngle(i, 0, 1, 0); }},
        {"sprite", "SizeX", [](std::uint32_t i) { E::SetTweenSpriteSizeX(i, 0, 1, 0); }},
        {"sprite", "SizeY", [](std::uint32_t i) { E::SetTweenSpriteSizeY(i, 0, 1, 0); }},
        {"sprite", "Red", [](std::uint32_t i) { E::SetTweenSpriteRed(i, 0, 1, 0); }},
        {"sprite", "Green", [](std::uint32_t i) { E::SetTweenSpriteGreen(i, 0, 1, 0); }},
        {"sprite", "Blue", [](std::uint32_t i) { E::SetTweenSpriteBlue(i, 0, 1, 0); }},
        {"sprite", "Alpha", [](std::uint32_t i) { E::SetTweenSpriteAlpha(i, 0, 1, 0); }},
        {"text", "X", [](std::uint32_t i) { E::SetTweenTextX(i, 0, 1, 0); }},
        {"text", "Y", [](std::uint32_t i) { E::SetTweenTextY(i, 0, 1, 0); }},
        {"text", "Angle", [](std::uint32_t i) { E::SetTweenTextAngle(i, 0, 1, 0); }},
        {"text", "Size", [](std::uint32_t i) { E::SetTweenTextSize(i, 0, 1, 0); }},
        {"text", "Spacing", [](std::uint32_t i) { E::SetTweenTextSpacing(i, 0, 1, 0); }},
        {"text", "Line Spacing", [](std::uint32_t i) { E::SetTweenTextLineSpacing(i, 0, 1, 0); }},
        {"text", "Red", [](std::uint32_t i) { E::SetTweenTextRed(i, 0, 1, 0); }},
        {"text", "Green", [](std::uint32_t i) { E::SetTweenTextGreen(i, 0, 1, 0); }},
        {"text", "Blue", [](std::uint32_t i) { E::SetTweenTextBlue(i, 0, 1, 0); }},
        {"text", "Alpha", [](std::uint32_t i) { E::SetTweenTextAlpha(i, 0, 1, 0); }},
        {"char", "X", [](std::uint32_t i) { E::SetTweenCharX(i, 0, 1, 0); }},
        {"char", "Y", [](std::uint32_t i) { E::SetTweenCharY(i, 0, 1, 0); }},
        {"char", "Angle", [](std::uint32_t i) { E::SetTweenCharAngle(i, 0, 1, 0); }},
        {"char", "Red", [](std::uint32_t i) { E::SetTweenCharRed(i, 0, 1, 0); }},
        {"char", "Green", [](std::uint32_t i) { E::SetTweenCharGreen(i, 0, 1, 0); }},
        {"char", "Blue", [](std::uint32_t i) { E::SetTweenCharBlue(i, 0, 1, 0); },
         "Failed to set char tween BLue for ID 3, tween ID is not a char tween"},
        {"char", "Alpha", [](std::uint32_t i) { E::SetTweenCharAlpha(i, 0, 1, 0); }},
        {"object", "X", [](std::uint32_t i) { E::SetTweenObjectX(i, 0, 1, 0); }},
        {"object", "Y", [](std::uint32_t i) { E::SetTweenObjectY(i, 0, 1, 0); }},
        {"object", "Z", [](std::uint32_t i) { E::SetTweenObjectZ(i, 0, 1, 0); }},
        {"object", "AngleX", [](std::uint32_t i) { E::SetTweenObjectAngleX(i, 0, 1, 0); }},
        {"object", "AngleY", [](std::uint32_t i) { E::SetTweenObjectAngleY(i, 0, 1, 0); }},
        {"object", "AngleZ", [](std::uint32_t i) { E::SetTweenObjectAngleZ(i, 0, 1, 0); }},
        {"object", "ScaleX", [](std::uint32_t i) { E::SetTweenObjectScaleX(i, 0, 1, 0); }},
        {"object", "ScaleY", [](std::uint32_t i) { E::SetTweenObjectScaleY(i, 0, 1, 0); }},
        {"object", "ScaleZ", [](std::uint32_t i) { E::SetTweenObjectScaleZ(i, 0, 1, 0); }},
        {"object", "Red", [](std::uint32_t i) { E::SetTweenObjectRed(i, 0, 1, 0); }},
        {"object", "Green", [](std::uint32_t i) { E::SetTweenObjectGreen(i, 0, 1, 0); }},
        {"object", "Blue", [](std::uint32_t i) { E::SetTweenObjectBlue(i, 0, 1, 0); }},
        {"object", "Alpha", [](std::uint32_t i) { E::SetTweenObjectAlpha(i, 0, 1, 0); }},
        {"camera", "X", [](std::uint32_t i) { E::SetTweenCameraX(i, 0, 1, 0); }},
        {"camera", "Y", [](std::uint32_t i) { E::SetTweenCameraY(i, 0, 1, 0); }},
        {"camera", "Z", [](std::uint32_t i) { E::SetTweenCameraZ(i, 0, 1, 0); }},
        {"camera", "AngleX", [](std::uint32_t i) { E::SetTweenCameraAngleX(i, 0, 1, 0); }},
        {"camera", "AngleY", [](std::uint32_t i) { E::SetTweenCameraAngleY(i, 0, 1, 0); }},
        {"camera", "AngleZ", [](std::uint32_t i) { E::SetTweenCameraAngleZ(i, 0, 1, 0); }},
        {"camera", "FOV", [](std::uint32_t i) { E::SetTweenCameraFOV(i, 0, 1, 0); }},
    };
}

// Runs every row three times: with an ID that has no tween, with a tween of another kind, and with
// one of its own kind. "sprite" and "Angle" give "Failed to set sprite tween Angle for ID 55, ID
// does not exist" for the first.
TEST_F(TweenCommands, EverySetterNamesItsKindAndProperty)
{
    // Tween 1 is a custom tween, tween 3 a sprite tween; one of the two is
    // of another kind for every setter.
    E::CreateTweenCustom(1, 1.0f);
    E::CreateTweenSprite(3, 1.0f);
    E::CreateTweenText(10, 1.0f);
    E::CreateTweenChar(11, 1.0f);
    E::CreateTweenObject(12, 1.0f);
    E::CreateTweenCamera(13, 1.0f);
    // The tween of each kind that the setters must accept. The names have to match the kind column
    // of Setters(), as a name without a match would skip the silent check for its rows.
    const std::vector<std::pair<std::string, std::uint32_t>> own = {
        {"custom", 1}, {"sprite", 3}, {"text", 10}, {"char", 11}, {"object", 12}, {"camera", 13}};
    for (const SetterCase& s : Setters()) {
        const std::string kind = s.kind;
        const std::string head = "Failed to set " + kind + " tween " + s.word + " for ID ";
        ExpectError([&] { s.set(55); }, head + "55, ID does not exist");
        // Sprite setters get the custom tween 1. The rest, custom setters included, get the sprite
        // tween 3.
        const std::uint32_t other = kind == "sprite" ? 1 : 3;
        const std::string article = kind == "object" ? "an " : "a ";
        const std::string wrong = s.wrongKindMessage
                                      ? s.wrongKindMessage
                                      : head + std::to_string(other) + ", tween ID is not " + article + kind + " tween";
        ExpectError([&] { s.set(other); }, wrong);
        for (const auto& [ownKind, id] : own)
            if (ownKind == kind)
                ExpectSilent([&] { s.set(id); }, kind + " " + s.word);
    }
}

// Each play command is called with an unknown tween, a tween of another kind, a missing target
// and, where a target is at hand, valid arguments. Tween 99 and target 98 do not exist.
TEST_F(TweenCommands, PlayChecksTheTweenItsKindAndTheTarget)
{
    MakeSprite(20);
    // Two characters, so that index 1, which the char case plays on, exists.
    E::CreateText(21, "ab");
    E::CreateTweenCustom(1, 1.0f);
    E::CreateTweenSprite(2, 1.0f);
    // The messages are written out in full because they do not follow one pattern. The char
    // command, for example, says "char tween" for a bad tween but "text char tween" for a missing
    // text.
    struct PlayCase {
        std::function<void(std::uint32_t tween, std::uint32_t target)> play;
        std::uint32_t own;  // a tween of the kind
        std::uint32_t target;  // an existing target
        // missingTarget is empty for the custom tween, which has no target to miss.
        std::string unknown, wrongKind, missingTarget;
    };
    E::CreateTweenText(3, 1.0f);
    E::CreateTweenChar(4, 1.0f);
    E::CreateTweenObject(5, 1.0f);
    E::CreateTweenCamera(6, 1.0f);
    const std::vector<PlayCase> cases = {
        {[](std::uint32_t t, std::uint32_t) { E::PlayTweenCustom(t, 0.0f); }, 1, 0,
         "Failed to play custom tween 99, tween ID does not exist",
         "Failed to play custom tween 2, tween ID is not a custom tween", ""},
        {[](std::uint32_t t, std::uint32_t s) { E::PlayTweenSprite(t, s, 0.0f); }, 2, 20,
         "Failed to play sprite tween 99, tween ID does not exist",
         "Failed to play sprite tween 1, tween ID is not a sprite tween",
         "Failed to play sprite tween 2 on sprite 98, sprite ID does not exist"},
        {[](std::uint32_t t, std::uint32_t s) { E::PlayTweenText(t, s, 0.0f); }, 3, 21,
         "Failed to play text tween 99, tween ID does not exist",
         "Failed to play text tween 1, tween ID is not a text tween",
         "Failed to play text tween 3 on text 98, text ID does not exist"},
        {[](std::uint32_t t, std::uint32_t s) { E::PlayTweenChar(t, s, 1, 0.0f); }, 4, 21,
         "Failed to play char tween 99, tween ID does not exist",
         "Failed to play char tween 1, tween ID is not a char tween",
         "Failed to play text char tween 4 on text 98, text ID does not exist"},
        {[](std::uint32_t t, std::uint32_t s) { E::PlayTweenObject(t, s, 0.0f); }, 5, 0,
         "Failed to play object tween 99, tween ID does not exist",
         "Failed to play object tween 1, tween ID is not an object tween",
         "Failed to play object tween 5 on object 98, object ID does not exist"},
        {[](std::uint32_t t, std::uint32_t s) { E::PlayTweenCamera(t, s, 0.0f); }, 6, 1,
         "Failed to play camera tween 99, tween ID does not exist",
         "Failed to play camera tween 1, tween ID is not an camera tween",
         "Failed to play camera tween 6 on camera 98, camera ID does not exist"},
    };
    for (const PlayCase& c : cases) {
        // The tween is checked before the target.
        ExpectError([&] { c.play(99, 98); }, c.unknown);
        // The custom case gets the sprite tween 2, the others the custom tween 1. Target 98 is
        // missing as well, so the message also shows that the kind is checked before the target.
        ExpectError([&] { c.play(c.own == 1 ? 2 : 1, 98); }, c.wrongKind);
        if (!c.missingTarget.empty())
            ExpectError([&] { c.play(c.own, 98); }, c.missingTarget);
        // A target of 0 with a message means that the test has no target to offer, as for objects,
        // and the valid call is left out. A target of 0 without a message is the custom tween,
        // which plays without one.
        if (c.target != 0 || c.missingTarget.empty()) {
            ExpectSilent([&] { c.play(c.own, c.target); }, c.unknown);
        }
    }
    // Custom, sprite, text, char and camera each left one record. The object tween was not played,
    // and the refused calls added nothing.
    EXPECT_EQ(PlayingRecords(), 5);
    EXPECT_EQ(E::GetTweenCustomPlaying(1), 1);
    EXPECT_EQ(E::GetTweenSpritePlaying(2, 20), 1);
    EXPECT_EQ(E::GetTweenTextPlaying(3, 21), 1);
    EXPECT_EQ(E::GetTweenCharPlaying(4, 21, 1), 1);
    EXPECT_EQ(E::GetTweenCameraPlaying(6, 1), 1);
}

// The checks run in a fixed order: chain, tween, kind, target. Each call below has one argument
// right that the call before had wrong, while target 98 stays missing until the end.
TEST_F(TweenCommands, ChainAddsCheckChainTweenKindAndTarget)
{
    MakeSprite(20);
    E::CreateTweenCustom(1, 1.0f);
    E::CreateTweenSprite(2, 1.0f);
    E::CreateTweenText(3, 1.0f);
    E::CreateTweenChar(4, 1.0f);
    E::CreateTweenObject(5, 1.0f);
    E::CreateTweenCamera(6, 1.0f);
    E::CreateTweenChain(8);
    // Unlike the play messages, these follow one pattern, so the test builds them from the kind
    // and the target word.
    struct AddCase {
        std::function<void(std::uint32_t chain, std::uint32_t tween, std::uint32_t target)> add;
        const char* kind;
        // The word for the target in the message. It differs from the kind for char tweens, whose
        // target is a text: "Failed to add char tween 4 to chain with text 98, text ID does not
        // exist".
        const char* target;  // null for custom tweens
        std::uint32_t own;
    };
    const std::vector<AddCase> cases = {
        {[](std::uint32_t c, std::uint32_t t, std::uint32_t) { E::AddTweenChainCustom(c, t, 0.0f); }, "custom",
         nullptr, 1},
        {[](std::uint32_t c, std::uint32_t t, std::uint32_t s) { E::AddTweenChainSprite(c, t, s, 0.0f); }, "sprite",
         "sprite", 2},
        {[](std::uint32_t c, std::uint32_t t, std::uint32_t s) { E::AddTweenChainText(c, t, s, 0.0f); }, "text",
         "text", 3},
        {[](std::uint32_t c, std::uint32_t t, std::uint32_t s) { E::AddTweenChainChar(c, t, s, 2, 0.0f); }, "char",
         "text", 4},
        {[](std::uint32_t c, std::uint32_t t, std::uint32_t s) { E::AddTweenChainObject(c, t, s, 0.0f); }, "object",
         "object", 5},
        {[](std::uint32_t c, std::uint32_t t, std::uint32_t s) { E::AddTweenChainCamera(c, t, s, 0.0f); }, "camera",
         "camera", 6},
    };
    for (const AddCase& c : cases) {
        const std::string kind = c.kind;
        const std::string own = std::to_string(c.own);
        // Tween and kind are right here, but the target is missing too, so the chain has to be
        // checked first to give this message.
        ExpectError([&] { c.add(77, c.own, 98); }, "Failed to add " + kind + " tween " + own + " to chain 77, chain ID does not exist");
        ExpectError([&] { c.add(8, 99, 98); }, "Failed to add " + kind + " tween 99 to chain, tween ID does not exist");
        // A tween that exists but is of another kind: the sprite tween 2 for the custom case, the
        // custom tween 1 for the others.
        const std::uint32_t other = c.own == 1 ? 2 : 1;
        ExpectError([&] { c.add(8, other, 98); }, "Failed to add " + kind + " tween " + std::to_string(other) +
                                                       " to chain, tween ID is not " +
                                                       (kind == "object" ? "an " : "a ") + kind + " tween");
        if (c.target) {
            const std::string target = c.target;
            ExpectError([&] { c.add(8, c.own, 98); }, "Failed to add " + kind + " tween " + own + " to chain with " +
                                                           target + " 98, " + target + " ID does not exist");
        }
    }
    // An entry added in spite of an error would bring at least its tween's duration of 1 s into
    // the total.
    EXPECT_EQ(E::GetTweenChainEndTime(8), 0.0f) << "nothing was added";
    ExpectSilent([] { E::AddTweenChainCustom(8, 1, 0.5f); }, "custom");
    ExpectSilent([] { E::AddTweenChainSprite(8, 2, 20, 0.0f); }, "sprite");
    ExpectSilent([] { E::AddTweenChainCamera(8, 6, 1, 0.0f); }, "camera");
    // The delay of 0.5 and 1 s for the custom tween, then 1 s each for the sprite and the camera
    // tween.
    EXPECT_FLOAT_EQ(E::GetTweenChainEndTime(8), 3.5f);
}

// Chains go through the same ID checks as tweens, with messages of their own and no duration to
// refuse.
TEST_F(TweenCommands, ChainCreationAndPlayMessages)
{
    ExpectError([] { E::CreateTweenChain(0); }, "Failed to create tween chain 0, ID must be greater than 0");
    ExpectSilent([] { E::CreateTweenChain(5); }, "chain 5");
    ExpectError([] { E::CreateTweenChain(5); }, "Failed to create tween chain 5 - ID already exists");
    EXPECT_EQ(E::CreateTweenChain(), 100001u);
    ExpectError([] { E::PlayTweenChain(6); }, "Failed to play tween chain 6, chain ID does not exist");
    // With the highest ID at 1 and chain 1 created, the search has nowhere to go. Chains 5 and
    // 100001 still exist but lie above that limit.
    TweenCommandSupport::SetHighestFreeIdForTesting(1);
    E::CreateTweenChain(1);
    ExpectError([] { EXPECT_EQ(E::CreateTweenChain(), 0u); }, "Failed to create tween chain - No free IDs found");
    E::DeleteTweenChain(5);
    // A deleted chain answers like an unknown one, with 0 and not with an error.
    EXPECT_EQ(E::GetTweenChainPlaying(5), 0);
}

// Among the commands that act on any kind of tween, this one reports an unknown ID, while
// DeleteTween and GetTweenExists in the next test stay silent.
TEST_F(TweenCommands, DurationOfAnUnknownTweenIsReported)
{
    ExpectError([] { E::SetTweenDuration(12, 1.0f); }, "Failed to change tween duration, tween 12 does not exist");
}

// Covers queries, updates, stops, deletion and the chain commands other than create, add and play.
// Queries answer 0 and the rest do nothing.
TEST_F(TweenCommands, TheQuietCommandsSayNothingAboutUnknownIds)
{
    E::CreateTweenSprite(1, 1.0f);  // a tween of one kind for the others' commands
    // The checks inside the lambdas look at the returned values, and ExpectSilent looks at the
    // error list. ID 50 is unknown as a tween, a target and a chain. ID 1 is the sprite tween,
    // which the other kinds' queries must treat as absent.
    const std::vector<std::function<void()>> quiet = {
        [] { EXPECT_EQ(E::GetTweenExists(50), 0); },
        [] { E::DeleteTween(50); },
        [] { EXPECT_EQ(E::GetTweenCustomExists(1), 0); },
        [] { EXPECT_EQ(E::GetTweenSpriteExists(50), 0); },
        [] { EXPECT_EQ(E::GetTweenTextExists(1), 0); },
        [] { EXPECT_EQ(E::GetTweenCharExists(1), 0); },
        [] { EXPECT_EQ(E::GetTweenObjectExists(1), 0); },
        [] { EXPECT_EQ(E::GetTweenCameraExists(1), 0); },
        [] { EXPECT_EQ(E::GetTweenCustomFloat1(1), 0.0f); },
        [] { EXPECT_EQ(E::GetTweenCustomInteger4(50), 0); },
        [] { E::UpdateTweenCustom(50, 1.0f); },
        [] { E::UpdateTweenSprite(1, 50, 1.0f); },
        [] { E::UpdateTweenText(1, 50, 1.0f); },
        [] { E::UpdateTweenChar(50, 50, 0, 1.0f); },
        [] { E::UpdateTweenObject(50, 50, 1.0f); },
        [] { E::UpdateTweenCamera(50, 1, 1.0f); },
        [] { E::StopTweenCustom(50); },
        [] { E::StopTweenSprite(1, 50); },
        [] { E::StopTweenText(50, 50); },
        [] { E::StopTweenChar(50, 50, -1); },
        [] { E::StopTweenObject(50, 50); },
        [] { E::StopTweenCamera(50, 50); },
        [] { EXPECT_EQ(E::GetTweenCustomPlaying(50), 0); },
        [] { EXPECT_EQ(E::GetTweenSpritePlaying(1, 50), 0); },
        [] { EXPECT_EQ(E::GetTweenTextPlaying(50, 50), 0); },
        [] { EXPECT_EQ(E::GetTweenCharPlaying(50, 50, 0), 0); },
        [] { EXPECT_EQ(E::GetTweenObjectPlaying(50, 50), 0); },
        [] { EXPECT_EQ(E::GetTweenCameraPlaying(50, 1), 0); },
        [] { E::DeleteTweenChain(50); },
        [] { E::ClearTweenChain(50); },
        [] { E::PauseTweenChain(50); },
        [] { E::StopTweenChain(50); },
        [] { EXPECT_EQ(E::GetTweenChainPlaying(50), 0); },
        [] { E::SetTweenChainTime(50, 1.0f); },
        [] { EXPECT_EQ(E::GetTweenChainEndTime(50), 0.0f); },
        [] { E::UpdateTweenChain(50, 1.0f); },
    };
    // The number in a failure message is the position in the list above, counted from 0.
    for (std::size_t i = 0; i < quiet.size(); ++i)
        ExpectSilent(quiet[i], "quiet command " + std::to_string(i));
    // The commands given ID 1 with an unknown target or for another kind must have left the sprite
    // tween alone.
    EXPECT_EQ(E::GetTweenExists(1), 1);
}

// The array is in the order of the mode numbers, 0 for linear up to 8 for overshoot. Scripts and
// the tests here pass these as plain integers, so a changed order would change what existing calls
// do.
TEST_F(TweenCommands, ModeNumbers)
{
    const int modes[] = {E::GetTweenModeLinear(),  E::GetTweenModeSmooth(),  E::GetTweenModeInOut(),
                         E::GetTweenModeInQuad(),  E::GetTweenModeInExpo(),  E::GetTweenModeOutQuad(),
                         E::GetTweenModeOutExpo(), E::GetTweenModeBounce(), E::GetTweenModeOvershoot()};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(modes[i], i);
}

// All eight values of one custom tween are set with different ranges and modes, then read halfway
// through, at 1.0 of 2.0 s.
TEST_F(TweenCommands, CustomValuesKeepTheirLastValue)
{
    const std::uint32_t id = E::CreateTweenCustom(2.0f);
    E::SetTweenCustomFloat1(id, 0.0f, 1.0f, 9);  // stored, never updated
    // Mode 3 is the quadratic ease-in: the part of the time gone by is squared. Halfway that is
    // 0.25 of 8, which is 2.0 where linear would give 4.0.
    E::SetTweenCustomFloat2(id, 0.0f, 8.0f, 3);
    E::SetTweenCustomFloat3(id, 1.0f, 2.0f, 0);
    E::SetTweenCustomFloat4(id, 4.0f, 0.0f, 0);
    E::SetTweenCustomInteger1(id, 0, 255, 0);
    E::SetTweenCustomInteger2(id, 0, 5, 0);
    E::SetTweenCustomInteger3(id, 10, 20, 0);
    // Mode -1 is below the valid range, as 9 above is beyond it. Both values stay at 0 through the
    // updates.
    E::SetTweenCustomInteger4(id, 0, 100, -1);
    EXPECT_EQ(E::GetTweenCustomFloat2(id), 0.0f) << "0 until updated";
    E::PlayTweenCustom(id, 0.0f);
    E::UpdateAllTweens(1.0f);
    EXPECT_EQ(E::GetTweenCustomFloat1(id), 0.0f);
    EXPECT_FLOAT_EQ(E::GetTweenCustomFloat2(id), 2.0f);
    EXPECT_FLOAT_EQ(E::GetTweenCustomFloat3(id), 1.5f);
    EXPECT_FLOAT_EQ(E::GetTweenCustomFloat4(id), 2.0f);
    // Integers are rounded, not cut off: halfway to 255 is 127.5, which gives 128. The next one is
    // 2.5 and gives 2, so an exact half goes to the even neighbour.
    EXPECT_EQ(E::GetTweenCustomInteger1(id), 128);
    EXPECT_EQ(E::GetTweenCustomInteger2(id), 2);
    EXPECT_EQ(E::GetTweenCustomInteger3(id), 15);
    EXPECT_EQ(E::GetTweenCustomInteger4(id), 0);
    // The time is 1.5 of 2.0, so 0.75 squared times 8 gives 4.5. After the stop another 0.5 would
    // have brought 8.0 if the tween were still playing.
    E::UpdateAllTweens(0.5f);
    E::StopTweenCustom(id);
    EXPECT_EQ(E::GetTweenCustomPlaying(id), 0);
    E::UpdateAllTweens(0.5f);
    EXPECT_FLOAT_EQ(E::GetTweenCustomFloat2(id), 4.5f) << "kept after stopping";
}

// In error mode 2 a failing command throws an int instead of returning. The second creation must
// fail before it touches the tween that already holds the ID.
TEST_F(TweenCommands, AnErrorModeThatStopsTheCommandChangesNothing)
{
    E::SetErrorReportMode(2);
    E::CreateTweenSprite(1, 1.0f);
    bool stopped = false;
    try {
        // The duration is valid, so the used ID is what makes this throw. An exception of another
        // type would not be caught here and would fail the test.
        E::CreateTweenSprite(1, 2.0f);
    } catch (int) {
        stopped = true;
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(E::GetTweenSpriteExists(1), 1);
    // The EXPECT checks above let the test go on after a failure, so mode 1 is set again even when
    // one of them does not hold.
    E::SetErrorReportMode(1);
}

} // namespace
