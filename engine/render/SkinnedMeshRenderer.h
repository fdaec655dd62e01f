#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace wc {

// Draws a mesh bent by the bones of a rig: each vertex follows its (up to four) bones,
// vertex = sum of weight * bone.localToWorld * bindPose * v, with the mesh's bind poses
// (mesh space to bone space at bind time). Skinned on the CPU when drawn or asked for its
// bounds. Without bones or bone weights the mesh follows this object like a MeshRenderer.
class SkinnedMeshRenderer final : public Renderer {
public:
    AssetRef<Mesh> mesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    Mesh* sharedMesh() const { return mesh.get(); }
    void setSharedMesh(std::shared_ptr<Mesh> m) { mesh.set(std::move(m)); }

    const Mesh* drawMesh() const override;
    Mat4 drawMatrix() const override;

private:
    bool skinnable() const;
    mutable std::shared_ptr<Mesh> skinned_;
};

}  // namespace wc
