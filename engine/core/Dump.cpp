#include "engine/core/Dump.h"

#include <map>

#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

nlohmann::json dumpObject(const GameObject* go) {
    nlohmann::json o;
    o["name"] = go->name();
    o["active"] = go->activeSelf();
    Vec3 p = go->transform()->position();
    o["position"] = {p.x, p.y, p.z};
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : go->components()) {
        if (c.get() == go->transform() || c->isBeingDestroyed()) continue;
        comps.push_back(registeredTypeName(c.get()));
    }
    o["components"] = comps;
    if (go->childCount() > 0) {
        nlohmann::json ch = nlohmann::json::array();
        for (int i = 0; i < go->childCount(); ++i) ch.push_back(dumpObject(go->child(i)));
        o["children"] = ch;
    }
    return o;
}
}  // namespace

void Dump::addSection(const std::string& name, std::function<nlohmann::json()> fn) { sections()[name] = std::move(fn); }

nlohmann::json Dump::state() {
    nlohmann::json j;
    j["frame"] = Time::frameCount();
    j["time"] = Time::time();
    nlohmann::json scenes = nlohmann::json::array();
    SceneManager::forEachLoadedScene([&](Scene* s) {
        nlohmann::json sj;
        sj["name"] = s->name();
        sj["buildIndex"] = s->buildIndex();
        sj["active"] = s == SceneManager::activeScene();
        nlohmann::json roots = nlohmann::json::array();
        for (int i = 0; i < s->rootCount(); ++i) roots.push_back(dumpObject(s->root(i)));
        sj["objects"] = roots;
        scenes.push_back(sj);
    });
    j["scenes"] = scenes;
    for (auto& [name, fn] : sections()) j[name] = fn();
    return j;
}

bool Dump::writeFile(const std::string& path) {
    if (!AtomicFile::write(path, state().dump(2))) {
        Log::error("dump: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace wc
