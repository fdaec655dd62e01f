// Thirty people at 720x1280 on the machine's GL (software on the build boxes): the
// primitive stick figures (sixteen parts each) against skinned bodies built from
// Bodies/Human, with a shadow map, with blob shadows and without shadows. The same rig
// and animator drive every kind. The table at the end puts the frame times side by side.
#include <benchmark/benchmark.h>

#include "bench/HeadlessEngine.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/animation/AnimationModule.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/render/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeCanvas.h"
#include "engine/render/Texture.h"

namespace {

using namespace wc;

// These values index kNames, arrive as the benchmark's argument (0 to 3) and are the keys of gMs,
// so a new or moved kind also means changing the names, the DenseRange and the bound in main.
enum Kind { Primitive, SkinnedShadowMap, SkinnedBlob, SkinnedNoShadow };
const char* kNames[] = {"primitive figures, no shadows", "skinned bodies, shadow map", "skinned bodies, blob shadows",
                        "skinned bodies, no shadows"};
// Milliseconds a frame by Kind, filled by Table while the benchmarks run and read by main
// afterwards.
std::map<int, double> gMs;

std::shared_ptr<Material> blobMaterial() {
    ShapeCanvas c(32, 32);
    c.fill([](Vec2 p) { return ShapeCanvas::circle(p, {0.5f, 0.5f}, 0.45f); }, {0, 0, 0, 0.45f});
    auto m = Material::create("Unlit/Transparent", "Blob");
    m->setMainTexture(c.texture("blob"));
    return m;
}

void buildScene(Kind kind) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 5, -9});
    cam->transform()->setRotation(quatFromEuler({22, 0, 0}));
    cam->addComponent<Camera>()->farClipPlane = 120;
    GameObject* sun = GameObject::create("Sun");
    sun->transform()->setRotation(quatFromEuler({50, -30, 0}));
    // Only SkinnedShadowMap turns on the light's shadows; the bodies' castShadows below follows
    // the same test.
    sun->addComponent<Light>()->shadows = kind == SkinnedShadowMap ? LightShadows::Soft : LightShadows::None;
    GameObject* ground = GameObject::create("Ground");
    ground->transform()->setLocalScale({4, 1, 6});
    ground->transform()->setPosition({0, 0, 15});
    ground->addComponent<MeshFilter>()->setMesh(Primitives::plane());
    auto grass = Material::create("Standard");
    grass->setColor({0.45f, 0.7f, 0.35f, 1});
    ground->addComponent<MeshRenderer>()->setSharedMaterial(grass);
    auto rig = Assets::loadTemplate(kind == Primitive ? "Characters/HumanoidRigVisual" : "Characters/HumanoidRig");
    // One material is shared by all thirty blobs; it stays null for the other kinds, which is what
    // skips the blob quads below.
    std::shared_ptr<Material> blob = kind == SkinnedBlob ? blobMaterial() : nullptr;
    for (int i = 0; i < 30; ++i) {
        // Five rows of six: figure 8 is column 2 of row 1, so x is (2 - 2.5) * 1.4 = -0.7 and z is
        // 2.2.
        Vec3 pos(float(i % 6 - 2.5f) * 1.4f, 0, float(i / 6) * 2.2f);
        // Spreads the headings from 150 to 209 degrees in a repeatable way: figure 8 gives 184 %
        // 60 = 4, hence 154.
        Quat rot = quatFromEuler({0, float(180 + i * 23 % 60 - 30), 0});
        GameObject* g = instantiate(*rig, pos, rot);
        if (kind != Primitive) {
            Body* b = g->addComponent<Body>();
            b->body.setPath("Bodies/Human");
            b->castShadows = kind == SkinnedShadowMap;
            b->build();
        }
        if (blob) {
            GameObject* s = GameObject::create("Blob");
            // As a child of the figure the blob moves along with it. The quad is turned to lie
            // flat and raised by 0.02, which keeps it from fighting with the ground plane for the
            // same depth.
            s->setParent(g, false);
            s->transform()->setLocalPosition({0, 0.02f, 0});
            s->transform()->setLocalRotation(quatFromEuler({90, 0, 0}));
            s->transform()->setLocalScale({0.8f, 0.8f, 0.8f});
            s->addComponent<MeshFilter>()->setMesh(Primitives::quad());
            auto* r = s->addComponent<MeshRenderer>();
            r->setSharedMaterial(blob);
            r->castShadows = false;
        }
    }
}

void BM_ThirtyFigures(benchmark::State& state) {
    Kind kind = Kind(state.range(0));
    auto surface = wc::bench::startOffscreenEngine(state, 720, 1280, installAnimation);
    // A null surface means the benchmark is already marked as skipped, so there is nothing to
    // build or time.
    if (!surface) return;
    buildScene(kind);
    // These frames run outside the timed loop, which keeps the scene's first updates out of the
    // result.
    Engine::runFrames(10);
    for (auto _ : state) {
        Engine::frame(1.f / 60.f);
        RenderPipeline::renderFrame(*surface);
        // Waits until GL has carried out the frame's commands; without it the loop could time
        // little more than handing them over.
        glFinish();
    }
    state.SetLabel(kNames[kind]);
    state.counters["draws"] = RenderPipeline::drawCallsLastFrame();
    Engine::resetRun();
}
// Real time is used because CPU time of the main thread would miss drawing done on other threads
// or on a GPU.
BENCHMARK(BM_ThirtyFigures)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Keeps each run's real time per frame for the table.
class Table : public benchmark::ConsoleReporter {
public:
    // The base class still prints its usual lines; failed runs are left out of the map and so get
    // no row in the table.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.iterations > 0 && !r.error_occurred) {
                std::string n = r.benchmark_name();
                // The kind follows the first slash of the run's name, and atoi stops at the next
                // non-digit: "BM_ThirtyFigures/2/min_time:2.000/real_time" gives 2.
                size_t slash = n.find('/');
                // The adjusted time is in the benchmark's own unit, set to milliseconds at
                // registration. A later run of the same kind replaces the earlier one.
                if (slash != std::string::npos) gMs[std::atoi(n.c_str() + slash + 1)] = r.GetAdjustedRealTime();
            }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Table table;
    gMs.clear();
    benchmark::RunSpecifiedBenchmarks(&table);
    std::printf("\n30 figures at 720x1280, ms a frame (goal: skinned with shadows no slower than the primitive figures)\n");
    // Kind 0 may be absent, for instance when a filter leaves it out. The base is then 0 and the
    // ratio column prints 0.00 instead of dividing by zero.
    double base = gMs.count(0) ? gMs[0] : 0;
    for (auto& [k, ms] : gMs)
        if (k >= 0 && k < 4)
            std::printf("  %-34s %8.2f ms  %5.2fx of primitive\n", kNames[k], ms, base > 0 ? ms / base : 0.0);
    benchmark::Shutdown();
    return 0;
}
