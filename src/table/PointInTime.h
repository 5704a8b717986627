#pragma once
// One sample of a body's recent path, as the rewind recorder keeps it.
#include "platform/Math.h"

struct PointInTime {
    PointInTime(const eng::Vec3& position, const eng::Quat& rotation)
        : position(position), rotation(rotation) {}

    eng::Vec3 position;
    eng::Quat rotation;
};
