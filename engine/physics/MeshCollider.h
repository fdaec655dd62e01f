#pragma once
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace wc {

// Triangles given as vertices and index triples. A convex mesh collider uses the hull of
// its vertices and may belong to a body; a non-convex one is for static ground only
// (on a body it falls back to its hull, with a log line). Non-convex meshes are solid
// on their front faces: rays from behind pass through.
class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    // Indices out of range are refused with a log line.
    bool setMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    bool convex() const { return convex_; }
    void setConvex(bool on);
    static void registerType();

protected:
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    Vec3 closestLocal(const Vec3& p, const Vec3& scale, float& signedDistance) const override;
    Bounds localBounds(const Vec3& scale) const override;
    float volume(const Vec3& scale) const override;

private:
    bool useHull() const;
    bool valid() const;

    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
    // Scaled copies Bullet reads from while the shape lives.
    mutable std::vector<float> scaledVertices_;
    mutable std::vector<int> indices_;
    mutable std::unique_ptr<btTriangleIndexVertexArray> meshData_;
};

}  // namespace wc
