/*
 * Turns asset paths into keys, loads assets through the loader of their type and caches the
 * results, with the option of starting a load early on a worker. loadAheadErased queues the work
 * and leaves its task in gPending; loadErased takes that entry out, claims the task and moves its
 * result into gCache, or runs the loader itself when nothing was pending. gLock guards the cache,
 * pending, hooked and failed sets, and is not held while a loader runs. The loader and ahead-type
 * tables are read without it, so they must be filled before workers start.
 */
#include "engine/core/Assets.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/core/AheadWork.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace wc {
namespace fs = std::filesystem;
namespace {
std::string gContent;
std::unordered_map<std::string, std::shared_ptr<void>> gCache;
std::set<std::string> gReported;

// Loading ahead. The registrations are made at install, before any worker runs; the
// cache and the loads on their way are shared with the workers under one lock.
struct AheadType {
    // type_index has no default constructor, so the member needs some type to start from.
    std::type_index type = typeid(void);
    std::function<bool(const std::string&)> offMain;
    std::function<void(const std::string&)> hook;
    bool quick = false;
};
std::unordered_map<std::type_index, AheadType> gAheadTypes = {{typeid(Template*), {typeid(Template), {}, {}, true}}};  // by pointer type
struct Pending {
    std::shared_ptr<AheadWork::Task> task;
    // The outer pointer is a slot shared with the task's lambda: the task fills it, and loadErased
    // reads it only after the claim, so it needs no lock.
    std::shared_ptr<std::shared_ptr<void>> result;
};
std::atomic<bool> gAheadOn{true};
std::mutex gLock;
std::unordered_map<std::string, Pending> gPending;  // by cache key
std::set<std::string> gHooked;

// Keys that failed; true when newly added.
bool report(const std::string& cacheKey) {
    std::lock_guard<std::mutex> lock(gLock);
    return gReported.insert(cacheKey).second;
}
bool reported(const std::string& cacheKey) {
    std::lock_guard<std::mutex> lock(gLock);
    return gReported.count(cacheKey) > 0;
}

// The type name keeps two types apart that share a path: a template and another asset both keyed
// "Levels/L1" get separate entries.
std::string cacheKeyOf(std::type_index t, const std::string& key) { return std::string(t.name()) + "|" + key; }

std::string defaultContentDir() {
    if (const char* env = std::getenv("WILDCALL_CONTENT")) return env;
#ifdef WILDCALL_SOURCE_DIR
    return std::string(WILDCALL_SOURCE_DIR) + "/content";
#else
    return "content";
#endif
}

std::shared_ptr<Template> loadTemplateFile(const std::string& key) {
    std::string file = Assets::resourceFile(key, ".json");
    auto r = JsonLoad::readFile(file, "template");
    if (!r.ok()) return nullptr;
    if (!r.value.is_object()) {
        Log::error("template " + file + ": not a JSON object");
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->key = key;
    t->file = file;
    t->data = std::move(r.value);
    // Its nested templates are parsed on workers while this one is built.
    Assets::loadNamedTemplatesAhead(t->data);
    return t;
}
}  // namespace

std::unordered_map<std::type_index, Assets::Erased>& Assets::loaders() {
    static std::unordered_map<std::type_index, Erased> m = [] {
        std::unordered_map<std::type_index, Erased> init;
        init[typeid(Template)] = [](const std::string& k) -> std::shared_ptr<void> { return loadTemplateFile(k); };
        return init;
    }();
    return m;
}

// "Assets\Resources\Levels\L1.prefab" first gets forward slashes, then loses everything through
// "Resources/" (10 characters), then its extension, leaving "Levels/L1". A path without
// "Resources/" keeps its folders.
std::string Assets::keyFromPath(const std::string& path) {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    size_t r = p.find("Resources/");
    if (r != std::string::npos) p = p.substr(r + 10);
    size_t slash = p.find_last_of('/');
    size_t dot = p.find_last_of('.');
    // A dot before the last slash belongs to a folder: in "Packs.v2/Hero" the dot is at 5 and the
    // slash at 8, so nothing is cut.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) p = p.substr(0, dot);
    return p;
}

const std::string& Assets::contentDir() {
    if (gContent.empty()) gContent = defaultContentDir();
    return gContent;
}

void Assets::setContentDir(const std::string& dir) {
    gContent = dir;
    // Cached assets and remembered failures belong to the old folder.
    clearCache();
}

std::string Assets::resourceFile(const std::string& key, const std::string& ext) {
    return contentDir() + "/Resources/" + key + ext;
}

void Assets::clearCache() {
    // Must come before the lock: running loads and hooks may take gLock to start further loads, so
    // waiting for them while holding it would deadlock.
    AheadWork::settle();
    std::lock_guard<std::mutex> lock(gLock);
    gPending.clear();
    gHooked.clear();
    gCache.clear();
    gReported.clear();
}

void Assets::allowAheadErased(std::type_index pointer, std::type_index t, std::function<bool(const std::string&)> offMain,
                              std::function<void(const std::string&)> hook, bool quick) {
    gAheadTypes.insert_or_assign(pointer, AheadType{t, std::move(offMain), std::move(hook), quick});
}

void Assets::setLoadAhead(bool on) {
    // Tasks taken off the queue stay in gPending; a later load that claims one runs it on its own
    // thread.
    if (!on) AheadWork::settle();
    gAheadOn = on;
}

bool Assets::loadsAhead() { return gAheadOn; }

namespace {
void templatesBelow(const nlohmann::json& j, int depth, const std::function<void(const std::string&)>& fn) {
    // The depth limit bounds the recursion; anything nested deeper is passed over. A name that
    // occurs twice is handed to fn twice, and loadAheadErased drops the repeat.
    if (depth > JsonLoad::kMaxDepth || !j.is_structured()) return;
    if (j.is_object())
        if (auto t = j.find("template"); t != j.end() && t->is_string()) fn(t->get<std::string>());
    for (const auto& v : j) templatesBelow(v, depth + 1, fn);
}
}  // namespace

void Assets::forEachNamedTemplate(const nlohmann::json& data, const std::function<void(const std::string&)>& fn) {
    templatesBelow(data, 0, fn);
}

void Assets::loadNamedTemplatesAhead(const nlohmann::json& data) {
    if (!gAheadOn) return;
    forEachNamedTemplate(data, [](const std::string& path) { loadAhead<Template>(path); });
    TypeRegistry::loadAssetsAhead(data);
}

void Assets::loadAheadErased(std::type_index pointer, const std::string& path) {
    if (!gAheadOn) return;
    auto at = gAheadTypes.find(pointer);
    if (at == gAheadTypes.end() || path.empty()) return;
    std::string key = keyFromPath(path);
    const AheadType& type = at->second;
    std::type_index t = type.type;
    if (type.offMain && !type.offMain(key)) return;
    std::string cacheKey = cacheKeyOf(t, key);
    std::lock_guard<std::mutex> lock(gLock);
    // Checked and queued under one lock, so two threads asking for the same key cannot both start
    // it. Keys that already failed are not tried again until clearCache.
    if (gCache.count(cacheKey) || gPending.count(cacheKey) || gReported.count(cacheKey)) return;
    if (type.hook) {
        if (!gHooked.insert(cacheKey).second) return;
        auto hook = type.hook;
        AheadWork::queue([hook, key] { hook(key); }, true);  // never claimed: its lines are dropped
        return;
    }
    auto lit = loaders().find(t);
    if (lit == loaders().end()) return;
    auto result = std::make_shared<std::shared_ptr<void>>();
    Erased loader = lit->second;
    // A loader that gives nothing leaves the slot null, which loadErased then reports as a failed
    // load.
    auto task = AheadWork::queue([loader, key, path, result] {
        JsonLoad::guard("asset", path, [&] { *result = loader(key); });
    }, type.quick);
    gPending[cacheKey] = {std::move(task), std::move(result)};
}

std::shared_ptr<void> Assets::loadErased(std::type_index t, const std::string& path) {
    std::string key = keyFromPath(path);
    std::string cacheKey = cacheKeyOf(t, key);
    Pending ahead;
    {
        std::lock_guard<std::mutex> lock(gLock);
        if (auto it = gCache.find(cacheKey); it != gCache.end()) return it->second;
        if (auto it = gPending.find(cacheKey); it != gPending.end()) {
            // Removing the entry under the lock makes this call its only claimer. The claim itself
            // happens after the lock is released, since the loader may need gLock for nested
            // assets.
            ahead = std::move(it->second);
            gPending.erase(it);
        }
    }
    auto lit = loaders().find(t);
    std::shared_ptr<void> v;
    if (lit == loaders().end()) {
        if (report(cacheKey)) Log::error("assets: no loader for the type of \"" + path + "\"");
        return nullptr;
    }
    // A failure is remembered too: a bad file is read and reported once, not every frame.
    if (reported(cacheKey)) return nullptr;
    if (ahead.task) {
        // The slot may still be being written until the claim returns; the task's log lines also
        // come out here, ahead of the failure line below.
        AheadWork::claim(ahead.task);
        v = std::move(*ahead.result);
    } else {
        JsonLoad::guard("asset", path, [&] { v = lit->second(key); });
    }
    if (!v) {
        report(cacheKey);
        Log::error("assets: cannot load \"" + path + "\" (key " + key + ")");
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(gLock);
    gCache[cacheKey] = v;
    return v;
}

}  // namespace wc
