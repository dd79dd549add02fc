#pragma once
// Memblock commands without a GL host: reports collected, memblocks of the
// last test's process gone before each test, and readers for what a
// memblock holds.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/memblock/MemoryBlock.h"

namespace zntest {

class MemblockFixture : public ::testing::Test {
protected:
    static inline std::vector<std::string> errors;

    void SetUp() override
    {
        errors.clear();
        EngineCommands::SetErrorReportMode(1);
        EngineCommands::SetErrorCallback([](const char* text) { errors.emplace_back(text); });
        cMemoryBlock::DeleteAll();
    }

    void TearDown() override
    {
        cMemoryBlock::DeleteAll();
        EngineCommands::SetErrorCallback(nullptr);
    }

    static std::string LastError() { return errors.empty() ? std::string() : errors.back(); }

    /// Takes a text a command returned.
    static std::string Take(char* text)
    {
        std::string out = text ? text : "(null)";
        EngineCommands::FreeMemory(text);
        return out;
    }

    static std::vector<unsigned char> BytesOf(std::uint32_t id)
    {
        const unsigned char* data = EngineCommands::GetMemblockPointer(id);
        const int size = cMemoryBlock::Find(id) ? int(cMemoryBlock::Find(id)->GetSize()) : 0;
        return std::vector<unsigned char>(data, data + size);
    }

    static std::int32_t IntAt(const std::vector<unsigned char>& bytes, std::size_t offset)
    {
        std::int32_t value;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    }

    static std::int16_t ShortAt(const std::vector<unsigned char>& bytes, std::size_t offset)
    {
        std::int16_t value;
        std::memcpy(&value, bytes.data() + offset, 2);
        return value;
    }

    /// A memblock of the given bytes.
    static void MakeMemblock(std::uint32_t id, const std::vector<unsigned char>& bytes)
    {
        EngineCommands::CreateMemblock(id, std::uint32_t(bytes.size()));
        if (!bytes.empty()) std::memcpy(EngineCommands::GetMemblockPointer(id), bytes.data(), bytes.size());
    }
};

}  // namespace zntest
