/*
 * Turns a camera pose and lens into eight corners and six planes, then answers visibility
 * questions against them. An Update call must come first: it fills the corners, and buildPlanes
 * derives the side planes from those and copies normals and distances into flat arrays. The point,
 * box and sphere tests read those arrays and compare signed distances, which are negative outside.
 * Because each plane is judged alone, a shape near an edge of the volume can be reported as
 * intersecting though it is wholly outside.
 */
#include "game/camera/CameraFrustumHelper.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

using wc::Vec3;

// Corner order: far then near, each bottom-left, top-left, top-right, bottom-right.
constexpr float kSx[4] = {-1, -1, 1, 1};
// Pairs with kSx by index, so i = 0 is bottom-left (-1, -1) and i = 2 is top-right (1, 1);
// buildPlanes picks its corners by this order.
constexpr float kSy[4] = {-1, 1, 1, -1};
constexpr const char* kTooSmall = "Destination array is null or too small";

}  // namespace

void CameraFrustumHelper::Update(const wc::Camera* camera) {
    // Checked here as well because farClipPlane is read before the other overload is entered.
    if (!camera) return;
    Update(camera, camera->farClipPlane);
}

void CameraFrustumHelper::Update(const wc::Camera* camera, float farClipPlane) {
    if (!camera) return;
    const Vec3 p = camera->transform()->position();
    const wc::Quat q = camera->transform()->rotation();
    Position_ = p;
    if (camera->orthographic) {
        calculateFrustumCornersOrthographic(p, q, camera->orthographicSize, camera->aspect(), camera->nearClipPlane,
                                            camera->farClipPlane);
    } else {
        calculateFrustumCornersPerspective(p, q, camera->fieldOfView, camera->aspect(), camera->nearClipPlane,
                                           camera->farClipPlane);
    }
    // Only the far plane uses the farClipPlane argument. The side planes run along the same edges
    // at any depth, so corners at the camera's own far distance still define them.
    buildPlanes(p, q, camera->nearClipPlane, farClipPlane);
}

void CameraFrustumHelper::Update(const Vec3& position, const wc::Quat& orientation, float fov, float nearClipPlane,
                                 float farClipPlane, float aspect) {
    Position_ = position;
    calculateFrustumCornersPerspective(position, orientation, fov, aspect, nearClipPlane, farClipPlane);
    buildPlanes(position, orientation, nearClipPlane, farClipPlane);
}

void CameraFrustumHelper::calculateFrustumCornersPerspective(const Vec3& p, const wc::Quat& q, float fov,
                                                             float aspect, float nearD, float farD) {
    // Half the view height at distance 1, with fov the full vertical angle in degrees. For fov 90
    // and aspect 2, t is 1, and a far distance of 10 puts the far corners 20 sideways, 10 up or
    // down and 10 ahead.
    const float t = std::tan(fov * 0.5f * 0.017453292f);
    for (int i = 0; i < 4; ++i) {
        const Vec3 dir(kSx[i] * t * aspect, kSy[i] * t, 1);
        _corners[i] = p + q * (farD * dir);
        _corners[i + 4] = p + q * (nearD * dir);
    }
}

void CameraFrustumHelper::calculateFrustumCornersOrthographic(const Vec3& p, const wc::Quat& q, float halfHeight,
                                                              float aspect, float nearD, float farD) {
    const Vec3 f = q * Vec3(0, 0, 1), r = q * Vec3(1, 0, 0), u = q * Vec3(0, 1, 0);
    for (int i = 0; i < 4; ++i) {
        // The side offset does not grow with distance: halfHeight 5 and aspect 2 give 10 sideways
        // and 5 up or down at both ends.
        const Vec3 side = kSy[i] * halfHeight * u + kSx[i] * halfHeight * aspect * r;
        _corners[i] = p + farD * f + side;
        _corners[i + 4] = p + nearD * f + side;
    }
}

void CameraFrustumHelper::buildPlanes(const Vec3& p, const wc::Quat& q, float nearD, float farD) {
    const Vec3 f = q * Vec3(0, 0, 1);
    // Left, right, bottom, top. The order of the three corners decides which way a normal points;
    // swapping two would flip the plane and reject what is inside.
    _planes[0] = wc::Plane(_corners[4], _corners[1], _corners[0]);
    _planes[1] = wc::Plane(_corners[6], _corners[3], _corners[2]);
    _planes[2] = wc::Plane(_corners[7], _corners[0], _corners[3]);
    _planes[3] = wc::Plane(_corners[5], _corners[2], _corners[1]);
    _planes[4] = wc::Plane(f, p + nearD * f);
    _planes[5] = wc::Plane(-f, p + farD * f);
    for (int i = 0; i < PlaneCount; ++i) {
        _planeNormal[i] = _planes[i].normal;
        _absNormals[i] = glm::abs(_planes[i].normal);
        _planeDistance[i] = _planes[i].distance;
    }
}

bool CameraFrustumHelper::Contains(const Vec3& point) const {
    for (int i = 0; i < PlaneCount; ++i)
        if (glm::dot(_planeNormal[i], point) + _planeDistance[i] < 0) return false;
    return true;
}

template <class Reach>
CameraFrustumHelper::IntersectionType CameraFrustumHelper::boxTest(const Vec3& c, float m, Reach reach) const {
    bool cut = false;
    for (int i = 0; i < PlaneCount; ++i) {
        // s is the center's signed distance and r the box's reach along the normal. With s = -3
        // and r = 2 the innermost point is still 1 outside: Disjoint at padding 0, but not at
        // padding 2.
        const float s = glm::dot(_planeNormal[i], c) + _planeDistance[i];
        const float r = reach(i);
        if (s + r < -m) return IntersectionType::Disjoint;
        // A cut does not end the loop, since a later plane may still rule the box out. Padding
        // plays no part here, so a box let in by padding alone is Intersects, not Contains.
        if (s - r <= 0) cut = true;
    }
    return cut ? IntersectionType::Intersects : IntersectionType::Contains;
}

CameraFrustumHelper::IntersectionType CameraFrustumHelper::GetBoxIntersection(const wc::Bounds& box,
                                                                              float frustumPadding) const {
    // Half sizes (1, 2, 1) against a normal of (0.6, 0, 0.8) give a reach of 0.6 + 0.8 = 1.4.
    return boxTest(box.center, frustumPadding, [&](int i) { return glm::dot(box.extents, _absNormals[i]); });
}

bool CameraFrustumHelper::IntersectsBox(const wc::Bounds& box, float frustumPadding) const {
    return GetBoxIntersection(box, frustumPadding) != IntersectionType::Disjoint;
}

CameraFrustumHelper::IntersectionType CameraFrustumHelper::GetOrientedBoxIntersection(
    const wc::Bounds& box, const Vec3& right, const Vec3& up, const Vec3& forward, float frustumPadding) const {
    const Vec3& e = box.extents;
    // Projects each half size onto the normal along the box's own axis. right, up and forward must
    // be unit length, or the reach is scaled with them.
    return boxTest(box.center, frustumPadding, [&](int i) {
        const Vec3& n = _planeNormal[i];
        return e.x * std::abs(glm::dot(n, right)) + e.y * std::abs(glm::dot(n, up)) +
               e.z * std::abs(glm::dot(n, forward));
    });
}

bool CameraFrustumHelper::IntersectsOrientedBox(const wc::Bounds& box, const Vec3& right, const Vec3& up,
                                                const Vec3& forward, float frustumPadding) const {
    return GetOrientedBoxIntersection(box, right, up, forward, frustumPadding) != IntersectionType::Disjoint;
}

CameraFrustumHelper::IntersectionType CameraFrustumHelper::GetSphereIntersection(const Vec3& center, float radius,
                                                                                 float frustumPadding) const {
    bool cut = false;
    for (int i = 0; i < PlaneCount; ++i) {
        const float s = glm::dot(_planeNormal[i], center) + _planeDistance[i];
        // Same rule as boxTest, with the radius as the reach in every direction.
        if (s < -radius - frustumPadding) return IntersectionType::Disjoint;
        if (s <= radius) cut = true;
    }
    return cut ? IntersectionType::Intersects : IntersectionType::Contains;
}

CameraFrustumHelper::IntersectionType CameraFrustumHelper::GetSphereIntersection(const BoundingSphere& sphere,
                                                                                 float frustumPadding) const {
    return GetSphereIntersection(sphere.position, sphere.radius, frustumPadding);
}

bool CameraFrustumHelper::IntersectsSphere(const Vec3& center, float radius, float frustumPadding) const {
    return GetSphereIntersection(center, radius, frustumPadding) != IntersectionType::Disjoint;
}

bool CameraFrustumHelper::IntersectsSphere(const BoundingSphere& sphere, float frustumPadding) const {
    return IntersectsSphere(sphere.position, sphere.radius, frustumPadding);
}

void CameraFrustumHelper::CullBoxes(std::span<CullingBox> boxes, int boxCount) const {
    // A negative count becomes 0 and one beyond the span is cut to its size, so a count of 10 for
    // 4 boxes tests 4; entries past the count keep their old flag.
    const size_t n = std::min(boxes.size(), size_t(std::max(boxCount, 0)));
    for (size_t k = 0; k < n; ++k) {
        CullingBox& b = boxes[k];
        b.IsInFrustum = IntersectsBox(wc::Bounds(b.BoxCenter, b.BoxExtents * 2.f), 0);
    }
}

void CameraFrustumHelper::CullSpheres(std::span<CullingSphere> spheres, int sphereCount) const {
    const size_t n = std::min(spheres.size(), size_t(std::max(sphereCount, 0)));
    for (size_t k = 0; k < n; ++k) {
        CullingSphere& s = spheres[k];
        s.IsInFrustum = IntersectsSphere(s.SphereCenter, s.SphereRadius, 0);
    }
}

bool CameraFrustumHelper::GetCorners(std::span<Vec3> outCorners) const {
    if (outCorners.size() < size_t(CornerCount)) {
        wc::Log::error(std::string("CameraFrustumHelper.GetCorners: ") + kTooSmall);
        return false;
    }
    std::copy(_corners.begin(), _corners.end(), outCorners.begin());
    return true;
}

bool CameraFrustumHelper::GetPlanes(std::span<wc::Plane> outPlanes) const {
    if (outPlanes.size() < size_t(PlaneCount)) {
        wc::Log::error(std::string("CameraFrustumHelper.GetPlanes: ") + kTooSmall);
        return false;
    }
    std::copy(_planes.begin(), _planes.end(), outPlanes.begin());
    return true;
}

}  // namespace game
