#include "engine/renderer/QRCodePixels.h"

#include "engine/renderer/QREncoder.h"

#include <climits>

// Result::text() returns UTF-8 rather than a wide string.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

int QRPictureSide(int modules)
{
    return kQRModulePixels * modules + 2 * kQRBorderPixels;
}

std::vector<unsigned char> QRBitmapToPixels(const unsigned char* bitmap, int modules)
{
    if (!bitmap || modules < 21 || modules > QREncoder::kMaxModules || (modules - 17) % 4 != 0) return {};
    const int side = QRPictureSide(modules);
    std::vector<unsigned char> pixels(static_cast<size_t>(side) * side * 4, 255);
    for (int row = 0; row < modules; ++row) {
        for (int column = 0; column < modules; ++column) {
            const int bit = row * modules + column;
            if (!((bitmap[bit >> 3] >> (7 - (bit & 7))) & 1)) continue;
            for (int y = 0; y < kQRModulePixels; ++y) {
                const size_t py = static_cast<size_t>(kQRBorderPixels + row * kQRModulePixels + y);
                unsigned char* p = &pixels[(py * side + kQRBorderPixels + column * kQRModulePixels) * 4];
                for (int x = 0; x < kQRModulePixels; ++x, p += 4) {
                    p[0] = 0;
                    p[1] = 0;
                    p[2] = 0;
                }
            }
        }
    }
    return pixels;
}

std::vector<unsigned char> QRGreyFromPixels(const unsigned char* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0) return {};
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<unsigned char> grey(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = rgba + i * 4;
        // The mean of three integers is never halfway, so adding 1 rounds it.
        grey[i] = p[3] == 0 ? 0 : static_cast<unsigned char>((p[0] + p[1] + p[2] + 1) / 3);
    }
    return grey;
}

QRDecodedText DecodeQRCodePixels(const unsigned char* rgba, int width, int height)
{
    QRDecodedText decoded;
    std::vector<unsigned char> grey = QRGreyFromPixels(rgba, width, height);
    if (grey.empty()) return decoded;

    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setBinarizer(ZXing::Binarizer::GlobalHistogram);
    ZXing::Result result;
    try {
        result =
            ZXing::ReadBarcode(ZXing::ImageView(grey.data(), width, height, ZXing::ImageFormat::Lum), hints);
    } catch (...) {
        // The reader reports failures in its result; anything it throws means
        // no code was read either.
        return decoded;
    }
    if (!result.isValid()) return decoded;

    const ZXing::ByteArray& bytes = result.bytes();
    decoded.found = true;
    decoded.bytes.assign(bytes.begin(), bytes.end());
    // Without a declared character set the reader guesses one; UTF-8 content,
    // which is what the engine writes, is taken as it stands.
    if (!result.hasECI() && decoded.bytes.size() <= static_cast<size_t>(INT_MAX) &&
        QREncoder::IsUtf8Text(reinterpret_cast<const unsigned char*>(decoded.bytes.data()),
                              static_cast<int>(decoded.bytes.size()))) {
        decoded.text = decoded.bytes;
    } else {
        try {
            decoded.text = result.text();
        } catch (...) {
            decoded.text.clear();
        }
    }
    return decoded;
}
