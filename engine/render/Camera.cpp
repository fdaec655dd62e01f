/*
 * Converts points between world, viewport and screen, and keeps the list of enabled cameras. World
 * points go through camera space and clip space to the viewport, then by the pixel rect to the
 * screen; the inverse path rebuilds the point from its depth. Matrices and rects are worked out on
 * each call, so changes to the transform, lens or target show at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

namespace wc {

float Camera::targetWidth() const { return float(target_ ? target_->width() : Application::screenWidth()); }
float Camera::targetHeight() const { return float(target_ ? target_->height() : Application::screenHeight()); }

// On an 800 by 600 target, a rect of {0.5, 0, 1, 1} is cut to {0.5, 0, 0.5, 1} and gives {400, 0,
// 400, 600}.
Rect Camera::pixelRect() const {
    // The viewport is clipped to the target, as a camera never draws outside it.
    Rect r = Rect(rect.x, rect.y, rect.w, rect.h).intersect(Rect::unit());
    float w = targetWidth(), h = targetHeight();
    return {r.x * w, r.y * h, r.w * w, r.h * h};
}

// Zero or less means no override. An empty viewport gives 1, which avoids a division by zero.
float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    Rect p = pixelRect();
    return p.h > 0 ? p.w / p.h : 1.f;
}

Mat4 Camera::worldToCameraMatrix() const {
    // Camera space: x right, y up, z forward (the object's own axes, unscaled).
    Transform* t = transform();
    Mat4 m = glm::mat4_cast(t->rotation());
    m[3] = Vec4(t->position(), 1.f);
    return glm::inverse(m);
}

Mat4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        // orthographicSize is half the height: 5 at aspect 2 shows 20 by 10 units.
        float h = orthographicSize, w = h * a;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    Vec3 c = Vec3(worldToCameraMatrix() * Vec4(world, 1.f));
    Vec4 clip = projectionMatrix() * Vec4(c, 1.f);
    // In perspective, clip.w is the depth, so it nears 0 in the camera's own plane; the floor
    // keeps the division finite. Behind the camera x and y come out mirrored, and a negative z
    // tells so.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, c.z};
}

Vec3 Camera::viewportToScreenPoint(const Vec3& v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.w, p.y + v.y * p.h, v.z};
}

Vec3 Camera::screenToViewportPoint(const Vec3& s) const {
    Rect p = pixelRect();
    return {p.w > 0 ? (s.x - p.x) / p.w : 0.f, p.h > 0 ? (s.y - p.y) / p.h : 0.f, s.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vec3 Camera::viewportToWorldPoint(const Vec3& v) const {
    // A point at camera-space depth z under the viewport point.
    float x = v.x * 2 - 1, y = v.y * 2 - 1, z = v.z;
    Vec3 local;
    if (orthographic) {
        local = {x * orthographicSize * aspect(), y * orthographicSize, z};
    } else {
        // Half the view's height at depth 1. At 60 degrees it is about 0.577, so at depth 10 the
        // top edge lies 5.77 units above the axis.
        float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {x * t * aspect() * z, y * t * z, z};
    }
    Transform* tr = transform();
    return tr->position() + tr->rotation() * local;
}

Vec3 Camera::screenToWorldPoint(const Vec3& s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }

// Orthographic rays are parallel; perspective ones fan out from the camera's position. The latter
// need nearClipPlane above 0, since at 0 both points coincide and leave no direction.
Ray Camera::viewportPointToRay(const Vec3& v) const {
    Vec3 a = viewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(a, transform()->forward());
    return Ray(a, a - transform()->position());
}

Ray Camera::screenPointToRay(const Vec3& s) const { return viewportPointToRay(screenToViewportPoint(s)); }

Camera* Camera::main() {
    for (Camera* c : active_)
        if (c->gameObject()->compareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> v = active_;
    // Sorts a copy, so active_ keeps the enabling order main() relies on.
    std::stable_sort(v.begin(), v.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return v;
}

void Camera::onEnable() {
    if (std::find(active_.begin(), active_.end(), this) == active_.end()) active_.push_back(this);
}
void Camera::onDisable() { std::erase(active_, this); }
// Erasing twice is harmless, and no raw pointer may stay behind here.
void Camera::onDestroy() { std::erase(active_, this); }

}  // namespace wc
