#pragma once
// The vorbisfile callbacks the engine opens Ogg Vorbis streams with: over
// an engine file (sounds decoded whole and streamed music), and over bytes
// in memory. Neither ever throws into the library.

// The library's ready-made stdio callbacks are not wanted here.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstddef>

class cFile;

/// Reads size x count bytes with cFile::ReadData; the byte count, 0
/// without a file.
std::size_t OggFileRead(void* buffer, std::size_t size, std::size_t count, void* file);
/// Whence 0 from the start, 1 from the position, 2 from the file's size;
/// 0 after seeking, 0 without seeking for any other whence, 1 without a
/// file.
int OggFileSeek(void* file, ogg_int64_t offset, int whence);
/// Closes the cFile (it is not deleted).
int OggFileClose(void* file);
long OggFileTell(void* file);
/// The four above, for ov_open_callbacks with a cFile* as data source.
ov_callbacks OggFileCallbacks();

/// Bytes in memory as a Vorbis data source.
struct OggMemory {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
};
/// Callbacks for ov_open_callbacks with an OggMemory* as data source.
ov_callbacks OggMemoryCallbacks();
