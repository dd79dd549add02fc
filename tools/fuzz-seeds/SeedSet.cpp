/*
 * Writes seed files into one target's folder and appends integers to byte vectors in either byte
 * order. The text and selector forms build one byte vector and pass it to the basic Add, so file
 * handling and errors sit in one place.
 */
#include "SeedSet.h"

#include <fstream>
#include <stdexcept>

// Creates missing parent folders too, and accepts a folder that already exists.
SeedSet::SeedSet(const std::filesystem::path& root, const std::string& target) : folder(root / target)
{
    std::filesystem::create_directories(folder);
}

void SeedSet::Add(const std::string& name, const Bytes& bytes)
{
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers both cases.
    if (!out)
        throw std::runtime_error("cannot write seed " + (folder / name).string());
}

void SeedSet::Add(const std::string& name, std::string_view text)
{
    Add(name, Bytes(text.begin(), text.end()));
}

void SeedSet::AddWithSelector(const std::string& name, unsigned char selector, std::string_view rest)
{
    Bytes bytes{selector};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    Add(name, bytes);
}

void SeedSet::AddWithSelector(const std::string& name, unsigned char selector, const Bytes& rest)
{
    Bytes bytes{selector};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    Add(name, bytes);
}

void PutLE16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

// Low half first: 0x11223344 becomes 44 33 22 11.
void PutLE32(Bytes& out, uint32_t value)
{
    PutLE16(out, value & 0xFFFF);
    PutLE16(out, value >> 16);
}

void PutBE16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

void PutBE32(Bytes& out, uint32_t value)
{
    PutBE16(out, value >> 16);
    PutBE16(out, value & 0xFFFF);
}
