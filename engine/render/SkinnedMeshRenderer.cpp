#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace wc {

bool SkinnedMeshRenderer::skinnable() const {
    const Mesh* m = mesh.get();
    return m && !bones.empty() && m->boneWeights().size() == m->vertices().size() && !m->bindPoses().empty();
}

const Mesh* SkinnedMeshRenderer::drawMesh() const {
    const Mesh* src = mesh.get();
    if (!src || !skinnable()) return src;
    std::vector<Mat4> pose(bones.size(), Mat4(1.f));
    for (size_t b = 0; b < bones.size(); ++b) {
        Transform* t = bones[b].get();
        Mat4 bind = b < src->bindPoses().size() ? src->bindPoses()[b] : Mat4(1.f);
        pose[b] = (t ? t->localToWorldMatrix() : transform()->localToWorldMatrix()) * bind;
    }
    std::vector<Vec3> v(src->vertices().size()), n(src->vertices().size());
    for (size_t i = 0; i < v.size(); ++i) {
        const BoneWeight& w = src->boneWeights()[i];
        Mat4 m(0.f);
        for (int k = 0; k < 4; ++k) {
            int idx = w.index[k];
            if (w.weight[k] > 0 && idx >= 0 && idx < int(pose.size())) m += pose[idx] * w.weight[k];
        }
        v[i] = Vec3(m * Vec4(src->vertices()[i], 1.f));
        Vec3 nn = i < src->normals().size() ? Vec3(m * Vec4(src->normals()[i], 0.f)) : Vec3(0, 1, 0);
        n[i] = glm::length(nn) > 1e-12f ? glm::normalize(nn) : Vec3(0, 1, 0);
    }
    if (!skinned_) {
        skinned_ = std::make_shared<Mesh>();
        skinned_->name = src->name + " (skinned)";
    }
    skinned_->setVertices(std::move(v));
    skinned_->setNormals(std::move(n));
    if (skinned_->uv().size() != src->uv().size()) skinned_->setUV(src->uv());
    if (skinned_->triangles() != src->triangles()) skinned_->setTriangles(src->triangles());
    skinned_->recalculateBounds();
    return skinned_.get();
}

Mat4 SkinnedMeshRenderer::drawMatrix() const {
    // Skinned vertices are already in world space.
    return skinnable() ? Mat4(1.f) : transform()->localToWorldMatrix();
}

}  // namespace wc
