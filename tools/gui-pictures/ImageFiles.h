#pragma once
// Writers for the picture files the editor reads from GUI/: PNG with alpha,
// 24-bit BMP, ICO (one 32-bit image with its mask) and JPEG. Each throws
// std::runtime_error when the file cannot be written.

#include <string>

class Canvas;

void WritePngFile(const Canvas& canvas, const std::string& path);
// BMP and JPEG have no alpha: the picture is flattened onto white first.
void WriteBmpFile(const Canvas& canvas, const std::string& path);
void WriteJpegFile(const Canvas& canvas, const std::string& path, int quality);
void WriteIcoFile(const Canvas& canvas, const std::string& path);
