#include "engine/renderer/ImageTexture.h"

#include <zlib.h>

cImageTexture::cImageTexture() : minFilter(defaultMinFilter), magFilter(defaultMagFilter) {}

cImageTexture* cImageTexture::GetRoot()
{
    cImageTexture* image = this;
    while (image->parent) image = image->parent;
    return image;
}

const cImageTexture* cImageTexture::GetRoot() const
{
    const cImageTexture* image = this;
    while (image->parent) image = image->parent;
    return image;
}

void cImageTexture::SetCompressedBackup(const unsigned char* pixels, uint32_t size)
{
    compressedBackup.clear();
    if (!pixels || size == 0) return;
    uLongf packedSize = compressBound(size);
    compressedBackup.resize(packedSize);
    if (compress2(compressedBackup.data(), &packedSize, pixels, size, 2) != Z_OK) {
        compressedBackup.clear();
        return;
    }
    compressedBackup.resize(packedSize);
    compressedBackup.shrink_to_fit();
}
