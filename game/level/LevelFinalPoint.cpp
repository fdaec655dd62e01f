/*
 * Plays the end of a zone as a chain of steps: `activate` moves the player, arrival starts the
 * animation and a timer, and the timer sets `completed`. Each delayed step holds a reference to
 * the point and does nothing if the point is gone.
 */
#include "game/level/LevelFinalPoint.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "game/player/Player.h"
#include "game/util/GameObjectHelper.h"

namespace game {

namespace {
// A speed of 0 or below would make the walk last for ever.
constexpr float kMinSpeed = 0.1f;

wc::Transform* childTr(wc::GameObject* go, const char* name) {
    wc::GameObject* c = GameObjectHelper::getChildByName(go, name);
    return c ? c->transform() : nullptr;
}
}  // namespace

void LevelFinalPoint::onCreate() {
    animation.reset(gameObject()->getComponentInChildren<wc::Animation>());
    enterPointTr.reset(childTr(gameObject(), "EnterPoint"));
    jumpPointTr.reset(childTr(gameObject(), "JumpPoint"));
    lookAtPointTr.reset(childTr(gameObject(), "LookAtPoint"));
}

void LevelFinalPoint::activate() {
    if (activated) return;
    activated = true;
    Player* player = Player::current();
    // With nowhere to go or nobody to move, arrival is immediate, so the point still completes.
    if ((!enterPointTr && !jumpPointTr) || !player) {
        onGotToEndPoint();
        return;
    }
    if (lookAtPointTr) player->setFixLookAtPos(lookAtPointTr->position(), 1);
    const float speed = std::max(playerSpeed, kMinSpeed);
    wc::Transform* rig = player->transform();
    wc::Vec3 from = rig->position();
    wc::Sequence seq = wc::Tweens::sequence();
    if (enterPointTr) {
        wc::Vec3 to = enterPointTr->position();
        // Duration is distance over speed: 16 m at speed 8 takes 2 s. The walk keeps its pace when
        // a jump follows and slows down when it ends here.
        seq.append(wc::TransformTweens::move(rig, to, glm::distance(from, to) / speed)
                       .setEase(jumpPointTr ? wc::Ease::Linear : wc::Ease::OutSine));
        // The jump is timed from the end of the walk; without an enter point it is timed from
        // where the player stands now.
        from = to;
    }
    if (jumpPointTr) {
        wc::Vec3 to = jumpPointTr->position();
        seq.append(wc::TransformTweens::jump(rig, to, 1.3f, 1, glm::distance(from, to) / speed).setEase(wc::Ease::Linear));
        seq.append(wc::TransformTweens::punchPosition(rig, {-0.03f, 0.04f, 0.04f}, 0.22f, 8, 1).setEase(wc::Ease::OutSine));
    }
    wc::Ref<LevelFinalPoint> self(this);
    seq.appendCallback([self] {
        if (self) self->onGotToEndPoint();
    });
}

void LevelFinalPoint::onGotToEndPoint() {
    wc::Ref<LevelFinalPoint> self(this);
    // The delay counts from arrival and runs alongside the animation, whatever the animation's
    // length.
    wc::Tweens::delayedCall(completeDelay, [self] {
        if (self) self->onCompleteTimer();
    });
    if (animation) animation->play();
}

void LevelFinalPoint::onCompleteTimer() { completed = true; }

}  // namespace game
