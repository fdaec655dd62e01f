#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace wc {
class Rigidbody;
}

namespace game {

class CalledAnimal;

// A one-shot level trigger: a called eagle or elephant or a bee entering its collider, or
// a called gorilla landing closer than 2 m, shows objects and frees bodies.
class AnimalsTrigger : public wc::Component {
public:
    bool removeThisOnActivate = true;
    std::vector<wc::Ref<wc::GameObject>> activateObjects;
    std::vector<wc::Ref<wc::Rigidbody>> bodiesToSetDynamic;
    bool activated = false;

    static const std::vector<AnimalsTrigger*>& allAnimalsTriggers() { return all_; }

    void activate();

    void onCreate() override;
    void onDestroy() override;
    void onTriggerEnter(wc::Collider* other) override;

private:
    void onGorillaSpawn(CalledAnimal* gorilla);
    static inline std::vector<AnimalsTrigger*> all_;
};

}  // namespace game
