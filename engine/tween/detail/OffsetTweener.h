#pragma once
#include <functional>
#include <vector>

#include "engine/tween/detail/TweenCore.h"

namespace wc::detail {

// A vector moved through offsets from its start value at even steps of the eased time,
// from zero back to zero: the shape of punches and shakes.
class OffsetTweener final : public TweenCore {
public:
    OffsetTweener(std::function<Vec3()> get, std::function<void(const Vec3&)> set, std::vector<Vec3> offsets);

    // Offsets of a punch: `count` swings along `punch`, decaying, each return going
    // `elasticity` of the way past the start.
    static std::vector<Vec3> punchOffsets(const Vec3& punch, int count, float elasticity);
    // Offsets of a shake: `count` shakes of `strength` per axis, each direction turned by
    // up to `randomness` degrees from the opposite of the last one.
    static std::vector<Vec3> shakeOffsets(const Vec3& strength, int count, float randomness, bool ignoreZ, bool fadeOut);
    // Swings for a duration: `vibrato` per second, at least two.
    static int swingCount(int vibrato, float duration);

protected:
    void startup() override { start_ = get_(); }
    void render(double position, int loop, bool backward, bool callbacks) override;

private:
    std::function<Vec3()> get_;
    std::function<void(const Vec3&)> set_;
    std::vector<Vec3> offsets_;  // first and last are zero
    Vec3 start_{0};
};

}  // namespace wc::detail
