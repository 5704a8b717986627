#include "match/ShotLookahead.h"

#include <algorithm>

namespace shot {

namespace {

/// As the planner weighs them: a shot that pots nothing costs a life, a scratch two in all,
/// and the pot left next is worth most of a pot.
constexpr float kPositionWorth = 0.8f;
/// Clearing the table ends the level: worth more than any number of shots to come.
constexpr float kClearWorth = 10.0f;
/// Spots tried for the cue ball in hand after a scratch.
constexpr int kHandColumns = 8, kHandRows = 4;
/// Among outcomes alike, the planner's own value breaks the tie: a pot its odds favour is the
/// one a slightly different strike still makes.
constexpr float kPlannerShare = 0.05f;

float inHandChance(const Table& t, const Options& o) {
    float best = 0;
    for (int i = 0; i <= kHandColumns; ++i)
        for (int j = 0; j <= kHandRows; ++j) {
            const eng::Vec2 p = t.bed.lo + (t.bed.hi - t.bed.lo) *
                                               eng::Vec2(float(i) / kHandColumns,
                                                         float(j) / kHandRows);
            best = std::max(best, bestPotChance(t, p, -1, o));
        }
    return best;
}

} // namespace

float outcomeValue(const Table& t, const ShotForesight::Outcome& outcome, const Options& o) {
    const int pots = outcome.pots();
    const bool scratch = outcome.scratch();
    const int lives = scratch ? 2 : pots > 0 ? 0 : 1;
    Table next = t;
    next.balls.clear();
    for (size_t i = 0; i < t.balls.size(); ++i)
        if (i + 1 >= outcome.dropped.size() || !outcome.dropped[i + 1])
            next.balls.push_back(t.balls[i]);
    if (!outcome.rest.empty()) next.cue = eng::Vec2(outcome.rest[0]);
    next.opening = false;
    const float position = next.balls.empty() ? kClearWorth
                           : scratch          ? inHandChance(next, o)
                                              : bestPotChance(next, next.cue, -1, o);
    return float(pots - lives) + kPositionWorth * position;
}

Choice lookahead(const Table& t, const std::vector<Choice>& shortlist, const PlayOut& playOut,
                 const Options& o) {
    const Choice* best = &shortlist.front();
    float bestValue = -1e9f;
    for (const Choice& c : shortlist) {
        const float v = outcomeValue(t, playOut(c), o) + kPlannerShare * c.value;
        if (v > bestValue) {
            bestValue = v;
            best = &c;
        }
    }
    return *best;
}

} // namespace shot
