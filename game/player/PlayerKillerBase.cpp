/*
 * Lets an object kill the player by coming near him, checked once per update while the auto check
 * is on. Creation and destruction add and remove the object in one shared list, which the radius
 * removal walks to clear killers around a point.
 */
#include "game/player/PlayerKillerBase.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/characters/Character.h"
#include "game/settings/GameSettings.h"
#include "game/player/Player.h"

namespace game {

void PlayerKillerBase::onCreate() { allPlayerKillers_.push_back(this); }

void PlayerKillerBase::onDestroy() {
    destroied = true;
    allPlayerKillers_.erase(std::remove(allPlayerKillers_.begin(), allPlayerKillers_.end(), this), allPlayerKillers_.end());
}

void PlayerKillerBase::onUpdate() {
    if (isAutoCheckKill) checkPlayerKill();
}

void PlayerKillerBase::checkPlayerKill() {
    Player* player = Player::current();
    GameSettings* s = GameSettings::config();
    if (Player::IsZoneSwitching() || !player || !s) return;
    if (glm::length(transform()->position() - player->transform()->position()) >= s->throwObjectDistToPlayerToKill * 0.5f)
        return;
    // Tested before kill(), so a player who was already dead gets no second shake.
    if (!player->isDead) Player::ShakeCamera(0.8f, 1, 0);
    player->kill();
    wc::Engine::destroy(gameObject());
}

void PlayerKillerBase::RemoveInRadius(const wc::Vec3& pos, float radius) {
    // Works on a copy, so the loop stays valid if a destroy runs onDestroy and erases from the
    // shared list.
    std::vector<PlayerKillerBase*> all = allPlayerKillers_;
    for (PlayerKillerBase* k : all) {
        wc::Vec3 d = k->transform()->position() - pos;
        if (glm::dot(d, d) >= radius * radius || k->gameObject()->getComponent<Character>()) continue;
        k->gameObject()->setActive(false);
        wc::Engine::destroy(k->gameObject());
    }
}

}  // namespace game
