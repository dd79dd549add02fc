/*
 * Builds small PNG, JPEG and GIF files in memory for the image tests, and for PNG also the pixels
 * a decoder should give back. Libpng, libjpeg and giflib write most of them through callbacks or a
 * memory buffer; BuildGif assembles its bytes by hand and can leave out the image or the trailer.
 * Samples and colours come from fixed formulas, so equal arguments give equal pictures.
 * ReadPngHeader goes the other way and extracts the header fields of a finished PNG.
 */
#include "tests/renderer/ImageFixtures.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace imagefixtures {

namespace {

// ---- PNG ----

uint32_t Sample(uint32_t x, uint32_t y, int channel, int bitDepth)
{
    // Unsigned arithmetic wraps, which is well defined, and the result depends on nothing but the
    // arguments. MakePng relies on that when it asks for the samples of pixel (0, 0) a second
    // time.
    const uint32_t mix = x * 2654435761u ^ (y + 1) * 40503u ^ uint32_t(channel + 1) * 97u;
    // The shift folds higher bits into the low ones, and the mask keeps bitDepth of them: a depth
    // of 4 gives 0 to 15.
    return (mix ^ (mix >> 13)) & ((1u << bitDepth) - 1);
}

uint8_t To8(uint32_t value, int bitDepth)
{
    // 16-bit samples keep their high byte. Smaller depths are stretched so that their largest
    // value becomes 255: at depth 2, the value 2 gives 2 * 255 / 3 = 170. At depth 8 the value is
    // unchanged.
    if (bitDepth == 16)
        return uint8_t(value >> 8);
    return uint8_t(value * 255 / ((1u << bitDepth) - 1));
}

// The products wrap modulo 256. Entry 2 is 85, 187, 229 with alpha 106. Since 37 is odd, 256
// entries get 256 different reds.
void PaletteEntry(uint32_t i, png_color& colour, png_byte& alpha)
{
    colour.red = png_byte(i * 37 + 11);
    colour.green = png_byte(i * 91 + 5);
    colour.blue = png_byte(255 - i * 13);
    alpha = png_byte(i * 53);
}

// Libpng calls this with each piece of output; its I/O pointer is the byte vector that MakePng
// registers.
void AppendPng(png_structp png, png_bytep bytes, size_t count)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + count);
}

void NoFlush(png_structp) {}

// ---- JPEG ----

struct JpegMemory {
    // Filled in by jpeg_mem_dest, which allocates the buffer with malloc; MakeJpeg copies it and
    // then frees it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

// ---- GIF ----

int AppendGif(GifFileType* gif, const GifByteType* bytes, int count)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    // Giflib takes any other number than the requested count as a failed write.
    return count;
}

// An empty list gives null, which tells giflib that there is no such map. Otherwise the caller
// owns the map and has to free it.
ColorMapObject* MakeMap(const std::vector<unsigned char>& rgb)
{
    if (rgb.empty())
        return nullptr;
    // Three bytes make one entry, so 12 bytes give 4 colours. Giflib returns null for a count that
    // is not a power of two.
    ColorMapObject* map = GifMakeMapObject(int(rgb.size() / 3), nullptr);
    if (!map)
        throw std::runtime_error("giflib colour maps need a power-of-two size");
    for (int i = 0; i < map->ColorCount; ++i) {
        map->Colors[i].Red = rgb[size_t(i) * 3];
        map->Colors[i].Green = rgb[size_t(i) * 3 + 1];
        map->Colors[i].Blue = rgb[size_t(i) * 3 + 2];
    }
    return map;
}

// Row order of an interlaced GIF: the four passes.
std::vector<int> GifRowOrder(int height, bool interlaced)
{
    std::vector<int> order;
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    // The passes take every 8th row from 0, every 8th from 4, every 4th from 2 and every 2nd from
    // 1. A height of 10 gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    const int start[4] = {0, 4, 2, 1};
    const int step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass])
            order.push_back(y);
    return order;
}

int MapSizeField(size_t entries)
{
    // The GIF size field n stands for 2 to the power n + 1 entries, so this finds the smallest n
    // that holds them: 2 entries give 0, 4 give 1, 256 give 7.
    int bits = 0;
    while ((size_t(2) << bits) < entries)
        ++bits;
    return bits;
}

void Put16(Bytes& out, int value)
{
    // GIF numbers are stored low byte first: 300 becomes 44, 1.
    out.push_back(uint8_t(value & 255));
    out.push_back(uint8_t((value >> 8) & 255));
}

// LZW data made of literal codes only, with a clear code before the table
// would widen the codes: any decoder reads exactly these indices back.
Bytes LiteralLzw(const std::vector<unsigned char>& indices, int codeSize)
{
    // The two codes after the literals are reserved. With a code size of 2 the literals are 0 to
    // 3, clear is 4, end is 5, and codes are 3 bits wide.
    const uint32_t clear = 1u << codeSize;
    const uint32_t end = clear + 1;
    const int width = codeSize + 1;
    Bytes packed;
    uint32_t accumulator = 0;
    int bits = 0;
    auto emit = [&](uint32_t code) {
        // Codes are packed from the lowest bit up. Fewer than 8 bits remain after each call, so
        // the accumulator has ample space for the next code.
        accumulator |= code << bits;
        bits += width;
        while (bits >= 8) {
            packed.push_back(uint8_t(accumulator & 255));
            accumulator >>= 8;
            bits -= 8;
        }
    };
    // A decoder adds a table entry for each literal after the first, starting at clear + 2. With a
    // code size of 2, two literals fill entry 6, and a third would fill 7 and widen the codes to 4
    // bits. The code size has to be at least 2, because 1 would make the run zero and the
    // remainder below undefined.
    const size_t run = clear - 2;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % run == 0)
            emit(clear);
        // The mask keeps an index from turning into the clear or end code: with a code size of 2,
        // index 5 is written as 1.
        emit(indices[i] & (clear - 1));
    }
    emit(end);
    if (bits > 0)
        packed.push_back(uint8_t(accumulator & 255));

    Bytes blocks;
    blocks.push_back(uint8_t(codeSize));
    // A length byte can announce 255 bytes at most, so 600 bytes are split into 255, 255 and 90.
    // The zero after the loop ends the chain.
    for (size_t at = 0; at < packed.size(); at += 255) {
        const size_t n = std::min<size_t>(255, packed.size() - at);
        blocks.push_back(uint8_t(n));
        blocks.insert(blocks.end(), packed.begin() + long(at), packed.begin() + long(at + n));
    }
    blocks.push_back(0);
    return blocks;
}

}  // namespace

PngFixture MakePng(const PngCase& pngCase, uint32_t width, uint32_t height)
{
    PngFixture fixture;
    fixture.width = width;
    fixture.height = height;
    const int bd = pngCase.bitDepth;
    const bool palette = pngCase.colorType == PNG_COLOR_TYPE_PALETTE;
    // The palette type has the colour bit set as well, so it must be excluded here or its pixels
    // would count as three samples.
    const bool colour = (pngCase.colorType & PNG_COLOR_MASK_COLOR) != 0 && !palette;
    const bool alphaChannel = (pngCase.colorType & PNG_COLOR_MASK_ALPHA) != 0;
    const int channels = palette ? 1 : (colour ? 3 : 1) + (alphaChannel ? 1 : 0);
    const int bytesPerSample = bd == 16 ? 2 : 1;

    std::vector<png_color> entries;
    std::vector<png_byte> alphas;
    if (palette) {
        // A full palette for the bit depth, so any sample, masked to that many bits, is a valid
        // index.
        entries.resize(size_t(1) << bd);
        alphas.resize(entries.size());
        for (uint32_t i = 0; i < entries.size(); ++i)
            PaletteEntry(i, entries[i], alphas[i]);
    }
    png_color_16 transparent{};
    if (pngCase.transparencyChunk && !palette) {
        // The key is the colour of pixel (0, 0), so at least that pixel comes out transparent.
        // Libpng uses either the grey field or the three colour fields, depending on the colour
        // type.
        transparent.gray = png_uint_16(Sample(0, 0, 0, bd));
        transparent.red = png_uint_16(Sample(0, 0, 0, bd));
        transparent.green = png_uint_16(Sample(0, 0, 1, bd));
        transparent.blue = png_uint_16(Sample(0, 0, 2, bd));
    }
    fixture.hasAlpha = (alphaChannel || pngCase.transparencyChunk) ? 1 : 0;
    const int outChannels = fixture.hasAlpha ? 4 : 3;

    // Depths below 8 still take one byte per sample here; png_set_packing lets libpng squeeze them
    // together when it writes.
    std::vector<Bytes> rows(height, Bytes(size_t(width) * channels * bytesPerSample));
    fixture.expected.resize(size_t(width) * height * outChannels);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t samples[4];
            for (int c = 0; c < channels; ++c) {
                samples[c] = Sample(x, y, c, bd);
                unsigned char* at = &rows[y][(size_t(x) * channels + c) * bytesPerSample];
                if (bytesPerSample == 2) {
                    // PNG stores 16-bit samples high byte first.
                    at[0] = uint8_t(samples[c] >> 8);
                    at[1] = uint8_t(samples[c] & 255);
                } else {
                    at[0] = uint8_t(samples[c]);
                }
            }
            unsigned char* out = &fixture.expected[(size_t(y) * width + x) * outChannels];
            if (palette) {
                const png_color& e = entries[samples[0]];
                out[0] = e.red;
                out[1] = e.green;
                out[2] = e.blue;
                if (fixture.hasAlpha)
                    out[3] = alphas[samples[0]];
            } else if (colour) {
                // Only the output is reduced to 8 bits. The transparency test below compares the
                // full samples, since 0x1234 and 0x12FF both become 0x12 although just one of them
                // can be the key.
                for (int c = 0; c < 3; ++c)
                    out[c] = To8(samples[c], bd);
                if (alphaChannel)
                    out[3] = To8(samples[3], bd);
                else if (pngCase.transparencyChunk)
                    out[3] = (samples[0] == transparent.red && samples[1] == transparent.green &&
                              samples[2] == transparent.blue)
                                 ? 0
                                 : 255;
            } else {
                out[0] = out[1] = out[2] = To8(samples[0], bd);
                if (alphaChannel)
                    out[3] = To8(samples[1], bd);
                else if (pngCase.transparencyChunk)
                    out[3] = samples[0] == transparent.gray ? 0 : 255;
            }
        }
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // No error functions were given, so an error inside libpng jumps back to this point. The
    // structs are freed before the exception leaves.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the fixture");
    }
    png_set_write_fn(png, &fixture.file, AppendPng, NoFlush);
    png_set_IHDR(png, info, width, height, bd, pngCase.colorType,
                 pngCase.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette and transparency must be set before png_write_info, which writes the chunks that
    // come ahead of the image data.
    if (palette) {
        png_set_PLTE(png, info, entries.data(), int(entries.size()));
        if (pngCase.transparencyChunk)
            png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    } else if (pngCase.transparencyChunk) {
        png_set_tRNS(png, info, nullptr, 0, &transparent);
    }
    png_write_info(png, info);
    if (bd < 8)
        png_set_packing(png);
    png_set_interlace_handling(png);
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return fixture;
}

void JpegBlockColour(int block, bool grey, unsigned char rgb[3])
{
    // MakeJpeg paints with these colours and tests compare decoded pixels with them, so both sides
    // change together. The block must be 0 to 3; a grey block gets the same value in its three
    // channels.
    static const unsigned char kColours[4][3] = {
        {220, 30, 30}, {30, 200, 40}, {40, 50, 210}, {250, 250, 250}};
    static const unsigned char kGreys[4] = {30, 100, 170, 240};
    for (int c = 0; c < 3; ++c)
        rgb[c] = grey ? kGreys[block] : kColours[block][c];
}

Bytes MakeJpeg(JpegKind kind, int blockSize, int quality)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    // Must be in place before jpeg_create_compress, which may already report errors. The standard
    // handler ends the process on a fatal one.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    JpegMemory memory;
    jpeg_mem_dest(&cinfo, &memory.buffer, &memory.size);

    const int width = blockSize * 4;
    const int height = blockSize;
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    const bool grey = kind == JpegKind::Grey;
    switch (kind) {
    case JpegKind::Rgb:
    case JpegKind::Progressive:
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        break;
    case JpegKind::Grey:
        cinfo.input_components = 1;
        cinfo.in_color_space = JCS_GRAYSCALE;
        break;
    case JpegKind::CmykAdobe:
    case JpegKind::Ycck:
        cinfo.input_components = 4;
        cinfo.in_color_space = JCS_CMYK;
        break;
    case JpegKind::TwoComponents:
        // Libjpeg has no colour space with two components; as unknown, the channels are stored
        // without conversion.
        cinfo.input_components = 2;
        cinfo.in_color_space = JCS_UNKNOWN;
        break;
    }
    // The defaults depend on the input colour space, so they come after the switch, and the calls
    // that change them come after this one. CMYK input would otherwise stay CMYK, which is what
    // CmykAdobe wants and Ycck does not.
    jpeg_set_defaults(&cinfo);
    if (kind == JpegKind::Ycck)
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (kind == JpegKind::Progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);

    Bytes row(size_t(width) * cinfo.input_components);
    // jpeg_write_scanlines advances next_scanline, and that ends the loop. The colour depends on x
    // alone, so the rows are identical.
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < width; ++x) {
            unsigned char rgb[3];
            JpegBlockColour(x / blockSize, grey, rgb);
            unsigned char* at = &row[size_t(x) * cinfo.input_components];
            if (cinfo.input_components == 3) {
                std::memcpy(at, rgb, 3);
            } else if (cinfo.input_components == 1) {
                at[0] = rgb[0];
            } else if (cinfo.input_components == 2) {
                at[0] = rgb[0];
                at[1] = rgb[1];
            } else {
                // Inks stored inverted, as files with an Adobe marker hold
                // them: 255 is no ink. Black ink stays off.
                at[0] = rgb[0];
                at[1] = rgb[1];
                at[2] = rgb[2];
                at[3] = 255;
            }
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Libjpeg may move the buffer while it grows, and finishing sets the final pointer and size,
    // so the copy has to wait until then.
    Bytes file(memory.buffer, memory.buffer + memory.size);
    std::free(memory.buffer);
    return file;
}

Bytes MakeGifWithGiflib(int screenWidth, int screenHeight, const std::vector<unsigned char>& globalMap,
                        const GifFrame& frame)
{
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendGif, &error);
    if (!gif)
        throw std::runtime_error("giflib could not start");
    // The transparency extension belongs to version 89a, and the version has to be chosen before
    // the screen descriptor writes the file header.
    EGifSetGifVersion(gif, true);
    // Giflib copies the maps it is given, so both stay owned here and are freed below on success
    // and on failure; freeing null does nothing.
    ColorMapObject* global = MakeMap(globalMap);
    ColorMapObject* local = MakeMap(frame.localMap);
    bool ok = EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, global) == GIF_OK;
    if (ok && frame.transparentIndex >= 0) {
        // The 1 sets the transparency flag, the two zeros are the delay and the last byte is the
        // transparent index. The extension applies to the image that follows, so it goes out
        // before the image descriptor.
        const GifByteType control[4] = {1, 0, 0, GifByteType(frame.transparentIndex)};
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height,
                                frame.interlaced, local) == GIF_OK;
    // Giflib writes lines in the order it receives them and does not interlace them itself, so the
    // rows are supplied in pass order.
    for (int row : GifRowOrder(frame.height, frame.interlaced)) {
        if (!ok)
            break;
        std::vector<GifPixelType> line(frame.indices.begin() + long(row) * frame.width,
                                       frame.indices.begin() + long(row + 1) * frame.width);
        ok = EGifPutLine(gif, line.data(), frame.width) == GIF_OK;
    }
    // The close stands first in the condition so that it also runs after an earlier failure. It
    // writes the trailer and releases the handle, so the bytes are complete only from here on.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(global);
    GifFreeMapObject(local);
    if (!ok)
        throw std::runtime_error("giflib could not write the fixture");
    return out;
}

Bytes BuildGif(const RawGif& gif)
{
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, gif.screenWidth);
    Put16(out, gif.screenHeight);
    uint8_t packed = 0x70;  // 8 bits of colour resolution
    // The high bit announces a global map and the low three bits its size: with 4 colours the byte
    // becomes 0x70 | 0x81 = 0xF1.
    if (!gif.globalMap.empty())
        packed |= uint8_t(0x80 | MapSizeField(gif.globalMap.size() / 3));
    out.push_back(packed);
    out.push_back(0);  // background
    out.push_back(0);  // aspect
    out.insert(out.end(), gif.globalMap.begin(), gif.globalMap.end());

    const GifFrame& frame = gif.frame;
    if (frame.transparentIndex >= 0) {
        // Extension marker and label, 4 bytes of content (transparency flag, two bytes of delay,
        // index), then the closing zero.
        const uint8_t control[] = {0x21, 0xF9, 4, 1, 0, 0, uint8_t(frame.transparentIndex), 0};
        out.insert(out.end(), std::begin(control), std::end(control));
    }
    if (gif.writeImage) {
        out.push_back(0x2C);
        Put16(out, frame.left);
        Put16(out, frame.top);
        Put16(out, frame.width);
        Put16(out, frame.height);
        // Bit 0x40 marks interlacing. With a local map of 4 colours as well, the byte becomes 0x40
        // | 0x81 = 0xC1.
        uint8_t imagePacked = frame.interlaced ? 0x40 : 0;
        if (!frame.localMap.empty())
            imagePacked |= uint8_t(0x80 | MapSizeField(frame.localMap.size() / 3));
        out.push_back(imagePacked);
        out.insert(out.end(), frame.localMap.begin(), frame.localMap.end());
        // The LZW codes run across row ends, so the rows are first joined in file order and then
        // packed as one stream.
        std::vector<unsigned char> stream;
        for (int row : GifRowOrder(frame.height, frame.interlaced))
            stream.insert(stream.end(), frame.indices.begin() + long(row) * frame.width,
                          frame.indices.begin() + long(row + 1) * frame.width);
        const Bytes lzw = LiteralLzw(stream, gif.codeSize);
        out.insert(out.end(), lzw.begin(), lzw.end());
    }
    if (gif.writeTrailer)
        out.push_back(0x3B);
    return out;
}

PngHeader ReadPngHeader(const unsigned char* data, size_t size)
{
    PngHeader header;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the signature (8) and the complete IHDR chunk (4 + 4 + 13 + 4), so the fixed
    // offsets below, up to 28, are in range. Data that fails a check returns before any field is
    // filled in.
    if (size < 33 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return header;
    auto be32 = [&](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 |
               data[at + 3];
    };
    header.width = be32(16);
    header.height = be32(20);
    header.bitDepth = data[24];
    header.colorType = data[25];
    header.interlace = data[28];
    // Steps from chunk to chunk; the condition keeps the length and type inside the data. A chunk
    // takes 12 bytes beyond its content, so IHDR at 8 with 13 bytes leads to 33.
    for (size_t at = 8; at + 8 <= size;) {
        const uint32_t length = be32(at);
        const char* type = reinterpret_cast<const char*>(data + at + 4);
        if (std::memcmp(type, "tRNS", 4) == 0)
            header.transparencyChunk = true;
        // The transparency chunk has to precede the image data, so the search can stop here.
        if (std::memcmp(type, "IDAT", 4) == 0)
            break;
        at += size_t(length) + 12;
    }
    header.valid = true;
    return header;
}

}  // namespace imagefixtures
