#pragma once
// Balls racked in a frozen triangle, as a real rack lies: neighbours 0.03 mm apart (0.0002
// units), so that no two overlap once the positions are rounded.
#include "platform/Math.h"
#include "table/BallPhysics.h"

#include <cstddef>
#include <vector>

/// `count` spots in rows of one, two, three... from `apex` along the unit vector `way`.
inline std::vector<eng::Vec2> frozenRack(eng::Vec2 apex, eng::Vec2 way, std::size_t count) {
    const eng::Vec2 across{-way.y, way.x};
    const float gap = 2 * BallPhysics::radius + 0.0002f;
    std::vector<eng::Vec2> spots;
    for (int row = 0; spots.size() < count; ++row)
        for (int i = 0; i <= row && spots.size() < count; ++i)
            spots.push_back(apex + way * (float(row) * gap * 0.8660254f) +
                            across * ((float(i) - float(row) / 2) * gap));
    return spots;
}
