#pragma once
// What a struck ball does on the cloth, worked out in closed form from the same figures the
// physics uses: the slide until the ball rolls, the roll-out, the hit on an object ball and the
// bounce off a cushion. The autoplayer plans its pace and its position play with it.
#include "platform/Math.h"

#include <vector>

namespace shot {

/// A ball running along one direction: its speed and its spin as the rolling speed it stands
/// for (equal to the speed once the ball rolls; negative is backspin), in units per second.
struct Roll {
    float speed = 0;
    float spin = 0;
};

/// The speed a pull of `steps` gives the cue ball, with the power bonus of the cue in use.
float speedForSteps(float steps, int cuePower);
/// The pull, in whole steps from 1 to the slot's length, that gives at least `speed`.
int stepsForSpeed(float speed, int cuePower);
/// Spin for a strike at `height` (a share of the radius; negative below the centre).
float spinForHeight(float speed, float height);

/// The ball's state once it has run `distance`; a speed of 0 when it stops (or draws back)
/// before.
Roll after(Roll start, float distance);
/// How far the ball runs until it stops.
float runOut(Roll start);
/// The least speed, struck with `spinShare` × speed of spin, that arrives `distance` away still
/// running at `arrival`.
float speedToArrive(float distance, float arrival, float spinShare);

/// The two balls once the cue ball (moving along `direction` in `state`) meets an object ball
/// along the unit line of centres `line`.
struct Hit {
    float objectSpeed = 0;    ///< along `line`
    eng::Vec2 cueVelocity{0}; ///< just after the hit, still sliding
    eng::Vec2 cueSettled{0};  ///< once the cloth has turned its slide into a roll
    eng::Vec2 slideEnd{0};    ///< where that happens, from the point of contact
};
Hit hit(eng::Vec2 direction, Roll state, eng::Vec2 line);

/// The angle, in radians, by which the friction between the balls turns the object ball off
/// the line of centres, towards the side the cue ball slides on: the cue ball (moving along
/// `direction` in `state`) meeting it along `line`.
float throwAngle(eng::Vec2 direction, Roll state, eng::Vec2 line);

/// A rectangle the ball's centre stays in: on its edges the ball touches the cushions.
struct Bed {
    eng::Vec2 lo{0}, hi{0};
};

/// The cue ball's way from `from` once it rolls at `velocity`: straight lines, bounced off the
/// cushions, each speed lower by their restitution; the last point is where it stops.
std::vector<eng::Vec2> rollPath(const Bed& bed, eng::Vec2 from, eng::Vec2 velocity,
                                int maxCushions = 4);

} // namespace shot
