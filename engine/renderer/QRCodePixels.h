#pragma once
// The pixel side of QR codes: a symbol's module bitmap drawn as an RGBA
// picture, and text read back from an RGBA picture. Pure functions over pixel
// arrays; the image object loads or supplies the pixels.

#include <string>
#include <vector>

/// Pixels per module side and the light border width around the symbol.
constexpr int kQRModulePixels = 10;
constexpr int kQRBorderPixels = 10;

/// Side in pixels of the picture of a symbol of `modules` per side.
int QRPictureSide(int modules);

/// Draws the bitmap EncodeQRSymbol wrote (`modules` per side) as an opaque
/// black-on-white RGBA picture of QRPictureSide(modules) pixels a side: each
/// module 10 x 10 pixels inside a white border 10 pixels wide. Empty when
/// `modules` is not a symbol size.
std::vector<unsigned char> QRBitmapToPixels(const unsigned char* bitmap, int modules);

/// The one-byte grey picture the reader looks at: 0 for a pixel with alpha 0,
/// else the rounded mean of red, green and blue.
std::vector<unsigned char> QRGreyFromPixels(const unsigned char* rgba, int width, int height);

/// What the reader found in a picture.
struct QRDecodedText {
    bool found = false;
    /// The content bytes as the symbol stores them.
    std::string bytes;
    /// The content as UTF-8: the bytes themselves when they are UTF-8 and no
    /// character set is declared, else the reader's conversion.
    std::string text;
};

/// Looks for one QR code in an RGBA picture (8 bits a channel, rows top to
/// bottom, tightly packed).
QRDecodedText DecodeQRCodePixels(const unsigned char* rgba, int width, int height);
