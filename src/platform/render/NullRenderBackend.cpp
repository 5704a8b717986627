#include "platform/Log.h"
#include "platform/render/RenderBackend.h"

namespace eng {

bool NullRenderBackend::screenshot(const std::string& path) {
    logError("No renderer is running: cannot write the screenshot " + path);
    return false;
}

} // namespace eng
