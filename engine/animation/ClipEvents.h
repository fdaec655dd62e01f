#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventHandler.h"

namespace wc {

class GameObject;

// Events passed over while a clip ran, gathered during an update and handed out after
// the pose is set, so a handler that plays another state or destroys the object does so
// on a finished frame.
class ClipEvents {
public:
    // Events of `clip` within running times [t0, t1): once per pass when `looping`;
    // otherwise the end of the clip counts when t1 reaches it.
    void collect(const std::shared_ptr<AnimationClip>& clip, bool looping, double t0, double t1, Animator* animator,
                 const std::string& state, int layer);
    bool empty() const { return pending_.empty(); }
    // Calls every active, enabled AnimationEventHandler on `target`; stops early when
    // `target` is destroyed by a handler.
    void dispatch(GameObject* target);

private:
    struct Pending {
        std::shared_ptr<AnimationClip> clip;
        AnimationEvent event;
    };
    std::vector<Pending> pending_;
};

}  // namespace wc
