#pragma once
#include <vector>

#include "engine/math/Types.h"

namespace wc {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// One point of a contact, seen from the receiving side: `normal` points from the other
// collider toward this one (the way this side is pushed).
struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact as delivered to onContactEnter/Stay/Exit (to components on the collider's
// object and on its body's object) after the physics step that began, kept or ended it.
// Contacts need a dynamic body on one side: kinematic-static and kinematic-kinematic
// pairs pass through each other without events. Triggers report whenever either side
// has a body, kinematic or not; two static colliders never report anything.
// Everything about the other side:
// `relativeVelocity` is the other side's velocity minus this side's at the first contact
// point, taken before the step that made the contact; `impulse` is the total impulse the
// step applied to this side. Pointers are valid during the call only.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vec3 relativeVelocity{0, 0, 0};
    Vec3 impulse{0, 0, 0};
    std::vector<ContactPoint> contacts;

    int contactCount() const { return int(contacts.size()); }
};

}  // namespace wc
