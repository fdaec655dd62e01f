#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace wc {

bool SkinnedMeshRenderer::skinnable() const {
    const Mesh* m = mesh.get();
    return m && !bones.empty() && m->boneWeights().size() == m->vertices().size() && !m->bindPoses().empty();
}

const Mesh* SkinnedMeshRenderer::drawMesh() const { return mesh.get(); }

void SkinnedMeshRenderer::computeSkin(std::vector<Mat4>& out) const {
    const Mesh* src = mesh.get();
    Mat4 toModel = glm::inverse(transform()->localToWorldMatrix());
    size_t n = std::min<size_t>(bones.size(), size_t(Shader::kMaxBones));
    out.assign(n, Mat4(1.f));
    for (size_t b = 0; b < n; ++b) {
        Transform* t = bones[b].get();
        Mat4 bind = b < src->bindPoses().size() ? src->bindPoses()[b] : Mat4(1.f);
        out[b] = t ? toModel * t->localToWorldMatrix() * bind : bind;
    }
}

void SkinnedMeshRenderer::prepareFrame() {
    if (skinnable()) computeSkin(skin_);
    else skin_.clear();
}

uint64_t SkinnedMeshRenderer::poseStamp() const {
    uint64_t h = Renderer::poseStamp();
    for (const Ref<Transform>& b : bones) {
        Transform* t = b.get();
        h = h * 1099511628211ull + (t ? t->version() + 1 : 0);
    }
    return h;
}

const std::vector<Mat4>* SkinnedMeshRenderer::skinMatrices() const { return skin_.empty() ? nullptr : &skin_; }

Bounds SkinnedMeshRenderer::bounds() const {
    if (!skinnable()) return Renderer::bounds();
    const Mesh* m = mesh.get();
    const std::vector<Bounds>& boxes = m->boneBounds();
    const std::vector<bool>& used = m->bonesUsed();
    bool any = false;
    Bounds out;
    for (size_t b = 0; b < boxes.size() && b < bones.size(); ++b) {
        if (!used[b]) continue;
        Transform* t = bones[b].get();
        // A missing bone leaves its vertices at their bind place under this object.
        Mat4 toWorld = t ? t->localToWorldMatrix() : transform()->localToWorldMatrix() * glm::inverse(m->bindPoses()[b]);
        Bounds w = boxes[b].transformed(toWorld);
        if (any) out.encapsulate(w);
        else out = w;
        any = true;
    }
    return any ? out : Bounds(transform()->position(), Vec3(0));
}

}  // namespace wc
