/*
 * Drives the frame loop and ends the lifetime of objects. frame() advances the clocks, runs the
 * fixed steps, then the start, update and late update hooks with the registered systems between
 * them, and destroys what was queued near its end. destroy() marks an object and queues its
 * handle; destroyImmediate() runs the last hooks and frees it. The live list, its skip masks and
 * the start queue are shared with Lifecycle. resetRun() reseeds from the configuration that init()
 * stored.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/core/AheadWork.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/FileWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace wc {

namespace detail {
// A slot of gLive may be null, and gLiveSkip holds the hook mask for the same index. gLiveHoles
// corrects the count: 10 slots with 3 holes are 7 components.
extern std::vector<Component*> gLive;
extern std::vector<unsigned char> gLiveSkip;
extern std::vector<Component*> gPendingStart;
extern int gLiveHoles;
}  // namespace detail
using namespace detail;

namespace {
struct System {
    Phase phase;
    int order;
    std::string name;
    std::function<void()> fn;
};
struct Reset {
    std::string name;
    std::function<void()> fn;
};
// Keeps the handle, not the object: the object may be gone before its time comes, so the target is
// tested before use.
struct Delayed {
    std::shared_ptr<detail::Handle> target;
    double at;
};

EngineConfig gConfig;
bool gInit = false;
std::vector<System> gSystems;
std::vector<Reset> gResets;
std::vector<std::shared_ptr<detail::Handle>> gPendingDestroy;
std::vector<Delayed> gDelayedDestroy;
double gFixedAccum = 0;
// How far into a frame its own thread may take on work ahead.
constexpr std::chrono::microseconds kHelpAheadFor{4000};

void runPhase(Phase p) {
    // addSystem() keeps the list sorted, so one pass runs the systems of a phase in ascending
    // order.
    for (size_t i = 0; i < gSystems.size(); ++i)
        if (gSystems[i].phase == p) gSystems[i].fn();
}

template <class F> void forEachStarted(unsigned char hook, F&& f) {
    // New components registered during the loop wait for the next frame.
    size_t n = gLive.size();
    // A hook may make the list grow and move, so slots are read by index; an iterator could be
    // left dangling.
    for (size_t i = 0; i < n; ++i) {
        if (gLiveSkip[i] & hook) continue;  // read before the component: most skip here
        Component* c = gLive[i];
        if (c && c->started() && c->isActiveAndEnabled()) f(c);
    }
}

}  // namespace

void Engine::init(const EngineConfig& cfg) {
    gConfig = cfg;
    // Comes before the two loads below, which build their paths from the content folder.
    if (!cfg.contentDir.empty()) Assets::setContentDir(cfg.contentDir);
    Layers::load(Assets::contentDir() + "/layers.json");
    SceneManager::loadBuildList(Assets::contentDir() + "/build.json");
    Random::seed(cfg.seed);
    gInit = true;
}

bool Engine::initialized() { return gInit; }

std::string Engine::dataDir() {
    if (!gConfig.dataDir.empty()) return gConfig.dataDir;
    // A variable set to nothing counts as unset, or the path would start at the file system root.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/wildcall";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/wildcall";
    return "wildcall-data";
}

void Engine::setDataDir(const std::string& dir) { gConfig.dataDir = dir; }
const EngineConfig& Engine::config() { return gConfig; }

void Engine::addSystem(Phase phase, int order, const std::string& name, std::function<void()> fn) {
    // The first registration of a name wins; a later one is dropped without a message.
    for (auto& s : gSystems)
        if (s.name == name) return;
    gSystems.push_back({phase, order, name, std::move(fn)});
    // Stable, so equal orders keep their registration order: A at 10, B at 0 and C at 10 run as B,
    // A, C.
    std::stable_sort(gSystems.begin(), gSystems.end(), [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
}

bool Engine::hasSystem(const std::string& name) {
    for (auto& s : gSystems)
        if (s.name == name) return true;
    return false;
}

void Engine::onRunReset(const std::string& name, std::function<void()> fn) {
    for (auto& r : gResets)
        if (r.name == name) {
            // Unlike addSystem(), a repeated name replaces the function, which keeps its place in
            // the run order.
            r.fn = std::move(fn);
            return;
        }
    gResets.push_back({name, std::move(fn)});
}

void Engine::frame(float realDelta) {
    const auto frameStart = std::chrono::steady_clock::now();
    if (realDelta < 0) realDelta = 0;
    ++Time::frame_;
    Time::unscaledDelta_ = realDelta;
    Time::realtime_ += realDelta;
    Time::unscaledTime_ += realDelta;
    // Clamped first, then scaled: with a maximum of 1/3 and a scale of 0.5, a 0.5 s stall adds
    // about 0.167 to game time, while the unscaled clocks take the full 0.5.
    Time::delta_ = std::min(realDelta, Time::maxDelta_) * Time::timeScale_;
    Time::time_ += Time::delta_;

    runPhase(Phase::FrameBegin);

    // Fixed steps on game time; never more than the maximum delta allows.
    gFixedAccum += Time::delta_;
    // The 0.5 rounds to the nearest count: 1/3 over 0.02 gives 17 steps, and at least one is
    // allowed.
    int maxSteps = std::max(1, int(Time::maxDelta_ / Time::fixedDelta_ + 0.5f));
    int steps = 0;
    // A delta of 0.05 with steps of 0.02 runs two and carries 0.01 into the next frame. The 1e-9
    // lets a step through that rounding left a hair short.
    while (gFixedAccum + 1e-9 >= Time::fixedDelta_ && steps < maxSteps) {
        gFixedAccum -= Time::fixedDelta_;
        ++steps;
        Time::inFixed_ = true;
        Time::fixedTime_ += Time::fixedDelta_;
        forEachStarted(Component::kFixedUpdateHook, [](Component* c) { c->onFixedUpdate(); });
        runPhase(Phase::FixedStep);
        Time::inFixed_ = false;
    }
    // Backlog beyond the step limit is dropped, or slow frames would pile up ever more steps. At
    // time scale 2, a delta of 0.667 runs 17 steps, and the 0.327 left over is discarded.
    if (steps == maxSteps && gFixedAccum > Time::fixedDelta_) gFixedAccum = 0;

    // Start hooks of components enabled since the last frame. The queue is walked in
    // place: a start hook may destroy a component queued after it (its entry is then
    // cleared), and components enabled by a start hook wait for the next frame.
    size_t starting = gPendingStart.size();
    for (size_t i = 0; i < starting; ++i) {
        Component* c = gPendingStart[i];
        // Disabled ones are queued again when they are enabled.
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a second queue entry for the same component is skipped. The
        // update loop below then includes it in this same frame.
        c->started_ = true;
        c->onStart();
    }
    // Takes out just the entries walked above; those that start hooks appended stay for the next
    // frame.
    gPendingStart.erase(gPendingStart.begin(), gPendingStart.begin() + starting);

    forEachStarted(Component::kUpdateHook, [](Component* c) { c->onUpdate(); });
    Lifecycle::runRoutines(false);
    // Delayed destroys whose game time has come.
    for (size_t i = 0; i < gDelayedDestroy.size();) {
        if (Time::time_ + 1e-9 >= gDelayedDestroy[i].at) {
            // Called without a delay, so the object joins the pending queue and goes at the end of
            // this frame.
            if (Object* o = gDelayedDestroy[i].target->target) destroy(o);
            gDelayedDestroy.erase(gDelayedDestroy.begin() + i);
        } else {
            ++i;
        }
    }
    runPhase(Phase::Tweens);
    runPhase(Phase::Animation);
    forEachStarted(Component::kLateUpdateHook, [](Component* c) { c->onLateUpdate(); });
    runPhase(Phase::Render);
    Lifecycle::runRoutines(true);

    // Deferred destruction, in the order it was asked for.
    for (size_t i = 0; i < gPendingDestroy.size(); ++i)
        if (Object* o = gPendingDestroy[i]->target) destroyImmediate(o);
    // The loop reads the queue's size on each turn, so objects that onDestroy hooks queued
    // meanwhile have been handled too.
    gPendingDestroy.clear();
    SceneManager::endOfFrame();
    runPhase(Phase::FrameEnd);
    Lifecycle::compactLive();
    // A quick frame (the boot's, a load's waiting ones) spends part of what is left of its
    // time on the work ahead, so the frames that need its results find them made.
    if (Assets::loadsAhead()) AheadWork::help(frameStart + kHelpAheadFor);
}

void Engine::runFrames(int n, float dt) {
    for (int i = 0; i < n && !Application::quitRequested(); ++i) frame(dt);
}

void Engine::destroy(Object* o, float delay) {
    if (!o) return;
    if (delay > 0) {
        // Nothing is marked yet, so hooks keep running during the wait. At time scale 0.5 a delay
        // of 2 lasts 4 real seconds, if no frame is clamped.
        gDelayedDestroy.push_back({o->handle(), Time::time_ + delay});
        return;
    }
    if (o->isBeingDestroyed()) return;
    if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::error("destroy: a Transform cannot be destroyed; destroy its object");
            return;
        }
        c->markDestroying();
        // A removed component gets no later hooks, even before the end of the frame.
        if (c->gameObject() && c->gameObject()->activeInHierarchy()) Lifecycle::disableComponent(c);
        Lifecycle::stopRoutines(c);
        // From here isActiveAndEnabled() is false, so the frame loops pass over the component
        // until it is freed.
        c->removed_ = true;
    } else if (auto* g = dynamic_cast<GameObject*>(o)) {
        Lifecycle::markTree(g);
    }
    // By handle, since destroyImmediate() may free the object before the queue is reached.
    gPendingDestroy.push_back(o->handle());
}

namespace {
void disableTree(GameObject* go) {
    for (auto& c : go->components()) {
        Lifecycle::stopRoutines(c.get());
        Lifecycle::disableComponent(c.get());
    }
    for (int i = 0; i < go->childCount(); ++i) disableTree(go->child(i));
}
}  // namespace

void Engine::destroyImmediate(Object* o) {
    // A null target means the object has already been torn down, so a repeated request does
    // nothing.
    if (!o || !o->handle()->target) return;
    if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::error("destroy: a Transform cannot be destroyed; destroy its object");
            return;
        }
        GameObject* go = c->gameObject();
        c->markDestroying();
        Lifecycle::stopRoutines(c);
        Lifecycle::disableComponent(c);
        bool created = c->created_;
        c->removed_ = true;
        if (created) c->onDestroy();
        // Released after onDestroy, which can still be reached through references. The erase below
        // may free c, so nothing uses it afterwards.
        c->releaseHandle();
        Lifecycle::unregisterLive(c);
        auto& list = go->components_;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == c) {
                list.erase(list.begin() + i);
                ++GameObject::componentChanges_;
                break;
            }
        return;
    }
    auto* go = dynamic_cast<GameObject*>(o);
    if (!go) return;
    Lifecycle::markTree(go);
    // Hooks first, while the whole tree still exists: disable, then destroy.
    disableTree(go);
    // Parents come before their children: A with children B and C, and D under B, gives A, B, D,
    // C.
    std::vector<GameObject*> order;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        order.push_back(g);
        for (int i = 0; i < g->childCount(); ++i) collect(g->child(i));
    };
    collect(go);
    for (GameObject* g : order)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // A component that destroy() removed earlier in the frame still gets its onDestroy
            // here, provided it was created.
            if (c->removed_ && !c->created_) continue;
            bool created = c->created_;
            c->removed_ = true;
            if (created && !c->destroyHookRan_) {
                c->destroyHookRan_ = true;
                c->onDestroy();
            }
        }
    // A separate pass, so handles across the whole tree still resolve while any onDestroy hook
    // runs.
    for (GameObject* g : order) {
        for (auto& c : g->components_) {
            c->releaseHandle();
            Lifecycle::unregisterLive(c.get());
        }
        g->releaseHandle();
    }
    auto owned = go->detachOwned();
    owned.reset();
}

void Engine::forEachActiveComponent(GameObject* go, const std::function<void(Component*)>& fn) {
    if (!go) return;
    // The size is read again on each turn, so a component that fn appends is visited too.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->isActiveAndEnabled()) fn(c);
    }
}

void Engine::forEachLiveComponent(const std::function<void(Component*)>& fn) {
    // The bound is taken once, so components that fn creates are left out. Disabled ones are
    // included.
    size_t n = gLive.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = gLive[i]; c && !c->removed_ && c->created_) fn(c);
}

int Engine::liveComponentCount() { return int(gLive.size()) - gLiveHoles; }

void Engine::resetRun() {
    SceneManager::reset();  // destroys every object (their onDestroy hooks run)
    // The queues are emptied after the scenes go, because onDestroy hooks may have added to them.
    Lifecycle::clearRoutines();
    gPendingDestroy.clear();
    gDelayedDestroy.clear();
    gPendingStart.clear();
    Lifecycle::compactLive();
    gFixedAccum = 0;
    Time::reset();
    Application::reset();
    Random::seed(gConfig.seed);
    Assets::clearCache();
    // What the last run saved is on disk before the next one reads it.
    FileWriter::wait();
    // Runs last, in registration order, so the resets also clear what the onDestroy hooks left in
    // static state.
    for (auto& r : gResets) r.fn();
}

void Time::reset() {
    time_ = unscaledTime_ = realtime_ = fixedTime_ = 0;
    delta_ = unscaledDelta_ = 0;
    // Settings a run may have changed go back as well: 0.02 is 50 fixed steps per game second.
    fixedDelta_ = 0.02f;
    timeScale_ = 1.f;
    maxDelta_ = 1.f / 3.f;
    frame_ = 0;
    inFixed_ = false;
}

}  // namespace wc
