#pragma once
// The last shot as it started: every ball, the aim, the spin and the power, the table's physics
// at the strike and every change the match made to it until the balls rested, and where they
// rested. Plain values: it refers to nothing in the scene.
#include "platform/Math.h"
#include "platform/physics/Physics.h"

#include <string>
#include <vector>

struct ShotRecord {
    struct Ball {
        std::string name;
        eng::Vec3 position{0};
        eng::Quat rotation{1, 0, 0, 0};
        bool onTable = false;
        int object = -1; ///< index in `start.objects`
    };
    std::vector<Ball> balls; ///< element 0 is the cue ball
    eng::Vec3 aim{0};        ///< unit direction of the cue
    eng::Vec3 spin{0};       ///< the tip's offset from the cue ball's centre, as set
    int power = 0;           ///< steps of the power control
    eng::Vec3 impulse{0}, strikePoint{0};
    eng::PhysicsSnapshot start;
    eng::PhysicsJournal journal;
    std::vector<eng::Vec3> end; ///< where each ball rested, in ball order
};
