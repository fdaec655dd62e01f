#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace game {

// Actions queued for the moment the level starts. An action may name its owner: when the
// owner is gone by then (a level reloaded before it started), the action is skipped, so no
// action ever runs against a destroyed object.
class GameStartCallbacks {
public:
    static void add(std::function<void()> action, const wc::Object* owner = nullptr);
    // Runs every queued action in queue order and empties the queue; actions queued while
    // these run wait for the next start.
    static void runAll();
    static int count() { return int(queue_.size()); }
    static void reset() { queue_.clear(); }

private:
    struct Entry {
        std::function<void()> action;
        wc::Ref<wc::Object> owner;
    };
    static inline std::vector<Entry> queue_;
};

}  // namespace game
