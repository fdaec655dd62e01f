/*
 * Gives the math and particle code its common glm aliases, a float colour and the unit axes that
 * rotations are built from.
 */
#pragma once
#define GLM_FORCE_DEPTH_ZERO_TO_ONE
#define GLM_FORCE_LEFT_HANDED
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wc {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Vec2i = glm::ivec2;

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    // Compares channels exactly, with no tolerance.
    bool operator==(const Color&) const = default;
    // Passing through Vec4 lets the generic lerp blend all four channels, alpha included.
    Vec4 vec() const { return {r, g, b, a}; }
    static Color fromVec(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
// cross(up, forward) is right, the order lookRotation relies on.
inline constexpr Vec3 forward{0, 0, 1};
}  // namespace axis

}  // namespace wc
