#include "platform/render/Image.h"

#include "platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>

namespace eng {

namespace {
uint32_t toByte(float v) {
    // Rounds half up, as lround does for these non-negative values, without the library
    // call: every painted pixel passes through here. The fraction is exact.
    const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    const auto whole = uint32_t(x);
    return whole + (x - float(whole) >= 0.5f ? 1u : 0u);
}
float fromByte(uint32_t p, int shift) {
    return float((p >> shift) & 0xFFu) / 255.0f;
}
/// The decoder reads many more formats; downloaded bytes reach it, so it is given only the two
/// a picture of ours comes in.
bool pngOrJpeg(const std::string& bytes) {
    return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xff\xd8\xff");
}
} // namespace

uint32_t packColor(const Color& c) {
    return toByte(c.r) | toByte(c.g) << 8 | toByte(c.b) << 16 | toByte(c.a) << 24;
}

Color unpackColor(uint32_t p) {
    return {fromByte(p, 0), fromByte(p, 8), fromByte(p, 16), fromByte(p, 24)};
}

bool writePng(const Image& img, const std::string& path) {
    if (img.empty()) {
        logError("Cannot write an empty image to " + path);
        return false;
    }
    // 0xAABBGGRR in memory order is R, G, B, A on little-endian machines; build the bytes
    // explicitly so the file does not depend on the host's byte order.
    std::vector<unsigned char> bytes(img.pixels.size() * 4);
    for (size_t i = 0; i < img.pixels.size(); ++i)
        for (int c = 0; c < 4; ++c)
            bytes[i * 4 + c] = (img.pixels[i] >> (8 * c)) & 0xFFu;
    // Encoded in memory and written here: stb's own file writer checks neither the write nor
    // the close, so a full disk would pass for a written file.
    std::string png;
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, img.width, img.height, 4, bytes.data(),
                                img.width * 4)) {
        logError("Cannot encode the PNG file " + path);
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        logError("Cannot write PNG file " + path + ": " + std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    const int writeErrno = errno;
    if (std::fclose(f) != 0 || !written) {
        logError("Cannot write PNG file " + path + ": " +
                 std::strerror(written ? errno : writeErrno));
        return false;
    }
    return true;
}

Image decodeImage(const std::string& bytes) {
    if (!pngOrJpeg(bytes)) return {};
    int w = 0, h = 0, channels = 0;
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                              int(bytes.size()), &w, &h, &channels, 4);
    if (!data) return {};
    Image img(w, h);
    for (size_t i = 0; i < img.pixels.size(); ++i) {
        const unsigned char* p = data + i * 4;
        img.pixels[i] =
            uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    stbi_image_free(data);
    return img;
}

bool imageSize(const std::string& bytes, int& width, int& height) {
    if (!pngOrJpeg(bytes)) return false;
    int channels = 0;
    return stbi_info_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 int(bytes.size()), &width, &height, &channels) == 1;
}

} // namespace eng
