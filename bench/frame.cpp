// One headless frame of 2,000 objects, each with one component that updates, against a
// plain loop of the same virtual calls (the floor the engine's bookkeeping adds to).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

constexpr int kObjects = 2000;

class Spinner : public wc::Component {
public:
    float angle = 0;
    void onUpdate() override { angle += 90.f * wc::Time::deltaTime(); }
};

// The library may call a benchmark function several times while it settles on an iteration count,
// so the engine is initialised only when it isn't yet, while the run is reset on every call,
// before another 2,000 objects are created.
void startRun() {
    wc::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = (std::filesystem::temp_directory_path() / "wildcall-bench").string();
    if (!wc::Engine::initialized()) wc::Engine::init(cfg);
    wc::Engine::resetRun();
}

void BM_Frame2000Objects(benchmark::State& state) {
    startRun();
    for (int i = 0; i < kObjects; ++i) wc::GameObject::create("Spinner")->addComponent<Spinner>();
    // Runs once outside the timed loop, so one-off start work isn't counted as frame cost.
    wc::Engine::frame(1.f / 60.f);  // start hooks
    for (auto _ : state) wc::Engine::frame(1.f / 60.f);
    state.counters["objects"] = kObjects;
    wc::Engine::resetRun();
}
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond);

struct Plain {
    virtual ~Plain() = default;
    virtual void update(float dt) = 0;
};
struct PlainSpinner : Plain {
    float angle = 0;
    // The same sum as Spinner: at 1/60 s a call adds 90 / 60 = 1.5 to angle.
    void update(float dt) override { angle += 90.f * dt; }
};

void BM_PlainLoop2000Updates(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> all;
    for (int i = 0; i < kObjects; ++i) all.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto& p : all) p->update(1.f / 60.f);
        // Makes the compiler assume memory is read here, so the writes to angle must happen in
        // every iteration.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop2000Updates)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
