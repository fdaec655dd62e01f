/*
 * Turns the animation clip's named events into calls by comparing the event's function name, and
 * passes them to the called gorilla, the group copy or both, whichever is set. Grab and throw
 * reach the called gorilla alone, and an unknown name is ignored.
 */
#include "game/animals/GorillaAnimEventsHandler.h"

#include "engine/core/GameObject.h"
#include "game/animals/Gorilla.h"
#include "game/animals/GorillaInGroup.h"

namespace game {

void GorillaAnimEventsHandler::onCreate() {
    // A reference assigned beforehand is kept; the parents are searched only when there is none.
    if (!gorilla) gorilla = gameObject()->getComponentInParent<Gorilla>();
}

void GorillaAnimEventsHandler::onAnimationEvent(const wc::AnimationEvent& e) {
    Gorilla* g = gorilla.get();
    if (g && (g->isBeingDestroyed() || !g->enabled())) g = nullptr;  // a group copy drops its Gorilla
    GorillaInGroup* copy = gorillaInGroup.get();
    const std::string& f = e.function;
    if (f == "onGrabEnemyAnimStart") {
        if (g) g->onGrabEnemyAnimStart();
    } else if (f == "onAnimHitGround") {
        if (g) g->onAnimHitGround();
        if (copy) copy->onAnimHitGround();
    } else if (f == "throwOutEnemy") {
        if (g) g->throwOutEnemy();
    } else if (f == "onHitAnimEnd") {
        if (g) g->onHitAnimEnd();
        if (copy) copy->onHitAnimEnd();
    } else if (f == "onGorillaActionEnd") {
        if (g) g->onGorillaActionEnd();
        if (copy) copy->onGorillaActionEnd();
    }
}

}  // namespace game
