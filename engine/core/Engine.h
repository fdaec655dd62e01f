#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace wc {

class Object;
class GameObject;
class Component;

struct EngineConfig {
    std::string contentDir;  // empty: WILDCALL_CONTENT or the source tree's content/
    std::string dataDir;     // empty: the user's data folder
    bool headless = true;
    uint32_t seed = 0;
};

// Points of the frame where engine modules hook in (see the frame order in the README).
enum class Phase {
    FrameBegin,  // platform events, input
    FixedStep,   // after each fixed step's onFixedUpdate: physics step and its events
    Tweens,      // tweens and delayed calls
    Animation,   // animation and particles
    Render,
    FrameEnd,    // after end-of-frame routines and deferred destruction
};

// The frame loop and the lifetime of objects.
class Engine {
public:
    static void init(const EngineConfig& cfg = {});
    static bool initialized();
    static const EngineConfig& config();
    // Where saves and logs go: the configured folder, else $XDG_DATA_HOME/wildcall or
    // ~/.local/share/wildcall.
    static std::string dataDir();
    static void setDataDir(const std::string& dir);

    // One frame. `realDelta` is the real time since the previous frame (the virtual clock
    // in headless runs and tests).
    static void frame(float realDelta);
    static void runFrames(int n, float dt = 1.f / 60.f);

    // Engine modules register once per process; their systems outlive run resets.
    static void addSystem(Phase phase, int order, const std::string& name, std::function<void()> fn);
    static bool hasSystem(const std::string& name);
    // Static state that outlives scene loads registers its reset here.
    static void onRunReset(const std::string& name, std::function<void()> fn);
    // A clean run in the same process: destroys every scene and object, resets time,
    // random and every registered static state; files on disk stay.
    static void resetRun();

    // Destruction is deferred to the end of the frame; `delaySeconds` waits game time first.
    static void destroy(Object* o, float delaySeconds = 0);
    static void destroyImmediate(Object* o);

    // Hook dispatch for modules (physics contacts, pause): calls `fn` on each live,
    // created component of `go` that is active and enabled.
    static void forEachActiveComponent(GameObject* go, const std::function<void(Component*)>& fn);
    static void forEachLiveComponent(const std::function<void(Component*)>& fn);
    static int liveComponentCount();

private:
    friend class Lifecycle;
};

inline void destroy(Object* o, float delay = 0) { Engine::destroy(o, delay); }

}  // namespace wc
