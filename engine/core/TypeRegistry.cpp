/*
 * Keeps the list of component types that loading code looks up by name or by C++ type, and
 * converts references, rotations and colours between JSON and engine values. Registration goes
 * through slot(); create(), the asset prefetch and the reference helpers then read the same list
 * through find(), so a type has to be registered before data naming it is read. LoadContext counts
 * the problems met on the way and ties deferred work to a field, so that a later value can replace
 * an earlier one.
 */
#include "engine/core/TypeRegistry.h"

#include <cstdio>
#include <deque>
#include <unordered_set>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/Log.h"
#include "engine/math/Euler.h"

namespace wc {
namespace {
// A deque keeps references to its elements valid across push_back. Builders hold a TypeInfo& and
// find() hands out pointers, which a growing vector would leave dangling.
std::deque<TypeInfo>& all() {
    static std::deque<TypeInfo> d;
    return d;
}
}  // namespace

// The C++ type is the identity: registering it again returns the existing entry and ignores the
// new name. A name clash is logged but the entry is still added; find() scans from the front, so
// the earlier type keeps answering to that name.
TypeInfo& TypeRegistry::slot(const std::string& name, std::type_index t) {
    for (auto& i : all())
        if (i.type == t) return i;
    for (auto& i : all())
        if (i.name == name) Log::error("type registry: two types named " + name);
    all().push_back(TypeInfo{name, t, {}, {}});
    return all().back();
}

const TypeInfo* TypeRegistry::find(const std::string& name) {
    for (auto& i : all())
        if (i.name == name) return &i;
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::type_index t) {
    for (auto& i : all())
        if (i.type == t) return &i;
    return nullptr;
}

// Null means either an unknown name or a type registered without a factory.
std::unique_ptr<Component> TypeRegistry::create(const std::string& name) {
    const TypeInfo* t = find(name);
    if (!t || !t->create) return nullptr;
    return t->create();
}

namespace {
void assetsBelow(const nlohmann::json& j, int depth) {
    if (depth > JsonLoad::kMaxDepth || !j.is_structured()) return;
    if (j.is_object())
        if (auto comps = j.find("components"); comps != j.end() && comps->is_array())
            for (const auto& c : *comps) {
                auto type = c.is_object() ? c.find("type") : c.end();
                if (!c.is_object() || type == c.end() || !type->is_string()) continue;
                const TypeInfo* info = TypeRegistry::find(type->get<std::string>());
                if (!info) continue;
                for (const auto& f : info->fields)
                    if (f.ahead)
                        if (auto v = c.find(f.name); v != c.end()) f.ahead(*v);
            }
    // Iterating a JSON object yields its values, so nested objects are reached whatever key holds
    // them.
    for (const auto& v : j) assetsBelow(v, depth + 1);
}
}  // namespace

void TypeRegistry::loadAssetsAhead(const nlohmann::json& data) {
    if (Assets::loadsAhead()) assetsBelow(data, 0);
}

std::vector<std::string> TypeRegistry::names() {
    std::vector<std::string> v;
    for (auto& i : all()) v.push_back(i.name);
    return v;
}

namespace {
// A broken template or layer used by many objects is one problem, not one per object: a
// file's message is logged the first time it comes up in a run.
std::unordered_set<std::string>& reportedLoadProblems() {
    static std::unordered_set<std::string> reported;
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        Engine::onRunReset("core.loadProblems", [] { reported.clear(); });
    }
    return reported;
}
}  // namespace

void LoadContext::error(const std::string& msg) {
    // Counted before the duplicate check, so a load still shows its errors when their text was
    // already logged. The key leaves out the object path: two objects with the same fault in one
    // file give one line, with the first one's path.
    ++errors;
    if (!reportedLoadProblems().insert(file + "\n" + msg).second) return;
    Log::error(file + ": " + (objectPath.empty() ? std::string("<root>") : objectPath) + ": " + msg);
}

void LoadContext::sharedError(const std::string& msg) {
    ++errors;
    // No file name in the key, so the same message from several files is logged once.
    if (!reportedLoadProblems().insert("\n" + msg).second) return;
    Log::error(file + ": " + (objectPath.empty() ? std::string("<root>") : objectPath) + ": " + msg);
}

// Marks deferred[first..end) as belonging to a field and cancels what an earlier claim of that
// field left there. If a field held slots 2 and 3 and now claims from 6 with 7 entries queued, 2
// and 3 become no-ops and 6 is tagged. Slots are blanked, not erased, because other claims store
// indices into the list.
void LoadContext::claim(const void* field, size_t first) {
    deferredField_.resize(deferred.size(), nullptr);
    if (auto it = claims_.find(field); it != claims_.end())
        for (size_t i = it->second.first; i < it->second.second && i < first; ++i)
            if (deferredField_[i] == field) {
                deferred[i] = [] {};
                deferredField_[i] = nullptr;
            }
    for (size_t i = first; i < deferred.size(); ++i) deferredField_[i] = field;
    claims_[field] = {first, deferred.size()};
}

std::string objectPath(const GameObject* go) {
    std::string p;
    for (const GameObject* g = go; g; g = g->parent()) p = g->name() + (p.empty() ? "" : "/" + p);
    return p;
}

std::string registeredTypeName(const Component* c) {
    const TypeInfo* t = TypeRegistry::of(c);
    return t ? t->name : std::string(typeid(*c).name());
}

Component* findComponentByTypeName(GameObject* go, const std::string& typeName) {
    if (!go) return nullptr;
    if (typeName == "Transform") return go->transform();
    for (auto& c : go->components()) {
        if (c->isBeingDestroyed()) continue;
        // Compares the exact dynamic type, so a base type's name does not find a derived
        // component.
        if (registeredTypeName(c.get()) == typeName) return c.get();
    }
    return nullptr;
}

Object* resolveRef(GameObject* go, const std::string& typeName, bool wantObject, bool wantTransform) {
    if (!go) return nullptr;
    if (wantObject) return go;
    if (wantTransform || typeName == "Transform") return go->transform();
    return findComponentByTypeName(go, typeName);
}

json writeRef(const Object* o) {
    if (!o) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(o)) return objectPath(go);
    if (auto* c = dynamic_cast<const Component*>(o)) return objectPath(c->gameObject()) + ":" + registeredTypeName(c);
    return nullptr;
}

void FieldIO<Quat>::read(Quat& v, const json& j, LoadContext& c) {
    float f[4];
    if (j.is_array() && j.size() == 4) {
        // The Quat constructor takes w first, hence f[3] in front. If reading fails, v keeps its
        // value.
        if (detail::readFloats<4>(f, j, c)) v = glm::normalize(Quat(f[3], f[0], f[1], f[2]));  // x y z w
        return;
    }
    if (detail::readFloats<3>(f, j, c)) v = quatFromEuler({f[0], f[1], f[2]});
}

// Written as three Euler angles, which read() takes back through its three-number branch.
json FieldIO<Quat>::write(const Quat& v) {
    Vec3 e = eulerFromQuat(v);
    return json::array({e.x, e.y, e.z});
}

void FieldIO<Color>::read(Color& v, const json& j, LoadContext& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        // sscanf returns how many pairs it read: "#ff8000" gives 3 and leaves a at 255, for (1,
        // 0.502, 0, 1), while "#ff80" gives 2 and is rejected.
        if (!s.empty() && s[0] == '#') n = std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a);
        if (n < 3) {
            c.error("bad colour \"" + s + "\"");
            return;
        }
        v = Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float f[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                c.error("bad colour");
                return;
            }
            f[i] = detail::numberAs<float>(j[i], c);
        }
        v = Color(f[0], f[1], f[2], f[3]);
        return;
    }
    c.error("expected a colour");
}

}  // namespace wc
