#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace wc {

// Draws a mesh bent by the bones of a rig: each vertex follows its (up to four) bones,
// vertex = sum of weight * bone.localToWorld * bindPose * v, with the mesh's bind poses
// (mesh space to bone space at bind time). The bending runs on the GPU (the shader's
// skinned variant) with bone matrices worked out once a frame; the bounds come from
// per-bone boxes, so no vertex is touched on the CPU. Without bones or bone weights the
// mesh follows this object like a MeshRenderer.
class SkinnedMeshRenderer final : public Renderer {
public:
    AssetRef<Mesh> mesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    Mesh* sharedMesh() const { return mesh.get(); }
    void setSharedMesh(std::shared_ptr<Mesh> m) { mesh.set(std::move(m)); }

    const Mesh* drawMesh() const override;
    Bounds bounds() const override;
    const std::vector<Mat4>* skinMatrices() const override;
    void prepareFrame() override;
    uint64_t poseStamp() const override;

    // Whether the mesh can be bent by the bones (weights and bind poses present, bones set).
    bool skinnable() const;

private:
    void computeSkin(std::vector<Mat4>& out) const;
    std::vector<Mat4> skin_;
};

}  // namespace wc
