#pragma once
#include <array>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Types.h"

namespace wc {
class Camera;
}

namespace game {

// One camera view volume as six inward-facing planes, refreshed in place so the
// per-frame queries of enemies and flying objects allocate nothing.
class CameraFrustumHelper {
public:
    static constexpr int CornerCount = 8;
    static constexpr int PlaneCount = 6;

    enum class IntersectionType { Disjoint = 0, Intersects = 1, Contains = 2 };

    struct CullingBox {
        wc::Vec3 BoxCenter{0, 0, 0};
        wc::Vec3 BoxExtents{0, 0, 0};
        bool IsInFrustum = false;
    };
    struct CullingSphere {
        wc::Vec3 SphereCenter{0, 0, 0};
        float SphereRadius = 0;
        bool IsInFrustum = false;
    };
    struct BoundingSphere {
        wc::Vec3 position{0, 0, 0};
        float radius = 0;
    };

    // Missing camera: the last volume stays.
    void Update(const wc::Camera* camera);
    // The far plane at `farClipPlane`; the corners keep the camera's own clip distances.
    void Update(const wc::Camera* camera, float farClipPlane);
    void Update(const wc::Vec3& position, const wc::Quat& orientation, float fov, float nearClipPlane,
                float farClipPlane, float aspect);

    // Inside or on every plane.
    bool Contains(const wc::Vec3& point) const;
    IntersectionType GetBoxIntersection(const wc::Bounds& box, float frustumPadding) const;
    bool IntersectsBox(const wc::Bounds& box, float frustumPadding) const;
    IntersectionType GetOrientedBoxIntersection(const wc::Bounds& box, const wc::Vec3& right, const wc::Vec3& up,
                                                const wc::Vec3& forward, float frustumPadding) const;
    bool IntersectsOrientedBox(const wc::Bounds& box, const wc::Vec3& right, const wc::Vec3& up,
                               const wc::Vec3& forward, float frustumPadding) const;
    IntersectionType GetSphereIntersection(const wc::Vec3& center, float radius, float frustumPadding) const;
    IntersectionType GetSphereIntersection(const BoundingSphere& sphere, float frustumPadding) const;
    bool IntersectsSphere(const wc::Vec3& center, float radius, float frustumPadding) const;
    bool IntersectsSphere(const BoundingSphere& sphere, float frustumPadding) const;
    void CullBoxes(std::span<CullingBox> boxes, int boxCount) const;
    void CullSpheres(std::span<CullingSphere> spheres, int sphereCount) const;

    // Copy into the caller's array; one shorter than 8 (6) is logged and left untouched.
    bool GetCorners(std::span<wc::Vec3> outCorners) const;
    bool GetPlanes(std::span<wc::Plane> outPlanes) const;

    const wc::Vec3& Position() const { return Position_; }
    const std::array<wc::Vec3, PlaneCount>& planeNormal() const { return _planeNormal; }
    const std::array<float, PlaneCount>& planeDistance() const { return _planeDistance; }

private:
    void calculateFrustumCornersPerspective(const wc::Vec3& p, const wc::Quat& q, float fov, float aspect,
                                            float nearD, float farD);
    void calculateFrustumCornersOrthographic(const wc::Vec3& p, const wc::Quat& q, float halfHeight, float aspect,
                                             float nearD, float farD);
    void buildPlanes(const wc::Vec3& p, const wc::Quat& q, float nearD, float farD);
    // Reach r of a box along each plane normal comes from `reach(i)`.
    template <class Reach>
    IntersectionType boxTest(const wc::Vec3& c, float m, Reach reach) const;

    wc::Vec3 Position_{0, 0, 0};
    std::array<wc::Vec3, CornerCount> _corners{};
    std::array<wc::Plane, PlaneCount> _planes{};
    std::array<wc::Vec3, PlaneCount> _planeNormal{};
    std::array<float, PlaneCount> _planeDistance{};
    std::array<wc::Vec3, PlaneCount> _absNormals{};
};

}  // namespace game
