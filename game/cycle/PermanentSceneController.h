#pragma once
#include <string>

#include "engine/core/Component.h"

namespace wc {
class Scene;
}

namespace game {

// Keeps the interface scene (HUD, start screen, revive and rate-us windows) for the whole
// run: loads it once on top of the main scene, and after every later scene load shows
// the start screen again and re-arms the HUD for the next start.
class PermanentSceneController : public wc::Component {
public:
    static constexpr const char* kSceneName = "MainScene_PermanentEls";

    static PermanentSceneController* instance() { return instance_.get(); }
    // Handle of the loaded interface scene; -1 until it has loaded.
    static int sceneHandle() { return sceneHandle_; }
    static void resetStatics();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void onSceneLoaded(wc::Scene* scene);

    int listener_ = -1;
    static inline wc::Ref<PermanentSceneController> instance_;
    static inline bool inited_ = false;
    static inline int sceneHandle_ = -1;
};

}  // namespace game
