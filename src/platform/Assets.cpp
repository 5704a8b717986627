#include "platform/Assets.h"

#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

std::string assetsDirFor(const std::string& program) {
    const fs::path bin = fs::path(program).parent_path();
    // BAIZE_INSTALLED_ASSETS is the data folder relative to the installed program's folder.
    const fs::path installed = (bin / BAIZE_INSTALLED_ASSETS).lexically_normal();
    const fs::path build = bin / "assets";
    std::error_code ec;
    for (const fs::path& dir : {installed, build})
        if (fs::is_regular_file(dir / "levels.json", ec)) return dir.string();
    return installed.string();
}

const std::string& assetsDir() {
    static const std::string dir = [] {
        std::error_code ec;
        const fs::path self = fs::read_symlink("/proc/self/exe", ec);
        return assetsDirFor(ec ? std::string() : self.string());
    }();
    return dir;
}

} // namespace eng
