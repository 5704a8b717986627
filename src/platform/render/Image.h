#pragma once
// An RGBA image in memory: what the game's painters draw and textures are made from.
#include "platform/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; ///< 0xAABBGGRR, rows from the top

    Image() = default;
    Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    uint32_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    bool empty() const { return width == 0 || height == 0; }
};

/// Pixels along a side of `pixels` painted at `scale` pixels per picture pixel (for a display
/// denser than the picture).
inline int scaledSize(int pixels, float scale) {
    return std::max(1, int(std::lround(float(pixels) * scale)));
}

uint32_t packColor(const Color& c);
Color unpackColor(uint32_t p);

/// Writes a PNG; false (and a logged error) when the file cannot be written.
bool writePng(const Image& img, const std::string& path);
/// Decodes PNG or JPEG bytes; an empty image when they are not an image.
Image decodeImage(const std::string& bytes);
/// The picture size that PNG or JPEG bytes declare in their header, without decoding them;
/// false when they are not an image.
bool imageSize(const std::string& bytes, int& width, int& height);

} // namespace eng
