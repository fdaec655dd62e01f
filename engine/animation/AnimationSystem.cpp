/*
 * Holds plain pointers to the live animators and simple players, which add themselves on creation
 * and remove themselves on destruction, and updates all animators before any player.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace wc {

namespace {
template <class T> void erase(std::vector<T*>& v, T* p) { v.erase(std::remove(v.begin(), v.end(), p), v.end()); }

// A handler may create or destroy animated objects mid-pass: walk weak references.
template <class T> void stepAll(const std::vector<T*>& list) {
    // The copy keeps the walk valid while the list changes; objects created during the pass wait
    // for the next step.
    std::vector<Ref<T>> refs(list.begin(), list.end());
    for (auto& r : refs)
        if (r && r->isActiveAndEnabled()) r->update(Time::deltaTime());
}
}  // namespace

void AnimationSystem::add(Animator* a) { animators_.push_back(a); }
void AnimationSystem::remove(Animator* a) { erase(animators_, a); }
void AnimationSystem::add(Animation* a) { players_.push_back(a); }
void AnimationSystem::remove(Animation* a) { erase(players_, a); }
int AnimationSystem::animatorCount() { return int(animators_.size()); }

void AnimationSystem::step() {
    stepAll(animators_);
    stepAll(players_);
}

}  // namespace wc
