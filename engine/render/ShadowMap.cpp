#include "engine/render/ShadowMap.h"

#include <GLES3/gl3.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Gpu.h"
#include "engine/render/Light.h"

namespace wc {

void ShadowMap::fit(const Light& light, const Camera& cam, float distance, int resolution) {
    size_ = std::clamp(resolution, 128, 4096);
    Transform* ct = cam.transform();
    // A sphere around the near part of the view: its size does not change as the camera turns.
    float far = std::min(cam.farClipPlane, distance), near = cam.nearClipPlane;
    float tanY = std::tan(glm::radians(cam.fieldOfView) * 0.5f), tanX = tanY * cam.aspect();
    float mid = (near + far) * 0.5f;
    Vec3 centre = ct->position() + ct->forward() * mid;
    float radius = glm::length(Vec3(tanX * far, tanY * far, far - mid));
    if (cam.orthographic) {
        float h = cam.orthographicSize;
        radius = glm::length(Vec3(h * cam.aspect(), h, (far - near) * 0.5f));
    }
    Transform* lt = light.transform();
    Vec3 f = glm::normalize(lt->forward());
    Vec3 up = std::abs(f.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Vec3 r = glm::normalize(glm::cross(up, f));
    Vec3 u = glm::cross(f, r);
    // The centre snaps to a coarse grid of whole texels, so the fit stays put while the
    // camera sways or walks a little (the casters that stay put are then kept drawn, see
    // beginStill); the box grows by what the snap can shift it, so the view stays inside.
    float step = radius * 0.1f;
    radius += step * 0.71f;
    float texel = 2 * radius / float(size_);
    step = std::max(1.f, std::round(step / texel)) * texel;
    float cx = std::round(glm::dot(centre, r) / step) * step, cy = std::round(glm::dot(centre, u) / step) * step;
    float cz = std::round(glm::dot(centre, f) / step) * step;
    // Casters up to 50 m behind the box (towards the light) still shade it.
    float zNear = cz - radius - 50, zFar = cz + radius;
    Mat4 m(1.f);
    for (int i = 0; i < 3; ++i) {
        m[i][0] = r[i] / radius;
        m[i][1] = u[i] / radius;
        m[i][2] = 2 * f[i] / (zFar - zNear);
    }
    m[3][0] = -cx / radius;
    m[3][1] = -cy / radius;
    m[3][2] = -(zFar + zNear) / (zFar - zNear);
    viewProj_ = m;
}

bool ShadowMap::make(Target& t, int size) {
    GLuint tex, f;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &f);
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    t.fbo = f;
    t.texture = tex;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    release(t);
    return false;
}

void ShadowMap::release(Target& t) {
    if (!t.fbo) return;
    GLuint f = t.fbo, tex = t.texture;
    glDeleteFramebuffers(1, &f);
    glDeleteTextures(1, &tex);
    t = Target{};
}

bool ShadowMap::ready() {
    if (!Gpu::available() || size_ <= 0) return false;
    if (generation_ != Gpu::generation()) {
        live_ = still_ = Target{};
        builtSize_ = 0;
        stillSignature_ = 0;
    }
    if (live_.fbo && builtSize_ == size_) return true;
    release(live_);
    release(still_);
    stillSignature_ = 0;
    if (!make(live_, size_) || !make(still_, size_)) {
        Log::error("shadow map: depth target incomplete; shadows off");
        release(live_);
        size_ = 0;
        return false;
    }
    builtSize_ = size_;
    generation_ = Gpu::generation();
    return true;
}

void ShadowMap::bind(const Target& t) const {
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.f);
}

bool ShadowMap::makeAhead(int resolution) {
    if (resolution <= 0) return false;
    if (size_ <= 0) size_ = resolution;
    if (size_ != resolution || !ready()) return false;
    for (const Target* t : {&live_, &still_}) {
        bind(*t);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    stillSignature_ = 0;
    return true;
}

bool ShadowMap::begin() { return begin(false); }

bool ShadowMap::begin(bool fromStill) {
    if (!ready()) return false;
    bind(live_);
    if (!fromStill) {
        glClear(GL_DEPTH_BUFFER_BIT);
        return true;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, live_.fbo);
    return true;
}

bool ShadowMap::beginStill(uint64_t signature) {
    if (!ready() || (signature == stillSignature_ && signature != 0)) return false;
    bind(still_);
    glClear(GL_DEPTH_BUFFER_BIT);
    stillSignature_ = signature;
    return true;
}

void ShadowMap::end() { glDisable(GL_POLYGON_OFFSET_FILL); }

}  // namespace wc
