/*
 * Drives the level from zone to zone. Each late update lets this scene's zones test their goals,
 * after the first one has also picked the starting zone, and then looks at the current zone. A
 * complete zone is deactivated and its follower made current while the player travels;
 * OnSwitchingZonesEnd has to end that run, as it lifts the flag that halts the tests and activates
 * the new zone. With no follower the level is won.
 */
#include "game/level/ActionsZonesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/cycle/GameController.h"
#include "game/level/ActionZone.h"
#include "game/player/Player.h"

namespace game {

void ActionsZonesManager::Prepare(wc::Scene* scene) {
    ActionsZonesManager* m = instance_.get();
    if (m && !m->isBeingDestroyed() && !m->gameObject()->isBeingDestroyed() && m->gameObject()->scene() == scene)
        return;
    wc::GameObject* go = wc::GameObject::create("ActionsZonesManager", scene);
    instance_.reset(go->addComponent<ActionsZonesManager>());
}

// Through a reload the old level's zones may live on for a frame beside the new ones.
bool ActionsZonesManager::mine(const ActionZone* z) const {
    return z->gameObject()->scene() == gameObject()->scene() && !z->gameObject()->isBeingDestroyed();
}

void ActionsZonesManager::onDestroy() {
    // A newer level's manager may already be registered, and the old one's destruction must not
    // clear it.
    if (instance_.get() == this) instance_.reset();
}

void ActionsZonesManager::resetStatics() {
    instance_.reset();
    curZone_.reset();
}

bool ActionsZonesManager::DoesCharacterBelongsCurZone(const Character* c) {
    ActionZone* z = curZone();
    return z && z->doesCharacterBelongsThisZone(c);
}

void ActionsZonesManager::OnSwitchingZonesEnd() {
    ActionsZonesManager* m = instance();
    if (!m) return;
    m->isSwitchingZones = false;
    if (ActionZone* z = curZone()) z->activateZone();
}

void ActionsZonesManager::init() {
    // Set even when no zone is found, so the search runs once per manager.
    inited_ = true;
    curZone_.reset();
    const auto& zones = ActionZone::allZones();
    ActionZone* first = nullptr;
    ActionZone* created = nullptr;
    // A marked zone wins over creation order: with A, B and C created in turn and B marked, B
    // starts. With none marked, A starts and a warning is logged.
    for (ActionZone* z : zones) {
        if (!mine(z)) continue;
        if (!created) created = z;
        if (z->isFirstZone) {
            first = z;
            break;
        }
    }
    if (!first && created) {
        first = created;
        wc::Log::warn("no action zone is marked first; \"" + first->gameObject()->name() + "\" starts the level");
    }
    if (!first) return;
    curZone_.reset(first);
    first->activateZone();
}

void ActionsZonesManager::onLateUpdate() {
    // An old level's manager lingering through a reload leaves the new level to its own.
    if (instance_.get() != this) return;
    if (!inited_) init();
    Player* player = Player::current();
    // No goals are tested during a run between zones or after the player's death, so neither can
    // complete a zone or win the level.
    if (isSwitchingZones || !player || player->isDead) return;
    // A copy: a goal's reaction may make or destroy zones.
    std::vector<ActionZone*> zones = ActionZone::allZones();
    // References let the loop notice a zone that an earlier zone's update destroyed.
    std::vector<wc::Ref<ActionZone>> live(zones.begin(), zones.end());
    for (auto& z : live)
        if (z && mine(z.get())) z->_update();
    ActionZone* cur = curZone();
    if (!cur || !cur->completed) return;
    if (ActionZone* next = cur->followingZone()) {
        cur->deactivateZone();
        curZone_.reset(next);
        // Flag and current zone are set before the player is told. If the run ended inside that
        // call, OnSwitchingZonesEnd would find the new zone and clear the flag; setting it
        // afterwards would leave the tests halted.
        isSwitchingZones = true;
        player->onZoneChange(cur, next);
        return;
    }
    GameController* gc = GameController::current();
    // The last zone stays current and complete, so later frames reach this point again; the
    // gameFinished test keeps a finished game from being won twice.
    if (gc && !gc->gameFinished) gc->onWin(2);
}

void ActionsZonesManager::cheatWin() {
    ActionZone* last = nullptr;
    std::vector<wc::Ref<ActionZone>> live(ActionZone::allZones().begin(), ActionZone::allZones().end());
    for (auto& z : live) {
        if (!z) continue;
        z->activateZone();
        for (auto& c : z->zoneCharacters)
            if (c && !c->isGood) c->kill();
        // The last zone is one without a next link, the latest created if there are several. If
        // there is none, the player and the current zone stay as they are, though the enemies are
        // dead already. Completion is not set here; it is left to the goal tests.
        if (!z->nextActionZone) last = z.get();
    }
    if (!last) return;
    curZone_.reset(last);
    if (Player* p = Player::current()) p->transform()->setPosition(last->enterPos());
}

nlohmann::json ActionsZonesManager::dumpState() {
    nlohmann::json zones = nlohmann::json::array();
    // Zones of an old scene that still live are listed too, as the scene test of the late update
    // is not applied.
    for (ActionZone* z : ActionZone::allZones()) {
        int alive = 0;
        for (auto& c : z->zoneCharacters)
            if (c && !c->isDead && !c->isGood) ++alive;
        zones.push_back({{"name", z->gameObject()->name()},
                         {"id", z->instanceId()},
                         {"isFirstZone", z->isFirstZone},
                         {"next", z->nextActionZone ? nlohmann::json(z->nextActionZone->gameObject()->name()) : nullptr},
                         {"isActive", z->isActive},
                         {"completed", z->completed},
                         {"characters", z->zoneCharacters.size()},
                         {"aliveEnemies", alive},
                         {"zoneSwitchDelay", z->zoneSwitchDelay}});
    }
    ActionZone* cur = curZone();
    ActionsZonesManager* m = instance();
    return {{"zones", zones},
            {"curZone", cur ? nlohmann::json(cur->gameObject()->name()) : nullptr},
            {"manager", m != nullptr},
            {"isSwitchingZones", m && m->isSwitchingZones},
            {"playerZoneSwitching", Player::IsZoneSwitching()}};
}

}  // namespace game
