// The basic memblock commands: making, deleting, and reading and writing
// values at byte offsets, each access checked to lie wholly inside.

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/memblock/MemblockReport.h"
#include "engine/memblock/MemoryBlock.h"
#include "engine/platform/PlatformText.h"

namespace {

using MemblockReport::Fail;
using MemblockReport::Signed;

// The memblock of an ID, or null after "<prefix><ID> does not exist".
cMemoryBlock* Existing(std::uint32_t id, const char* prefix)
{
    cMemoryBlock* memblock = cMemoryBlock::Find(id);
    // The prefix brings its own trailing space, so "Failed to get memblock int, memblock " and ID
    // 7 join into one sentence.
    if (!memblock)
        Fail(Utf8String().Format("%s%d does not exist", prefix, Signed(id)));
    return memblock;
}

// Whether width bytes at offset lie inside; otherwise reports the
// command's "<text> memblock %d, offset %d is greater than memblock size
// %d".
bool Inside(const cMemoryBlock& memblock, std::uint32_t offset, std::uint32_t width, const char* what)
{
    if (memblock.Holds(offset, width))
        return true;
    Fail(Utf8String().Format("%s memblock %d, offset %d is greater than memblock size %d", what,
                             Signed(memblock.GetID()), Signed(offset), Signed(memblock.GetSize())));
    return false;
}

// Copies the bytes out with memcpy because offset need not be a multiple of T's size, and a direct
// load through a T pointer would need that alignment. It does no range check: callers must have
// had Inside answer true for at least sizeof(T) bytes.
template <class T>
T ReadAt(const cMemoryBlock& memblock, std::uint32_t offset)
{
    T value;
    std::memcpy(&value, memblock.GetData() + offset, sizeof value);
    return value;
}

// T is deduced from the argument, so the cast at the call decides how many bytes are written.
// SetMemblockShort checks 2 bytes and casts to int16; without that cast an int would go out and
// overwrite the 2 bytes after them.
template <class T>
void WriteAt(cMemoryBlock& memblock, std::uint32_t offset, T value)
{
    std::memcpy(memblock.GetData() + offset, &value, sizeof value);
}

} // namespace

// Size, zero ID and taken ID are tested in that order, and the first failure reports and returns
// with nothing registered. An existing memblock is thus never replaced; it has to be deleted
// first.
void EngineCommands::CreateMemblock(std::uint32_t memblockID, std::uint32_t size)
{
    // The limit itself is allowed. A program's -1 arrives here as 4294967295, is refused before
    // any allocation, and is printed as -1 again by Signed.
    if (size > cMemoryBlock::kMaxCreateSize) {
        Fail(Utf8String().Format("Failed to create memblock %d with size %d, max size is 100,000,000 bytes",
                                 Signed(memblockID), Signed(size)));
        return;
    }
    if (memblockID == 0) {
        Fail("Failed to create memblock 0, ID must be greater than 0");
        return;
    }
    if (cMemoryBlock::Find(memblockID)) {
        Fail(Utf8String().Format("Failed to create memblock %d - ID already exists", Signed(memblockID)));
        return;
    }
    // Ownership goes to the registry; from here on the memblock is reached through Find and ends
    // in DeleteMemblock.
    cMemoryBlock::Register(std::make_unique<cMemoryBlock>(memblockID, size));
}

// Picks the ID itself, then runs the form above, so the same size limit and messages apply.
std::uint32_t EngineCommands::CreateMemblock(std::uint32_t size)
{
    const std::uint32_t id = memblockRegistry.GetFreeID(IdRegistryBase::kMaxId);
    if (id == 0) {
        Fail("Failed to create memblock - No free IDs found");
        return 0;
    }
    CreateMemblock(id, size);
    // The form above returns nothing, so success is read from the registry: a size of 100,000,001
    // leaves the ID unused and gives 0 here.
    return MemblockReport::IfMade(id);
}

// Asks Find directly and not Existing, because a missing memblock is an ordinary answer here and
// must not raise an error.
int EngineCommands::GetMemblockExists(std::uint32_t memblockID)
{
    return cMemoryBlock::Find(memblockID) ? 1 : 0;
}

void EngineCommands::DeleteMemblock(std::uint32_t memblockID)
{
    // RemoveItem gives the memblock up to this call, which deletes it. A pointer taken earlier
    // with GetMemblockPointer must not be used afterwards.
    delete memblockRegistry.RemoveItem(memblockID);
}

// Gives null for a missing memblock without reporting an error, unlike the size command below.
// Access through the pointer bypasses the range checks of the other commands.
unsigned char* EngineCommands::GetMemblockPointer(std::uint32_t memblockID)
{
    cMemoryBlock* memblock = cMemoryBlock::Find(memblockID);
    return memblock ? memblock->GetData() : nullptr;
}

int EngineCommands::GetMemblockSize(std::uint32_t memblockID)
{
    const cMemoryBlock* memblock = Existing(memblockID, "Failed to get memblock size, memblock ");
    // A memblock may be created with size 0, so 0 alone does not tell a missing memblock from an
    // empty one; the report does.
    return memblock ? int(memblock->GetSize()) : 0;
}

// Both memblocks and both ranges are checked before a byte moves, so a refused copy leaves the
// destination as it was. The source is tested first, which settles the message when both are
// wrong.
void EngineCommands::CopyMemblock(std::uint32_t sourceID, std::uint32_t destinationID, std::uint32_t sourceOffset,
                                  std::uint32_t destinationOffset, std::uint32_t size)
{
    const cMemoryBlock* source = Existing(sourceID, "Failed to copy memblock, source memblock ");
    if (!source)
        return;
    cMemoryBlock* destination = Existing(destinationID, "Failed to copy memblock, destination memblock ");
    if (!destination)
        return;
    if (!source->Holds(sourceOffset, size)) {
        Fail(Utf8String().Format(
            "Failed to copy memblock, source memblock %d does not have enough data for given offset and size values",
            Signed(sourceID)));
        return;
    }
    if (!destination->Holds(destinationOffset, size)) {
        Fail(Utf8String().Format("Failed to copy memblock, destination memblock %d does not have enough space for "
                                 "given offset and size values",
                                 Signed(destinationID)));
        return;
    }
    // Source and destination may be the same memblock with overlapping ranges, such as 4 bytes
    // from offset 0 to offset 2, which memmove allows and memcpy does not. A copy of 0 bytes skips
    // the call and its pointer arithmetic.
    if (size > 0)
        std::memmove(destination->GetData() + destinationOffset, source->GetData() + sourceOffset, size);
}

// Reads the byte as 0 to 255, so FF gives 255. A failed read gives 0, the same as a stored 0, and
// differs only by the reported error; the other number readers answer failure the same way.
int EngineCommands::GetMemblockByte(std::uint32_t memblockID, std::uint32_t offset)
{
    const cMemoryBlock* memblock = Existing(memblockID, "Failed to get memblock byte, memblock ");
    if (!memblock || !Inside(*memblock, offset, 1, "Failed to get byte from"))
        return 0;
    return ReadAt<std::uint8_t>(*memblock, offset);
}

// Takes the same byte as the command above but extends its sign: FF gives -1 and 80 gives -128.
int EngineCommands::GetMemblockByteSigned(std::uint32_t memblockID, std::uint32_t offset)
{
    const cMemoryBlock* memblock = Existing(memblockID, "Failed to get memblock byte, memblock ");
    if (!memblock || !Inside(*memblock, offset, 1, "Failed to get byte from"))
        return 0;
    return ReadAt<std::int8_t>(*memblock, offset);
}

// The two bytes are read as a signed value, so FF FF gives -1 and not 65535.
int EngineCommands::GetMemblockShort(std::uint32_t memblockID, std::uint32_t offset)
{
    const cMemoryBlock* memblock = Existing(memblockID, "Failed to get memblock short, memblock ");
    if (!memblock || !Inside(*memblock, offset, 2, "Failed to get short from"))
        return 0;
    return ReadAt<std::int16_t>(*memblock, offset);
}

// Inside must cover the full 4 bytes: in a 10-byte memblock offset 6 is the last that can be read,
// though offsets 7 to 9 exist.
int EngineCommands::GetMemblockInt(std::uint32_t memblockID, std::uint32_t offset)
{
    const cMemoryBlock* memblock = Existing(memblockID, "Failed to get memblock int, memblock ");
    if (!memblock || !Inside(*memblock, offset, 4, "Failed to get int from"))
        return 0;
    return ReadAt<std::int32_t>(*memblock, offset);
}

// The 4 bytes are taken as the float's own bits with no conversion from an integer, so a value
// stored with SetMemblockInt does not come back as the same number.
float EngineCommands::GetMemblockFloat(std::uint32_t memblockID, std::uint32_t offset)
{
    const cMemoryBlock* memblock = Existing(memblockID, "Failed to get memblock float, memblock ");
    if (!memblock || !Inside(*memblock, offset, 4, "Failed to get float from"))
        return 0.0f;
    return ReadAt<float>(*memblock, offset);
}

// The length is an upper bound: the text stops at the first zero byte inside it. Failures answer
// with NewText too, so the caller handles the result the same way on every path.
char* EngineCommands::GetMemblockString(std::uint32_t memblockID, std::uint32_t offset, std::uint32_t length)
{
    const cMemoryBlock* memblock = Existing(memblockID, "Failed to get memblock string, memblock ");
    if (!memblock)
        return NewText("");
    if (length == 0) {
        Fail(Utf8String().Format("Failed to get string from memblock %d, length must be greater than 0",
                                 Signed(memblockID)));
        return NewText("");
    }
    // Tests the whole requested length, even if a zero byte would end the text sooner. Holds is
    // called directly because this message also prints the length, which Inside's does not.
    if (!memblock->Holds(offset, length)) {
        Fail(Utf8String().Format("Failed to get string from memblock %d, offset %d plus length %d is greater than "
                                 "memblock size %d",
                                 Signed(memblockID), Signed(offset), Signed(length), Signed(memblock->GetSize())));
        return NewText("");
    }
    const char* start = reinterpret_cast<const char*>(memblock->GetData() + offset);
    // The search stays within length, as the text need not be terminated. With length 7, the bytes
    // of "cat", a zero and three more give count 3; with no zero among them count is 7.
    const void* zero = std::memchr(start, 0, length);
    const std::size_t count = zero ? std::size_t(static_cast<const char*>(zero) - start) : length;
    return NewText(std::string_view(start, count));
}

// Out-of-range values are clamped, not wrapped: 300 stores 255 and -5 stores 0. If the memblock is
// missing or the offset is outside, an error is reported and nothing is written.
void EngineCommands::SetMemblockByte(std::uint32_t memblockID, std::uint32_t offset, int value)
{
    cMemoryBlock* memblock = Existing(memblockID, "Failed to write memblock byte, memblock ");
    if (memblock && Inside(*memblock, offset, 1, "Failed to write byte to"))
        WriteAt(*memblock, offset, std::uint8_t(std::clamp(value, 0, 255)));
}

// The range here is that of a signed byte, so 200 stores 127, where SetMemblockByte would keep
// 200.
void EngineCommands::SetMemblockByteSigned(std::uint32_t memblockID, std::uint32_t offset, int value)
{
    cMemoryBlock* memblock = Existing(memblockID, "Failed to write memblock byte, memblock ");
    if (memblock && Inside(*memblock, offset, 1, "Failed to write byte to"))
        WriteAt(*memblock, offset, std::int8_t(std::clamp(value, -128, 127)));
}

// Clamped like the bytes: 40000 stores 32767, where a bare cast to 16 bits would turn it negative.
void EngineCommands::SetMemblockShort(std::uint32_t memblockID, std::uint32_t offset, int value)
{
    cMemoryBlock* memblock = Existing(memblockID, "Failed to write memblock short, memblock ");
    if (memblock && Inside(*memblock, offset, 2, "Failed to write short to"))
        WriteAt(*memblock, offset, std::int16_t(std::clamp(value, -32768, 32767)));
}

// No clamp is needed; the cast pins the write to the 4 bytes that Inside checked.
void EngineCommands::SetMemblockInt(std::uint32_t memblockID, std::uint32_t offset, int value)
{
    cMemoryBlock* memblock = Existing(memblockID, "Failed to write memblock int, memblock ");
    if (memblock && Inside(*memblock, offset, 4, "Failed to write int to"))
        WriteAt(*memblock, offset, std::int32_t(value));
}

void EngineCommands::SetMemblockFloat(std::uint32_t memblockID, std::uint32_t offset, float value)
{
    cMemoryBlock* memblock = Existing(memblockID, "Failed to write memblock float, memblock ");
    if (memblock && Inside(*memblock, offset, 4, "Failed to write float to"))
        WriteAt(*memblock, offset, value);
}

// Writes the text with its terminating zero, so GetMemblockString can later find the end. Null and
// empty text are refused, so this command cannot be used to write a lone zero; SetMemblockByte
// can.
void EngineCommands::SetMemblockString(std::uint32_t memblockID, std::uint32_t offset, const char* text)
{
    cMemoryBlock* memblock = Existing(memblockID, "Failed to write memblock string, memblock ");
    if (!memblock)
        return;
    if (!text || !*text) {
        Fail(Utf8String().Format("Failed to write string to memblock %d, string is invalid or has zero length",
                                 Signed(memblockID)));
        return;
    }
    const std::size_t length = std::strlen(text);
    // The zero counts as part of the write, so "cat" needs 4 bytes: in a 10-byte memblock it fits
    // at offset 6 but not at 7. The length is widened to 64 bits before 1 is added and is not cut
    // down to 32.
    if (!memblock->Holds(offset, std::uint64_t(length) + 1)) {
        // The printed length includes the terminating zero and is capped at INT32_MAX, because %d
        // takes an int and a size_t may not fit one.
        Fail(Utf8String().Format("Failed to write string to memblock %d, offset %d plus string length %d is greater "
                                 "than memblock size %d",
                                 Signed(memblockID), Signed(offset), int(std::min<std::size_t>(length + 1, INT32_MAX)),
                                 Signed(memblock->GetSize())));
        return;
    }
    std::memcpy(memblock->GetData() + offset, text, length + 1);
}
