#include "engine/core/Assets.h"

#include <filesystem>
#include <set>

#include "engine/core/JsonLoad.h"
#include "engine/core/Log.h"

namespace wc {
namespace fs = std::filesystem;
namespace {
std::string gContent;
std::unordered_map<std::string, std::shared_ptr<void>> gCache;
std::set<std::string> gReported;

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

std::string Assets::keyFromPath(const std::string& path) {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    size_t r = p.find("Resources/");
    if (r != std::string::npos) p = p.substr(r + 10);
    size_t slash = p.find_last_of('/');
    size_t dot = p.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) p = p.substr(0, dot);
    return p;
}

const std::string& Assets::contentDir() {
    if (gContent.empty()) gContent = defaultContentDir();
    return gContent;
}

void Assets::setContentDir(const std::string& dir) {
    gContent = dir;
    clearCache();
}

std::string Assets::resourceFile(const std::string& key, const std::string& ext) {
    return contentDir() + "/Resources/" + key + ext;
}

void Assets::clearCache() {
    gCache.clear();
    gReported.clear();
}

std::shared_ptr<void> Assets::loadErased(std::type_index t, const std::string& path) {
    std::string key = keyFromPath(path);
    std::string cacheKey = std::string(t.name()) + "|" + key;
    if (auto it = gCache.find(cacheKey); it != gCache.end()) return it->second;
    auto lit = loaders().find(t);
    std::shared_ptr<void> v;
    if (lit == loaders().end()) {
        if (gReported.insert(cacheKey).second) Log::error("assets: no loader for the type of \"" + path + "\"");
        return nullptr;
    }
    // A failure is remembered too: a bad file is read and reported once, not every frame.
    if (gReported.count(cacheKey)) return nullptr;
    JsonLoad::guard("asset", path, [&] { v = lit->second(key); });
    if (!v) {
        gReported.insert(cacheKey);
        Log::error("assets: cannot load \"" + path + "\" (key " + key + ")");
        return nullptr;
    }
    gCache[cacheKey] = v;
    return v;
}

}  // namespace wc
