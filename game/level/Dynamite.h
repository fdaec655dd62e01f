#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// Dynamite sticks lying in a level, set off in a chain by the detonator.
class Dynamite : public wc::Component {
public:
    static bool isExploding() { return isExploding_; }
    // Ends a chain: the pending end is cancelled and the queued objects are destroyed.
    static void OnExplosionsEnd();
    static void AddExplosionEndDestroyObject(wc::GameObject* obj);
    static void resetStatics();

private:
    static inline bool isExploding_ = false;
    static inline wc::Tween expEndTimer_;
    static inline std::vector<wc::Ref<wc::GameObject>> destroyQueue_;
};

}  // namespace game
