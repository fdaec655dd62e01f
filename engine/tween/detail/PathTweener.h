#pragma once
#include <functional>
#include <vector>

#include "engine/math/CurvePath.h"
#include "engine/tween/detail/TweenCore.h"

namespace wc::detail {

// A move through points from the position at the start, at constant speed along the path.
class PathTweener final : public TweenCore {
public:
    PathTweener(std::function<Vec3()> get, std::function<void(const Vec3&)> set, std::vector<Vec3> points,
                CurveType type, bool closed, int resolution);
    double speedDistance() const override;

protected:
    void startup() override;
    void render(double position, int loop, bool backward, bool callbacks) override;

private:
    CurvePath build(const Vec3& start) const;

    std::function<Vec3()> get_;
    std::function<void(const Vec3&)> set_;
    std::vector<Vec3> points_;
    CurveType type_;
    bool closed_;
    int resolution_;
    CurvePath path_;
};

}  // namespace wc::detail
