// The player's run and jumps from one action zone to the next, along the zones' move points.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionZoneMovePoint.h"
#include "game/level/ActionsZonesManager.h"
#include "game/player/Player.h"

namespace game {

namespace {
// Tuned speeds of 0 or below would make a leg last for ever.
constexpr float kMinSpeed = 0.1f;
// With no zone to leave, the rig waits as long as a zone's default switch delay.
constexpr float kNoPrevZoneDelay = 0.8f;
// How far under a zone's enter point a character may be and still be looked at: with the enter
// point at y 5, one below y 2 is ignored.
constexpr float kDropBelowEnter = 3;
const wc::Vec3 kLandingPunch{-0.03f, 0.04f, 0.04f};

// Applied to speeds before they are used as divisors, so a duration stays finite and positive.
float positive(float v) { return std::max(v, kMinSpeed); }

// Distance on the ground plane; height differences don't count.
float flatDist(const wc::Vec3& a, const wc::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The character's head body; without a ragdoll, a point above its hips as of its last update.
wc::Vec3 headPos(const Character* c) {
    if (c->headBody) return c->headBody->transform()->position();
    return c->hipsPos() + wc::Vec3(0, 0.7f, 0);
}

bool belowEnter(const Character* c, const ActionZone* zone) {
    return c->hipsPos().y < zone->enterPos().y - kDropBelowEnter;
}

// 10 m ahead of the zone's enter point along the camera's flat forward, 2 m above it.
wc::Vec3 aheadOfEnter(const ActionZone* zone, const wc::Transform* rig) {
    // Without a main camera the rig's own forward stands in. A view straight up or down has no
    // flat part to normalize, so the world forward axis is used then.
    wc::Camera* cam = wc::Camera::main();
    wc::Vec3 f = cam ? cam->transform()->forward() : rig->forward();
    f.y = 0;
    f = glm::length(f) > 1e-5f ? glm::normalize(f) : wc::axis::forward;
    wc::Vec3 e = zone->enterPos();
    return {e.x + f.x * 10, e.y + 2, e.z + f.z * 10};
}

// Drops references whose point is gone and keeps the order of the rest. The raw pointers are read
// only while the sequence is being built; its callbacks capture positions, not points.
std::vector<ActionZoneMovePoint*> livePoints(const std::vector<wc::Ref<ActionZoneMovePoint>>& points) {
    std::vector<ActionZoneMovePoint*> out;
    for (auto& p : points)
        if (p) out.push_back(p.get());
    return out;
}

// The move point made for a zone that has none, on its marker or, without one, on the zone.
ActionZoneMovePoint* defaultPoint(ActionZone* zone, wc::Transform* marker, float predelay, bool jump) {
    wc::GameObject* host = marker ? marker->gameObject() : zone->gameObject();
    auto* p = host->addComponent<ActionZoneMovePoint>();
    p->predelay = predelay;
    p->isJumpPoint = jump;
    p->hasJumpFeedback = true;
    return p;
}

wc::Tween arc(wc::Transform* rig, const wc::Vec3& from, const wc::Vec3& to, float duration) {
    // The middle point lies halfway, above the higher end by a fifth of the flat distance. From
    // (0, 0, 0) to (10, 2, 0) it is (5, 4, 0): 10 / 5 + 2 gives the height.
    wc::Vec3 mid{from.x + (to.x - from.x) / 2, flatDist(from, to) / 5 + std::max(from.y, to.y),
                 from.z + (to.z - from.z) / 2};
    wc::PathOptions o;
    o.type = wc::PathType::CatmullRom;
    o.resolution = 50;
    return wc::TransformTweens::path(rig, {from, mid, to}, duration, o).setEase(wc::Ease::Linear);
}

wc::Tween landingPunch(wc::Transform* rig) {
    return wc::TransformTweens::punchPosition(rig, kLandingPunch, 0.22f, 8, 1).setEase(wc::Ease::OutSine);
}
}  // namespace

void Player::SetFixLookAtPos(const wc::Vec3& lookAtPos, float updateCameraSpeedMul) {
    if (Player* p = current()) p->setFixLookAtPos(lookAtPos, updateCameraSpeedMul);
}

void Player::DisableFixLookAtPos() {
    if (Player* p = current()) p->isFixedLookAtPos = false;
}

void Player::setFixLookAtPos(const wc::Vec3& lookAtPos, float updateCameraSpeedMul) {
    fixedLookAtPosUpdCamSpeedMul = updateCameraSpeedMul;
    fixLookAtPos = lookAtPos;
    isFixedLookAtPos = true;
}

// Plans the whole trip at once as a tween sequence. The flag set here turns away further zone
// changes until onSwitchZonesEnd clears it, so each path below has to end in that call.
void Player::onZoneChange(ActionZone* prevZone, ActionZone* target) {
    if (isActionZonesSwitching || isDead || !target) return;
    isActionZonesSwitching = true;
    gotToExitPoint = false;
    targetZone.reset(target);

    // Picks the living enemy nearest to the enter point on the ground plane, skipping those whose
    // head is too far below it. The first match is taken whatever `best` holds, and on a tie the
    // earlier one stays.
    firstTargetNextZone.reset();
    float best = 0;
    for (auto& c : target->zoneCharacters) {
        if (!c || c->isDead || c->isGood) continue;
        if (headPos(c.get()).y < target->enterPos().y - kDropBelowEnter) continue;
        float d = flatDist(c->transform()->position(), target->enterPos());
        if (!firstTargetNextZone || d < best) {
            firstTargetNextZone.reset(c.get());
            best = d;
        }
    }
    offsetLookZonePos = {0, 2, 0};

    std::vector<ActionZoneMovePoint*> exits = prevZone ? livePoints(prevZone->exitPoints) : std::vector<ActionZoneMovePoint*>{};
    std::vector<ActionZoneMovePoint*> enters = livePoints(target->enterPoints);
    // Must be read before the defaults are added, since `enters` is never empty after that.
    const bool withPoints = !exits.empty() || !enters.empty();
    // When just one side has points, the other gets a default: a walk that waits for the zone's
    // switch delay on exit, a jump without delay on enter.
    if (prevZone && exits.empty())
        exits.push_back(defaultPoint(prevZone, prevZone->exitPointTr.get(), prevZone->zoneSwitchDelay, false));
    if (enters.empty()) enters.push_back(defaultPoint(target, target->enterPointTr.get(), 0, true));

    zoneSwitchSeq = wc::Tweens::sequence();
    zoneSwitchSeq.setTarget(this);
    lockLookAtForceLookPos = true;
    if (!withPoints) {
        buildPlainSwitch(prevZone, target);
        return;
    }

    // The callbacks run later, when the player may be gone, so each one tests this reference
    // first.
    wc::Ref<Player> self(this);
    // Carries the end of one leg to the start of the next. The transform can't be asked, because
    // no leg has been played while the sequence is being built.
    wc::Vec3 cur = transform()->position();
    for (size_t j = 0; j < exits.size(); ++j) {
        wc::Vec3 look = exits[j]->position() + offsetLookZonePos;
        // The first look position applies at once, so it already holds during the first delay;
        // later ones are queued to change when their leg comes up.
        if (j == 0) forceLookPos = look;
        else
            zoneSwitchSeq.appendCallback([self, look] {
                if (self) self->forceLookPos = look;
            });
        if (exits[j]->predelay > 0) zoneSwitchSeq.appendInterval(exits[j]->predelay);
        cur = addActionZoneMovePoint(zoneSwitchSeq, exits[j], cur, false, 1);
    }
    // No zone to leave: the rig waits where it stands and skips the exit walk.
    if (!prevZone) zoneSwitchSeq.appendInterval(kNoPrevZoneDelay);
    zoneSwitchSeq.appendCallback([self] {
        if (self) self->onGotToExitPoint();
    });
    for (size_t j = 0; j < enters.size(); ++j) {
        const bool last = j + 1 == enters.size();
        wc::Vec3 look = enters[j]->position() + offsetLookZonePos;
        if (last) {
            // The earlier test used the head, this one the hips. If the enemy fails it, the look
            // falls back to a point ahead of the enter point. Both positions are read now, not on
            // arrival.
            if (firstTargetNextZone && belowEnter(firstTargetNextZone.get(), target)) firstTargetNextZone.reset();
            look = firstTargetNextZone ? headPos(firstTargetNextZone.get()) : aheadOfEnter(target, transform());
        }
        // Here the delay comes before the look change, the reverse of the exit legs.
        if (enters[j]->predelay > 0) zoneSwitchSeq.appendInterval(enters[j]->predelay);
        zoneSwitchSeq.appendCallback([self, look] {
            if (self) self->forceLookPos = look;
        });
        cur = addActionZoneMovePoint(zoneSwitchSeq, enters[j], cur, last, 1);
    }
}

// Neither zone has move points: wait, walk to the exit, jump to the next zone's enter point.
void Player::buildPlainSwitch(ActionZone* prevZone, ActionZone* target) {
    wc::Ref<Player> self(this);
    wc::Ref<ActionZone> targetRef(target);
    const wc::Vec3 exit = prevZone ? prevZone->exitPos() : transform()->position();
    const wc::Vec3 enter = target->enterPos();
    forceLookPos = exit + offsetLookZonePos;
    zoneSwitchSeq.appendInterval(prevZone ? prevZone->zoneSwitchDelay : kNoPrevZoneDelay);
    // The walk's time comes from the zone's enter-to-exit distance, not from where the rig stands:
    // 12 units at speed 4 take 3 seconds.
    if (prevZone)
        zoneSwitchSeq.append(wc::TransformTweens::move(transform(), exit,
                                                       glm::distance(exit, prevZone->enterPos()) / positive(moveSpeed))
                                 .setEase(wc::Ease::Linear));
    // Runs after the walk, so the enemy's position is read just before the jump and not when the
    // trip was planned.
    zoneSwitchSeq.appendCallback([self, targetRef] {
        if (!self || !targetRef) return;
        if (self->firstTargetNextZone && belowEnter(self->firstTargetNextZone.get(), targetRef.get()))
            self->firstTargetNextZone.reset();
        self->forceLookPos = self->firstTargetNextZone ? headPos(self->firstTargetNextZone.get())
                                                        : aheadOfEnter(targetRef.get(), self->transform());
    });
    zoneSwitchSeq.appendCallback([self] {
        if (self) self->onGotToExitPoint();
    });
    zoneSwitchSeq.append(arc(transform(), exit, enter, glm::distance(enter, exit) / positive(jumpSpeed)));
    zoneSwitchSeq.appendCallback([self] {
        if (self) self->onSwitchZonesEnd();
    });
    // Decided while building, from the enemies alive at that time. The punch follows the end
    // callback, so the switch is already over while it plays.
    if (target->hasAliveEnemies()) zoneSwitchSeq.append(landingPunch(transform()));
}

// Appends one leg and returns its end point for the next call. Time is length / speed *
// animTimeMul / coef: 12 units at speed 6 with a coefficient of 2 take 1 second.
wc::Vec3 Player::addActionZoneMovePoint(wc::Sequence& seq, ActionZoneMovePoint* point, const wc::Vec3& cur,
                                        bool needEndCallback, float animTimeMul) {
    wc::Ref<Player> self(this);
    const wc::Vec3 to = point->position();
    const float len = glm::distance(cur, to);
    const float coef = positive(point->speedCoef);
    if (point->isJumpPoint) {
        seq.append(arc(transform(), cur, to, len / positive(jumpSpeed) * animTimeMul / coef));
        // Queued before the landing feedback, so the switch ends on touchdown.
        if (needEndCallback)
            seq.appendCallback([self] {
                if (self) self->onSwitchZonesEnd();
            });
        if (point->hasJumpFeedback) {
            // Reads the rig's pose at landing and looks ahead of it, replacing the look position
            // set for the jump.
            seq.appendCallback([self] {
                if (!self) return;
                wc::Transform* t = self->transform();
                wc::Vec3 f = t->forward(), p = t->position();
                self->forceLookPos = {p.x + 10 * f.x, p.y + 2, p.z + 10 * f.z};
            });
            seq.append(landingPunch(transform()));
        }
    } else {
        seq.append(wc::TransformTweens::move(transform(), to, len / positive(moveSpeed) * animTimeMul / coef)
                       .setEase(wc::Ease::Linear));
        if (needEndCallback)
            seq.appendCallback([self] {
                if (self) self->onSwitchZonesEnd();
            });
    }
    return to;
}

// The manager is told last, when the flag is already clear, so a zone change started from that
// call is not turned away.
void Player::onSwitchZonesEnd() {
    cameraFollowSpeedMul = 3.5f;
    isActionZonesSwitching = false;
    lockLookAtForceLookPos = false;
    ActionsZonesManager::OnSwitchingZonesEnd();
}

}  // namespace game
