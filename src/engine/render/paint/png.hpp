#pragma once
// Writes images to PNG files through SDL_image (contact sheets, screenshots, debugging).
#include <string>

#include "engine/render/paint/image.hpp"

namespace eng {

// Returns false, with an error line in the log, when the image is empty or the file cannot be written.
bool SavePng(const Image& image, const std::string& path);

}  // namespace eng
