#pragma once
// Image files on disk: the decoders and writers by path. Pixel arrays handed
// out are allocated with new[]; the caller deletes them with delete[].

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/renderer/DecodedImage.h"
#include "engine/renderer/ImageLimits.h"

// A full path, opened with the engine's UTF-8 open; false when it cannot be
// opened (no message) or does not decode (the decoder's warning).
bool DecodePNGFile(const char* path, uint32_t& width, uint32_t& height, uint8_t& hasAlpha,
                   unsigned char*& pixels);
bool DecodeJPEGFile(const char* path, uint32_t& width, uint32_t& height, uint8_t& hasAlpha,
                    unsigned char*& pixels);
// An engine file name, looked for on the read road; always RGBA. Warnings
// "Failed to find gif image", "Failed to load gif image" and the decoder's.
bool DecodeGIFFile(const char* path, unsigned char*& pixels, uint32_t& width, uint32_t& height);

// Full paths. A file that cannot be written whole (a library error, a full
// disk) is removed again; false then, and when the file cannot be opened.
bool EncodePNGFile(const char* path, uint32_t width, uint32_t height, const unsigned char* rgba);
bool EncodeJPEGFile(const char* path, int quality, const unsigned char* rgba, uint32_t width,
                    uint32_t height);

// An engine name: "raw:" and an absolute path, else a name in the write
// folder, whose folders are made first. The format follows the extension:
// "png" (any case) writes PNG, anything else JPEG at quality 95.
bool WriteImageFile(const char* path, const unsigned char* rgba, uint32_t width, uint32_t height);

// The text after the last '.' of a name, lower-cased (ASCII); empty without
// a '.'.
std::string ImageExtensionOf(std::string_view name);

class ImageRowSink;

enum class ImageFileLoad { Failed, Decoded, Streamed };

// The platform's image load (PNG, JPEG or BMP by the file's signature, else
// its extension) of an engine file name, as RGBA, keeping whether the file
// could hold any transparency; errors "Could not find image: <path>" and
// "Failed to load image: <path>". With a sink, a JPEG the sink takes goes
// to it row by row (Streamed, the image left empty).
ImageFileLoad LoadImageFileRgba(const char* path, DecodedImage& image, ImageRowSink* sink = nullptr);

// A whole file by full path, at most maxBytes; false when it cannot be
// opened or read, or is larger.
bool ReadImageFileBytes(const char* path, std::vector<unsigned char>& bytes, size_t maxBytes);
