#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace wc {
class Scene;
}

namespace game {

class ActionZone;
class Character;

// The zone sequence of a level: makes the first zone current, tests the current zone's goals
// after every frame's updates, hands the player on to the next zone and wins the level after
// the last one. Made by the first zone created, on an object "ActionsZonesManager" of the
// level's scene, and gone with it; levels without zones have none.
class ActionsZonesManager : public wc::Component {
public:
    static ActionsZonesManager* instance() { return instance_.get(); }
    // The zone the player is in or travelling to; absent while none is current.
    static ActionZone* curZone() { return curZone_.get(); }
    static void setCurZone(ActionZone* zone) { curZone_ = zone; }

    // Makes the manager of `scene` once. A registered manager of another scene, or one
    // being destroyed, is an old level's: the new level gets its own.
    static void Prepare(wc::Scene* scene);
    static bool DoesCharacterBelongsCurZone(const Character* c);
    // The player's run between zones ended: the current zone goes live.
    static void OnSwitchingZonesEnd();
    // Debug win: every zone activated and its enemies killed; the last zone is made current
    // and the player put at its enter point.
    static void cheatWin();
    // The zones with their state and the current zone, for the state dump.
    static nlohmann::json dumpState();
    static void resetStatics();

    bool isSwitchingZones = false;
    bool inited() const { return inited_; }

    void onLateUpdate() override;
    void onDestroy() override;

private:
    void init();
    bool mine(const ActionZone* z) const;
    bool inited_ = false;
    static inline wc::Ref<ActionsZonesManager> instance_;
    static inline wc::Ref<ActionZone> curZone_;
};

}  // namespace game
