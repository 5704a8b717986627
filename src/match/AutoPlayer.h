#pragma once
// Plays the match by itself through the player's own controls: for each turn it picks the
// object ball and pocket with the clearest straight path, aims with the ghost-ball method and
// pulls the power control.
#include "match/ControlGestures.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

#include <optional>
#include <vector>

class CueController;
class CueSpinShow;
class GameControllerScript;
class ShotPowerScript;
class SpinController;

class AutoPlayer : public eng::Behaviour {
    BAIZE_BEHAVIOUR(AutoPlayer)
  public:
    // The controls it plays through, and the match screen whose pause stops it.
    eng::Ref<CueController> shotController;
    eng::Ref<ShotPowerScript> power;
    eng::Ref<CueSpinShow> spinIcon;
    eng::Ref<SpinController> spin;
    eng::Ref<GameControllerScript> controller;

    /// One shot: where the cue ball is sent, how hard, and with what spin.
    struct Plan {
        eng::Vec3 aim{0};
        int power = 0;
        eng::Vec2 spin{0};
    };

    /// The best pot for a cue ball at `cueBall` on the balls of the match, or a plain hit on
    /// the nearest ball when no pot is open; none when no object ball is in play.
    static std::optional<Plan> choose(const eng::Vec3& cueBall,
                                      const std::vector<eng::Vec3>& pockets);

    /// With the cue ball in hand, the spot from which the best pot opens, when it is clearly
    /// better than the pot open from where the ball lies.
    static std::optional<eng::Vec3> placeFor(const eng::Vec3& cueBall,
                                             const std::vector<eng::Vec3>& pockets);

    void onStart() override;

  private:
    eng::Sequence play();
    /// One step of the finger's way, as a pointer event at its screen point.
    static void push(const Gesture& g);
    static std::vector<Gesture> handGesture(const eng::Vec3& from, const eng::Vec3& to);
    bool readyToShoot() const;
    bool placedThisTurn_ = false;
};
