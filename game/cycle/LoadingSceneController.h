#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace wc {
class RectTransform;
}

namespace game {

// The boot scene's loader: shows a bar and, on its 10th frame, loads the main scene
// (build index 1), in the background unless told otherwise.
class LoadingSceneController : public wc::Component {
public:
    static constexpr int kMainSceneIndex = 1;

    bool loadSceneAsync = true;
    wc::Ref<wc::RectTransform> progressFill;
    float initProgressFillWidth = 0;
    int numElapsedFrames = 0;

    void onCreate() override;
    void onUpdate() override;

private:
    wc::Routine loadMainScene();
    void setFill(float part);
};

}  // namespace game
