// Files to file memblocks (the file's bytes, nothing added) and back.

#include <memory>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/memblock/MemblockReport.h"
#include "engine/memblock/MemoryBlock.h"
#include "engine/platform/File.h"

namespace {

using MemblockReport::Fail;
using MemblockReport::Signed;

// The messages print the path with %s, which must not be given a null pointer.
const char* TextOrEmpty(const char* text)
{
    return text ? text : "";
}

} // namespace

// The ID is checked before the file is opened, and an existing memblock keeps its contents. Each
// failure reports and returns before anything is registered.
void EngineCommands::CreateMemblockFromFile(std::uint32_t memblockID, const char* path)
{
    if (cMemoryBlock::Find(memblockID)) {
        Fail(Utf8String().Format("Failed to create memblock %d from file %s, memblock already exists",
                                 Signed(memblockID), TextOrEmpty(path)));
        return;
    }
    cFile file;
    if (!file.OpenToRead(path)) {
        Fail(Utf8String().Format("Failed to create memblock %d from file %s, file does not exist", Signed(memblockID),
                                 TextOrEmpty(path)));
        return;
    }
    const std::uint32_t size = file.GetSize();
    // Tested before the memblock is built, so an oversized file costs no allocation; exactly
    // 100,000,000 bytes still passes.
    if (size > cMemoryBlock::kMaxCreateSize) {
        Fail(Utf8String().Format("Failed to create memblock %d from file %s, file is larger than 100,000,000 bytes",
                                 Signed(memblockID), TextOrEmpty(path)));
        return;
    }
    // Stays local until the bytes are in, so Find cannot return it before it is filled. An empty
    // file gives a memblock of size 0 and skips the read.
    auto memblock = std::make_unique<cMemoryBlock>(memblockID, size);
    // A file that shrank since its size was taken leaves zeros at the end.
    if (size > 0)
        file.ReadData(memblock->GetData(), size);
    file.Close();
    // Hands ownership to the registry; the local pointer is null after the move.
    cMemoryBlock::Register(std::move(memblock));
}

std::uint32_t EngineCommands::CreateMemblockFromFile(const char* path)
{
    const std::uint32_t id = memblockRegistry.GetFreeID(IdRegistryBase::kMaxId);
    if (id == 0) {
        Fail("Failed to create memblock from file - No free IDs found");
        return 0;
    }
    CreateMemblockFromFile(id, path);
    // The form above returns nothing, so a missing or oversized file shows here as an ID still
    // unused, which gives 0.
    return MemblockReport::IfMade(id);
}

void EngineCommands::CreateFileFromMemblock(const char* path, std::uint32_t memblockID)
{
    // Looked up before the file is opened for writing, so a wrong ID does not touch the file at
    // path.
    const cMemoryBlock* memblock = cMemoryBlock::Find(memblockID);
    if (!memblock) {
        Fail(Utf8String().Format("Failed to create file %s from memblock %d, memblock does not exist",
                                 TextOrEmpty(path), Signed(memblockID)));
        return;
    }
    cFile file;
    if (!file.OpenToWrite(path, false)) {
        Fail(Utf8String().Format("Failed to create file %s from memblock %d, could not open file for writing",
                                 TextOrEmpty(path), Signed(memblockID)));
        return;
    }
    // An empty memblock writes nothing, but the file has still been opened for writing and is
    // closed as usual.
    if (memblock->GetSize() > 0)
        file.WriteData(memblock->GetData(), memblock->GetSize());
    file.Close();
}
