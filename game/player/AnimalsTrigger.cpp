/*
 * Switches on a set of objects and frees a set of bodies, once, when a called animal arrives.
 * Eagles, elephants and special animals fire it by touching its collider; a gorilla fires it by
 * spawning close enough. Both ways end in activate().
 */
#include "game/player/AnimalsTrigger.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/player/CalledAnimal.h"

namespace game {

namespace {
constexpr float kGorillaRadius = 2;

// The called eagle or elephant, or a bee, on the object or a parent. Group copies carry
// no main component and pass through.
bool firesTrigger(const wc::GameObject* go) {
    // Climbs to the root because the collider may sit on a child of the animal's main object.
    for (const wc::GameObject* g = go; g; g = g->parent())
        for (CalledAnimal* a : g->getComponents<CalledAnimal>())
            if (a->animalType == AnimalType::Eagle || a->animalType == AnimalType::Elephant ||
                a->animalType == AnimalType::Special)
                return true;
    return false;
}
}  // namespace

void AnimalsTrigger::onCreate() {
    all_.push_back(this);
    AnimalsEventsManager::OnGorillaSpawn.add(this, &AnimalsTrigger::onGorillaSpawn);
}

void AnimalsTrigger::onDestroy() {
    all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end());
    AnimalsEventsManager::OnGorillaSpawn.remove(this, &AnimalsTrigger::onGorillaSpawn);
}

void AnimalsTrigger::onTriggerEnter(wc::Collider* other) {
    if (activated || !other || !firesTrigger(other->gameObject())) return;
    activate();
}

void AnimalsTrigger::onGorillaSpawn(CalledAnimal* gorilla) {
    if (activated || !gorilla) return;
    wc::Vec3 d = gorilla->transform()->position() - transform()->position();
    // Compares squares to avoid a root: an offset of (1, 0, 1) gives 2, below 4, and fires, while
    // exactly 2 units away does not.
    if (glm::dot(d, d) < kGorillaRadius * kGorillaRadius) activate();
}

void AnimalsTrigger::activate() {
    if (activated) return;
    // Set before anything is switched on, so a call arriving during the steps below returns at
    // once.
    activated = true;
    for (auto& o : activateObjects)
        if (o) o->setActive(true);
    for (auto& b : bodiesToSetDynamic)
        if (b) b->setKinematic(false);
    if (removeThisOnActivate) wc::Engine::destroy(gameObject());
}

}  // namespace game
