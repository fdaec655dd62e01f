#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"

namespace wc {
class CanvasGroup;
class Image;
class RectTransform;
class Scene;
}  // namespace wc

namespace game {

// The screen cover of one faded reload: fades out on game time, loads the scene behind
// a bar, fades back in once a scene has loaded, then removes itself.
class Fader : public wc::Component {
public:
    bool start = false;
    float fadeDamp = 0;
    std::string fadeScene;
    float alpha = 0;
    wc::Color fadeColor{0, 0, 0, 1};
    bool isFadeIn = false;
    bool startedLoading = false;
    wc::Ref<wc::RectTransform> progressFill;
    float initProgressFillWidth = 0;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

private:
    wc::Routine fadeLoop();
    wc::Routine loadScene();
    void onSceneLoaded(wc::Scene* scene);
    void setFill(float part);

    wc::Ref<wc::CanvasGroup> myCanvas_;
    wc::Ref<wc::Image> bg_;
    float lastTime_ = 0;
    int listener_ = -1;
};

}  // namespace game
