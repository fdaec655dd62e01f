/*
 * Moves a vector through a list of offsets added to the value read at startup, spending an equal
 * share of the eased fraction on each segment. The static builders make such lists for punches and
 * shakes from a swing count, which includes the last return to zero.
 */
#include "engine/tween/detail/OffsetTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Euler.h"

namespace wc::detail {

OffsetTweener::OffsetTweener(std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                             std::vector<Vec3> offsets)
    : get_(std::move(get)), set_(std::move(set)), offsets_(std::move(offsets)) {
    if (offsets_.empty() || offsets_.front() != Vec3(0)) offsets_.insert(offsets_.begin(), Vec3(0));
    if (offsets_.back() != Vec3(0)) offsets_.push_back(Vec3(0));
}

int OffsetTweener::swingCount(int vibrato, float duration) {
    // At 10 per second, 0.5 s gives 5. With fewer than two, the builders' loops would add no swing
    // at all.
    return std::max(2, int(float(std::max(vibrato, 0)) * std::max(duration, 0.f)));
}

std::vector<Vec3> OffsetTweener::punchOffsets(const Vec3& punch, int count, float elasticity) {
    elasticity = std::clamp(elasticity, 0.f, 1.f);
    std::vector<Vec3> out;
    out.reserve(size_t(count) + 1);
    out.push_back(Vec3(0));
    for (int i = 0; i < count - 1; ++i) {
        // With count 5 the factors are 1, 0.75, 0.5 and 0.25, so the closing zero continues the
        // fade.
        float decay = float(count - 1 - i) / float(count - 1);
        out.push_back(punch * decay * (i % 2 == 0 ? 1.f : -elasticity));
    }
    out.push_back(Vec3(0));
    return out;
}

std::vector<Vec3> OffsetTweener::shakeOffsets(const Vec3& strength, int count, float randomness, bool ignoreZ,
                                              bool fadeOut) {
    randomness = std::clamp(randomness, 0.f, 180.f);
    std::vector<Vec3> out;
    out.reserve(size_t(count) + 1);
    out.push_back(Vec3(0));
    Vec3 dir = ignoreZ ? Vec3(Random::insideUnitCircle(), 0) : Random::onUnitSphere();
    if (glm::length(dir) < 1e-4f) dir = axis::right;
    dir = glm::normalize(dir);
    for (int i = 0; i < count - 1; ++i) {
        float decay = fadeOut ? float(count - 1 - i) / float(count - 1) : 1.f;
        out.push_back(dir * strength * decay);
        // Next direction: roughly opposite, turned by a random angle about a random axis.
        Vec3 turnAxis = ignoreZ ? axis::forward : Random::onUnitSphere();
        if (glm::length(turnAxis) < 1e-4f) turnAxis = axis::up;
        float turn = Random::range(-randomness, randomness);
        dir = glm::normalize(angleAxis(turn, turnAxis) * -dir);
        if (ignoreZ) {
            // Drops any z the rotation left through rounding, so a flat shake stays flat.
            dir.z = 0;
            dir = glm::length(dir) < 1e-4f ? axis::right : glm::normalize(dir);
        }
    }
    out.push_back(Vec3(0));
    return out;
}

void OffsetTweener::render(double position, int, bool backward, bool) {
    // An ease that overshoots would otherwise index outside the list.
    float e = std::clamp(easedFraction(position, backward), 0.f, 1.f);
    float k = e * float(offsets_.size() - 1);
    // At e = 1 with 6 offsets k is 5; the cap makes i 4 and f 1, which lands on the last offset
    // and keeps i + 1 in range.
    size_t i = std::min(size_t(k), offsets_.size() - 2);
    float f = k - float(i);
    set_(start_ + offsets_[i] + (offsets_[i + 1] - offsets_[i]) * f);
}

}  // namespace wc::detail
