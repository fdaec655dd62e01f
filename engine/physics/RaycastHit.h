#pragma once
#include "engine/math/Types.h"

namespace wc {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

// One hit of a ray or sweep query. The collider pointer is valid for the frame only.
struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
    GameObject* gameObject() const;
};

}  // namespace wc
