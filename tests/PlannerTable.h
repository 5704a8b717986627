#pragma once
// A table of points for the planner's tests.
#include "match/ShotPlanner.h"

#include <glm/geometric.hpp>
#include <utility>
#include <vector>

/// An 8 x 4 bed with its six pockets, as the autoplayer sees a table: the mouths on the limits.
inline shot::Table plannerTable(eng::Vec2 cue, std::vector<eng::Vec2> balls) {
    shot::Table t;
    t.bed = {{-4, -2}, {4, 2}};
    for (float x : {-4.0f, 0.0f, 4.0f})
        for (float y : {-2.0f, 2.0f}) {
            shot::Pocket p;
            p.mouth = {x, y};
            p.side = x == 0;
            p.inward = -glm::normalize(eng::Vec2(x == 0 ? 0 : x, y));
            t.pockets.push_back(p);
        }
    t.cue = cue;
    t.balls = std::move(balls);
    return t;
}
