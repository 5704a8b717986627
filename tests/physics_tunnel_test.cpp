// Full-power shots on tables of several sizes: no ball may end outside the table or inside
// another ball, however the cue ball is struck.
#include "PhysicsTable.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using eng::Vec3;
constexpr float R = BallPhysics::radius;

#if defined(__SANITIZE_ADDRESS__)
// Our code runs several times slower under the sanitizers: that build checks a tenth of the
// shots.
constexpr int kShots = 100;
#else
constexpr int kShots = 1000;
#endif

struct TableSize {
    float width, height;
};
constexpr TableSize kTables[] = {{8.0f, 4.0f}, {5.0f, 2.6f}, {3.2f, 3.2f}};

struct Outcome {
    bool rested = true;
    std::string fault; ///< empty when the table is sound
};

/// Places 6 to 16 balls at random, strikes ball 0 at full power and runs to rest.
Outcome playShot(const TableSize& size, unsigned seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    PhysicsTable t(size.width, size.height);
    const int count = std::uniform_int_distribution<int>(6, 16)(rng);
    const float xMax = size.width / 2 - R * 1.05f, yMax = size.height / 2 - R * 1.05f;
    std::vector<Vec3> spots;
    for (int tries = 0; int(spots.size()) < count && tries < 10000; ++tries) {
        const Vec3 p(uniform(-xMax, xMax), uniform(-yMax, yMax), 0);
        if (std::all_of(spots.begin(), spots.end(),
                        [&](const Vec3& q) { return glm::distance(p, q) > 2.05f * R; }))
            spots.push_back(p);
    }
    for (const Vec3& p : spots)
        t.addBall(p.x, p.y);
    t.step();
    eng::RigidBody& cue = *t.balls[0];
    const float a = uniform(0, 6.2831853f);
    const Vec3 dir(std::cos(a), std::sin(a), 0), side(-dir.y, dir.x, 0);
    // Tip anywhere within half the radius of the centre: follow, draw and side spin.
    const Vec3 tip = side * uniform(-0.5f, 0.5f) * R + Vec3(0, 0, uniform(-0.5f, 0.5f) * R);
    cue.addImpulseAtPoint(dir * BallPhysics::fullPullImpulse, cue.position() + tip);

    Outcome out;
    out.rested = t.runToRest(90);
    const float slack = 0.02f * R;
    for (std::size_t i = 0; i < t.balls.size() && out.fault.empty(); ++i) {
        const Vec3 p = t.balls[i]->position();
        if (std::abs(p.x) > size.width / 2 - R + slack ||
            std::abs(p.y) > size.height / 2 - R + slack)
            out.fault = "ball " + std::to_string(i) + " off the table";
        for (std::size_t j = i + 1; j < t.balls.size() && out.fault.empty(); ++j)
            if (glm::distance(p, t.balls[j]->position()) < 2 * R - slack)
                out.fault = "balls " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
    }
    return out;
}

TEST(PhysicsTunnel, FullPowerShotsKeepEveryBallOnTheTableAndApart) {
    std::atomic<int> next{0};
    std::vector<Outcome> outcomes(kShots);
    std::vector<std::thread> workers;
    const unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    for (unsigned w = 0; w < n; ++w)
        workers.emplace_back([&] {
            for (int i = next++; i < kShots; i = next++)
                outcomes[i] = playShot(kTables[i % std::size(kTables)], 1000u + unsigned(i));
        });
    for (auto& w : workers)
        w.join();
    for (int i = 0; i < kShots; ++i) {
        EXPECT_TRUE(outcomes[i].rested) << "shot " << i << " never came to rest";
        EXPECT_EQ(outcomes[i].fault, "") << "shot " << i;
    }
}

} // namespace
