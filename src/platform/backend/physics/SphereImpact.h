#pragma once
// Contact normals of colliding spheres taken at their moment of touch.
//
// Bullet finds a contact only once two spheres overlap, up to one sub-step of motion deep; the
// line of centres at that moment is turned from the one at first touch, and so is every
// object ball's path. Backing the pair up along its relative velocity to the touch gives the
// true normal.
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace eng {

/// Bullet's contact-added callback: corrects the normal of a fresh sphere-sphere impact.
bool correctSphereImpact(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                         const btCollisionObjectWrapper* b, int, int);

} // namespace eng
