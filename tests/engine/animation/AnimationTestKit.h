/*
 * Shared ground for the animation tests: a fixture with the animation module installed, builders
 * that turn JSON text into clips and controllers, and a component that records events.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventHandler.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace wc::test {

class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        // The engine set-up comes first, because the animation module is installed on top of it.
        EngineTest::SetUp();
        installAnimation();
    }
};

inline std::shared_ptr<AnimationClip> clipFrom(const std::string& text, const std::string& name = "clip") {
    // Malformed JSON throws in the parse, so test texts must be well formed; a null result means
    // the clip loader refused the content.
    return AnimationClip::fromJson(nlohmann::json::parse(text), name, "test");
}

// A controller from JSON whose states take the given clips by state name.
inline std::shared_ptr<AnimatorController> controllerFrom(
    const std::string& text, const std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>>& clips) {
    auto c = AnimatorController::fromJson(nlohmann::json::parse(text), "ctrl", "test");
    // A refused controller is handed back as null for the error tests to check.
    if (!c) return c;
    // Matching runs over every layer, so states of the same name in different layers share a clip;
    // a state without a match is left as loaded.
    for (auto& l : c->layers)
        for (auto& s : l.states)
            for (auto& [name, clip] : clips)
                if (s.name == name) s.clip = clip;
    return c;
}

// Records every animation event it receives, with the game time of the frame.
struct EventLog : Component, AnimationEventHandler {
    struct Entry {
        std::string function, text, state;
        float clipTime, gameTime;
    };
    std::vector<Entry> entries;
    void onAnimationEvent(const AnimationEvent& e) override {
        entries.push_back({e.function, e.stringParameter, e.state, e.time, Time::time()});
    }
    int count(const std::string& f) const {
        int n = 0;
        for (auto& e : entries) n += e.function == f;
        return n;
    }
};

}  // namespace wc::test
