#include "engine/render/Body.h"

#include <cmath>
#include <cstring>
#include <cstdint>
#include <map>
#include <mutex>

#include "engine/core/AheadWork.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Euler.h"
#include "engine/render/BodyBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace wc {

namespace {
Transform* findBelow(Transform* t, const std::string& name) { return t->findDescendant(name); }

// Meshes by description and rest pose: a crowd of one kind builds once.
std::map<std::string, std::weak_ptr<Mesh>>& meshCache() {
    static std::map<std::string, std::weak_ptr<Mesh>> c;
    return c;
}

// The description's key, then each rest matrix's upper rows in steps of 1e-4, as bytes:
// poses that equal to that rounding share a mesh.
std::string poseKey(const std::string& key, const std::vector<Mat4>& rest) {
    std::string k = key;
    k.reserve(key.size() + rest.size() * 12 * sizeof(int64_t));
    for (const Mat4& m : rest)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) {
                const int64_t step = std::llround(double(m[i][j]) * 1e4);
                k.append(reinterpret_cast<const char*>(&step), sizeof step);
            }
    return k;
}

// Meshes of figures destroyed this frame, kept to its end: a reload that destroys a level
// and builds the next in one frame finds the figures it shares with it built.
std::vector<std::shared_ptr<Mesh>>& keptMeshes() {
    static std::vector<std::shared_ptr<Mesh>> v;
    return v;
}

// Meshes for a description's own rest pose, built on a worker once it has loaded, by
// pose key; taken (once) by the first figure of that kind standing in that pose.
struct AheadMesh {
    std::shared_ptr<const BodyDescription> description;  // the one it was built from
    std::shared_ptr<AheadWork::Task> task;
    std::shared_ptr<std::shared_ptr<Mesh>> mesh;
};
std::mutex gAheadLock;
std::map<std::string, AheadMesh>& aheadMeshes() {
    static std::map<std::string, AheadMesh> m;
    return m;
}

std::shared_ptr<Mesh> takeAhead(const std::string& key, const BodyDescription* d) {
    AheadMesh a;
    {
        std::lock_guard<std::mutex> lock(gAheadLock);
        auto it = aheadMeshes().find(key);
        if (it == aheadMeshes().end()) return nullptr;
        a = std::move(it->second);
        aheadMeshes().erase(it);
    }
    AheadWork::claim(a.task);
    // From an older load of the file (content changed since): not this one's.
    if (a.description.get() != d) return nullptr;
    return std::move(*a.mesh);
}

// Meshes of figures in a scene built ahead that stand otherwise than their description,
// made in the waiting frame from the pose they stand in there; taken by a figure whose
// pose at its build is that very pose (else it builds its own).
struct PosedMesh {
    std::shared_ptr<const BodyDescription> description;
    std::vector<Mat4> rest;
    std::shared_ptr<Mesh> mesh;
    int frame = 0;
};
std::map<std::string, PosedMesh>& posedMeshes() {
    static std::map<std::string, PosedMesh> m;
    return m;
}

std::shared_ptr<Mesh> takePosed(const std::string& key, const BodyDescription* d, const std::vector<Mat4>& rest) {
    auto it = posedMeshes().find(key);
    if (it == posedMeshes().end()) return nullptr;
    PosedMesh p = std::move(it->second);
    posedMeshes().erase(it);
    const bool same = p.description.get() == d && p.rest.size() == rest.size() &&
                      std::memcmp(p.rest.data(), rest.data(), rest.size() * sizeof(Mat4)) == 0;
    return same ? p.mesh : nullptr;
}

// Where the bones stand now, in the figure's space.
std::vector<Mat4> restOf(const Transform* figure, const std::vector<Transform*>& bones) {
    Mat4 toLocal = glm::inverse(figure->localToWorldMatrix());
    std::vector<Mat4> rest(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) rest[i] = toLocal * bones[i]->localToWorldMatrix();
    return rest;
}

void dropAhead(const std::string& key) {
    std::lock_guard<std::mutex> lock(gAheadLock);
    aheadMeshes().erase(key);  // a worker still building it keeps what it reads
}

std::shared_ptr<Material> plainMaterial() {
    static std::shared_ptr<Material> m = Material::create("Standard", "Body");
    return m;
}
}  // namespace

void Body::buildAhead(const std::shared_ptr<const BodyDescription>& d) {
    if (!d || !Assets::loadsAhead()) return;
    std::vector<Mat4> rest = BodyBuilder::restPose(*d);
    std::string key = poseKey(d->key, rest);
    auto mesh = std::make_shared<std::shared_ptr<Mesh>>();
    std::lock_guard<std::mutex> lock(gAheadLock);
    if (aheadMeshes().count(key)) return;
    aheadMeshes()[key] = {d, AheadWork::queue([d, rest, mesh] { *mesh = BodyBuilder::buildWithLods(*d, rest); }), mesh};
}

void Body::forgetAhead() {
    std::lock_guard<std::mutex> lock(gAheadLock);
    aheadMeshes().clear();
}

void Body::releaseKept() {
    keptMeshes().clear();
    // Posed meshes live through the frame after the one that made them (the load's).
    std::erase_if(posedMeshes(), [](const auto& p) { return p.second.frame < Time::frameCount(); });
}

void Body::finishAhead(Scene* scene) {
    std::vector<std::shared_ptr<AheadWork::Task>> tasks;
    {
        std::lock_guard<std::mutex> lock(gAheadLock);
        for (auto& [key, a] : aheadMeshes()) tasks.push_back(a.task);
    }
    for (auto& t : tasks) AheadWork::claim(t);
    for (GameObject* root : scene->rootObjects())
        for (Body* b : root->getComponentsInChildren<Body>(true)) b->buildPosedAhead();
}

void Body::buildPosedAhead() {
    auto d = body.shared();
    if (!d) return;
    std::vector<Transform*> bones;
    for (const auto& b : d->bones) {
        bones.push_back(bone(b.name));
        if (!bones.back()) return;  // made at its build: not known yet
    }
    std::vector<Mat4> rest = restOf(transform(), bones);
    std::string key = poseKey(d->key, rest);
    if (meshCache().count(key) || posedMeshes().count(key) || key == poseKey(d->key, BodyBuilder::restPose(*d))) return;
    if (auto mesh = BodyBuilder::buildWithLods(*d, rest)) posedMeshes()[key] = {d, std::move(rest), mesh, Time::frameCount()};
}

void Body::onDestroy() {
    if (mesh_) keptMeshes().push_back(std::move(mesh_));
}

void Body::registerType() {
    TypeRegistry::add<Body>("Body").field("body", &Body::body).field("castShadows", &Body::castShadows);
}

void Body::onCreate() { build(); }

Transform* Body::bone(const std::string& name) const { return findBelow(transform(), name); }

SkinnedMeshRenderer* Body::renderer() const { return gameObject()->getComponent<SkinnedMeshRenderer>(); }

void Body::build() {
    const BodyDescription* d = body.get();
    if (!d) return;  // the asset loader has said why
    // Bones: found by name below this object, else made from the description.
    std::vector<Transform*> bones(d->bones.size(), nullptr);
    for (size_t i = 0; i < d->bones.size(); ++i) {
        const auto& b = d->bones[i];
        Transform* t = bone(b.name);
        if (!t) {
            int p = b.parent.empty() ? -1 : d->boneIndex(b.parent);
            GameObject* g = GameObject::create(b.name, gameObject()->scene());
            g->setParent(p >= 0 ? bones[size_t(p)]->gameObject() : gameObject(), false);
            g->transform()->setLocalPosition(b.position);
            t = g->transform();
        }
        bones[i] = t;
    }
    std::vector<Mat4> rest = restOf(transform(), bones);
    std::string key = poseKey(d->key, rest);
    std::shared_ptr<Mesh> mesh = meshCache()[key].lock();
    if (!mesh) {
        // A figure in its description's own pose (to the key's rounding) is built from
        // that pose, which a worker may have done already: the same mesh either way.
        std::vector<Mat4> own = BodyBuilder::restPose(*d);
        const std::string ownKey = poseKey(d->key, own);
        const bool ownPose = ownKey == key;
        if (ownPose) {
            mesh = takeAhead(key, d);
        } else {
            dropAhead(ownKey);  // its figures stand otherwise: not wanted
            mesh = takePosed(key, d, rest);
        }
        if (!mesh) mesh = BodyBuilder::buildWithLods(*d, ownPose ? own : rest);
        if (!mesh) return;
        meshCache()[key] = mesh;
    }
    mesh_ = mesh;
    SkinnedMeshRenderer* r = renderer();
    if (!r) r = gameObject()->addComponent<SkinnedMeshRenderer>();
    r->setSharedMesh(mesh);
    r->bones.clear();
    for (Transform* t : bones) r->bones.push_back(t);
    r->rootBone = bones.empty() ? nullptr : bones[0];
    r->castShadows = castShadows;
    if (r->sharedMaterialRefs.empty()) {
        std::vector<std::shared_ptr<Material>> mats;
        for (const auto& path : d->materials)
            if (auto m = Assets::load<Material>(path)) mats.push_back(m);
        if (mats.empty()) mats.push_back(plainMaterial());
        while (int(mats.size()) < mesh->subMeshCount()) mats.push_back(mats.back());
        r->setSharedMaterials(mats);
    }
    for (const auto& a : d->attachments) {
        Transform* parent = bones[size_t(d->boneIndex(a.bone))];
        if (findBelow(parent, a.name)) continue;
        GameObject* g = nullptr;
        if (!a.templ.empty()) {
            auto t = Assets::loadTemplate(a.templ);
            if (!t) continue;
            g = instantiate(*t, parent);
            if (!g) continue;
            g->setName(a.name);
        } else {
            g = GameObject::create(a.name, gameObject()->scene());
            g->setParent(parent->gameObject(), false);
            g->addComponent<MeshFilter>()->mesh.setPath(a.mesh);
            auto* mr = g->addComponent<MeshRenderer>();
            std::vector<std::shared_ptr<Material>> mats;
            for (const auto& path : a.materials)
                if (auto m = Assets::load<Material>(path)) mats.push_back(m);
            if (mats.empty()) mats.push_back(plainMaterial());
            mr->setSharedMaterials(mats);
            mr->castShadows = a.castShadows;
        }
        Transform* t = g->transform();
        t->setLocalPosition(a.position);
        t->setLocalRotation(quatFromEuler(a.rotation));
        t->setLocalScale(a.scale);
    }
}

}  // namespace wc
