#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace wc::test {

// Tween tests step frames of 1/60 s; `seconds` converts to a whole number of frames.
class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installTween();
    }
    static int frames(float seconds) { return int(seconds * 60.f + 0.5f); }
    void run(float seconds) { step(frames(seconds)); }

    // A float that a tween can read and write, with a log of what happened to it.
    float value = 0;
    std::vector<std::string> events;
    TweenGetter<float> get() {
        return [this] { return value; };
    }
    TweenSetter<float> set() {
        return [this](const float& v) { value = v; };
    }
    TweenCallback note(const std::string& what) {
        return [this, what] { events.push_back(what); };
    }
    Tween linear(float end, float duration) { return Tweens::to(get(), set(), end, duration).setEase(Ease::Linear); }
};

}  // namespace wc::test
