// Kept apart from Http.cpp: only this part needs the image decoder.
#include "platform/net/Http.h"

namespace eng {

int Http::getImage(const std::string& url, ImageCallback done) {
    return get(url,
               [done = std::move(done)](const HttpResult& r) { done(r, decodeImage(r.body)); });
}

} // namespace eng
