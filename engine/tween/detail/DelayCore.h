#pragma once
#include "engine/tween/detail/TweenCore.h"

namespace wc::detail {

// A delayed call: a tween with nothing to render, whose completion runs the action.
class DelayCore final : public TweenCore {
protected:
    void render(double, int, bool, bool) override {}
};

}  // namespace wc::detail
