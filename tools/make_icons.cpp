// Build step: paints the program's icon with the game's own art and writes it at the sizes
// the desktop's icon theme looks for, as DIR/SIZE/baize.png.
#include "scenes/art/AppIcon.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons DIR\n");
        return 2;
    }
    for (const int size : {64, 128, 256}) {
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / std::to_string(size);
        std::filesystem::create_directories(dir);
        if (!eng::writePng(art::paintAppIcon(size), (dir / "baize.png").string())) return 1;
    }
    return 0;
}
