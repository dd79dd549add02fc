#pragma once
// Where an image encoder's bytes go: a file, or memory. A sink that cannot
// take more bytes (a full disk) answers false and the encoder stops.

#include <cstddef>
#include <vector>

class ImageSink {
public:
    virtual ~ImageSink() = default;
    virtual bool Write(const unsigned char* bytes, size_t count) = 0;
};

class MemoryImageSink final : public ImageSink {
public:
    bool Write(const unsigned char* bytes, size_t count) override
    {
        data.insert(data.end(), bytes, bytes + count);
        return true;
    }

    std::vector<unsigned char> data;
};
