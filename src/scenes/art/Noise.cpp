#include "scenes/art/Noise.h"

#include <array>
#include <cmath>

namespace art {

float latticeNoise(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return float(h >> 8) / float(1u << 24);
}

float valueNoise(eng::Vec2 p, uint32_t seed) {
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int x = int(fx), y = int(fy);
    const float tx = p.x - fx, ty = p.y - fy;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    // Coarse noise puts many neighbouring pixels in one lattice cell: the last cell's
    // corners are kept, a slot per seed (the layers of one picture use different seeds)
    // and per thread (rows are painted in parallel).
    struct Cell {
        int x, y;
        uint32_t seed;
        bool valid;
        float a, b, c, d;
    };
    thread_local std::array<Cell, 8> cells{};
    Cell& cell = cells[seed % cells.size()];
    if (!cell.valid || cell.x != x || cell.y != y || cell.seed != seed)
        cell = {x,
                y,
                seed,
                true,
                latticeNoise(x, y, seed),
                latticeNoise(x + 1, y, seed),
                latticeNoise(x, y + 1, seed),
                latticeNoise(x + 1, y + 1, seed)};
    const float a = cell.a, b = cell.b, c = cell.c, d = cell.d;
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float fbm(eng::Vec2 p, int octaves, uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(p, seed + uint32_t(i) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
        p *= 2.0f;
    }
    return total > 0 ? sum / total : 0;
}

} // namespace art
