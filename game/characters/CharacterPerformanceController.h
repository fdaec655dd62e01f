#pragma once
#include "engine/core/Component.h"

namespace wc {
class Collider;
class Puppet;
}  // namespace wc

namespace game {

class ActionZone;
class Character;

// Keeps the puppet of a character outside the current zone switched off until the zone
// becomes current or a moving body comes near, and retires dead bodies left behind.
class CharacterPerformanceController : public wc::Component {
public:
    wc::Ref<wc::Puppet> ragwell;
    wc::Ref<Character> character;
    bool waitActivation = false;
    wc::Ref<ActionZone> actionZone;
    bool deadWaitDisable = false;
    float timeDisableAfterDead = 5;
    wc::Ref<wc::GameObject> activateTriggerObj;
    int leftFramesActivateTriggerObjActivate = 0;
    int startElapsedFrames = 0;
    bool inited = false;

    void init();
    void activateRagwell();
    void removeActivateTrigger();
    void onActivateTriggerEnter(wc::Collider* other);

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override { removeActivateTrigger(); }
};

}  // namespace game
