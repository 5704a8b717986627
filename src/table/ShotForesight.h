#pragma once
// Plays a strike on a private copy of the table, as the match would strike it, and tells how
// the balls end: which dropped, whether the cue ball did, and where the rest stopped. The
// copy starts from a snapshot of the game's world taken with every ball at rest; the match
// starts each strike from such a world afresh, so the copy plays (close to) the real shot.
#include "platform/Math.h"
#include "platform/physics/Physics.h"

#include <vector>

class ShotForesight {
  public:
    /// `balls` are snapshot indices of the balls in play, the cue ball first.
    ShotForesight(const eng::PhysicsSnapshot& snapshot, const std::vector<int>& balls);

    struct Strike {
        eng::Vec3 impulse{0};
        eng::Vec3 offset{0}; ///< of the struck point from the cue ball's centre
    };
    struct Outcome {
        std::vector<bool> dropped;   ///< by ball, in the order given, the cue ball first
        std::vector<eng::Vec3> rest; ///< where each ball stopped (or dropped)
        bool scratch() const { return !dropped.empty() && dropped[0]; }
        int pots() const; ///< object balls dropped
    };

    /// The strike played out until every ball rests, or for 20 seconds at the most. When the
    /// cue ball, sent along the impulse, first meets an object ball, it does so on the spot
    /// the aim sees, as the match's first-contact guard makes it.
    Outcome play(const Strike& strike) const;

  private:
    /// The ball's sphere overlaps one of the pocket triggers.
    bool inPocket(const eng::Vec3& centre) const;
    struct Box {
        eng::Vec3 centre{0}, half{0};
        eng::Quat rotation{1, 0, 0, 0};
    };
    eng::PhysicsSnapshot snapshot_;
    std::vector<int> balls_;
    std::vector<Box> pockets_;
};
