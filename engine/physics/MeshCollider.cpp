/*
 * Builds a Bullet shape from a triangle mesh and answers nearest-point and bounds questions about
 * it. One decision, useHull(), steers both: a convex mesh, or one on or under a Rigidbody, becomes
 * a hull of its vertices, and anything else becomes a triangle tree that reads from buffers held
 * by this collider. Scale is applied to the vertices themselves, so the stored mesh stays
 * unscaled.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

namespace wc {

// scaledVertices_ holds floats but is handed to Bullet as btScalar data; in double precision
// Bullet would misread it.
static_assert(sizeof(btScalar) == sizeof(float), "Bullet is expected in single precision");

namespace {
// Nearest point to `p` on triangle abc.
Vec3 closestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    // The dot products tell which corner, edge or face region p lies in; corners and edges are
    // tested before the interior.
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // d1 / (d1 - d3) is the fraction along ab: with ab 2 long and p level with 0.5, d1 = 1 and d3
    // = -3, giving 0.25.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // p projects inside the face; va, vb and vc are the unscaled weights of a, b and c, and
    // dividing by their sum makes them add up to 1.
    float denom = 1.f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}
}  // namespace

// Both are defined here because the header only forward-declares btTriangleIndexVertexArray, and
// destroying the unique_ptr needs the full type.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::registerType() {
    TypeRegistry::add<MeshCollider>("MeshCollider")
        .base<Collider>()
        .field("vertices", &MeshCollider::vertices_)
        .field("triangles", &MeshCollider::triangles_)
        .field("convex", &MeshCollider::convex_);
}

bool MeshCollider::setMesh(std::vector<Vec3> v, std::vector<int> t) {
    // valid() checks the members, so the new mesh is moved in first and the old one is kept to put
    // back if it is refused.
    std::vector<Vec3> oldV = std::move(vertices_);
    std::vector<int> oldT = std::move(triangles_);
    vertices_ = std::move(v);
    triangles_ = std::move(t);
    if (!valid()) {
        Log::error("MeshCollider " + name() + ": triangle indices must come in threes and name existing vertices");
        vertices_ = std::move(oldV);
        triangles_ = std::move(oldT);
        return false;
    }
    shapeChanged();
    return true;
}

void MeshCollider::setConvex(bool on) {
    convex_ = on;
    shapeChanged();
}

bool MeshCollider::valid() const {
    if (triangles_.size() % 3 != 0) return false;
    for (int i : triangles_)
        if (i < 0 || i >= int(vertices_.size())) return false;
    return true;
}

// Worked out afresh on each call, so the answer follows changes in the parent chain.
bool MeshCollider::useHull() const { return convex_ || attachedRigidbody() || getComponentInParent<Rigidbody>(); }

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const Vec3& scale) const {
    if (vertices_.empty()) return nullptr;  // no mesh yet
    // Checked again because the registered fields can fill the mesh without going through setMesh.
    if (!valid()) {
        Log::error("MeshCollider " + name() + ": triangle indices must come in threes and name existing vertices");
        return nullptr;
    }
    if (useHull()) {
        if (!convex_)
            Log::warn("MeshCollider " + name() + ": a mesh on a Rigidbody must be convex; using its convex hull");
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which then runs once after the last point
        // instead of for each one.
        for (const Vec3& v : vertices_) hull->addPoint(toBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    if (triangles_.empty()) {
        Log::error("MeshCollider " + name() + ": a non-convex mesh needs triangles");
        return nullptr;
    }
    // Bullet keeps pointers to these arrays rather than copies. They must not be resized while a
    // shape uses them, and the next call overwrites them, so the earlier shape must be out of use
    // by then.
    scaledVertices_.clear();
    for (const Vec3& v : vertices_) {
        scaledVertices_.push_back(v.x * scale.x);
        scaledVertices_.push_back(v.y * scale.y);
        scaledVertices_.push_back(v.z * scale.z);
    }
    indices_ = triangles_;
    meshData_ = std::make_unique<btTriangleIndexVertexArray>(int(indices_.size() / 3), indices_.data(), 3 * int(sizeof(int)),
                                                             int(vertices_.size()), scaledVertices_.data(),
                                                             3 * int(sizeof(btScalar)));
    // The flag asks for quantized tree nodes, which take less memory.
    return std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
}

Vec3 MeshCollider::closestLocal(const Vec3& p, const Vec3& scale, float& sd) const {
    // The hull's points already carry the scale, so it is not applied again; p is probed as a
    // sphere of radius 0.
    if (useHull() && shape() && shape()->isConvex()) {
        btGjkEpaSolver2::sResults r;
        btScalar d = btGjkEpaSolver2::SignedDistance(toBt(p), 0, static_cast<const btConvexShape*>(shape()),
                                                     btTransform::getIdentity(), r);
        sd = float(d);
        // A negative distance means p is inside the hull, where it is its own nearest point; sd
        // still reports the depth.
        return d < 0 ? p : toGlm(r.witnesses[0]);
    }
    // Triangles have no inside, so sd is never negative here. Without triangles the result is p
    // itself at infinite distance.
    Vec3 best = p;
    float bestD = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        Vec3 q = closestOnTriangle(p, vertices_[triangles_[i]] * scale, vertices_[triangles_[i + 1]] * scale,
                                   vertices_[triangles_[i + 2]] * scale);
        float d = glm::length(q - p);
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    sd = bestD;
    return best;
}

Bounds MeshCollider::localBounds(const Vec3& scale) const {
    if (vertices_.empty()) return Bounds();
    // Min and max are taken after scaling, so a negative scale works: x from 1 to 3 at scale -1
    // gives -3 to -1.
    Vec3 mn = vertices_[0] * scale, mx = mn;
    for (const Vec3& v : vertices_) {
        mn = glm::min(mn, v * scale);
        mx = glm::max(mx, v * scale);
    }
    return Bounds::fromMinMax(mn, mx);
}

float MeshCollider::volume(const Vec3& scale) const {
    // This is the volume of the bounding box, an upper bound for the mesh; a flat mesh aligned
    // with an axis plane gives 0.
    Vec3 s = localBounds(scale).size();
    return s.x * s.y * s.z;
}

}  // namespace wc
