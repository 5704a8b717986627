#include "platform/backend/WindowRegionCopy.h"

#include <GL/glcorearb.h>
#include <SDL.h>
#include <cstring>
#include <string>

namespace eng {

#ifdef __EMSCRIPTEN__
// A page's canvas has no X server behind it.
std::unique_ptr<WindowRegionCopy> WindowRegionCopy::find() {
    return nullptr;
}
#else
namespace {
bool contains(const char* text, const char* part) {
    return text && std::strstr(text, part);
}
} // namespace

std::unique_ptr<WindowRegionCopy> WindowRegionCopy::find() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11") return nullptr;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!contains(renderer, "llvmpipe") && !contains(renderer, "softpipe")) return nullptr;
    // GLX is reached through SDL's loader, so that no X header comes in (its macros clash).
    using CurrentDisplay = void* (*)();
    using Extensions = const char* (*)(void* display, int screen);
    auto currentDisplay =
        reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto extensions =
        reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto drawable = reinterpret_cast<Current>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!currentDisplay || !extensions || !drawable || !copy) return nullptr;
    void* display = currentDisplay();
    // An address is returned for any name: only the extension string says it works.
    if (!display || !contains(extensions(display, 0), "GLX_MESA_copy_sub_buffer")) return nullptr;
    auto found = std::make_unique<WindowRegionCopy>();
    found->display_ = display;
    found->drawable_ = drawable;
    found->copy_ = copy;
    return found;
}
#endif

void WindowRegionCopy::show(int x, int y, int width, int height) const {
    copy_(display_, drawable_(), x, y, width, height);
}

} // namespace eng
