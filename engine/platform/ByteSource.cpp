/*
 * Lets a parser read and seek the same way in an open engine file or in a block of memory. Both
 * sources keep their own 64-bit position, cut each read down to the bytes left and then advance by
 * the number delivered. The file or memory must outlive its source.
 */
#include "engine/platform/ByteSource.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/platform/File.h"

cFileByteSource::cFileByteSource(cFile& file) : file_(file), size_(file.GetSize())
{
    file_.Seek(0);
}

std::size_t cFileByteSource::Read(void* out, std::size_t count)
{
    if (position_ >= size_ || count == 0)
        return 0;
    const std::uint64_t wanted = std::min<std::uint64_t>(count, size_ - position_);
    const int32_t got = file_.ReadData(out, static_cast<uint32_t>(wanted));
    if (got <= 0)
        return 0;
    position_ += static_cast<std::uint64_t>(got);
    return static_cast<std::size_t>(got);
}

void cFileByteSource::Seek(std::uint64_t position)
{
    // The engine file addresses at most 2 GB; past the end is past the end.
    position_ = position;
    // A position past the end is only remembered: the stream stays put, and Read returns 0 until a
    // later Seek.
    if (position <= size_ && position <= std::uint64_t(std::numeric_limits<int32_t>::max()))
        file_.Seek(static_cast<int32_t>(position));
}

std::uint64_t cFileByteSource::Tell() const
{
    return position_;
}

cMemoryByteSource::cMemoryByteSource(const void* data, std::size_t size)
    : data_(static_cast<const unsigned char*>(data)), size_(data ? size : 0)
{
}

std::size_t cMemoryByteSource::Read(void* out, std::size_t count)
{
    if (position_ >= size_ || count == 0)
        return 0;
    // With size 10 and position 8, a request for 4 bytes copies 2.
    const std::size_t got = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - position_));
    std::memcpy(out, data_ + position_, got);
    position_ += got;
    return got;
}
