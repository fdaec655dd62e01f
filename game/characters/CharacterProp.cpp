/*
 * Keeps a worn prop aligned with a helper transform left at its place in the rig, then turns it
 * back into an ordinary physics object. init() has to come first: it records the layer and
 * collision mode, makes the body kinematic and creates the helper. onStart moves the prop to the
 * scene root, onLateUpdate copies the helper's pose, and setFree ends this and restores what was
 * recorded.
 */
#include "game/characters/CharacterProp.h"

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Character.h"

namespace game {

void CharacterProp::EagleDragableProp::onDragEagleStart(IFlyAnimal* flyAnimal) {
    EagleDragable::onDragEagleStart(flyAnimal);
    if (CharacterProp* p = characterProp.get()) p->onDragEagleStart();
}

void CharacterProp::EagleDragableProp::onEagleRelease() {
    EagleDragable::onEagleRelease();
    if (CharacterProp* p = characterProp.get()) p->onEagleRelease();
}

void CharacterProp::init(Character* owner) {
    if (inited_) return;
    inited_ = true;
    wc::GameObject* go = gameObject();
    initLayer_ = go->layer();
    owner_ = owner;
    initOwnerLifes_ = owner ? owner->initLifes : 0;
    // The flag starts as true, so until init() runs the late update leaves the prop alone.
    isFree_ = false;
    go->setLayerRecursive(wc::Layers::nameToLayer("CharacterProp"));
    if (useEagleOption) {
        eagleDragablePropComp_ = go->addComponent<EagleDragableProp>();
        eagleDragablePropComp_->characterProp = this;
    }
    // Where the prop sits in the rig, so it moves with the bone it hangs on.
    wc::GameObject* follower = wc::GameObject::create(go->name() + "_HTr", go->scene());
    follower->setParent(go->parent(), false);
    follower->transform()->setLocalPosition(transform()->localPosition());
    follower->transform()->setLocalRotation(transform()->localRotation());
    helperTr_ = follower->transform();
    body_ = go->getComponent<wc::Rigidbody>();
    if (wc::Rigidbody* b = body_.get()) {
        if (!useEagleOption) b->setDetectCollisions(false);
        // Has to be read before the override below, since setFree gives this mode back to the
        // body.
        initCollisionDetectionMode_ = b->collisionDetectionMode();
        b->setKinematic(true);
        b->setCollisionDetectionMode(wc::CollisionDetectionMode::ContinuousSpeculative);
    }
    // Leaving the character's tree while its creation walks it would skip objects: the
    // prop moves to the scene root before its first frame instead.
    detachPending_ = true;
}

void CharacterProp::onStart() {
    if (!detachPending_) return;
    detachPending_ = false;
    if (!isFree_) transform()->detachToRoot();
}

void CharacterProp::onLateUpdate() {
    if (isFree_) return;
    Character* o = owner_.get();
    if (!o || o->isDead) {
        setFree();
        return;
    }
    updateInCharPosition();
    // Measured from the owner's initLifes: with 100 and a limit of 30, the prop comes off once 70
    // or fewer lives remain.
    if (damageToSetFree > 0 && initOwnerLifes_ - o->lifes >= damageToSetFree) setFree();
}

void CharacterProp::updateInCharPosition() {
    wc::Transform* h = helperTr_.get();
    if (isFree_ || !h) return;
    transform()->setPositionAndRotation(h->position(), h->rotation());
    if (wc::Rigidbody* b = body_.get()) {
        b->movePosition(h->position());
        b->moveRotation(h->rotation());
    }
}

void CharacterProp::setFree() {
    if (isFree_) return;
    // Set before the owner is told, so a nested setFree call returns at once.
    isFree_ = true;
    detachPending_ = false;
    if (Character* o = owner_.get()) o->removeCharacterProp(this);
    if (wc::Rigidbody* b = body_.get()) {
        b->setDetectCollisions(true);
        b->setKinematic(false);
        b->setCollisionDetectionMode(initCollisionDetectionMode_);
    }
    gameObject()->setLayerRecursive(initLayer_);
    // A prop freed before its onStart still hangs in the rig; the pending detach was cancelled
    // above, so it leaves here.
    if (transform()->parent()) transform()->detachToRoot();
}

}  // namespace game
