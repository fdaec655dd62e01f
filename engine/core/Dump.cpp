#include "engine/core/Dump.h"

#include <map>

#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace wc {
namespace {
std::map<std::string, std::function<nlohmann::json()>>& sections() {
    static std::map<std::string, std::function<nlohmann::json()>> s;
    return s;
}

// Written into its place in the tree: building a child's JSON and then copying it into
// its parent would copy every subtree once per level above it.
void dumpObject(const GameObject* go, nlohmann::json& o) {
    o = nlohmann::json::object();
    o["name"] = go->name();
    o["active"] = go->activeSelf();
    Vec3 p = go->transform()->position();
    o["position"] = {p.x, p.y, p.z};
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : go->components()) {
        if (c.get() == go->transform() || c->isBeingDestroyed()) continue;
        comps.push_back(registeredTypeName(c.get()));
    }
    o["components"] = std::move(comps);
    if (go->childCount() > 0) {
        nlohmann::json& ch = o["children"] = nlohmann::json::array();
        for (int i = 0; i < go->childCount(); ++i) dumpObject(go->child(i), ch.emplace_back());
    }
}
}  // namespace

void Dump::addSection(const std::string& name, std::function<nlohmann::json()> fn) { sections()[name] = std::move(fn); }

nlohmann::json Dump::state() {
    nlohmann::json j;
    j["frame"] = Time::frameCount();
    j["time"] = Time::time();
    nlohmann::json& scenes = j["scenes"] = nlohmann::json::array();
    SceneManager::forEachLoadedScene([&](Scene* s) {
        nlohmann::json& sj = scenes.emplace_back();
        sj["name"] = s->name();
        sj["buildIndex"] = s->buildIndex();
        sj["active"] = s == SceneManager::activeScene();
        nlohmann::json& roots = sj["objects"] = nlohmann::json::array();
        for (int i = 0; i < s->rootCount(); ++i) dumpObject(s->root(i), roots.emplace_back());
    });
    for (auto& [name, fn] : sections()) j[name] = fn();
    return j;
}

bool Dump::writeFile(const std::string& path) {
    // AtomicFile reports a failure in its one line; the folder must exist already.
    return AtomicFile::write(path, state().dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace wc
