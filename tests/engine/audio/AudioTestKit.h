#pragma once
#include "engine/audio/Audio.h"
#include "engine/audio/AudioModule.h"
#include "tests/support/EngineTest.h"

namespace wc::test {

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installAudio(true);
    }
    // Steps until `h` ends; the frames it took (capped).
    int framesUntilSilent(const SoundHandle& h, int cap = 2000) {
        int n = 0;
        while (h.isPlaying() && n < cap) {
            step();
            ++n;
        }
        return n;
    }
};

}  // namespace wc::test
