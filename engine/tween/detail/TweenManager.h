#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/detail/TweenCore.h"

namespace wc::detail {

// The running top-level tweens, sequences and delayed calls, updated once per frame.
class TweenManager {
public:
    static TweenManager& instance();

    void add(const std::shared_ptr<TweenCore>& t);
    void update(float gameDelta, float realDelta);
    // Calls `fn` on every active top-level tween that `pred` accepts; returns how many.
    int forEach(const std::function<bool(const TweenCore&)>& pred, const std::function<void(TweenCore&)>& fn);
    int activeCount() const;
    // Every tween gone, no callback; settings back to their defaults (run reset).
    void reset();

    void setCapacity(int tweens, int sequences);
    int tweenCapacity() const { return tweenCapacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }

    Ease defaultEase = Ease::OutQuad;
    float defaultOvershoot = kDefaultOvershoot;
    float defaultPeriod = kDefaultPeriod;

private:
    void compact();
    std::vector<std::shared_ptr<TweenCore>> list_;
    int tweenCapacity_ = 200;
    int sequenceCapacity_ = 50;
    int depth_ = 0;  // inside update: removal waits until it ends
};

// Shared by handles and the manager: kill with the onKill callback when asked and the
// target is still there; complete and then kill when auto-kill is on.
void killTween(TweenCore& t, bool callbacks);
// Gives a new tween its duration, the default ease (sequences keep Linear) and target, and starts it.
std::shared_ptr<TweenCore> launchTween(std::shared_ptr<TweenCore> t, float duration, const Object* target);
void completeTween(TweenCore& t, bool callbacks);

}  // namespace wc::detail
