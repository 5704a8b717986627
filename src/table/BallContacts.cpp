#include "table/BallContacts.h"

#include "platform/SceneObject.h"
#include "table/BallPhysics.h"

#include <algorithm>
#include <cmath>

namespace {

using eng::Vec3;

/// A ball whose centre stays on the bed plane: the table carries what pushes it down.
eng::RigidBody* ballOnBed(const eng::Collider& c) {
    eng::RigidBody* body = c.attachedBody();
    if (!body || !dynamic_cast<const eng::SphereCollider*>(&c)) return nullptr;
    return (body->constraints() & eng::FreezePositionZ) ? body : nullptr;
}

} // namespace

BallContacts::BallContacts(eng::PhysicsWorld& world) : world_(world) {
    world_.setContactResolver(resolve);
}

BallContacts::~BallContacts() {
    world_.setContactResolver(nullptr);
}

float BallContacts::ballFriction(float slip) {
    const auto& f = BallPhysics::ballFrictionFit;
    return f.floor + f.scale * std::exp(-f.rate * slip);
}

void BallContacts::cushionImpact(Vec3& v, Vec3& w, const Vec3& normal) {
    constexpr float R = BallPhysics::radius, m = BallPhysics::mass;
    constexpr float e = BallPhysics::cushionRestitution, mu = BallPhysics::cushionFriction;
    const Vec3 into = -normal;
    const float approach = glm::dot(v, into);
    if (approach <= 0) return;
    // The nose touches the ball above its equator (up is -z), at angle theta from it.
    const float sinTheta = BallPhysics::cushionNoseHeight / R - 1;
    const float cosTheta = std::sqrt(1 - sinTheta * sinTheta);
    const Vec3 dir = into * cosTheta + Vec3(0, 0, -sinTheta); // centre to contact, unit
    const Vec3 r = dir * R;
    const Vec3 atContact = v + glm::cross(w, r);
    const Vec3 slip = atContact - dir * glm::dot(atContact, dir);
    const float normalImpulse = (1 + e) * m * approach * cosTheta;
    Vec3 impulse = -dir * normalImpulse;
    // An impulse across the contact changes the slip 7/2 times as fast as a free ball's
    // velocity (solid sphere: 1/m + R^2/I): friction stops it, or slides all through the hit.
    const float s = glm::length(slip);
    if (s > 0) impulse -= slip * (std::min(s * m / 3.5f, mu * normalImpulse) / s);
    w += glm::cross(r, impulse) * (2.5f / (m * R * R));
    impulse.z = 0; // the bed takes the vertical part
    v += impulse / m;
}

void BallContacts::resolve(eng::ContactPoint& c) {
    eng::RigidBody* self = ballOnBed(*c.self);
    if (!self || c.self->isTrigger() || c.other->isTrigger()) return;
    if (c.other->object().tag() == "bumper") {
        if (c.distance > 0) return; // not touching yet: the solver leaves it alone too
        const eng::Vec2 n(c.normal);
        if (glm::dot(n, n) < 1e-6f) return; // met from above or below: not the nose
        Vec3 v = self->velocity(), w = self->angularVelocity();
        cushionImpact(v, w, Vec3(glm::normalize(n), 0));
        self->setVelocity(v);
        self->setAngularVelocity(w);
        c.friction = c.restitution = 0;
        return;
    }
    eng::RigidBody* other = ballOnBed(*c.other);
    if (!other) return;
    // Contact-point velocities: each ball's surface at the contact, half way between them.
    const Vec3 rs = -c.normal * BallPhysics::radius, ro = c.normal * BallPhysics::radius;
    const Vec3 rel = self->velocity() + glm::cross(self->angularVelocity(), rs) -
                     other->velocity() - glm::cross(other->angularVelocity(), ro);
    const Vec3 slip = rel - c.normal * glm::dot(rel, c.normal);
    c.friction = ballFriction(glm::length(slip) / BallPhysics::unitsPerMetre);
}
