#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace wc {

class Texture;

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the scene. Screen points are in pixels of the camera's target (the screen,
// or its target texture): origin bottom-left, y up; z is the distance in world units in
// front of the camera. Viewport points are the same over 0..1 of the camera's viewport.
class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height
    float depth = 0;             // cameras draw from low to high depth
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn
    Rect rect{0, 0, 1, 1};              // viewport on the target, normalised

    // The target's size is the screen's unless a target texture is set.
    void setTargetTexture(std::shared_ptr<Texture> t) { target_ = std::move(t); }
    const std::shared_ptr<Texture>& targetTexture() const { return target_; }

    // Width / height of the pixel rect, unless set; resetAspect() returns to that.
    float aspect() const;
    void setAspect(float a) { aspect_ = a; }
    void resetAspect() { aspect_ = 0; }

    Rect pixelRect() const;
    int pixelWidth() const { return int(pixelRect().w); }
    int pixelHeight() const { return int(pixelRect().h); }

    Mat4 worldToCameraMatrix() const;
    // Projection into GL clip space (z from -1 to 1).
    Mat4 projectionMatrix() const;

    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 worldToViewportPoint(const Vec3& world) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    Vec3 screenToViewportPoint(const Vec3& screen) const;
    Vec3 viewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the point (x, y; z ignored).
    Ray screenPointToRay(const Vec3& screen) const;
    Ray viewportPointToRay(const Vec3& viewport) const;

    // The first enabled camera on an active object tagged "MainCamera"; null when none.
    static Camera* main();
    // Enabled cameras on active objects, by depth (then by when they were enabled).
    static std::vector<Camera*> allCameras();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    float targetWidth() const;
    float targetHeight() const;
    std::shared_ptr<Texture> target_;
    float aspect_ = 0;
    static inline std::vector<Camera*> active_;
};

}  // namespace wc
