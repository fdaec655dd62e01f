#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

namespace wc {

// Up to four bones moving one vertex, weights summing to 1.
struct BoneWeight {
    std::array<int, 4> index{0, 0, 0, 0};
    std::array<float, 4> weight{1, 0, 0, 0};
};

// A range of the index list drawn with one material slot.
struct SubMesh {
    int start = 0;  // first index
    int count = 0;  // number of indices
};

// Triangles with 16-bit indices: vertices, normals, first uv set, optional colours and
// bone weights with bind poses for skinning (SkinPose bends them). Built at run time or from primitives
// (Primitives.h); as an asset, Assets::load<Mesh>("Primitives/Box") gives a primitive
// (Box, Sphere, Capsule, Cylinder, Plane, Quad), other keys read a JSON file under
// Resources with "vertices", "normals", "uv", "colors" ([r, g, b] or [r, g, b, a]),
// "triangles" lists.
// Sub-meshes split the index list by material slot (none: one slot, the whole list).
// Levels of detail are lighter meshes drawn when the mesh covers less of the screen.
// A mesh that knows how to make its geometry again (setSource) lets its CPU copy go once
// the GPU has it, and makes it again when read or needed for a new context.
class Mesh {
public:
    // Makes the geometry again: a mesh of the same vertex and index counts whose lists are taken.
    using Source = std::function<std::shared_ptr<Mesh>()>;

    static constexpr size_t kMaxVertices = 65535;
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    std::shared_ptr<Mesh> clone() const;
    static void registerAssetLoader();

    std::string name;

    const std::vector<Vec3>& vertices() const { return held().vertices_; }
    const std::vector<Vec3>& normals() const { return held().normals_; }
    const std::vector<Vec2>& uv() const { return held().uv_; }
    const std::vector<Color>& colors() const { return held().colors_; }
    const std::vector<uint16_t>& triangles() const { return held().triangles_; }
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    const std::vector<Mat4>& bindPoses() const { return bindPoses_; }

    // More than kMaxVertices vertices are refused with a log line.
    bool setVertices(std::vector<Vec3> v);
    void setNormals(std::vector<Vec3> n);
    void setUV(std::vector<Vec2> uv);
    void setColors(std::vector<Color> c);
    // Indices past the vertex count are refused with a log line.
    bool setTriangles(std::vector<uint16_t> t);
    void setBoneWeights(std::vector<BoneWeight> w);
    void setBindPoses(std::vector<Mat4> m);
    void clear();
    // Lets the vertex and index lists go after each upload (not for skinned meshes, whose
    // bone data the CPU reads); `source` makes them again. Any setter ends it.
    void setSource(Source source);
    // Whether the lists are held now (false once let go after an upload).
    bool holdsGeometry() const { return !dropped_; }

    // Index ranges by material slot; ranges past the index list are refused with a log line.
    bool setSubMeshes(std::vector<SubMesh> s);
    const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
    int subMeshCount() const { return subMeshes_.empty() ? 1 : int(subMeshes_.size()); }
    // Slot `i`'s range; slots past the last draw the last one (the whole list without any).
    SubMesh subMesh(int i) const;

    struct Lod {
        float minScreenHeight;  // fraction of the screen's height the bounds must cover
        std::shared_ptr<Mesh> mesh;
    };
    // Lighter versions, from the most detailed down; this mesh is drawn above the first's height.
    void setLods(std::vector<Lod> l) { lods_ = std::move(l); }
    const std::vector<Lod>& lods() const { return lods_; }
    // The mesh to draw when the bounds cover `screenHeight` of the screen's height.
    const Mesh& lodFor(float screenHeight) const;

    // Per bone, the box around the vertices it moves, in that bone's space (bind pose
    // applied); empty boxes for bones moving nothing. Follows the mesh's changes.
    const std::vector<Bounds>& boneBounds() const;
    // Per bone, whether any vertex follows it.
    const std::vector<bool>& bonesUsed() const;
    // Whether every vertex's weights are at least 0, add up to 1 (within 1e-5) and name
    // bones with bind poses: a bent vertex then lies within its bones' boxes.
    bool weightsBlend() const;

    // The triangles gathered into at most 16 boxes by where they lie along the mesh's two
    // widest axes: a closer outline than bounds() of wide meshes such as merged scenery.
    // Worked out while the lists are held (before they are let go); bounds() alone when
    // the lists are let go and the mesh changed since.
    const std::vector<Bounds>& partBounds() const;

    int vertexCount() const { return int(dropped_ ? keptVertices_ : vertices_.size()); }
    int indexCount() const { return int(dropped_ ? keptIndices_ : triangles_.size()); }
    int triangleCount() const { return indexCount() / 3; }

    const Bounds& bounds() const { return bounds_; }
    void recalculateBounds();
    // Smooth normals from the triangles' faces.
    void recalculateNormals();

    // Bumped by every change, so GPU copies know when to re-upload.
    unsigned version() const { return version_; }
    // Binds a vertex array of this mesh in the current GL context; false without geometry.
    bool bind() const;
    // Binds `vao` (the caller's, made here when 0) as a vertex array of this mesh whose
    // positions and normals come from the buffer `posed` instead, (position, normal) pairs
    // a vertex: a skinned mesh's vertices bent on the processor (SkinPose). Its indices are
    // this mesh's, or the buffer `elements` when not 0.
    bool bindPosed(unsigned& vao, unsigned posed, unsigned elements = 0) const;

private:
    void changed() { ++version_; }
    // This mesh with its lists made again if they were let go.
    const Mesh& held() const {
        if (dropped_) remake();
        return *this;
    }
    void remake() const;
    void drop() const;
    // Before a change: the lists back, and no source to make old ones again.
    void editing();

    mutable std::vector<Vec3> vertices_, normals_;
    mutable std::vector<Vec2> uv_;
    mutable std::vector<Color> colors_;
    mutable std::vector<uint16_t> triangles_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Mat4> bindPoses_;
    std::vector<SubMesh> subMeshes_;
    std::vector<Lod> lods_;
    mutable std::vector<Bounds> boneBounds_;
    mutable std::vector<bool> bonesUsed_;
    mutable bool weightsBlend_ = true;
    mutable unsigned boneBoundsVersion_ = 0;
    mutable std::vector<Bounds> partBounds_;
    mutable unsigned partBoundsVersion_ = 0;
    Bounds bounds_;
    unsigned version_ = 1;
    mutable unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    mutable int generation_ = 0;
    mutable unsigned uploaded_ = 0;
    Source source_;
    mutable bool dropped_ = false;
    mutable size_t keptVertices_ = 0, keptIndices_ = 0;
};

}  // namespace wc
