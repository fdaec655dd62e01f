#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wc {

class Scene;
class GameObject;

enum class LoadSceneMode { Single, Additive };
enum class LoadPriority { Low, BelowNormal, Normal, High };

// A scene load in progress. Progress climbs to 0.9 over a few frames (faster at high
// priority) and waits there while activation is not allowed; the scene appears at the
// end of the frame in which it completes.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    std::function<void(AsyncOperation&)> completed;
    Scene* scene() const { return scene_; }

private:
    friend class SceneManager;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    int unloadHandle = -1;
    int frames = 0;
    bool fileTaken = false;
    float progress_ = 0;
    bool done_ = false;
    Scene* scene_ = nullptr;
};

class SceneManager {
public:
    // content/build.json: {"scenes": ["scenes/Boot.json", ...]}; index = build index.
    static bool loadBuildList(const std::string& file);
    static int sceneCountInBuildSettings();
    static std::string buildScenePath(int buildIndex);
    static int buildIndexByName(const std::string& name);

    // Queued; done at the end of this frame.
    static void loadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> unloadSceneAsync(Scene* scene);
    // Starts reading and parsing the scene's file (and the templates it instances) on a
    // worker; its load takes the result. Loads asked for do this themselves. `then` runs
    // on the worker with the parsed scene (work ahead of its own, such as loading what
    // the scene's scripts will ask for); not when the read was already on its way.
    static void readAhead(int buildIndex, std::function<void(const nlohmann::json& scene)> then = {});
    // Run in the waiting frame that builds a load's scene ahead, after it (with the scene,
    // not yet listed, its objects without ids or hooks): work the load's
    // frame would otherwise wait for may be finished there. One a name; kept through runs.
    static void setBuiltAheadHook(const std::string& name, std::function<void(Scene* built)> fn);
    static void setBackgroundLoadingPriority(LoadPriority p) { priority_ = p; }
    static LoadPriority backgroundLoadingPriority() { return priority_; }

    // A new empty scene, loaded at once (tests and tools).
    static Scene* createScene(const std::string& name);
    // Loads a scene file at once, bypassing the build list (tests and tools).
    static Scene* loadSceneFileNow(const std::string& file, LoadSceneMode mode, int buildIndex = -1);

    static Scene* activeScene();
    static bool setActiveScene(Scene* s);
    static int sceneCount();  // loaded scenes, the persistent one not counted
    static Scene* sceneAt(int i);
    static Scene* sceneByName(const std::string& name);
    static Scene* sceneByHandle(int handle);
    static Scene* persistentScene();
    static void moveToPersistent(GameObject* root);
    // Loaded scenes then the persistent one.
    static void forEachLoadedScene(const std::function<void(Scene*)>& fn);

    using LoadedFn = std::function<void(Scene*, LoadSceneMode)>;
    static int addSceneLoaded(LoadedFn fn);
    static void removeSceneLoaded(int id);
    static int addSceneUnloaded(std::function<void(Scene*)> fn);
    static void removeSceneUnloaded(int id);

    // Frame loop: advances loads, performs those completed, then notifies.
    static void endOfFrame();
    static void reset();

private:
    static Scene* performLoad(int buildIndex, const std::string& file, LoadSceneMode mode, const AsyncOperation* op = nullptr);
    static void buildAhead(const AsyncOperation& op);
    static void dropBuiltAhead();
    static void takeFileAhead(const std::string& file);
    static void unload(Scene* s);
    static inline LoadPriority priority_ = LoadPriority::Normal;
};

}  // namespace wc
