/*
 * Turns parsed JSON into object trees in passes. Objects, flags, poses and component fields are
 * built depth-first; then the work queued in the context's deferred list runs, once paths can be
 * resolved in the built tree; creation hooks come last, through ObjectBuilder::finish. buildEntry
 * and buildTemplateInstance call each other and share one Build per load for the limits and the
 * template stack. Each template instance gets its own LoadContext, so its references resolve
 * inside that instance. Bad entries are reported and skipped, and the rest is still built.
 */
#include "engine/core/Loader.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Euler.h"

namespace wc {
namespace {

using json = nlohmann::json;
// Counts the templates on Build::stack. instantiate puts its own template there first, so it can
// nest 31 more below that one, while a scene can nest 32.
constexpr int kMaxTemplateDepth = 32;
// Objects nested inside one another, across templates; the build recurses per level.
constexpr int kMaxObjectDepth = 256;
// Objects one scene load or one instance may create: template fan-out without a cycle
// grows exponentially (2 children over 20 levels is a million objects).
constexpr int kMaxObjectsPerBuild = 20000;

// One per top-level load, passed by reference down the recursion, so the limits hold for the load
// as a whole and not per root or per template.
struct Build {
    Scene* scene;
    std::vector<std::string> stack;  // template keys being built, to catch cycles
    int depth = 0;
    int objects = 0;
    bool overLimit = false;  // reported once; later entries are skipped quietly
};

// Whether one more object may be built at this depth; the first refusal is reported.
bool roomForObject(Build& b, LoadContext& ctx) {
    // depth is the number of entries around this one: a root sees 0, the entry at 255 is still
    // built and the one at 256 is refused.
    if (!b.overLimit && b.depth < kMaxObjectDepth && b.objects < kMaxObjectsPerBuild) return true;
    if (!b.overLimit)
        ctx.error(b.depth >= kMaxObjectDepth ? "objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                                                   " levels; the rest is skipped"
                                             : "more than " + std::to_string(kMaxObjectsPerBuild) +
                                                   " objects in one load; the rest is skipped");
    // Stays set for the rest of the load, so after one branch goes too deep, later shallow entries
    // are refused as well.
    b.overLimit = true;
    return false;
}

// Paths are relative to the root; an empty path or "." means the root itself, so an override keyed
// "." changes the instance's top object.
GameObject* resolveFrom(GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    return root->findPath(path);
}

// The first segment picks a root by name and the rest is looked up below it: "Level/Door/Handle"
// finds root "Level", then "Door/Handle". Without a slash, substr takes the whole path and the
// root is the answer.
GameObject* resolveInScene(Scene* s, const std::string& path) {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    GameObject* r = s->findRoot(first);
    if (!r || slash == std::string::npos) return r;
    return r->findPath(path.substr(slash + 1));
}

// Leaves `out` alone when the key is absent, so callers pass in the current value as the default.
void readVec3(const json& e, const char* key, Vec3& out, LoadContext& c) {
    auto it = e.find(key);
    if (it == e.end()) return;
    FieldIO<Vec3>::read(out, *it, c);
}

// nlohmann::json keeps object keys sorted, so fields are set in alphabetical order whatever their
// order in the file, and "enabled" takes its turn among them.
void applyFields(Component* comp, const TypeInfo* info, const json& cj, LoadContext& ctx) {
    for (auto& [k, v] : cj.items()) {
        if (k == "type") continue;
        if (k == "enabled") {
            if (v.is_boolean()) comp->setEnabled(v.get<bool>());
            else ctx.error("\"enabled\" of " + info->name + " must be a bool");
            continue;
        }
        const FieldDesc* f = info->field(k);
        if (!f) {
            ctx.error("unknown field \"" + k + "\" of " + info->name);
            continue;
        }
        // A reader that throws costs its field, not the load.
        try {
            f->read(*comp, v, ctx);
        } catch (const std::exception& e) {
            ctx.error(info->name + "." + k + ": " + e.what());
        }
    }
}

// With mergeByType an entry edits the component the template already made; without it, two entries
// of one type add two components. Template instances and overrides merge, plain entries do not.
void applyComponents(GameObject* go, const json& list, LoadContext& ctx, bool mergeByType) {
    if (!list.is_array()) {
        ctx.error("\"components\" must be a list");
        return;
    }
    for (auto& cj : list) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            ctx.error("a component without a \"type\"");
            continue;
        }
        std::string type = cj["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::find(type);
        if (!info) {
            ctx.error("unknown component type \"" + type + "\"");
            continue;
        }
        Component* comp = nullptr;
        // The exact type is compared, so a derived component is no match, and the first match
        // wins: several merged entries of one type all edit the same component.
        if (mergeByType)
            for (auto& c : go->components())
                if (std::type_index(typeid(*c)) == info->type) {
                    comp = c.get();
                    break;
                }
        // An object already has its Transform, so even a plain entry edits that one instead of
        // adding a second.
        if (!comp && type == "Transform") comp = go->transform();
        if (!comp) {
            if (!info->create) {
                ctx.error("component type \"" + type + "\" cannot be created");
                continue;
            }
            comp = go->addComponent(info->create());
        }
        applyFields(comp, info, cj, ctx);
    }
}

// Name, flags and pose of an entry (also of overrides, where every key is optional).
void applyObjectProps(GameObject* go, const json& e, LoadContext& ctx) {
    if (auto it = e.find("name"); it != e.end() && it->is_string()) go->setName(it->get<std::string>());
    if (auto it = e.find("active"); it != e.end()) {
        // Set through the builder because the tree is still under construction: hooks have to wait
        // for ObjectBuilder::finish.
        if (it->is_boolean()) ObjectBuilder::setActiveSelfRaw(go, it->get<bool>());
        else ctx.error("\"active\" must be a bool");
    }
    if (auto it = e.find("tag"); it != e.end() && it->is_string()) go->setTag(it->get<std::string>());
    if (auto it = e.find("layer"); it != e.end()) {
        if (it->is_string()) {
            int l = Layers::nameToLayer(it->get<std::string>());
            if (l < 0) ctx.sharedError("unknown layer \"" + it->get<std::string>() + "\"");
            else go->setLayer(l);
        } else if (it->is_number_integer()) {
            go->setLayer(it->get<int>());
        }
    }
    Transform* t = go->transform();
    // Starts from the present pose, so an override with only a "position" keeps the scale and
    // rotation the template gave.
    Vec3 p = t->localPosition(), s = t->localScale();
    readVec3(e, "position", p, ctx);
    readVec3(e, "scale", s, ctx);
    t->setLocalPosition(p);
    t->setLocalScale(s);
    if (auto it = e.find("rotation"); it != e.end()) {
        Quat q = t->localRotation();
        FieldIO<Quat>::read(q, *it, ctx);
        t->setLocalRotation(q);
    }
}

// Declared early because children and templates both recurse back into it.
GameObject* buildEntry(const json& e, GameObject* parent, Build& b, LoadContext& ctx);

void buildChildren(GameObject* go, const json& e, Build& b, LoadContext& ctx) {
    auto it = e.find("children");
    if (it == e.end()) return;
    if (!it->is_array()) {
        ctx.error("\"children\" must be a list");
        return;
    }
    // An entry that cannot be built returns null and costs only itself; its siblings still follow.
    for (auto& ch : *it) buildEntry(ch, go, b, ctx);
}

// Builds the template's own data first and then lays the instance's properties, components,
// children and overrides over it, in that order. Returns null, with nothing layered, when the
// template is refused or missing.
GameObject* buildTemplateInstance(const json& e, GameObject* parent, Build& b, LoadContext& ctx) {
    std::string path = e["template"].is_string() ? e["template"].get<std::string>() : "";
    std::string key = Assets::keyFromPath(path);
    // The stack holds only the templates now being built around this entry. If A holds B and B
    // holds A, the second A is refused, while two A instances side by side are fine, since each is
    // popped when done.
    if (std::find(b.stack.begin(), b.stack.end(), key) != b.stack.end() || int(b.stack.size()) >= kMaxTemplateDepth) {
        ctx.error("template cycle through \"" + key + "\"; entry skipped");
        return nullptr;
    }
    auto t = Assets::loadTemplate(path);
    if (!t) {
        ctx.error("template \"" + path + "\" not found; entry skipped");
        return nullptr;
    }
    // Covers just the template's own data. Children that the instance adds further down are built
    // after the pop, so they may use the same template again.
    b.stack.push_back(key);
    LoadContext inner;
    inner.file = t->file;
    GameObject* root = buildEntry(t->data, parent, b, inner);
    b.stack.pop_back();
    if (!root) return nullptr;
    // The template's references are resolved before the instance's values go on, so a name changed
    // by the instance cannot break a path inside the template.
    inner.resolve = [root](const std::string& p) { return resolveFrom(root, p); };
    for (auto& d : inner.deferred) d();
    ctx.errors += inner.errors;

    // The instance's own values override the template's.
    applyObjectProps(root, e, ctx);
    if (auto it = e.find("components"); it != e.end()) applyComponents(root, *it, ctx, true);
    buildChildren(root, e, b, ctx);
    if (auto it = e.find("overrides"); it != e.end()) {
        if (!it->is_object()) {
            ctx.error("\"overrides\" must map child paths to values");
        } else {
            // Runs after the instance's own children are built, so a path may also lead to one of
            // those. Keys come sorted: "Arm" is applied before "Arm/Hand".
            for (auto& [p, o] : it->items()) {
                GameObject* target = resolveFrom(root, p);
                if (!target) {
                    ctx.error("override path \"" + p + "\" not found in " + key);
                    continue;
                }
                applyObjectProps(target, o, ctx);
                if (auto c = o.find("components"); c != o.end()) applyComponents(target, *c, ctx, true);
                buildChildren(target, o, b, ctx);
            }
        }
    }
    return root;
}

// Builds one entry with all that hangs below it, or returns null when the entry is malformed, over
// a limit or names an unusable template. depth and objectPath are back at their old values on
// return; the object count only grows.
GameObject* buildEntry(const json& e, GameObject* parent, Build& b, LoadContext& ctx) {
    if (!e.is_object()) {
        ctx.error("an object entry must be a JSON object");
        return nullptr;
    }
    if (!roomForObject(b, ctx)) return nullptr;
    std::string saved = ctx.objectPath;
    std::string nm = e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : "GameObject";
    // Gives errors a location: below "Level", an entry named "Door" reports as "Level/Door". A
    // template's context starts again from an empty path.
    ctx.objectPath = saved.empty() ? nm : saved + "/" + nm;
    ++b.depth;
    GameObject* go;
    if (e.contains("template")) {
        go = buildTemplateInstance(e, parent, b, ctx);
    } else {
        go = ObjectBuilder::newObject(parent, b.scene);
        // Counted only for plain entries. A template entry leads to the plain entry at the
        // template's top, which counts itself, so an instance is one object although it takes two
        // levels of depth.
        ++b.objects;
        // Needed for the default name too, as applyObjectProps renames only when the entry has a
        // name.
        go->setName(nm);
        applyObjectProps(go, e, ctx);
        if (auto it = e.find("components"); it != e.end()) applyComponents(go, *it, ctx, false);
        buildChildren(go, e, b, ctx);
    }
    --b.depth;
    ctx.objectPath = saved;
    return go;
}

}  // namespace

// The result tells only whether there was a "roots" list; entries that were skipped do not make it
// false.
bool Loader::buildScene(Scene* scene, const json& data, const std::string& file) {
    auto roots = data.find("roots");
    finishRoots(buildRoots(scene, data, file));
    return roots != data.end() && roots->is_array();
}

std::vector<Ref<GameObject>> Loader::buildRoots(Scene* scene, const json& data, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    Build b{scene, {}};
    // Weak: a creation hook of an earlier root may destroy a later one at once.
    std::vector<Ref<GameObject>> built;
    auto roots = data.find("roots");
    if (roots == data.end() || !roots->is_array()) {
        ctx.error("a scene needs a \"roots\" list");
        return built;
    }
    for (auto& e : *roots)
        if (GameObject* g = buildEntry(e, nullptr, b, ctx)) built.emplace_back(g);
    // Set after the loop because a path may lead from one root to another, so all of them have to
    // exist before the deferred work runs.
    ctx.resolve = [scene](const std::string& p) { return resolveInScene(scene, p); };
    for (auto& d : ctx.deferred) d();
    return built;
}

void Loader::finishRoots(const std::vector<Ref<GameObject>>& roots) {
    // Checked right before each root's turn, as the hooks of the previous root may have destroyed
    // it or marked it for destruction.
    for (auto& g : roots)
        if (g && !g->isBeingDestroyed()) ObjectBuilder::finish(g.get());
}

GameObject* Loader::instantiate(const Template& t, GameObject* parent, Scene* scene, int siblingIndex, const Vec3* pos,
                                const Quat* rot) {
    LoadContext ctx;
    ctx.file = t.file;
    // An explicit scene wins, then the parent's, then the active one. The template's own key
    // starts the stack, so a template that names itself is caught at the first nested entry.
    Build b{scene ? scene : (parent ? parent->scene() : SceneManager::activeScene()), {t.key}};
    GameObject* root = buildEntry(t.data, parent, b, ctx);
    if (!root) return nullptr;
    ctx.resolve = [root](const std::string& p) { return resolveFrom(root, p); };
    for (auto& d : ctx.deferred) d();
    // Pose and sibling position are set before finish, so creation hooks already find the object
    // in its place.
    if (pos) root->transform()->setPosition(*pos);
    if (rot) root->transform()->setRotation(*rot);
    if (siblingIndex >= 0) root->setSiblingIndex(siblingIndex);
    ObjectBuilder::finish(root);
    return root;
}

}  // namespace wc
