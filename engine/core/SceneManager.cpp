/*
 * Keeps the loaded scenes, a persistent scene and a queue of loads and unloads that endOfFrame
 * works through in order. A queued load goes in stages: readAhead parses its file on a worker,
 * takeFileAhead collects the result, buildAhead may make the objects without ids or hooks, and
 * performLoad lists the scene, gives out ids and runs hooks and listeners. The early stages may be
 * skipped, as performLoad does whatever is still undone. State lives in file-level variables, and
 * reset clears what belongs to one run.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/AheadWork.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace wc {
namespace {
std::vector<std::string> gBuildList;
std::vector<std::unique_ptr<Scene>> gScenes;
std::unique_ptr<Scene> gPersistent;
// Points into gScenes, or is null; unload must clear it before the scene is erased.
Scene* gActive = nullptr;
int gNextHandle = 1;
std::vector<std::shared_ptr<AsyncOperation>> gOps;
std::map<int, SceneManager::LoadedFn> gLoaded;
std::map<int, std::function<void(Scene*)>> gUnloaded;
// Shared by both listener maps. Ids only grow and the maps are sorted, so listeners run in the
// order they were added.
int gNextCb = 1;
// Scene files being read on a worker, by full path.
struct Ahead {
    std::shared_ptr<AheadWork::Task> task;
    std::shared_ptr<JsonLoad::Result> result;
};
// An entry stays until buildAhead or performLoad uses it up, or until a reset; while it is here,
// readAhead does not read the file again.
std::map<std::string, Ahead> gAhead;
// Scenes of loads waiting for their frame, built ahead in one of their waiting frames:
// objects made and their fields set, no ids or hooks yet (ObjectBuilder::holdIds).
struct BuiltAhead {
    std::unique_ptr<Scene> scene;
    std::vector<Ref<GameObject>> roots;
    std::unique_ptr<std::vector<Object*>> made;  // in the order made
};
// Keyed by the operation's address, which stays valid because gOps holds the operation until its
// load is done, and performLoad removes the entry first.
std::map<const AsyncOperation*, BuiltAhead> gBuilt;
// Kept through run resets: modules add theirs once, at install.
std::map<std::string, std::function<void(Scene*)>>& builtAheadHooks() {
    // A local static is constructed on first use, so a module may register before this file's own
    // globals exist.
    static std::map<std::string, std::function<void(Scene*)>> hooks;
    return hooks;
}

// Also forms the keys of gAhead, so each lookup there has to go through this function to match.
std::string fullPathOf(const std::string& file) {
    if (!file.empty() && file[0] != '/') return Assets::contentDir() + "/" + file;
    return file;
}

// "scenes/Cave.json" gives "Cave".
std::string sceneNameOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// A parsed scene is a large tree of small blocks: a worker frees it, not the frame that
// built the scene (it frees it here when no worker is to be had).
void freeAhead(nlohmann::json&& data) {
    // Without workers nothing is moved out, and the caller's value is freed when it goes out of
    // scope.
    if (!Assets::loadsAhead()) return;
    auto held = std::make_shared<nlohmann::json>(std::move(data));
    // Nulled inside the task so that the tree is freed there, whoever drops the last reference.
    AheadWork::queue([held] { *held = nullptr; });
}

// Makes sure there is a scene to put objects in. With scenes loaded but none active, it returns
// the first without making it active.
Scene* defaultScene() {
    if (gScenes.empty()) {
        gScenes.push_back(std::make_unique<Scene>("Untitled", "", -1, gNextHandle++));
        gActive = gScenes.back().get();
    }
    return gActive ? gActive : gScenes.front().get();
}

// How many endOfFrame passes a load takes at each priority, counting the one that builds the
// scene.
int framesFor(LoadPriority p) {
    switch (p) {
        case LoadPriority::High: return 2;
        case LoadPriority::Normal: return 4;
        case LoadPriority::BelowNormal: return 6;
        case LoadPriority::Low: return 8;
    }
    return 4;
}
}  // namespace

bool SceneManager::loadBuildList(const std::string& file) {
    // Cleared before reading, so a failed read leaves an empty list and not the previous one.
    gBuildList.clear();
    auto r = JsonLoad::readFile(file, "build list");
    if (r.status == JsonLoad::Status::Missing) {
        Log::warn("build list " + file + " not found; no scenes by index");
        return false;
    }
    if (!r.ok()) return false;
    const auto& j = r.value;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Log::error("build list " + file + ": expected {\"scenes\": [paths]}");
        return false;
    }
    int i = 0;
    for (auto& s : j["scenes"]) {
        if (!s.is_string()) Log::error("build list " + file + ": /scenes/" + std::to_string(i) + " is not a path; skipped");
        // A bad entry still takes a slot, as an empty path, so later scenes keep their index: in
        // ["a.json", 5, "b.json"], "b.json" stays 2.
        gBuildList.push_back(s.is_string() ? s.get<std::string>() : "");
        ++i;
    }
    return true;
}

int SceneManager::sceneCountInBuildSettings() { return int(gBuildList.size()); }

std::string SceneManager::buildScenePath(int i) {
    return (i >= 0 && i < int(gBuildList.size())) ? gBuildList[i] : std::string();
}

// Matches either the bare scene name or the path as listed; the first match wins.
int SceneManager::buildIndexByName(const std::string& name) {
    for (int i = 0; i < int(gBuildList.size()); ++i)
        if (sceneNameOf(gBuildList[i]) == name || gBuildList[i] == name) return i;
    return -1;
}

void SceneManager::loadScene(int buildIndex, LoadSceneMode mode) {
    auto op = loadSceneAsync(buildIndex, mode);
    // Far above any count from framesFor, so no waiting is left. The load still queues behind
    // operations asked for earlier.
    if (op) op->frames = 1 << 20;  // completes at the end of this frame
}

void SceneManager::loadScene(const std::string& name, LoadSceneMode mode) {
    int i = buildIndexByName(name);
    if (i < 0) {
        Log::error("loadScene: no scene named \"" + name + "\" in the build list");
        return;
    }
    loadScene(i, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= int(gBuildList.size())) {
        Log::error("loadScene: build index " + std::to_string(buildIndex) + " is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    op->mode = mode;
    gOps.push_back(op);
    // Reading starts at once, so the frames the load has to wait also cover the parsing.
    readAhead(buildIndex);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name, LoadSceneMode mode) {
    int i = buildIndexByName(name);
    if (i < 0) {
        Log::error("loadScene: no scene named \"" + name + "\" in the build list");
        return nullptr;
    }
    return loadSceneAsync(i, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(Scene* s) {
    if (!s || s == gPersistent.get()) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->unload = true;
    // Holds the handle and not the pointer, because the scene may be gone when the turn comes, for
    // example through a Single load ahead in the queue. The operation then just completes.
    op->unloadHandle = s->handle();
    op->frames = 1 << 20;
    gOps.push_back(op);
    return op;
}

// `then` runs on the worker, after a successful read. It is not called for a file that is already
// listed in gAhead.
void SceneManager::readAhead(int buildIndex, std::function<void(const nlohmann::json& scene)> then) {
    if (buildIndex < 0 || buildIndex >= int(gBuildList.size()) || !Assets::loadsAhead()) return;
    std::string full = fullPathOf(gBuildList[size_t(buildIndex)]);
    if (full.empty() || gAhead.count(full)) return;
    auto result = std::make_shared<JsonLoad::Result>();
    // The task shares ownership of the result, so it can still write to it after reset has dropped
    // the gAhead entry.
    auto task = AheadWork::queue([full, result, then = std::move(then)] {
        *result = JsonLoad::readFile(full, "scene", true);
        if (result->ok()) Assets::loadNamedTemplatesAhead(result->value);
        if (result->ok() && then) then(result->value);
    }, true);
    gAhead[full] = {std::move(task), std::move(result)};
}

void SceneManager::takeFileAhead(const std::string& file) {
    auto it = gAhead.find(fullPathOf(file));
    if (it == gAhead.end() || !it->second.result) return;
    // The result may be read only after the claim, since until then the worker may be writing to
    // it. The entry stays in gAhead for buildAhead or performLoad.
    AheadWork::claim(it->second.task);
    if (!it->second.result->ok()) return;
    // The templates its entries name, too: in the cache when the build asks for them.
    Assets::forEachNamedTemplate(it->second.result->value, [](const std::string& path) { Assets::loadTemplate(path); });
}

Scene* SceneManager::createScene(const std::string& name) {
    gScenes.push_back(std::make_unique<Scene>(name, "", -1, gNextHandle++));
    return gScenes.back().get();
}

Scene* SceneManager::loadSceneFileNow(const std::string& file, LoadSceneMode mode, int buildIndex) {
    // Does the whole load before returning, outside the queue.
    return performLoad(buildIndex, file, mode);
}

Scene* SceneManager::activeScene() { return defaultScene(); }

bool SceneManager::setActiveScene(Scene* s) {
    for (auto& sc : gScenes)
        if (sc.get() == s) {
            gActive = s;
            return true;
        }
    return false;
}

int SceneManager::sceneCount() { return int(gScenes.size()); }
Scene* SceneManager::sceneAt(int i) { return (i >= 0 && i < int(gScenes.size())) ? gScenes[i].get() : nullptr; }

Scene* SceneManager::sceneByName(const std::string& name) {
    for (auto& s : gScenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::sceneByHandle(int h) {
    for (auto& s : gScenes)
        if (s->handle() == h) return s.get();
    return nullptr;
}

Scene* SceneManager::persistentScene() {
    // Kept out of gScenes, so a Single load leaves it alone and lookups by name or handle do not
    // find it. Handle 0 cannot clash, as the others start at 1.
    if (!gPersistent) gPersistent = std::make_unique<Scene>("DontDestroyOnLoad", "", -1, 0);
    return gPersistent.get();
}

void SceneManager::moveToPersistent(GameObject* root) {
    if (!root || root->parent()) return;
    Scene* p = persistentScene();
    if (root->scene() == p) return;
    Scene* from = root->scene();
    // Ownership goes from one scene to the other. When the old scene does not list the object as a
    // root, release gives null and nothing moves.
    auto owned = from ? from->release(root) : nullptr;
    if (owned) p->adopt(std::move(owned));
}

void SceneManager::forEachLoadedScene(const std::function<void(Scene*)>& fn) {
    defaultScene();
    // Goes by index and rereads the size, because fn may load scenes and make the vector
    // reallocate.
    for (size_t i = 0; i < gScenes.size(); ++i) fn(gScenes[i].get());
    if (gPersistent) fn(gPersistent.get());
}

int SceneManager::addSceneLoaded(LoadedFn fn) {
    gLoaded[gNextCb] = std::move(fn);
    return gNextCb++;
}
void SceneManager::removeSceneLoaded(int id) { gLoaded.erase(id); }
int SceneManager::addSceneUnloaded(std::function<void(Scene*)> fn) {
    gUnloaded[gNextCb] = std::move(fn);
    return gNextCb++;
}
void SceneManager::removeSceneUnloaded(int id) { gUnloaded.erase(id); }

void SceneManager::unload(Scene* s) {
    // Objects first (their hooks may still look at the scene), then the scene itself.
    while (s->rootCount() > 0) {
        // Takes the last root and asks for the count again each time, as hooks may change the list
        // during the destruction.
        GameObject* r = s->root(s->rootCount() - 1);
        Engine::destroyImmediate(r);
    }
    s->loaded_ = false;
    // Runs on a copy so that listeners may add or remove listeners. The scene is empty by now but
    // still listed, and its pointer is valid until the erase below.
    auto cbs = gUnloaded;
    for (auto& [id, fn] : cbs) fn(s);
    for (size_t i = 0; i < gScenes.size(); ++i)
        if (gScenes[i].get() == s) {
            if (gActive == s) gActive = nullptr;
            gScenes.erase(gScenes.begin() + i);
            break;
        }
    if (!gActive && !gScenes.empty()) gActive = gScenes.front().get();
}

// Finishes a load from whichever stage it has reached: built ahead, parsed ahead or not started.
// Returns null when the file cannot be used.
Scene* SceneManager::performLoad(int buildIndex, const std::string& file, LoadSceneMode mode, const AsyncOperation* op) {
    std::string full = fullPathOf(file);
    BuiltAhead ahead;
    if (auto it = gBuilt.find(op); op && it != gBuilt.end()) {
        ahead = std::move(it->second);
        gBuilt.erase(it);
    }
    // Stays empty when the scene was built ahead, since buildAhead has already handed that data
    // off to be freed.
    JsonLoad::Result r;
    std::unique_ptr<Scene> made = std::move(ahead.scene);
    if (!made) {
        if (auto it = gAhead.find(full); it != gAhead.end()) {
            AheadWork::claim(it->second.task);
            r = std::move(*it->second.result);
            gAhead.erase(it);
        } else {
            r = JsonLoad::readFile(full, "scene", true);
            if (r.ok()) Assets::loadNamedTemplatesAhead(r.value);
        }
        // This and the checks below come before any unloading, so an unusable file leaves the
        // loaded scenes as they are.
        if (!r.ok()) return nullptr;
        const nlohmann::json& data = r.value;
        if (!data.is_object()) {
            Log::error("scene " + full + ": not a JSON object; load skipped");
            return nullptr;
        }
        auto roots = data.find("roots");
        if (roots == data.end() || !roots->is_array()) {
            Log::error("scene " + full + ": /roots: a scene needs a \"roots\" list; load skipped");
            return nullptr;
        }
        std::string name = sceneNameOf(file);
        if (auto n = data.find("name"); n != data.end()) {
            if (n->is_string()) name = n->get<std::string>();
            else Log::error("scene " + full + ": /name must be a string; named " + name);
        }
        made = std::make_unique<Scene>(name, file, buildIndex, -1);
    }
    if (mode == LoadSceneMode::Single) {
        // unload erases from gScenes, so the loop needs its own list.
        std::vector<Scene*> old;
        for (auto& s : gScenes) old.push_back(s.get());
        for (Scene* s : old) unload(s);
    }
    // Taken here and not when the scene was made, so handles follow the order in which scenes go
    // live.
    made->handle_ = gNextHandle++;
    gScenes.push_back(std::move(made));
    Scene* s = gScenes.back().get();
    // Set before the hooks run, so a hook that asks for the active scene gets the new one after a
    // Single load.
    if (mode == LoadSceneMode::Single || !gActive) gActive = s;
    if (ahead.made) {
        // Built ahead: its objects take their ids now, as if made here.
        ObjectBuilder::giveIds(*ahead.made);
        JsonLoad::guard("scene", full, [&] { Loader::finishRoots(ahead.roots); });
    } else {
        JsonLoad::guard("scene", full, [&] { Loader::buildScene(s, r.value, full); });
    }
    // The copy lets listeners change the list; the lookup in gLoaded skips one that an earlier
    // listener removed. A listener added here waits for the next load.
    auto cbs = gLoaded;
    for (auto& [id, fn] : cbs)
        if (gLoaded.count(id)) fn(s, mode);
    freeAhead(std::move(r.value));
    return s;
}

// Makes the objects of a waiting load early, or returns quietly when that is not possible yet;
// endOfFrame may ask again in each frame the load waits.
void SceneManager::buildAhead(const AsyncOperation& op) {
    if (!Assets::loadsAhead() || gBuilt.count(&op)) return;
    const std::string& file = gBuildList[size_t(op.buildIndex)];
    std::string full = fullPathOf(file);
    auto it = gAhead.find(full);
    // Only asks whether the task is done and does not claim it, so this call does not wait for the
    // worker.
    if (it == gAhead.end() || !it->second.result || !AheadWork::done(it->second.task)) return;
    // Data the load would complain about is left to it.
    const JsonLoad::Result& r = *it->second.result;
    if (!r.ok() || !r.value.is_object()) return;
    const nlohmann::json& data = r.value;
    auto roots = data.find("roots");
    auto n = data.find("name");
    if (roots == data.end() || !roots->is_array() || (n != data.end() && !n->is_string())) return;
    BuiltAhead b;
    // Not put in gScenes, so lookups cannot find it before the load. performLoad replaces the -1
    // handle.
    b.scene = std::make_unique<Scene>(n != data.end() ? n->get<std::string>() : sceneNameOf(file), file, op.buildIndex, -1);
    b.made = std::make_unique<std::vector<Object*>>();
    // Every object made until the matching null call lands in this list, so nothing but this scene
    // may be built in between.
    ObjectBuilder::holdIds(b.made.get());
    JsonLoad::guard("scene", full, [&] { b.roots = Loader::buildRoots(b.scene.get(), data, full); });
    ObjectBuilder::holdIds(nullptr);
    // `r` and `data` refer to this value, and `it` is erased next, so none of them may be used
    // below.
    freeAhead(std::move(it->second.result->value));
    gAhead.erase(it);
    Scene* built = b.scene.get();
    gBuilt[&op] = std::move(b);
    for (auto& [name, hook] : builtAheadHooks()) hook(built);
}

// Setting a hook again under the same name replaces the earlier one.
void SceneManager::setBuiltAheadHook(const std::string& name, std::function<void(Scene*)> fn) { builtAheadHooks()[name] = std::move(fn); }

void SceneManager::dropBuiltAhead() {
    for (auto& [op, b] : gBuilt) {
        // Has to come before the destruction, because `made` holds plain pointers to these
        // objects.
        ObjectBuilder::giveIds(*b.made);
        while (b.scene->rootCount() > 0) Engine::destroyImmediate(b.scene->root(b.scene->rootCount() - 1));
    }
    gBuilt.clear();
}

void SceneManager::endOfFrame() {
    // Loads advance one at a time, in the order asked for.
    if (gOps.empty()) return;
    std::vector<std::shared_ptr<AsyncOperation>> done;
    bool built = false;  // a scene was built in this frame
    for (size_t i = 0; i < gOps.size(); ++i) {
        // A copy of the shared pointer, as hooks run by a load may queue more operations and
        // reallocate gOps. Those are reached in this same pass.
        auto op = gOps[i];
        // Once the first operation is done the next may advance in the same pass; a load that must
        // wait ends the loop further down.
        if (i > 0 && !gOps[0]->done_) break;
        if (op->unload) {
            if (Scene* s = sceneByHandle(op->unloadHandle)) unload(s);
            op->progress_ = 1;
            op->done_ = true;
            done.push_back(op);
            continue;
        }
        int need = framesFor(priority_);
        op->frames++;
        // The last frame of a load spent waiting takes its file (parsed on a worker since
        // the load was asked for, or here when none got to it), so the frame that builds
        // the scene does not parse it; not a frame that has just built another scene.
        // Its objects are made in a later frame it still waits (this one, when the next
        // builds it); they take their ids and hooks in the frame of the load.
        const bool waits = op->frames < need || !op->allowSceneActivation;
        // At Normal priority, need is 4: passes 1 and 2 only count, pass 3 takes the file and
        // tries to build ahead, and pass 4 performs the load. While activation is held back, pass
        // 3 only takes the file and later passes build.
        if (!op->fileTaken && !built && op->frames >= need - 1) {
            op->fileTaken = true;
            takeFileAhead(gBuildList[size_t(op->buildIndex)]);
            if (waits && op->frames + 1 >= need && op->allowSceneActivation) buildAhead(*op);
        } else if (op->fileTaken && waits && !built) {
            buildAhead(*op);
        }
        // Stops at 0.9 until the scene is in: pass 2 of 4 gives 0.45, and a load held back by
        // allowSceneActivation rests at 0.9.
        op->progress_ = std::min(0.9f, 0.9f * float(std::min(op->frames, need)) / float(need));
        if (op->frames < need || !op->allowSceneActivation) break;
        // A refused file gives a null scene, but the operation still completes, so it does not
        // block the queue.
        op->scene_ = performLoad(op->buildIndex, gBuildList[op->buildIndex], op->mode, op.get());
        built = true;
        op->progress_ = 1;
        op->done_ = true;
        done.push_back(op);
    }
    // Removed before the callbacks run, so these find a queue without the finished operations,
    // which `done` keeps alive.
    gOps.erase(std::remove_if(gOps.begin(), gOps.end(), [](auto& o) { return o->done_; }), gOps.end());
    for (auto& op : done)
        if (op->completed) op->completed(*op);
}

void SceneManager::reset() {
    // The old run's listeners are not told: a run reset is not a scene unload.
    gLoaded.clear();
    gUnloaded.clear();
    dropBuiltAhead();
    std::vector<Scene*> all;
    for (auto& s : gScenes) all.push_back(s.get());
    for (Scene* s : all) unload(s);
    // Goes after the other scenes, so the hooks of their objects can still reach the persistent
    // ones.
    if (gPersistent) {
        while (gPersistent->rootCount() > 0) Engine::destroyImmediate(gPersistent->root(gPersistent->rootCount() - 1));
        gPersistent.reset();
    }
    gScenes.clear();
    gActive = nullptr;
    // Operations still waiting are dropped without a call to their completed callback.
    gOps.clear();
    gAhead.clear();
    priority_ = LoadPriority::Normal;
}

}  // namespace wc
