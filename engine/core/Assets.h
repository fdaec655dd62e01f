#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace wc {

// A parsed object template (JSON) from content/Resources.
struct Template {
    std::string key;   // "Levels/Level1"
    std::string file;  // absolute file it came from
    nlohmann::json data;
};

// Loading of packed assets by path. A path keeps what follows its "Resources" piece and
// drops its extension ("Assets/Resources/Levels/L1.prefab" -> "Levels/L1"); each asset
// type registers a loader for its keys, and loaded assets are cached by key.
class Assets {
public:
    static std::string keyFromPath(const std::string& path);

    template <class T> using Loader = std::function<std::shared_ptr<T>(const std::string& key)>;
    template <class T> static void registerLoader(Loader<T> fn) {
        loaders()[typeid(T)] = [fn](const std::string& k) -> std::shared_ptr<void> { return fn(k); };
    }
    // Null (and one log line per key) when missing or unloadable.
    template <class T> static std::shared_ptr<T> load(const std::string& path) {
        return std::static_pointer_cast<T>(loadErased(typeid(T), path));
    }
    static std::shared_ptr<Template> loadTemplate(const std::string& path) { return load<Template>(path); }

    // Loading ahead: a type whose loader touches only its own data (no GL, no scene) may
    // load on a worker; `offMain` picks the keys it may for (all when empty). A later load
    // takes the result (waiting for it when it is still being made), so the asset and the
    // log lines are those of a load made then.
    // `quick`: its loads take a few milliseconds at most (a frame with time left may run them).
    template <class T> static void allowAhead(std::function<bool(const std::string& key)> offMain = {}, bool quick = false) {
        allowAheadErased(typeid(T*), typeid(T), std::move(offMain), {}, quick);
    }
    // Instead of loading, a type may run `hook` on a worker: work that helps its later
    // load, such as loading ahead the assets it names. Once a key; its log lines are dropped.
    template <class T> static void aheadHook(std::function<void(const std::string& key)> hook) {
        allowAheadErased(typeid(T*), typeid(T), {}, std::move(hook), true);
    }
    // Starts loading the asset on a worker when its type allows it and it is neither loaded
    // nor on its way. May be called from a worker's hook. (By pointer type: field readers
    // name types not complete where they are registered.)
    template <class T> static void loadAhead(const std::string& path) { loadAheadErased(typeid(T*), path); }
    // The templates that entries of this scene or template data instance, and the assets
    // their components' asset fields name, loaded ahead.
    static void loadNamedTemplatesAhead(const nlohmann::json& data);
    static void forEachNamedTemplate(const nlohmann::json& data, const std::function<void(const std::string& path)>& fn);
    // On by default; off, every asset loads where it is first used (tests compare both).
    static void setLoadAhead(bool on);
    static bool loadsAhead();

    // content/ folder and the file a key names under Resources with an extension.
    static const std::string& contentDir();
    static void setContentDir(const std::string& dir);
    static std::string resourceFile(const std::string& key, const std::string& ext);
    static void clearCache();

private:
    using Erased = std::function<std::shared_ptr<void>(const std::string&)>;
    static std::unordered_map<std::type_index, Erased>& loaders();
    static std::shared_ptr<void> loadErased(std::type_index t, const std::string& path);
    static void allowAheadErased(std::type_index pointer, std::type_index t, std::function<bool(const std::string&)> offMain,
                                 std::function<void(const std::string&)> hook, bool quick);
    static void loadAheadErased(std::type_index pointer, const std::string& path);
};

// A field that names an asset by path, loaded on first use.
template <class T> class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    void setPath(const std::string& p) {
        path_ = p;
        cache_.reset();
    }
    bool empty() const { return path_.empty() && !cache_; }
    T* get() const {
        if (!cache_ && !path_.empty()) cache_ = Assets::load<T>(path_);
        return cache_.get();
    }
    std::shared_ptr<T> shared() const {
        get();
        return cache_;
    }
    void set(std::shared_ptr<T> v, std::string path = {}) {
        cache_ = std::move(v);
        path_ = std::move(path);
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::string path_;
    mutable std::shared_ptr<T> cache_;
};

using TemplateRef = AssetRef<Template>;

}  // namespace wc
