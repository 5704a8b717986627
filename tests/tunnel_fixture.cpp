#include "tunnel_fixture.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/physics/Physics.h"
#include "scenes/LevelData.h"
#include "scenes/art/TableArt.h"
#include "table/BallPhysics.h"
#include "table/LockZPosition.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

using eng::Vec2;
using eng::Vec3;
constexpr float R = BallPhysics::radius;
/// Contacts resolve with a little penetration: this much overlap is not a fault.
constexpr float kSlack = ShotRun::kNoseSlack;
/// The collision margin of the cushion boxes (the engine keeps Bullet's default of 0.04).
constexpr float kBoxMargin = 0.04f;

std::string at(const Vec3& p) {
    return std::to_string(p.x) + ", " + std::to_string(p.y);
}

} // namespace

ShotRun::Shot ShotRun::randomShot(unsigned seed) {
    std::mt19937 rng(seed ^ 0x5eedu);
    return {std::uniform_int_distribution<int>(1, LevelData::kTables - 1)(rng),
            std::uniform_real_distribution<float>(0.05f, 1.0f)(rng)};
}

bool ShotRun::onTable(int level, Vec2 p, float noseSlack, float mouth) const {
    const TableLayout& t = LevelData::shipped().tables[size_t(level)];
    const float nose = art::kCushionMargin - R + noseSlack;
    if (p.x >= t.xLower - nose && p.x <= t.xUpper + nose && p.y >= t.yLower - nose &&
        p.y <= t.yUpper + nose)
        return true;
    const float felt = art::kCushionMargin + mouth;
    const bool inFelt = p.x >= t.xLower - felt && p.x <= t.xUpper + felt &&
                        p.y >= t.yLower - felt && p.y <= t.yUpper + felt;
    for (const auto& o : engine->scene().objects())
        if (o->activeInHierarchy() && o->tag().find("Pot") != std::string::npos &&
            glm::distance(Vec2(o->position()), p) < 0.8f)
            return inFelt;
    return false;
}

std::string ShotRun::inCushion(const Vec3& p) const {
    for (const auto& o : engine->scene().objects()) {
        const auto* box = o->tag() == "bumper" ? o->get<eng::BoxCollider>() : nullptr;
        if (!box || !o->activeInHierarchy()) continue;
        // Bullet's box is the box shrunk by its collision margin and grown again by a sphere of
        // that radius: its edges are rounded, so a ball in a pocket's jaws rests a little inside
        // the sharp corner.
        const Vec3 local = glm::inverse(o->rotation()) * (p - o->position());
        const Vec3 core = box->size() * 0.5f - kBoxMargin;
        if (glm::distance(local, glm::clamp(local, -core, core)) - kBoxMargin < R - kSlack)
            return o->name();
    }
    return "";
}

std::string ShotRun::playShot(const Shot& shot, unsigned seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    startLevel(shot.level);
    const TableLayout& t = LevelData::shipped().tables[size_t(shot.level)];
    std::vector<Vec2> spots;
    for (eng::SceneObject* b : gm().balls) {
        Vec2 p;
        do {
            p = {uniform(t.xLower, t.xUpper), uniform(t.yLower, t.yUpper)};
        } while (std::any_of(spots.begin(), spots.end(),
                             [&](Vec2 q) { return glm::distance(p, q) < 2.05f * R; }));
        spots.push_back(p);
        place(b->name(), p.x, p.y);
    }
    step();
    eng::RigidBody& cue = body("WhiteBall");
    const float a = uniform(0, 6.2831853f);
    const Vec3 dir(std::cos(a), std::sin(a), 0), side(-dir.y, dir.x, 0);
    // Tip anywhere within half the radius of the centre: follow, draw and side spin.
    const Vec3 tip = side * uniform(-0.5f, 0.5f) * R + Vec3(0, 0, uniform(-0.5f, 0.5f) * R);
    gm().hasCueInHand = false; // as the strike does: the ball leaves the player's hand
    cue.addImpulseAtPoint(dir * BallPhysics::fullPullImpulse * shot.power, cue.position() + tip);

    const double limit = now() + 90;
    while (!allStill()) {
        if (now() > limit) return "never came to rest";
        step();
    }
    std::vector<eng::SceneObject*> inPlay;
    for (eng::SceneObject* b : gm().balls)
        if (b->activeInHierarchy() && b->get<LockZPosition>()->ballActive) inPlay.push_back(b);
    potted += int(gm().balls.size() - inPlay.size());
    for (size_t i = 0; i < inPlay.size(); ++i) {
        const Vec3 p = inPlay[i]->position();
        const std::string name = "ball " + inPlay[i]->name();
        if (!onTable(shot.level, Vec2(p))) return name + " off the table at " + at(p);
        if (const std::string c = inCushion(p); !c.empty())
            return name + " inside the cushion \"" + c + "\" at " + at(p);
        if (std::abs(p.z - inPlay[0]->position().z) > 1e-4f)
            return name + " left the table's plane";
        for (size_t j = i + 1; j < inPlay.size(); ++j)
            if (glm::distance(p, inPlay[j]->position()) < 2 * R - kSlack)
                return "balls " + inPlay[i]->name() + " and " + inPlay[j]->name() + " overlap";
    }
    return "";
}
