#pragma once
#include "engine/core/Component.h"

namespace wc {

class Spline;

// What a follower does at the end of its spline.
enum class SplineWrapMode { Stop, Loop, PingPong };

// Moves its object along a spline at `speed` (spline units per second, game time)
// while `follow` is on; switching it off pauses in place and on again resumes there.
class SplineFollower : public Component {
public:
    Ref<Spline> spline;
    float speed = 1;
    bool follow = true;
    SplineWrapMode wrapMode = SplineWrapMode::Loop;
    float percent = 0;  // where it stands: 0 at the start, 1 at the end

    static void registerType();

    // Jumps to a place on the spline now.
    void setPercent(float p);
    // -1 while a ping-pong runs back.
    int direction() const { return direction_; }

    void onStart() override;
    void onUpdate() override;

private:
    void place();
    int direction_ = 1;
};

}  // namespace wc
