#pragma once
// Encoders for the image files the engine writes, from RGBA pixels (rows top
// to bottom, tightly packed). They never end the process: a library error or
// a sink that stops taking bytes makes them return false, and whoever owns
// the sink's file removes what was written.

#include <cstdint>

#include "engine/renderer/ImageSink.h"

// 8-bit RGBA (colour type 6), not interlaced, default compression and
// filters.
bool EncodePNG(ImageSink& sink, uint32_t width, uint32_t height, const unsigned char* rgba);

// Baseline RGB at the given quality (1-100; alpha is dropped).
bool EncodeJPEG(ImageSink& sink, int quality, const unsigned char* rgba, uint32_t width,
                uint32_t height);
