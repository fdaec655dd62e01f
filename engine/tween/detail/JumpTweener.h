#pragma once
#include <functional>

#include "engine/tween/detail/TweenCore.h"

namespace wc::detail {

// A move to an end point in `jumps` arcs of height `power` above the straight line.
class JumpTweener final : public TweenCore {
public:
    JumpTweener(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& end, float power,
                int jumps);
    double speedDistance() const override;

protected:
    void startup() override;
    void render(double position, int loop, bool backward, bool callbacks) override;

private:
    std::function<Vec3()> get_;
    std::function<void(const Vec3&)> set_;
    Vec3 endArg_, start_{0}, end_{0};
    float power_;
    int jumps_;
};

}  // namespace wc::detail
