#pragma once
#include <memory>
#include <vector>

#include "engine/core/AheadWork.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinPose.h"

namespace wc {

// Draws a mesh bent by the bones of a rig: each vertex follows its (up to four) bones,
// vertex = sum of weight * bone.localToWorld * bindPose * v, with the mesh's bind poses
// (mesh space to bone space at bind time). The bending runs on the processor, once a frame
// for each level of detail drawn (SkinPose): prepareFrame starts it on the worker threads
// for the levels the last frame drew, and the draw collects it; poses are in world space,
// drawn by the rigid programs. The bounds come from per-bone boxes. Without bones or bone
// weights the mesh follows this object like a MeshRenderer.
class SkinnedMeshRenderer final : public Renderer {
public:
    AssetRef<Mesh> mesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    ~SkinnedMeshRenderer() override;

    Mesh* sharedMesh() const { return mesh.get(); }
    void setSharedMesh(std::shared_ptr<Mesh> m) { mesh.set(std::move(m)); }

    const Mesh* drawMesh() const override;
    // Identity while skinnable: the poses are in world space.
    Mat4 drawMatrix() const override;
    Bounds bounds() const override;
    bool poseBounds(const Mesh& drawn, Bounds& out) const override;
    void prepareFrame() override;
    const SkinPose* posed(const Mesh& drawn) const override;
    bool bendsMesh() const override { return skinnable(); }
    uint64_t poseStamp() const override;

    // Whether the mesh can be bent by the bones (weights and bind poses present, bones set).
    bool skinnable() const;

private:
    // One level of detail's pose, and its work when started ahead.
    struct Slot {
        std::shared_ptr<Mesh> mesh;  // kept alive while its pose may be worked on
        SkinPose pose;
        std::shared_ptr<AheadWork::Task> task;
        uint64_t stamp = 0;  // the pose stamp and mesh version it was posed for
        Vec3 eye{0};         // the main camera's place its facing triangles were found for
        int usedAt = 0;
    };
    void computeSkin() const;
    uint64_t slotStamp(const Mesh& m) const;
    Slot* slotFor(const Mesh& drawn) const;
    void finishWork() const;

    // Bone-to-world matrices of this frame, and the pose stamp they were worked out for.
    mutable std::vector<Mat4> skin_;
    mutable uint64_t stamp_ = 0, skinFor_ = 0;
    mutable bool skinMade_ = false;
    mutable std::vector<std::unique_ptr<Slot>> slots_;
    int frame_ = 0;
};

}  // namespace wc
