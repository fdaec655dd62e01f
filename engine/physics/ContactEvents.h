#pragma once
// Physics-internal: turns Bullet's contact manifolds into enter/stay/exit events for
// contacts and triggers, delivered after each step through the component hooks.
#include <cstdint>
#include "engine/math/Types.h"

class btDispatcher;

namespace wc {

class Collider;

class ContactEvents {
public:
    // A pair touches while its manifold holds points, whatever their distance: point
    // distances flicker, manifolds do not.
    static void collect(btDispatcher* dispatcher);
    static void deliver();
    // The partner of each pair still touching `c` gets its exit with the next delivery,
    // while `c` still exists (disabled or inactive); `c` itself gets none, and once `c`
    // is destroyed its partners get none either.
    static void colliderRemoved(Collider* c);
    static void reset();
    static int touchingPairs();
    // Velocity of the collider's body at `p` before the last step (0 when static).
    static Vec3 velocityBefore(const Collider* c, const Vec3& p);
    // Anything on the collider's object or body object that could hear it (this step).
    static bool listens(Collider* c);
};

}  // namespace wc
