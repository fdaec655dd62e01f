#include "tests/support/game/ServicesGameTest.h"

#include <fstream>

#include "engine/audio/AudioModule.h"
#include "engine/core/SceneManager.h"
#include "engine/haptics/HapticsModule.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/save/Save.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/ServicesModule.h"
#include "engine/tween/TweenModule.h"
#include "game/GameInstall.h"
#include "game/services/APIManager.h"

namespace game::test {

void ServicesGameTest::SetUp() {
    UITest::SetUp();
    wc::installSave();
    wc::installTween();
    wc::installHaptics();
    wc::installAudio(true);
    wc::installParticles();
    wc::installServices({});
    installGame();
    wc::SceneManager::createScene("Main");
}

wc::StandInAds& ServicesGameTest::ads() { return *wc::Services::standInAds(); }

wc::StandInConsent& ServicesGameTest::consent() { return *wc::Services::standInConsent(); }

APIManager* ServicesGameTest::startAdsReady() {
    auto* api = wc::GameObject::create("APIManager")->addComponent<APIManager>();
    consent().answer(true);
    seconds(0.1f);
    // Covers initialisation and then loading, one after the other, with 0.1 s to spare; at 60
    // steps a second that margin is 6 frames.
    seconds(ads().config().initSeconds + ads().config().loadSeconds + 0.1f);
    return api;
}

std::vector<nlohmann::ordered_json> ServicesGameTest::events(const std::string& event) {
    // Events still in the buffer would be absent from the lines read below, so the flush comes
    // first.
    wc::Services::events().flush();
    std::vector<nlohmann::ordered_json> out;
    for (auto& l : wc::AnalyticsLog::writtenThisRun())
        if (l.value("event", "") == event) out.push_back(l);
    return out;
}

wc::GameObject* ServicesGameTest::makeUI() {
    makeEventSystem();
    return makeCanvas()->gameObject();
}

void ServicesGameTest::loadScene(const nlohmann::json& roots, const std::string& name) {
    // The counter gives each load its own file, scene0.json, then scene1.json, so a later load
    // never overwrites an earlier one.
    std::string file = dataDir() + "/scene" + std::to_string(scenes_++) + ".json";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // load reads it.
    std::ofstream(file) << nlohmann::json{{"name", name}, {"roots", roots}}.dump(2);
    wc::SceneManager::loadSceneFileNow(file, wc::LoadSceneMode::Single);
}

}  // namespace game::test
