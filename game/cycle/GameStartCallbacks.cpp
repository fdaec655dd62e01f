/*
 * Keeps the start queue in a shared vector; runAll swaps it into a local one first, so an action
 * that calls add cannot disturb the loop.
 */
#include "game/cycle/GameStartCallbacks.h"

namespace game {

void GameStartCallbacks::add(std::function<void()> action, const wc::Object* owner) {
    queue_.push_back({std::move(action), wc::Ref<wc::Object>(const_cast<wc::Object*>(owner))});
}

void GameStartCallbacks::runAll() {
    std::vector<Entry> due;
    due.swap(queue_);
    for (auto& e : due) {
        if (!e.action || e.owner.expired()) continue;
        e.action();
    }
}

}  // namespace game
