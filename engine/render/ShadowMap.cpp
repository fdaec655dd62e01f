#include "engine/render/ShadowMap.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Gpu.h"
#include "engine/render/Light.h"

namespace wc {

namespace {
// Writes the kept map's depth into the bound map, texel for texel. A draw rather than a
// blit: on the software driver a blit or copy into a map that a queued frame reads waits
// for all queued work, while a draw goes into the queue behind it.
const char* kCopyVS = R"(#version 300 es
void main() {
    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
})";
const char* kCopyFS = R"(#version 300 es
precision highp float;
uniform highp sampler2D uKept;
void main() { gl_FragDepth = texelFetch(uKept, ivec2(gl_FragCoord.xy), 0).r; })";

struct CopyProgram {
    unsigned program = 0, vao = 0;
    int kept = -1, generation = 0;
} gCopy;

bool copyReady() {
    if (gCopy.program && gCopy.generation == Gpu::generation()) return true;
    gCopy = {};
    gCopy.generation = Gpu::generation();
    gCopy.program = GlProgram::link("kept shadow copy", kCopyVS, kCopyFS, {});
    if (!gCopy.program) return false;
    gCopy.kept = glGetUniformLocation(gCopy.program, "uKept");
    GLuint vao;
    glGenVertexArrays(1, &vao);
    gCopy.vao = vao;
    return true;
}

// Before the kept map is drawn into. The driver answers "is this texture being drawn?"
// from the first of its work batches that names it, and a finished batch keeps its names
// until its slot takes new work, lowest slot first. With nothing queued the kept map's
// batch takes the first slot, which the next batches take back; in a higher slot it could
// keep the kept map "drawn" for good, and every frame's copy of it would wait for all
// queued work.
void keptMapFirstInQueue() { glFinish(); }
}  // namespace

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

bool ShadowMap::make(Target& t, int size, bool compare) {
    GLuint tex, f;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // The kept map is read texel for texel: depth read without a compare filters nearest only.
    const GLint filter = compare ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, compare ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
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
        live_[0] = live_[1] = Live{};
        still_ = Target{};
        builtSize_ = 0;
        stillSignature_ = 0;
    }
    if (live_[0].t.fbo && builtSize_ == size_) return true;
    for (Live& l : live_) {
        release(l.t);
        l = Live{};
    }
    release(still_);
    stillSignature_ = 0;
    if (!make(live_[0].t, size_, true) || !make(live_[1].t, size_, true) || !make(still_, size_, false)) {
        Log::error("shadow map: depth target incomplete; shadows off");
        for (Live& l : live_) release(l.t);
        release(still_);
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
    for (Live& l : live_) {
        bind(l.t);
        glClear(GL_DEPTH_BUFFER_BIT);
        l.keptIn = 0;
    }
    keptMapFirstInQueue();
    bind(still_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_POLYGON_OFFSET_FILL);
    stillSignature_ = 0;
    return true;
}

bool ShadowMap::begin(bool fromStill) {
    if (!ready()) return false;
    Live& l = live_[next_];
    bind(l.t);
    if (!fromStill) {
        glClear(GL_DEPTH_BUFFER_BIT);
        l.keptIn = 0;
        return true;
    }
    if (!copyReady()) {  // the copy that waits, still right
        glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
        glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, l.t.fbo);
        l.keptIn = stillSignature_;
        return true;
    }
    const bool whole = l.keptIn != stillSignature_ || l.allMoved;
    if (!whole && (l.x0 >= l.x1 || l.y0 >= l.y1)) return true;  // nothing moved over it
    if (!whole) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(l.x0, l.y0, l.x1 - l.x0, l.y1 - l.y0);
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(gCopy.program);
    glUniform1i(gCopy.kept, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, still_.texture);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(gCopy.vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_SCISSOR_TEST);
    l.keptIn = stillSignature_;
    return true;
}

bool ShadowMap::beginStill(uint64_t signature) {
    if (!ready() || (signature == stillSignature_ && signature != 0)) return false;
    keptMapFirstInQueue();
    bind(still_);
    glClear(GL_DEPTH_BUFFER_BIT);
    stillSignature_ = signature;
    return true;
}

void ShadowMap::end(const Area& moved) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    Live& l = live_[next_];
    l.allMoved = moved.all;
    // A texel more each way for the rasteriser's rounding.
    auto lo = [&](float v) { return std::clamp(int(std::floor(v * float(size_))) - 1, 0, size_); };
    auto hi = [&](float v) { return std::clamp(int(std::ceil(v * float(size_))) + 1, 0, size_); };
    const bool none = moved.x1 <= moved.x0 || moved.y1 <= moved.y0;
    l.x0 = lo(moved.x0);
    l.y0 = lo(moved.y0);
    l.x1 = none ? l.x0 : hi(moved.x1);
    l.y1 = none ? l.y0 : hi(moved.y1);
    next_ ^= 1;
}

}  // namespace wc
