#include "engine/renderer/ImageReport.h"

void ImageWarning(std::string_view) {}
void ImageError(std::string_view) {}
