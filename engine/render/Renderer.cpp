/*
 * Keeps a renderer's material slots, its default bounds and the list of enabled renderers. Slots
 * start out shared; asking for materials() swaps each for a private copy and flags it in
 * instanced_, which runs parallel to the slots. Assigning a shared material clears the flag, so
 * the next request copies again.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace wc {

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> v;
    for (auto& r : sharedMaterialRefs) v.push_back(r.shared());
    return v;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterialRefs.empty() ? nullptr : sharedMaterialRefs[0].shared();
}

void Renderer::setSharedMaterials(const std::vector<std::shared_ptr<Material>>& m) {
    sharedMaterialRefs.clear();
    for (auto& x : m) {
        AssetRef<Material> r;
        r.set(x);
        sharedMaterialRefs.push_back(r);
    }
    instanced_.assign(m.size(), false);
}

void Renderer::setSharedMaterial(const std::shared_ptr<Material>& m) {
    if (sharedMaterialRefs.empty()) sharedMaterialRefs.resize(1);
    sharedMaterialRefs[0].set(m);
    // Slots may have been filled directly through the public field, so the flags are brought to
    // the same length before slot 0 is written.
    instanced_.resize(sharedMaterialRefs.size(), false);
    instanced_[0] = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (sharedMaterialRefs.empty()) return nullptr;
    // Copies every slot, not just the first.
    return materials()[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    instanced_.resize(sharedMaterialRefs.size(), false);
    std::vector<std::shared_ptr<Material>> out;
    for (size_t i = 0; i < sharedMaterialRefs.size(); ++i) {
        auto m = sharedMaterialRefs[i].shared();
        // A null slot stays unflagged, so a material put there later still gets its copy.
        if (m && !instanced_[i]) {
            m = Material::copy(*m);
            m->name += " (Instance)";
            sharedMaterialRefs[i].set(m);
            instanced_[i] = true;
        }
        out.push_back(m);
    }
    return out;
}

Bounds Renderer::bounds() const {
    const Mesh* m = drawMesh();
    if (!m || m->vertexCount() == 0) return Bounds(transform()->position(), Vec3(0));
    return m->bounds().transformed(drawMatrix());
}

Mat4 Renderer::drawMatrix() const { return transform()->localToWorldMatrix(); }

uint64_t Renderer::poseStamp() const { return transform()->version(); }

void Renderer::onEnable() {
    // Keeps a renderer enabled twice from being listed twice.
    if (std::find(active_.begin(), active_.end(), this) == active_.end()) active_.push_back(this);
    ++activeStamp_;
    ++joinedStamp_;
}

void Renderer::onDisable() {
    if (std::erase(active_, this)) ++activeStamp_;
}
void Renderer::onDestroy() {
    // After onDisable() this erases nothing, and the stamp does not move again.
    if (std::erase(active_, this)) ++activeStamp_;
}

}  // namespace wc
