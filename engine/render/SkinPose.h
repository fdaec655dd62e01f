#pragma once
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

namespace wc {

// A skinned mesh's vertices bent by its bones into world space, worked out on the processor
// (pose() may run on a worker thread) and drawn through the rigid programs under an identity
// matrix: the software driver's vertex stage, which runs on the thread that submits the
// draw, then does the plain transform only.
class SkinPose {
public:
    SkinPose() = default;
    ~SkinPose();
    SkinPose(const SkinPose&) = delete;
    SkinPose& operator=(const SkinPose&) = delete;

    // vertex = sum of weight * boneToWorld[bone] * v over each vertex's bones, its normal by
    // the same matrices (not normalised: the programs do that). With `eye`, also which of each
    // sub-mesh's triangles face it (see bindFacing), for a draw from there. Reads `mesh`,
    // writes only this.
    void pose(const Mesh& mesh, const std::vector<Mat4>& boneToWorld, const Vec3* eye = nullptr);
    // Binds a vertex array drawing `mesh` (the one posed) with this pose's positions and
    // normals, uploading a new pose first. On the thread that owns the context.
    bool bind(const Mesh& mesh) const;
    // The same for the triangles of `range` that do not clearly face away from `eye` (a
    // perspective camera's place): a rasteriser culling back faces drops those only after
    // their vertices are shaded. Returns the range to draw, in an index list of its own.
    SubMesh bindFacing(const Mesh& mesh, SubMesh range, const Vec3& eye) const;
    // The indices of those triangles.
    const std::vector<uint16_t>& facing(const Mesh& mesh, SubMesh range, const Vec3& eye) const;

    // Position and normal of each vertex, one after the other.
    const std::vector<Vec3>& positionsAndNormals() const { return data_; }

private:
    bool upload(const Mesh& mesh, unsigned elements) const;
    void appendFacing(const Mesh& mesh, SubMesh range, const Vec3& eye, std::vector<uint16_t>& out) const;

    std::vector<Vec3> data_;
    mutable std::vector<uint16_t> facing_;
    // Each sub-mesh's facing triangles from facingEye_, worked out with the pose.
    std::vector<std::vector<uint16_t>> facingBySub_;
    Vec3 facingEye_{0};
    bool hasFacing_ = false;
    mutable unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    mutable int generation_ = 0;
    mutable bool uploaded_ = false;
};

}  // namespace wc
