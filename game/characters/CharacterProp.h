#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/characters/EagleDragable.h"

namespace wc {
class Rigidbody;
}

namespace game {

class Character;
class Gorilla;

// A detachable prop (hat, weapon) worn by a character: it rides on a follower left at its
// place in the rig and comes off when an eagle or gorilla takes it, a main elephant hits
// the owner, the owner loses `damageToSetFree` lives, dies or disappears.
class CharacterProp : public wc::Component {
public:
    // The eagle's handle on the prop.
    class EagleDragableProp : public EagleDragable {
    public:
        wc::Ref<CharacterProp> characterProp;
        void onDragEagleStart(IFlyAnimal* flyAnimal) override;
        void onEagleRelease() override;
    };

    float damageToSetFree = 0;  // 0: never by damage
    bool useEagleOption = true;
    bool useGorillaOption = true;
    bool useElephantOption = true;

    Character* owner() const { return owner_.get(); }
    wc::Rigidbody* body() const { return body_.get(); }
    bool isFree() const { return isFree_; }
    EagleDragable* eagleDragableComp() const { return eagleDragablePropComp_.get(); }
    wc::Transform* helperTr() const { return helperTr_.get(); }

    virtual void init(Character* owner);
    virtual void setFree();
    virtual void onDragEagleStart() { setFree(); }
    virtual void onEagleRelease() {}
    virtual void onHoldedByGorilla(wc::Transform* holdTransform, Gorilla* gorilla) { setFree(); }
    virtual void onReleasedByGorilla(Gorilla* gorilla) {}
    virtual void updateInCharPosition();
    void onStart() override;
    void onLateUpdate() override;

private:
    wc::Ref<Character> owner_;
    float initOwnerLifes_ = 0;
    wc::Ref<wc::Transform> helperTr_;
    wc::Ref<wc::Rigidbody> body_;
    wc::CollisionDetectionMode initCollisionDetectionMode_ = wc::CollisionDetectionMode::Discrete;
    bool isFree_ = true;
    wc::Ref<EagleDragableProp> eagleDragablePropComp_;
    int initLayer_ = 0;
    bool inited_ = false;
    bool detachPending_ = false;
};

}  // namespace game
