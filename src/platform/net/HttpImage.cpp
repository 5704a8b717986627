// Kept apart from Http.cpp: only this part needs the image decoder.
#include "platform/net/Http.h"

namespace eng {

namespace {

/// The picture, or an empty one with the reason in `why`.
Image decodeCapped(const std::string& bytes, int maxPixels, std::string& why) {
    int w = 0, h = 0;
    if (!imageSize(bytes, w, h)) {
        why = "not a PNG or JPEG image";
        return {};
    }
    // The header alone tells the size: a small file can declare a picture of gigabytes.
    if (w > maxPixels || h > maxPixels) {
        why = "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels exceeds " +
              std::to_string(maxPixels) + "x" + std::to_string(maxPixels);
        return {};
    }
    Image img = decodeImage(bytes);
    if (img.empty()) why = "not a PNG or JPEG image";
    return img;
}

} // namespace

int Http::getImage(const std::string& url, ImageCallback done, HttpLimits limits) {
    const int maxPixels = limits.maxPixels;
    return get(
        url,
        [done = std::move(done), maxPixels](const HttpResult& r) {
            if (!r.error.empty()) return done(r, Image{});
            HttpResult out = r;
            const Image img = decodeCapped(r.body, maxPixels, out.error);
            done(out, img);
        },
        limits);
}

} // namespace eng
