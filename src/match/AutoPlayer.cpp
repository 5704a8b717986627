#include "match/AutoPlayer.h"

#include "flow/GameControllerScript.h"
#include "match/BallInHandArea.h"
#include "match/ControlGestures.h"
#include "match/CueController.h"
#include "match/CueSpinShow.h"
#include "match/GameManager.h"
#include "match/GlobalGameHandler.h"
#include "match/ShotPowerScript.h"
#include "match/SpinController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/physics/Physics.h"
#include "table/BallPhysics.h"
#include "table/LockZPosition.h"
#include "table/PocketTriggers.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

/// Thinking time once the controls are back, as a player would take.
constexpr double kThinkTime = 0.8;
/// Cuts thinner than this (cosine of the cut angle) are not tried.
constexpr float kThinnestCut = 0.25f;
/// A pocket's mouth: a path may end this far short of the pocket's centre on a cushion.
constexpr float kPocketMouth = 1.0f;
constexpr float kBall = BallPhysics::radius;
/// Room kept around object balls when the cue ball is put by hand: the drag stops near them.
constexpr float kHandClearance = 0.5f;

std::vector<eng::SceneObject*> objectBallsInPlay() {
    std::vector<eng::SceneObject*> out;
    const auto& balls = GameManager::Instance().balls;
    for (size_t i = 1; i < balls.size(); ++i) {
        eng::SceneObject* b = balls[i];
        if (!b || !b->activeInHierarchy()) continue;
        if (auto* body = b->get<LockZPosition>(); body && !body->ballActive) continue;
        out.push_back(b);
    }
    return out;
}

std::vector<eng::Vec3> pocketsOf(const eng::Scene& scene) {
    std::vector<eng::Vec3> out;
    for (const eng::SceneObject* pocket : pocketTriggers(scene))
        out.push_back(pocket->position());
    return out;
}

eng::Vec3 flat(eng::Vec3 v) {
    return {v.x, v.y, 0};
}

/// The first collider a ball-sized sphere meets from `from` towards `to`, within the way there.
const eng::Collider* firstInTheWay(const eng::Vec3& from, const eng::Vec3& to, float shortBy,
                                   const eng::Collider* ignore, float& at) {
    eng::PhysicsWorld* world = eng::PhysicsWorld::current();
    const eng::Vec3 way = flat(to - from);
    const float length = glm::length(way) - shortBy;
    if (!world || length <= 0) return nullptr;
    eng::RayHit hit;
    if (!world->sphereCast(from, kBall, way / glm::length(way), length, eng::kAllLayers, hit, false,
                           ignore))
        return nullptr;
    at = hit.distance;
    return hit.collider;
}

/// How good a pot of `ball` into `pocket` is from `cueBall`; negative when the way is shut.
float potScore(const eng::Vec3& cueBall, const eng::SceneObject& ball, const eng::Vec3& pocket,
               const eng::Collider* cueCollider, eng::Vec3& ghost) {
    const eng::Vec3 b = ball.position();
    const eng::Vec3 toPocket = glm::normalize(flat(pocket - b));
    ghost = b - toPocket * (2 * kBall);
    ghost.z = b.z;
    const eng::Vec3 toGhost = flat(ghost - cueBall);
    const float cueRun = glm::length(toGhost);
    if (cueRun < 1e-3f) return -1;
    const float cut = glm::dot(toGhost / cueRun, toPocket);
    if (cut < kThinnestCut) return -1;
    float at = 0;
    // The cue ball's way to the ghost spot: only the aimed ball may end it, and only there.
    if (const eng::Collider* c = firstInTheWay(cueBall, ghost, 0, cueCollider, at))
        if (&c->object() != &ball || at < cueRun - 0.05f) return -1;
    // The object ball's way to the pocket: nothing but the pocket's own jaws.
    const eng::Collider* own = ball.get<eng::Collider>();
    if (firstInTheWay(b, pocket, kPocketMouth, own, at)) return -1;
    const float ballRun = glm::length(flat(pocket - b));
    return cut * cut / (1.0f + 0.15f * (cueRun + ballRun));
}

int powerFor(float cueRun, float ballRun, float cut) {
    const float p = 10.0f + 3.0f * cueRun + 4.0f * ballRun / std::max(cut, 0.3f);
    return std::clamp(int(p), 12, 40);
}

} // namespace

namespace {

struct Choice {
    float score = 0;
    AutoPlayer::Plan plan;
};

/// The best open pot from `cueBall`, if any.
std::optional<Choice> bestPot(const eng::Vec3& cueBall, const std::vector<eng::SceneObject*>& balls,
                              const std::vector<eng::Vec3>& pockets) {
    const GameManager& gm = GameManager::Instance();
    const eng::Collider* cueCollider = gm.whiteBall ? gm.whiteBall->get<eng::Collider>() : nullptr;
    std::optional<Choice> best;
    for (eng::SceneObject* ball : balls)
        for (const eng::Vec3& pocket : pockets) {
            eng::Vec3 ghost;
            const float score = potScore(cueBall, *ball, pocket, cueCollider, ghost);
            if (score <= (best ? best->score : 0)) continue;
            const eng::Vec3 b = ball->position();
            const float cueRun = glm::length(flat(ghost - cueBall));
            const float ballRun = glm::length(flat(pocket - b));
            const float cut =
                glm::dot(glm::normalize(flat(ghost - cueBall)), glm::normalize(flat(pocket - b)));
            // Nearly straight pots draw the cue ball back rather than follow the ball in.
            best = Choice{score,
                          {ghost, powerFor(cueRun, ballRun, cut),
                           cut > 0.95f ? eng::Vec2(0, -1.2f) : eng::Vec2(0), b}};
        }
    return best;
}

} // namespace

std::optional<AutoPlayer::Plan> AutoPlayer::choose(const eng::Vec3& cueBall,
                                                   const std::vector<eng::Vec3>& pockets) {
    const std::vector<eng::SceneObject*> balls = objectBallsInPlay();
    if (balls.empty()) return std::nullopt;
    if (const auto best = bestPot(cueBall, balls, pockets)) return best->plan;
    // No pot open: at least strike the nearest ball full.
    auto nearest = std::min_element(balls.begin(), balls.end(), [&](auto* a, auto* b) {
        return glm::distance(flat(a->position()), flat(cueBall)) <
               glm::distance(flat(b->position()), flat(cueBall));
    });
    return Plan{(*nearest)->position(), 22, eng::Vec2(0), (*nearest)->position()};
}

AutoPlayer::Plan AutoPlayer::withError(const Plan& plan, const eng::Vec3& cueBall, float skill,
                                       std::mt19937& random) {
    const float miss = 1.0f - std::clamp(skill, 0.0f, 1.0f);
    if (miss <= 0) return plan;
    const float cut =
        glm::radians(kCutErrorDegrees * miss) * std::normal_distribution<float>(0, 1)(random);
    const float power = kPowerError * miss * std::normal_distribution<float>(0, 1)(random);
    // Where the cue ball's centre touches the object ball; a plain hit plays it full.
    eng::Vec3 contact = flat(plan.aim - plan.ball);
    if (glm::length(contact) < 1e-3f) contact = glm::normalize(flat(cueBall - plan.ball));
    contact = glm::normalize(contact) * (2 * kBall);
    const float c = std::cos(cut), s = std::sin(cut);
    Plan out = plan;
    out.aim =
        plan.ball + eng::Vec3(c * contact.x - s * contact.y, s * contact.x + c * contact.y, 0);
    out.power = std::clamp(int(std::lround(float(plan.power) * (1 + power))), 1,
                           ShotPowerScript::kMaxSteps);
    return out;
}

std::optional<eng::Vec3> AutoPlayer::placeFor(const eng::Vec3& cueBall,
                                              const std::vector<eng::Vec3>& pockets) {
    const GameManager& gm = GameManager::Instance();
    if (!gm.hasCueInHand || !gm.ballsStriked) return std::nullopt;
    const auto area = BallInHandArea::forTable(GlobalGameHandler::TableNumber);
    const std::vector<eng::SceneObject*> balls = objectBallsInPlay();
    if (!area || balls.empty()) return std::nullopt;
    const auto here = bestPot(cueBall, balls, pockets);
    // Move only for a clearly better pot than the one open from where the ball lies.
    float bestScore = here ? here->score * 1.25f : 0;
    std::optional<eng::Vec3> spot;
    constexpr int kColumns = 16, kRows = 8;
    for (int i = 0; i <= kColumns; ++i)
        for (int j = 0; j <= kRows; ++j) {
            const eng::Vec3 p{area->xMin + (area->xMax - area->xMin) * float(i) / kColumns,
                              area->yMin + (area->yMax - area->yMin) * float(j) / kRows, cueBall.z};
            const bool clear = std::none_of(balls.begin(), balls.end(), [&](auto* b) {
                return glm::distance(flat(b->position()), flat(p)) < kHandClearance;
            });
            if (!clear) continue;
            if (const auto c = bestPot(p, balls, pockets); c && c->score > bestScore) {
                bestScore = c->score;
                spot = p;
            }
        }
    return spot;
}

std::vector<Gesture> AutoPlayer::handGesture(const eng::Vec3& from, const eng::Vec3& to) {
    std::vector<Gesture> out{{eng::Input::EventKind::Down, from}};
    constexpr int kMoves = 12;
    for (int i = 1; i <= kMoves; ++i)
        out.push_back({eng::Input::EventKind::Move, from + (to - from) * (float(i) / kMoves)});
    out.push_back({eng::Input::EventKind::Up, to});
    return out;
}

void AutoPlayer::push(const Gesture& g) {
    eng::Engine& engine = eng::Engine::get();
    if (const eng::Camera* camera = engine.camera())
        engine.input().push(g.kind, camera->worldToScreen(g.world, engine.screen()));
}

void AutoPlayer::onStart() {
    start(play());
}

bool AutoPlayer::readyToShoot() const {
    return shotController && power && !power->mouseDown && shotController->readyToShoot();
}

eng::Sequence AutoPlayer::play() {
    eng::Engine& engine = eng::Engine::get();
    for (;;) {
        co_await eng::until([this] { return readyToShoot(); });
        co_await eng::seconds(kThinkTime);
        if (!readyToShoot()) continue;
        CueController& cc = *shotController;
        const std::vector<eng::Vec3> pockets = pocketsOf(object().scene());
        if (!placedThisTurn_) {
            placedThisTurn_ = true;
            if (const auto spot = placeFor(cc.object().position(), pockets)) {
                for (const Gesture& g : handGesture(cc.object().position(), *spot)) {
                    push(g);
                    co_await eng::nextFrame();
                }
                continue;
            }
        }
        std::optional<Plan> plan = choose(cc.object().position(), pockets);
        if (!plan) {
            co_await eng::seconds(1.0);
            continue;
        }
        plan = withError(*plan, cc.object().position(), skill, engine.random());
        eng::logInfo("autoplay: aim at " + std::to_string(plan->aim.x) + " " +
                     std::to_string(plan->aim.y) + " power " + std::to_string(plan->power));
        cc.aimAt(plan->aim);
        std::vector<Gesture> gestures;
        if (plan->spin != eng::Vec2(0) && spinIcon && spin)
            gestures = spinGesture(*spinIcon, *spin, plan->spin);
        for (const Gesture& g : powerGesture(*power, plan->power))
            gestures.push_back(g);
        for (const Gesture& g : gestures) {
            push(g);
            co_await eng::nextFrame();
        }
        placedThisTurn_ = false;
        // Wait for the strike, or give up on this turn's try after a second.
        const double deadline = engine.clock().now + 1.0;
        co_await eng::until([this, &engine, deadline] {
            const CueController* c = shotController;
            return (c && c->shotMyTurnDone) || engine.clock().now > deadline;
        });
    }
}
