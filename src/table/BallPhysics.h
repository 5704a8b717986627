#pragma once
// The physics of the balls in one place: size, mass, surfaces, the cloth's coefficients and the
// sub-steps. Lengths are world units: a ball's radius of 0.18 stands for 28.575 mm, so real
// lengths, speeds and accelerations scale by unitsPerMetre (angles and times do not).
#include "platform/SceneObject.h"
#include "platform/physics/Physics.h"

struct BallPhysics {
    static constexpr float radius = 0.18f;
    static constexpr float unitsPerMetre = radius / 0.028575f;
    static constexpr float gravity = 9.81f * unitsPerMetre;
    /// A full pull of the power control: it sends the cue ball off at 5 m/s.
    static constexpr float fullPullImpulse = 1.55f;
    static constexpr float mass = fullPullImpulse / (5.0f * unitsPerMetre);

    /// Cloth: sliding friction and rolling resistance coefficients, and the deceleration of
    /// spin about the table's normal in rad/s².
    static constexpr float slidingFriction = 0.2f;
    static constexpr float rollingResistance = 0.01f;
    static constexpr float spinDeceleration = 10.0f;
    /// Above any spin a cue can give (a full pull with the tip at half the radius: ~400 rad/s).
    static constexpr float maxAngularSpeed = 600.0f;

    /// Ball on ball: restitution 0.95, friction 0.05. Surfaces combine as averages, so a
    /// cushion meets a ball with restitution 0.8 and friction 0.13.
    static constexpr eng::PhysicsMaterial ballMaterial{0.05f, 0.95f};
    static constexpr eng::PhysicsMaterial cushionMaterial{0.21f, 0.65f};

    /// Bullet sub-steps per 0.02 s game step: a full-power ball moves under half its radius in
    /// one, which keeps contact normals true.
    static constexpr int subSteps = 8;

    /// Makes `obj` a ball on the table plane: sphere collider and body, z frozen.
    static eng::RigidBody& makeBall(eng::SceneObject& obj);
    /// Makes `obj` a cushion: a static box of `size` centred on the object.
    static eng::BoxCollider& makeCushion(eng::SceneObject& obj, const eng::Vec3& size);
};
