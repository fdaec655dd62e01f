/*
 * Counts "Firecracker" plays to show that a frame with emission gives one sound, however many
 * particles came out, and that a scene fade silences it. Each test emits, steps one frame and
 * reads the count.
 */
#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "game/cycle/FadeEffectSceneLoad.h"
#include "game/services/WinVFXSoundHandler.h"
#include "tests/support/game/ServicesGameTest.h"

namespace game::test {
namespace {

class WinVFXSoundHandlerTest : public ServicesGameTest {
protected:
    void SetUp() override {
        ServicesGameTest::SetUp();
        wc::GameObject* go = wc::GameObject::create("WinVFX");
        // Kept inactive while it is put together, so the handler wakes with the particle system
        // already beside it.
        go->setActive(false);
        ps = go->addComponent<wc::ParticleSystem>();
        ps->playOnAwake = false;
        go->addComponent<WinVFXSoundHandler>();
        go->setActive(true);
        step();
    }
    static int pops() { return wc::Audio::playedCount("Firecracker"); }
    wc::ParticleSystem* ps = nullptr;
};

TEST_F(WinVFXSoundHandlerTest, EveryFrameInWhichTheFireworkEmitsPlaysTheSoundOnce) {
    EXPECT_EQ(pops(), 0);
    ps->emit(5);
    step();
    EXPECT_EQ(pops(), 1);
    step();
    EXPECT_EQ(pops(), 1);
    ps->emit(1);
    // Parts the two emissions into separate frames: 1 + 1 + 1 = 3.
    step();
    ps->emit(3);
    step();
    EXPECT_EQ(pops(), 3);
}

TEST_F(WinVFXSoundHandlerTest, SilentDuringASceneFade) {
    FadeEffectSceneLoad::Fade("Main", wc::Color(0, 0, 0, 1), 2);
    ps->emit(5);
    step();
    EXPECT_EQ(pops(), 0);
}

}  // namespace
}  // namespace game::test
