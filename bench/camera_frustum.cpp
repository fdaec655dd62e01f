// In-view tests of 1,000 boxes a frame, the way thrown objects and enemies ask, against
// projecting each box's eight corners into clip space.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/math/Bounds.h"
#include "game/camera/CameraFrustumHelper.h"

namespace {

constexpr int kBoxes = 1000;

// Spreads the centres over x -20 to 19, y -3 to 3 and z 0 to 99, so the list mixes boxes in view
// with ones outside. Box 85 sits at (-15, -2, 85), past the far distance of 80.
std::vector<wc::Bounds> boxes() {
    std::vector<wc::Bounds> out;
    for (int i = 0; i < kBoxes; ++i)
        out.emplace_back(wc::Vec3(float(i % 40) - 20.f, float(i % 7) - 3.f, float(i % 100)), wc::Vec3(1));
    return out;
}

void BM_FrustumBoxTests(benchmark::State& state) {
    game::CameraFrustumHelper h;
    // Position, angle, depth range and aspect must match the projection in
    // BM_ClipSpaceCornerTests, or the two timings cover different views.
    h.Update(wc::Vec3(0), wc::Quat(1, 0, 0, 0), 60, 0.3f, 80, 0.5625f);
    const std::vector<wc::Bounds> list = boxes();
    for (auto _ : state) {
        int seen = 0;
        for (const wc::Bounds& b : list) seen += h.IntersectsBox(b, 0);
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_FrustumBoxTests);

// Reference: a box is kept unless all eight corners lie beyond one clip-space side.
void BM_ClipSpaceCornerTests(benchmark::State& state) {
    // The camera sits unrotated at the origin, so the projection alone serves as the
    // view-projection matrix.
    const wc::Mat4 viewProj = glm::perspectiveLH(glm::radians(60.f), 0.5625f, 0.3f, 80.f);
    const std::vector<wc::Bounds> list = boxes();
    for (auto _ : state) {
        int seen = 0;
        for (const wc::Bounds& b : list) {
            int outside[6] = {0, 0, 0, 0, 0, 0};
            for (int c = 0; c < 8; ++c) {
                // Each bit of c picks the sign on one axis: c = 5 gives (1, -1, 1).
                const wc::Vec3 s((c & 1) ? 1.f : -1.f, (c & 2) ? 1.f : -1.f, (c & 4) ? 1.f : -1.f);
                const wc::Vec4 p = viewProj * wc::Vec4(b.center + s * b.extents, 1.f);
                // Comparing against w avoids the divide, so a corner with zero or negative w needs
                // no special case.
                outside[0] += p.x < -p.w;
                outside[1] += p.x > p.w;
                outside[2] += p.y < -p.w;
                outside[3] += p.y > p.w;
                outside[4] += p.z < -p.w;
                outside[5] += p.z > p.w;
            }
            bool in = true;
            for (int k = 0; k < 6; ++k) in = in && outside[k] < 8;
            seen += in;
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_ClipSpaceCornerTests);

}  // namespace

BENCHMARK_MAIN();
