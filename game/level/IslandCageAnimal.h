#pragma once
#include <string>

#include "engine/core/Component.h"

namespace wc {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace wc

namespace game {

class ActionZone;

// A small animal in an island cage that fights on the player's side once freed. Its kinds
// override the creation step, `onRescued` and one of the frame steps.
class IslandCageAnimal : public wc::Component {
public:
    bool rescued = false;
    wc::Ref<wc::Animator> animator;
    wc::Ref<wc::GameObject> hideVfxObj;
    wc::Ref<ActionZone> actionZone;

    virtual wc::Rigidbody* body() const { return body_.get(); }
    void onCreate() override;
    virtual void onRescued();
    virtual void hide();
    // Some animator layer outside a transition is in the state `animName`.
    bool getIsPlayingAnim(const std::string& animName) const;

protected:
    wc::Ref<wc::Rigidbody> body_;
};

}  // namespace game
