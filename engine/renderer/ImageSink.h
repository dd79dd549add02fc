#pragma once
// Where an image encoder's bytes go: a file, or memory. A sink that cannot
// take more bytes (a full disk) answers false and the encoder stops.

#include <cstddef>
#include <vector>

// Write is called from inside the codec libraries' frames and must not
// throw.
class ImageSink {
public:
    virtual ~ImageSink() = default;
    virtual bool Write(const unsigned char* bytes, size_t count) = 0;
};

class MemoryImageSink final : public ImageSink {
public:
    // Called from inside the codec libraries: never throws.
    bool Write(const unsigned char* bytes, size_t count) override
    {
        try {
            data.insert(data.end(), bytes, bytes + count);
            return true;
        } catch (...) {
            return false;
        }
    }

    std::vector<unsigned char> data;
};
