/*
 * Moves a level pickup through its life: it registers itself on creation, waits for a touch or a
 * nearby gorilla, then flies to a HUD point and pays once. Both triggers end in onCollect, which
 * fixes the speed and sets the flag that lets onUpdate move it. Landing writes the save key, and a
 * later onCreate that finds the key removes the pickup at once.
 */
#include "game/economy/FlyingPickup.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/save/Prefs.h"
#include "engine/tween/TweenAnimation.h"
#include "game/hud/UIManager.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/player/CalledAnimal.h"
#include "game/settings/GameSettings.h"

namespace game {

// Climbs the parents because the collider may sit on a child of the animal. The match is on
// registered type names, so those strings must agree with the registry.
bool FlyingPickup::isCollector(const wc::GameObject* go) {
    for (const wc::GameObject* g = go; g; g = g->parent())
        for (const auto& c : g->components()) {
            const wc::TypeInfo* info = wc::TypeRegistry::of(c.get());
            if (info && (info->name == "Eagle" || info->name == "Elephant" || info->name == "Bee")) return true;
        }
    return false;
}

void FlyingPickup::onCreate() {
    const wc::GameObject* parent = gameObject()->parent();
    saveName = gameObject()->name() + "_" + (parent ? parent->name() : std::string()) + "_" +
               std::to_string(GameSettings::CurOriginalLevelIdx());
    // Leaves before joined_ is set, so onDestroy knows there is no list entry or event handler to
    // take back.
    if (GameSettings::LevelsLoops() > 1 || wc::Prefs::hasKey(saveName)) {
        wc::Engine::destroy(gameObject());
        return;
    }
    joined_ = true;
    join();
    AnimalsEventsManager::OnGorillaSpawn.add(this, &FlyingPickup::onGorillaSpawn);
}

void FlyingPickup::onDestroy() {
    if (!joined_) return;
    leave();
    AnimalsEventsManager::OnGorillaSpawn.remove(this, &FlyingPickup::onGorillaSpawn);
    joined_ = false;
}

void FlyingPickup::onGorillaSpawn(CalledAnimal* gorilla) {
    if (gorilla && gorillaNear(gorilla->transform()->position())) onCollect();
}

bool FlyingPickup::gorillaNear(const wc::Vec3& gorillaPos) const {
    return !collected_ && glm::distance(transform()->position(), gorillaPos) < kGorillaReach;
}

void FlyingPickup::onTriggerEnter(wc::Collider* other) {
    if (!collected_ && other && isCollector(other->gameObject())) onCollect();
}

void FlyingPickup::onCollect() {
    if (collected_) return;
    UIManager* ui = UIManager::current();
    if (!ui) return;
    collected_ = true;
    // The speed is fixed at the start: 9 units away gives 9 / 0.45 = 20 units a second. If the
    // target moves meanwhile, the flight takes a little more or less time.
    flysSpeedToUI = glm::distance(transform()->position(), target(*ui)) / kFlightTime;
    // A running tween on the object could otherwise keep overwriting the position set by the
    // flight.
    wc::TweenAnimation::stopAllIn(gameObject());
}

void FlyingPickup::onUpdate() {
    UIManager* ui = UIManager::current();
    if (!collected_ || !ui) return;
    // The field moves with the camera: aim anew every frame.
    const wc::Vec3 to = target(*ui);
    const wc::Vec3 pos = transform()->position();
    const float left = glm::distance(pos, to);
    const float step = flysSpeedToUI * wc::Time::deltaTime();
    // Lands when close or when this step would overshoot. The distance test also keeps the
    // division by left below away from zero.
    if (left < 0.1f || step > left) {
        wc::Prefs::setInt(saveName, 1);
        credit();
        wc::Engine::destroy(gameObject());
        // If another update still comes before the object is gone, it returns at the top instead
        // of crediting again.
        collected_ = false;
        return;
    }
    transform()->setPosition(pos + (to - pos) / left * step);
}

}  // namespace game
