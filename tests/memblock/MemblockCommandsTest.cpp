// The basic memblock commands: creating, bounds on every access, clamped
// values, texts, copies and the free-ID forms.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/IdRegistry.h"
#include "tests/memblock/MemblockFixture.h"

namespace {

using namespace zntest;
using E = EngineCommands;

using MemblockCommands = MemblockFixture;

// Drives the memblock commands through their public functions and compares the exact error texts
// that the fixture collects, along with return values and the bytes left in the buffers. The cases
// sit on the edges: the last offset that fits and the first that does not, and offsets near 2^32
// that would wrap in 32-bit sums. A refused command must report once, return zero or an empty
// result if it returns a value, and leave the buffers unchanged. The fixture clears errors and
// memblocks before each test, so fixed IDs can be reused and errors can be counted.
TEST_F(MemblockCommands, CreateChecksSizeThenIdThenUse)
{
    // The limit is inclusive: 100,000,000 bytes are accepted, and one more is refused below.
    E::CreateMemblock(1, 100000000);
    EXPECT_EQ(E::GetMemblockSize(1), 100000000);
    E::DeleteMemblock(1);
    EXPECT_TRUE(errors.empty());

    E::CreateMemblock(2, 100000001);
    EXPECT_EQ(LastError(), "Failed to create memblock 2 with size 100000001, max size is 100,000,000 bytes");
    // As unsigned this is 4294967295, far over the limit; the message prints it as a signed
    // number, hence -1.
    E::CreateMemblock(2, std::uint32_t(-1));
    EXPECT_EQ(LastError(), "Failed to create memblock 2 with size -1, max size is 100,000,000 bytes");
    // The size is checked before the ID.
    E::CreateMemblock(0, 100000001);
    EXPECT_EQ(LastError(), "Failed to create memblock 0 with size 100000001, max size is 100,000,000 bytes");
    E::CreateMemblock(0, 10);
    EXPECT_EQ(LastError(), "Failed to create memblock 0, ID must be greater than 0");
    E::CreateMemblock(3, 10);
    // The refused second call must leave the first memblock as it is, so the size stays 10 and
    // does not become 20.
    E::CreateMemblock(3, 20);
    EXPECT_EQ(LastError(), "Failed to create memblock 3 - ID already exists");
    EXPECT_EQ(E::GetMemblockSize(3), 10);
    EXPECT_EQ(E::GetMemblockExists(2), 0);
    // A new memblock is filled with zeros; other tests rely on this to see that refused writes
    // changed nothing.
    for (unsigned char byte : BytesOf(3)) EXPECT_EQ(byte, 0);
}

// Without an ID argument the command picks a free one, here 100001 as the first, and returns it; 0
// means that nothing was made.
TEST_F(MemblockCommands, FreeIdFormsReturnTheIdOnlyWhenMade)
{
    EXPECT_EQ(E::CreateMemblock(16), 100001u);
    EXPECT_EQ(E::CreateMemblock(100000001), 0u);
    // The next free ID must not be left registered by the refused call above.
    EXPECT_EQ(E::GetMemblockExists(100002), 0);
    EXPECT_EQ(E::CreateMemblockFromFile("raw:/no/such/file"), 0u);
    EXPECT_EQ(E::CreateMemblockFromImage(77), 0u);
    EXPECT_EQ(E::CreateMemblockFromSound(77), 0u);
    EXPECT_EQ(E::CreateMemblockFromObjectMesh(77, 1), 0u);
    EXPECT_EQ(E::CreateImageFromMemblock(77), 0u);
    EXPECT_EQ(E::CreateSoundFromMemblock(77), 0u);
    // This memblock does exist, but its 16 zero bytes are not a mesh, so the contents are refused,
    // not the ID.
    EXPECT_EQ(E::CreateObjectFromMeshMemblock(100001), 0u);
    // Only the first call made a memblock; none of the failures left one behind.
    EXPECT_EQ(E::memblockRegistry.GetCount(), 1u);
}

// Runs each command on the missing ID 8 and compares its message. Signed and unsigned byte
// commands share one text, and the copy command says which side is missing.
TEST_F(MemblockCommands, UnknownIdsReportPerCommand)
{
    struct Call {
        std::function<void()> run;
        const char* message;
    };
    const std::vector<Call> calls = {
        {[] { E::GetMemblockSize(8); }, "Failed to get memblock size, memblock 8 does not exist"},
        {[] { E::GetMemblockByte(8, 0); }, "Failed to get memblock byte, memblock 8 does not exist"},
        {[] { E::GetMemblockByteSigned(8, 0); }, "Failed to get memblock byte, memblock 8 does not exist"},
        {[] { E::GetMemblockShort(8, 0); }, "Failed to get memblock short, memblock 8 does not exist"},
        {[] { E::GetMemblockInt(8, 0); }, "Failed to get memblock int, memblock 8 does not exist"},
        {[] { E::GetMemblockFloat(8, 0); }, "Failed to get memblock float, memblock 8 does not exist"},
        {[] { Take(E::GetMemblockString(8, 0, 1)); }, "Failed to get memblock string, memblock 8 does not exist"},
        {[] { E::SetMemblockByte(8, 0, 1); }, "Failed to write memblock byte, memblock 8 does not exist"},
        {[] { E::SetMemblockByteSigned(8, 0, 1); }, "Failed to write memblock byte, memblock 8 does not exist"},
        {[] { E::SetMemblockShort(8, 0, 1); }, "Failed to write memblock short, memblock 8 does not exist"},
        {[] { E::SetMemblockInt(8, 0, 1); }, "Failed to write memblock int, memblock 8 does not exist"},
        {[] { E::SetMemblockFloat(8, 0, 1.0f); }, "Failed to write memblock float, memblock 8 does not exist"},
        {[] { E::SetMemblockString(8, 0, "a"); }, "Failed to write memblock string, memblock 8 does not exist"},
        {[] { E::CopyMemblock(8, 1, 0, 0, 1); }, "Failed to copy memblock, source memblock 8 does not exist"},
        {[] { E::CopyMemblock(1, 8, 0, 0, 1); }, "Failed to copy memblock, destination memblock 8 does not exist"},
    };
    // Gives the two copy calls one valid side, so that each fails only because of ID 8.
    E::CreateMemblock(1, 4);
    for (const Call& call : calls) {
        // Cleared for every call, so that a command which reports twice, or not at all, fails on
        // its own entry.
        errors.clear();
        call.run();
        ASSERT_EQ(errors.size(), 1u) << call.message;
        EXPECT_EQ(errors[0], call.message);
    }
    errors.clear();
    // Asking for existence or the pointer, and deleting, are silent for an unknown ID, so callers
    // may use them without checking first.
    EXPECT_EQ(E::GetMemblockExists(8), 0);
    EXPECT_EQ(E::GetMemblockPointer(8), nullptr);
    E::DeleteMemblock(8);
    EXPECT_TRUE(errors.empty());
}

// One access to the ten-byte memblock 5, with the message it should give if it is refused.
struct BoundCase {
    // The words between "Failed to" and "memblock" in the expected message.
    const char* command;
    std::uint32_t offset;
    bool inside;
    std::function<void(std::uint32_t)> run;
};

// An access fits if offset plus value size is at most 10. A short at 8 covers bytes 8 and 9; at 9
// it would also need byte 10, which is not there.
TEST_F(MemblockCommands, EveryAccessMustLieInsideTenBytes)
{
    E::CreateMemblock(5, 10);
    // The get commands for byte, short and int come in pairs of last good and first bad offset: 9
    // and 10, 8 and 9, 6 and 7.
    const std::vector<BoundCase> cases = {
        {"get byte from", 9, true, [](std::uint32_t at) { E::GetMemblockByte(5, at); }},
        {"get byte from", 10, false, [](std::uint32_t at) { E::GetMemblockByte(5, at); }},
        {"get short from", 8, true, [](std::uint32_t at) { E::GetMemblockShort(5, at); }},
        {"get short from", 9, false, [](std::uint32_t at) { E::GetMemblockShort(5, at); }},
        {"get int from", 6, true, [](std::uint32_t at) { E::GetMemblockInt(5, at); }},
        {"get int from", 7, false, [](std::uint32_t at) { E::GetMemblockInt(5, at); }},
        {"get float from", 7, false, [](std::uint32_t at) { E::GetMemblockFloat(5, at); }},
        {"write byte to", 10, false, [](std::uint32_t at) { E::SetMemblockByte(5, at, 1); }},
        {"write byte to", 10, false, [](std::uint32_t at) { E::SetMemblockByteSigned(5, at, 1); }},
        {"write short to", 9, false, [](std::uint32_t at) { E::SetMemblockShort(5, at, 1); }},
        {"write int to", 7, false, [](std::uint32_t at) { E::SetMemblockInt(5, at, 1); }},
        {"write float to", 7, false, [](std::uint32_t at) { E::SetMemblockFloat(5, at, 1.0f); }},
        // Offsets near 2^32 must not wrap into the buffer.
        {"get int from", 0xFFFFFFFEu, false, [](std::uint32_t at) { E::GetMemblockInt(5, at); }},
        {"write short to", 0xFFFFFFFFu, false, [](std::uint32_t at) { E::SetMemblockShort(5, at, 1); }},
    };
    for (const BoundCase& c : cases) {
        errors.clear();
        c.run(c.offset);
        if (c.inside) {
            EXPECT_TRUE(errors.empty()) << c.command << " " << c.offset;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.command << " " << c.offset;
        // The offset is printed as signed, so 0xFFFFFFFE appears as -2. The wording stays the same
        // when the offset itself is inside and only the end of the value runs over, as for an int
        // at 7.
        EXPECT_EQ(errors[0], "Failed to " + std::string(c.command) + " memblock 5, offset " +
                                 std::to_string(int(c.offset)) + " is greater than memblock size 10");
    }
    // All the writes in the table were refused, so the memblock must still hold its initial zeros.
    for (unsigned char byte : BytesOf(5)) EXPECT_EQ(byte, 0);
    errors.clear();
    // A refused read returns 0, which looks like a stored zero; only the error tells them apart.
    EXPECT_EQ(E::GetMemblockByte(5, 10), 0);
    EXPECT_EQ(LastError(), "Failed to get byte from memblock 5, offset 10 is greater than memblock size 10");

    // An empty memblock refuses every access.
    E::CreateMemblock(6, 0);
    errors.clear();
    E::GetMemblockByte(6, 0);
    E::SetMemblockByte(6, 0, 1);
    // The source has the byte, so it is the empty destination that refuses the copy.
    E::CopyMemblock(5, 6, 0, 0, 1);
    EXPECT_EQ(errors.size(), 3u);
    // Even at size 0 the pointer is not null, so null means that the memblock does not exist.
    EXPECT_NE(E::GetMemblockPointer(6), nullptr);
}

TEST_F(MemblockCommands, ValuesAreClampedAndReadBack)
{
    // Filled without gaps: four bytes at 0 to 3, shorts at 4 and 6, an int at 8 and a float at 12,
    // which ends exactly at 16.
    E::CreateMemblock(1, 16);
    // Values outside the type's range go to its nearest end and do not wrap: 300 becomes 255,
    // where keeping the low byte would give 44.
    E::SetMemblockByte(1, 0, 300);
    E::SetMemblockByte(1, 1, -5);
    E::SetMemblockByteSigned(1, 2, 200);
    E::SetMemblockByteSigned(1, 3, -200);
    E::SetMemblockShort(1, 4, 40000);
    E::SetMemblockShort(1, 6, -40000);
    E::SetMemblockInt(1, 8, -123456789);
    E::SetMemblockFloat(1, 12, -2.75f);
    EXPECT_EQ(E::GetMemblockByte(1, 0), 255);
    EXPECT_EQ(E::GetMemblockByte(1, 1), 0);
    EXPECT_EQ(E::GetMemblockByteSigned(1, 2), 127);
    EXPECT_EQ(E::GetMemblockByteSigned(1, 3), -128);
    // The same stored byte read both ways: -128 is 0x80, which is 128 when unsigned.
    EXPECT_EQ(E::GetMemblockByte(1, 3), 128);
    EXPECT_EQ(E::GetMemblockShort(1, 4), 32767);
    EXPECT_EQ(E::GetMemblockShort(1, 6), -32768);
    EXPECT_EQ(E::GetMemblockInt(1, 8), -123456789);
    EXPECT_EQ(E::GetMemblockFloat(1, 12), -2.75f);
    // Little-endian in the buffer.
    const std::vector<unsigned char> bytes = BytesOf(1);
    // The short at 4 holds 32767, or 0x7FFF, so its low byte 0xFF comes first.
    EXPECT_EQ(bytes[4], 0xFF);
    EXPECT_EQ(bytes[5], 0x7F);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MemblockCommands, TextsStopAtZeroAndNeedRoomForIt)
{
    E::CreateMemblock(1, 10);
    // The closing zero is written too: "abc" takes 4 bytes, 6 to 9, and just fits. At offset 7 it
    // would need 11 bytes and is refused below.
    E::SetMemblockString(1, 6, "abc");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Take(E::GetMemblockString(1, 6, 4)), "abc");
    E::SetMemblockString(1, 7, "abc");
    EXPECT_EQ(LastError(), "Failed to write string to memblock 1, offset 7 plus string length 4 is greater than "
                           "memblock size 10");
    E::SetMemblockString(1, 0, "");
    EXPECT_EQ(LastError(), "Failed to write string to memblock 1, string is invalid or has zero length");
    // Null is refused with an error and is not read.
    E::SetMemblockString(1, 0, nullptr);
    EXPECT_EQ(LastError(), "Failed to write string to memblock 1, string is invalid or has zero length");

    const unsigned char text[] = {0x61, 0x62, 0x00, 0x63};
    // Written through the pointer, since SetMemblockString could not place a zero in the middle.
    // The read asks for 4 bytes but ends at the zero in third place.
    std::memcpy(E::GetMemblockPointer(1), text, 4);
    EXPECT_EQ(Take(E::GetMemblockString(1, 0, 4)), "ab");
    // Cleared so that the count at the end covers just the three refused reads that follow.
    errors.clear();
    EXPECT_EQ(Take(E::GetMemblockString(1, 0, 0)), "");
    EXPECT_EQ(LastError(), "Failed to get string from memblock 1, length must be greater than 0");
    EXPECT_EQ(Take(E::GetMemblockString(1, 8, 3)), "");
    EXPECT_EQ(LastError(), "Failed to get string from memblock 1, offset 8 plus length 3 is greater than memblock "
                           "size 10");
    // In 32 bits this offset plus 2 wraps to 1 and would seem to fit, so the check must not add
    // that way.
    EXPECT_EQ(Take(E::GetMemblockString(1, 0xFFFFFFFFu, 2)), "");
    EXPECT_EQ(errors.size(), 3u);
}

// Source and destination are the same memblock. std::memmove on a copy of the bytes gives the
// expected result, as it is defined for overlapping ranges.
TEST_F(MemblockCommands, OverlappingCopiesBehaveAsMoves)
{
    E::CreateMemblock(1, 12);
    // The bytes are 1 to 12, all different, so a misplaced or repeated one shows.
    for (int i = 0; i < 12; ++i) E::SetMemblockByte(1, std::uint32_t(i), i + 1);
    std::vector<unsigned char> expected = BytesOf(1);
    std::memmove(expected.data() + 3, expected.data() + 1, 8);
    // The arguments are source, destination, source offset, destination offset and size. The
    // result is 1 2 3 2 3 4 5 6 7 8 9 12; a plain forward byte loop would read bytes it had
    // already overwritten.
    E::CopyMemblock(1, 1, 1, 3, 8);
    EXPECT_EQ(BytesOf(1), expected);
    std::memmove(expected.data() + 0, expected.data() + 2, 10);
    // The other direction, towards lower offsets, where a loop running backwards would go wrong.
    E::CopyMemblock(1, 1, 2, 0, 10);
    EXPECT_EQ(BytesOf(1), expected);

    E::CreateMemblock(2, 4);
    // Source bytes 10 to 12 are asked for, but the last is 11. The next copy fits the source and
    // overruns the 4-byte destination, since 2 plus 3 is 5.
    E::CopyMemblock(1, 2, 10, 0, 3);
    EXPECT_EQ(LastError(), "Failed to copy memblock, source memblock 1 does not have enough data for given offset "
                           "and size values");
    E::CopyMemblock(1, 2, 0, 2, 3);
    EXPECT_EQ(LastError(), "Failed to copy memblock, destination memblock 2 does not have enough space for given "
                           "offset and size values");
    // Offset plus size wraps to 1 in 32 bits, tried on the source side and then on the destination
    // side.
    E::CopyMemblock(1, 2, 0xFFFFFFFFu, 0, 2);
    E::CopyMemblock(1, 2, 0, 0xFFFFFFFFu, 2);
    EXPECT_EQ(errors.size(), 4u);
    // A refused copy writes nothing, not even the part that would have fitted.
    for (unsigned char byte : BytesOf(2)) EXPECT_EQ(byte, 0);
}

TEST_F(MemblockCommands, DeleteFreesAndTheIdCanBeUsedAgain)
{
    E::CreateMemblock(4, 8);
    E::SetMemblockInt(4, 0, 99);
    E::DeleteMemblock(4);
    EXPECT_EQ(E::GetMemblockExists(4), 0);
    E::CreateMemblock(4, 8);
    // Reads 0 and not the 99 written before, so the reused ID has a fresh, zeroed buffer.
    EXPECT_EQ(E::GetMemblockInt(4, 0), 0);
    cMemoryBlock::DeleteAll();
    EXPECT_EQ(E::memblockRegistry.GetCount(), 0u);
}

}  // namespace
