#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

class CalledAnimal;
class UIManager;

// A pickup lying in a level during the first pass through the level list: taken by a
// called eagle or elephant or a bee that touches it, or by a gorilla placed within 2
// units (heard through the animal event hub), it flies to its HUD field in about 0.45 s and is credited there once. Its key
// in the preference store ("{object}_{parent}_{level template}") keeps it gone.
class FlyingPickup : public wc::Component {
public:
    static constexpr float kGorillaReach = 2;
    static constexpr float kFlightTime = 0.45f;

    std::string saveName;
    float flysSpeedToUI = 0;

    bool collected() const { return collected_; }
    // Starts the flight, once. Without a HUD the pickup stays where it is.
    void onCollect();
    // Whether the object (or a parent) is a called eagle or elephant, or a bee: the only
    // touches that collect. Group copies carry other components and do not.
    static bool isCollector(const wc::GameObject* go);

    void onCreate() override;
    void onUpdate() override;
    void onTriggerEnter(wc::Collider* other) override;
    void onDestroy() override;

protected:
    virtual wc::Vec3 target(const UIManager& ui) const = 0;
    // Credits the pickup; the save key is already written, unsaved, so the credit's own
    // save carries both.
    virtual void credit() = 0;
    virtual void join() = 0;
    virtual void leave() = 0;
    bool gorillaNear(const wc::Vec3& gorillaPos) const;

private:
    // The hub's report of a gorilla placed at a call point.
    void onGorillaSpawn(CalledAnimal* gorilla);

    bool collected_ = false;
    bool joined_ = false;
};

}  // namespace game
