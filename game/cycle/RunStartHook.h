#pragma once
#include <functional>
#include <string>

namespace game {

// The run-wide services are made right after the first scene of a run has loaded. Each
// registers once by name: `reset` clears its statics at a run reset, after which the hook
// waits for the new run's first scene again.
class RunStartHook {
public:
    static void install(const std::string& name, std::function<void()> create, std::function<void()> reset);
};

}  // namespace game
