#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace wc {
class Rigidbody;
}

namespace game {

// A flying attacker as characters, props and vegetation see it (the eagle, its group copies,
// the bird freed from an island cage). Implementers are components; their object and
// transform are reached through `component()`.
class IFlyAnimal {
public:
    virtual ~IFlyAnimal() = default;
    virtual wc::Rigidbody* body() const = 0;
    // Fly at a world point.
    virtual void launchAtPos(const wc::Vec3& pos) = 0;
    // Struck away: it dies, drops what it carries and is pushed along `hitDir` by `power`.
    virtual void onBeatOff(const wc::Vec3& hitDir, float power) = 0;
    // Lets go of what it carries, telling the carried thing the carry ended.
    virtual void releaseFlyAnimal() = 0;
    wc::Component* component() { return dynamic_cast<wc::Component*>(this); }
};

}  // namespace game
