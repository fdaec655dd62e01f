#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace wc {

class GameObject;

// A tween set up in a template: plays on its object's transform when the component
// starts (when `autoPlay`) and is killed with the component.
class TweenAnimation : public Component {
public:
    enum class Kind { Move, LocalMove, Rotate, LocalRotate, Scale };

    Kind kind = Kind::LocalMove;
    Vec3 endValue{0, 0, 0};  // position, Euler angles in degrees or scale
    bool relative = false;
    bool from = false;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    bool autoPlay = true;
    std::string id;

    static void registerType();

    void play();  // starts again from the current pose
    void stop();  // kills the tween where it stands
    bool isPlaying() const { return tween_.isPlaying(); }
    // Stops every TweenAnimation on `root` and below it, hidden ones included.
    static void stopAllIn(GameObject* root);

    void onStart() override;
    void onDestroy() override;

private:
    Tween tween_;
};

}  // namespace wc
