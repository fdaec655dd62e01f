#pragma once
#include <set>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

class Gorilla;

// Anything besides a character that a gorilla can carry in its hand: it follows the hand
// point after every frame's updates while it is held.
class HoldableByGorilla : public wc::Component {
public:
    static const std::set<HoldableByGorilla*>& AllHoldableByGorilla() { return all_; }

    bool isHoldedByGorilla = false;
    wc::Ref<Gorilla> holdGorilla;
    wc::Ref<wc::Transform> gorillaHoldTransform;
    wc::Quat addonHoldRot{1, 0, 0, 0};

    void onCreate() override;
    void onDestroy() override;
    virtual void onHoldedByGorilla(wc::Transform* holdTransform, Gorilla* gorilla);
    virtual void onReleasedByGorilla(Gorilla* gorilla);
    virtual void updateHold();
    void onLateUpdate() override { updateHold(); }

private:
    static inline std::set<HoldableByGorilla*> all_;
};

}  // namespace game
