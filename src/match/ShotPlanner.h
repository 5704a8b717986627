#pragma once
// The autoplayer's choice of shot on a table seen as points: pots straight in, off one
// cushion and by combination, kicks off one cushion, each with the pace and spin that leave
// the cue ball best placed for the next pot and away from the pockets; a safety when nothing
// is makeable, and a firm break into a rack.
#include "match/ShotModel.h"
#include "platform/Math.h"

#include <optional>
#include <vector>

namespace shot {

/// What the pot left open for the next shot is worth, as a share of a pot.
inline constexpr float kPositionWorth = 0.8f;

struct Pocket {
    eng::Vec2 mouth{0};  ///< where a ball's centre is sent
    eng::Vec2 inward{0}; ///< the pocket's axis, into the table
    bool side = false;
};

struct Table {
    Bed bed;
    std::vector<Pocket> pockets;
    eng::Vec2 cue{0};
    std::vector<eng::Vec2> balls;
    int cuePower = 0;
    bool opening = false; ///< no shot has been judged yet
};

enum class Kind { Pot, Bank, Combination, Kick, Safety, Break };

struct Choice {
    Kind kind = Kind::Pot;
    eng::Vec2 aim{0};   ///< where the cue ball is sent
    eng::Vec2 ghost{0}; ///< where its centre meets the first ball
    int ball = 0;       ///< index of that ball in Table::balls
    int steps = 0;
    float spin = 0;   ///< height on the spin control: positive follows, negative draws
    float chance = 0; ///< of the pot, for a player of the planning skill
    float value = 0;
    eng::Vec2 leave{0}; ///< where the cue ball is expected to stop
    float scratch = 0;  ///< 1 when it runs into a pocket on the way, 0 when well clear
};

struct Options {
    float lineError = 0;  ///< standard deviation of the object ball's line, radians
    float powerError = 0; ///< standard deviation of the power, a share of it
    bool banks = true;    ///< banks, kicks and combinations too, not only straight pots
};

/// The best shot; none when no object ball is left.
std::optional<Choice> plan(const Table& table, const Options& options);
/// The `count` most valuable pots (each way to pot at no more than two paces and spins), then
/// the safety and the break where there are any: the shots worth playing out before choosing.
/// Never empty while an object ball is left.
std::vector<Choice> shortlist(const Table& table, const Options& options, size_t count);
/// The chance of the best straight pot from `cue`, all balls but `skip` (-1: none) in play.
float bestPotChance(const Table& table, eng::Vec2 cue, int skip, const Options& options);

} // namespace shot
