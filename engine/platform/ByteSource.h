#pragma once
// Bytes to parse, from an engine file or from memory: the WAV reader walks
// its chunks through this, so the same walk serves sound files and checks
// on bytes held in memory.

#include <cstddef>
#include <cstdint>

class cFile;

class cByteSource {
public:
    virtual ~cByteSource() = default;
    /// Up to count bytes; the number read (0 at the end).
    virtual std::size_t Read(void* out, std::size_t count) = 0;
    /// Moves to an absolute position; a position past the end reads
    /// nothing.
    virtual void Seek(std::uint64_t position) = 0;
    virtual std::uint64_t Tell() const = 0;
    virtual std::uint64_t Size() const = 0;
};

/// An engine file opened for reading (not owned).
class cFileByteSource : public cByteSource {
public:
    explicit cFileByteSource(cFile& file);
    std::size_t Read(void* out, std::size_t count) override;
    void Seek(std::uint64_t position) override;
    std::uint64_t Tell() const override;
    std::uint64_t Size() const override { return size_; }

private:
    cFile& file_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
};

/// Bytes in memory (not owned).
class cMemoryByteSource : public cByteSource {
public:
    cMemoryByteSource(const void* data, std::size_t size);
    std::size_t Read(void* out, std::size_t count) override;
    void Seek(std::uint64_t position) override { position_ = position; }
    std::uint64_t Tell() const override { return position_; }
    std::uint64_t Size() const override { return size_; }

private:
    const unsigned char* data_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
};
