#include "engine/render/RenderPipeline.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/AheadWork.h"
#include "engine/core/ByteHash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Gpu.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyLayer.h"
#include "engine/render/SkinPose.h"
#include "engine/render/Texture.h"

namespace wc {

namespace {
struct NamedPass {
    std::string name;
    RenderPipeline::Pass fn;
    std::function<bool()> busy;
};
std::vector<NamedPass> gPasses;
int gDrawCalls = 0, gLastDrawCalls = 0;
int gTriangles = 0, gLastTriangles = 0;
int gShadowedDraws = 0, gLastShadowedDraws = 0;
int gFramesDrawn = 0;
CameraView gView;
const Shader* gProgramShader = nullptr;

struct TargetFbo {
    unsigned fbo = 0, depth = 0, texture = 0;
    int generation = 0;
};
std::map<const Texture*, TargetFbo> gTargets;

struct DrawItem {
    const Renderer* renderer;
    const Mesh* mesh;
    int slot;
    Mat4 model;
    const Material* material;
    int queue;
    float distance;
    bool receive;  // receives the shadow and reaches into the shadow's box
    bool hardShadow;  // lies beyond the soft shadows' reach
};

// Shader, material and pass of every draw made in this context: a software driver builds
// its code for a program and its state at the first such draw, and textures upload then.
using DrawKey = std::tuple<const Shader*, const Material*, bool>;
std::set<DrawKey> gDrawn;
constexpr size_t kMaxDrawnKeys = 4096;
int gDrawnGeneration = -1;
// While preparing: only draws never made are made; at least gPrepareLeft of them, more
// until gPrepareUntil.
bool gPreparing = false;
int gPrepareLeft = 0;
std::chrono::steady_clock::time_point gPrepareUntil;
bool gPrepareSkipped = false;
struct PrepareTarget {
    unsigned fbo = 0, color = 0, depth = 0;
    int generation = -1;
};
PrepareTarget gPrepareTarget;
constexpr int kPrepareSize = 64;  // side of what prepared draws cover

// The shadow of this frame, when a light casts one.
ShadowMap gShadow;
bool gShadowOn = false;
int gShadowMode = 0;
bool gShadowPass = false;
const Light* gShadowLight = nullptr;
// Draws made while a renderer that does not receive shadows is drawn.
bool gReceive = true;

// What this frame's shadow map holds: the world box of each caster drawn into it (parts
// of wide meshes), the same in the map's space (x, y across its square, z the depth it
// stores) and the renderers that cast. Texels no caster covers keep the cleared depth,
// and every tap reads a texel a caster covers from further away as lit.
struct MapBox {
    Vec3 lo, hi;
};
struct CasterBox {
    Bounds world;
    MapBox map;
};
// The casters that stay put are kept with the kept map's signature and found through a
// grid of kGrid x kGrid squares of the map, each listing the boxes over it; the moving
// ones are made each frame.
constexpr int kGrid = 16;
struct CasterDraw;
// One shadow map's casters and fit (the two maps take turns, see ShadowMap).
struct MapCasters {
    Mat4 viewProj{1.f};
    std::vector<CasterBox> stillBoxes, movingBoxes;
    uint64_t stillBoxesFor = 0, stillSignature = 0;
    std::vector<std::vector<int>> stillGrid = std::vector<std::vector<int>>(kGrid * kGrid);
    std::vector<int> boxAsked;  // the ask that last looked at each still box
    int ask = 0;
    std::unordered_set<const Renderer*> casters;  // compared, never followed
    bool unbounded = false;  // a caster's outline is not known
    // The frame (Time::frameCount) whose casters the map holds, all of them (not a
    // prepare pass's few), in the light's mode; -1 when drawn over since.
    int frame = -1;
    bool whole = false;
    int mode = 0;
    const Light* light = nullptr;
};
MapCasters gMapCasters[2];
MapCasters* gRead = &gMapCasters[0];  // the map this frame's draws read
bool gShadowBehind = false;
void makeCasterBoxes(MapCasters& into, const std::vector<CasterDraw>& still, const std::vector<CasterDraw>& moving);

MapBox mapBox(const Bounds& b, const Mat4& viewProj) {
    Bounds m = b.transformed(viewProj);
    return {m.min() * 0.5f + 0.5f, m.max() * 0.5f + 0.5f};
}

// The grid squares a box of the map covers (the map's edge squares take what lies beyond).
void gridSpan(const MapBox& b, int& x0, int& y0, int& x1, int& y1) {
    auto at = [](float v) {
        float f = std::floor(v * kGrid);
        return f >= kGrid - 1 ? kGrid - 1 : f >= 0 ? int(f) : 0;
    };
    x0 = at(b.lo.x);
    y0 = at(b.lo.y);
    x1 = at(b.hi.x);
    y1 = at(b.hi.y);
}

// Strength, the soft taps' offset (in the map's square) and the normal offset (metres).
Vec3 shadowParams() {
    float res = float(std::max(gShadow.resolution(), 1));
    return {RenderSettings::shadowStrength, 0.75f / res, 0.02f + RenderSettings::shadowDistance / res};
}

// The least depth the map gives a point of `box` whose place in the map lies within
// [lo, hi] (x, y); above 1 when none does. The least is at a corner of the box's part
// inside that column: a box corner, a box edge through a column side, or a column edge
// through a box face.
float leastDepthWithin(const Bounds& box, Vec2 lo, Vec2 hi) {
    const Mat4& m = gRead->viewProj;
    const Vec3 row[3] = {0.5f * Vec3(m[0][0], m[1][0], m[2][0]), 0.5f * Vec3(m[0][1], m[1][1], m[2][1]),
                         0.5f * Vec3(m[0][2], m[1][2], m[2][2])};
    const Vec3 add = 0.5f * Vec3(m[3][0], m[3][1], m[3][2]) + 0.5f;
    auto at = [&](const Vec3& p, int i) { return glm::dot(row[i], p) + add[i]; };
    const float slack = 1e-5f;
    auto inColumn = [&](const Vec3& p) {
        float x = at(p, 0), y = at(p, 1);
        return x >= lo.x - slack && x <= hi.x + slack && y >= lo.y - slack && y <= hi.y + slack;
    };
    const Vec3 bmin = box.min() - Vec3(1e-4f), bmax = box.max() + Vec3(1e-4f);
    auto inBox = [&](const Vec3& p) { return glm::all(glm::greaterThanEqual(p, bmin)) && glm::all(glm::lessThanEqual(p, bmax)); };
    float least = 2.f;
    auto consider = [&](const Vec3& p) { least = std::min(least, at(p, 2)); };
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        corner[i] = Vec3(i & 1 ? bmax.x : bmin.x, i & 2 ? bmax.y : bmin.y, i & 4 ? bmax.z : bmin.z);
        if (inColumn(corner[i])) consider(corner[i]);
    }
    const float side[2][2] = {{lo.x, hi.x}, {lo.y, hi.y}};
    for (int i = 0; i < 8; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            if (i & (1 << axis)) continue;
            const Vec3 &p = corner[i], &q = corner[i | (1 << axis)];
            for (int k = 0; k < 2; ++k)
                for (float v : side[k]) {
                    float a = at(p, k), b = at(q, k);
                    if (a == b || (a - v) * (b - v) > 0) continue;
                    Vec3 x = p + (q - p) * ((v - a) / (b - a));
                    if (inColumn(x)) consider(x);
                }
        }
    // A column edge: the points at one corner of [lo, hi], along the light.
    Vec3 along = glm::cross(row[0], row[1]);
    float uu = glm::dot(row[0], row[0]), uv = glm::dot(row[0], row[1]), vv = glm::dot(row[1], row[1]);
    float det = uu * vv - uv * uv;
    if (det > 0)
        for (float cx : side[0])
            for (float cy : side[1]) {
                float ru = cx - add[0], rv = cy - add[1];
                Vec3 base = row[0] * ((ru * vv - rv * uv) / det) + row[1] * ((rv * uu - ru * uv) / det);
                for (int axis = 0; axis < 3; ++axis) {
                    if (along[axis] == 0) continue;
                    for (float face : {bmin[axis], bmax[axis]}) {
                        Vec3 x = base + along * ((face - base[axis]) / along[axis]);
                        x[axis] = face;
                        if (inBox(x)) consider(x);
                    }
                }
            }
    return least;
}

// Whether a caster of this frame may darken a pixel inside `b` (world box). A pixel's
// taps read the map around its place there, moved by the normal offset, the soft taps'
// offset and the filter's neighbouring texel (a texel more is left for rounding); a
// caster darkens only what lies deeper than it (two depth steps are left).
bool shadowReaches(const Bounds& b) {
    const MapCasters& k = *gRead;
    if (k.unbounded) return true;
    MapBox r = mapBox(b, k.viewProj);
    const Mat4& m = k.viewProj;
    Vec3 p = shadowParams();
    float texel = 1.f / float(std::max(gShadow.resolution(), 1));
    auto row = [&](int i) { return glm::length(Vec3(m[0][i], m[1][i], m[2][i])); };
    float offset = 0.5f * p.z;
    Vec2 reach = Vec2(p.y + 2.f * texel) + offset * Vec2(row(0), row(1));
    r.lo -= Vec3(reach, 0.f);
    r.hi += Vec3(reach, offset * row(2) + 2.f / 65535.f);
    auto reaches = [&](const CasterBox& c) {
        const MapBox& k = c.map;
        if (k.lo.x > r.hi.x || r.lo.x > k.hi.x || k.lo.y > r.hi.y || r.lo.y > k.hi.y || k.lo.z >= r.hi.z) return false;
        return leastDepthWithin(c.world, Vec2(r.lo), Vec2(r.hi)) < r.hi.z;
    };
    for (const CasterBox& c : k.movingBoxes)
        if (reaches(c)) return true;
    int x0, y0, x1, y1;
    gridSpan(r, x0, y0, x1, y1);
    const int ask = ++gRead->ask;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (int i : k.stillGrid[size_t(y * kGrid + x)]) {
                if (gRead->boxAsked[size_t(i)] == ask) continue;
                gRead->boxAsked[size_t(i)] = ask;
                if (reaches(k.stillBoxes[size_t(i)])) return true;
            }
    return false;
}

// Whether the shadow may darken a pixel of `rd` drawing `m`: one that casts may shadow
// itself, and one without a sure outline counts as reached.
bool receiverReached(const Renderer& rd, const Mesh& m, const Mat4& model) {
    if (gRead->casters.count(&rd)) return true;
    if (rd.bendsMesh()) {
        Bounds b;
        return !rd.poseBounds(m, b) || shadowReaches(b);
    }
    for (const Bounds& part : m.partBounds())
        if (shadowReaches(part.transformed(model))) return true;
    return false;
}

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

void setEngineUniforms(const Shader& s) {
    const Shader::EngineLocations& e = s.engineLocations();
    auto v3 = [](int l, const Vec3& v) {
        if (l >= 0) glUniform3f(l, v.x, v.y, v.z);
    };
    auto m4 = [](int l, const Mat4& m) {
        if (l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &m[0][0]);
    };
    m4(e.view, gView.view);
    m4(e.proj, gView.proj);
    if (e.invViewProj >= 0) m4(e.invViewProj, glm::inverse(gView.proj * gView.view));
    if (e.time >= 0) glUniform1f(e.time, Time::time());
    v3(e.ambientSky, rgb(RenderSettings::ambientSkyColor));
    v3(e.ambientEquator, rgb(RenderSettings::ambientEquatorColor));
    v3(e.ambientGround, rgb(RenderSettings::ambientGroundColor));
    if (e.lightCount >= 0) {
        std::vector<Light*> lights = Light::active();
        std::stable_sort(lights.begin(), lights.end(), [](Light* a, Light* b) {
            // The shadow's light comes first: the shaders shade light 0 only.
            if ((a == gShadowLight) != (b == gShadowLight)) return a == gShadowLight;
            return a->intensity > b->intensity;
        });
        int n = std::min<int>(4, int(lights.size()));
        Vec3 dir[4], col[4];
        for (int i = 0; i < n; ++i) {
            dir[i] = lights[i]->transform()->forward();
            col[i] = rgb(lights[i]->color) * lights[i]->intensity;
        }
        glUniform1i(e.lightCount, n);
        if (e.lightDir >= 0 && n > 0) glUniform3fv(e.lightDir, n, &dir[0].x);
        if (e.lightColor >= 0 && n > 0) glUniform3fv(e.lightColor, n, &col[0].x);
    }
    v3(e.fogColor, rgb(RenderSettings::fogColor));
    v3(e.fogParams, {RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fogDensity});
    if (e.shadowMap >= 0) {
        // Unit 15 holds the shadow map only: sampler types must not share a unit.
        glActiveTexture(GL_TEXTURE15);
        glBindTexture(GL_TEXTURE_2D, gShadowOn ? gShadow.depthTexture(int(gRead - gMapCasters)) : 0);
        glUniform1i(e.shadowMap, 15);
    }
    if (gShadowOn) {
        m4(e.shadowMatrix, gRead->viewProj);
        v3(e.shadowParams, shadowParams());
    }
}

int fogMode() {
    if (!RenderSettings::fog) return 0;
    return RenderSettings::fogMode == FogMode::Linear ? 1 : RenderSettings::fogMode == FogMode::Exponential ? 2 : 3;
}

const PropertyValue* lookup(const std::string& n, const Material& m, const PropertySet* block) {
    if (block)
        if (const PropertyValue* p = block->find(n)) return p;
    return m.properties().find(n);
}

void setMaterialUniforms(const Shader& s, const Material& m, const PropertySet* block) {
    int unit = 0;
    for (const Shader::Uniform& u : s.uniforms()) {
        if (u.name.empty() || u.name[0] != '_' || u.location < 0) continue;
        if (u.scaleOffset) {
            const PropertyValue* p = lookup(u.property, m, block);
            Vec2 sc = p ? p->scale : Vec2(1), of = p ? p->offset : Vec2(0);
            glUniform4f(u.location, sc.x, sc.y, of.x, of.y);
            continue;
        }
        const PropertyValue* p = lookup(u.name, m, block);
        const ShaderProperty* sp = p ? nullptr : s.property(u.name);
        Vec4 v = p ? p->v : sp ? sp->defaultValue : Vec4(0);
        switch (u.type) {
        case GL_SAMPLER_2D: {
            const PropertyValue* bp = block ? block->find(u.name) : nullptr;
            std::shared_ptr<Texture> t = bp && bp->texture ? bp->texture : m.getTexture(u.name);
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, (t ? t : Texture::white())->glTexture());
            glUniform1i(u.location, unit++);
            break;
        }
        case GL_FLOAT: glUniform1f(u.location, v.x); break;
        case GL_INT: glUniform1i(u.location, int(v.x)); break;
        case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
        case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
        case GL_FLOAT_VEC4:
            if (u.size > 1) {
                std::vector<Vec4> a(size_t(u.size), Vec4(0));
                if (p) std::copy_n(p->array.begin(), std::min(a.size(), p->array.size()), a.begin());
                glUniform4fv(u.location, u.size, &a[0].x);
            } else {
                glUniform4f(u.location, v.x, v.y, v.z, v.w);
            }
            break;
        default: break;
        }
    }
}

void setState(const Shader& s) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(s.depthWrite() || gShadowPass ? GL_TRUE : GL_FALSE);
    if (s.cull() == CullMode::Back && !gShadowPass) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    switch (gShadowPass ? BlendMode::Opaque : s.blend()) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Keep the target's alpha opaque-accumulating, or screenshots come out see-through.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
}

// `posedBy`: the renderer that bends `mesh` itself (its pose is drawn instead, in world space).
void draw(const Mesh& mesh, SubMesh range, const Mat4& model, const Material& mat, const Shader& shader,
          const PropertySet* block, const Renderer* posedBy) {
    // A receiver may cross the soft shadows' reach in play: preparing it makes its draw in
    // the other tap form too, so no frame of play builds the driver's code for that.
    static bool otherForm = false;
    if (gPreparing && !otherForm && gShadowOn && gReceive && !gShadowPass && RenderSettings::hardBeyondReach(mat.renderQueue()) &&
        gShadowLight && gShadowLight->shadows == LightShadows::Soft) {
        const int mode = gShadowMode;
        gShadowMode = mode == 1 ? 2 : 1;
        otherForm = true;
        draw(mesh, range, model, mat, shader, block, posedBy);
        otherForm = false;
        gShadowMode = mode;
    }
    const Shader& s = shader.variant(gShadowOn && gReceive && !gShadowPass ? gShadowMode : 0, fogMode(), mat.textured(block),
                                     int(Light::active().size()));
    // Materials made and freed all run long would grow the set without end: past the
    // bound it starts again (costing at most a few draws prepared twice).
    if (gDrawnGeneration != Gpu::generation() || gDrawn.size() > kMaxDrawnKeys) {
        gDrawn.clear();
        gDrawnGeneration = Gpu::generation();
    }
    DrawKey key{&s, &mat, gShadowPass};
    if (gPreparing) {
        if (gDrawn.count(key)) return;
        if (gPrepareLeft <= 0 && std::chrono::steady_clock::now() >= gPrepareUntil) {
            gPrepareSkipped = true;
            return;
        }
        --gPrepareLeft;
    }
    gDrawn.insert(key);
    unsigned prog = s.program();
    if (!prog || range.count <= 0) return;
    const SkinPose* pose = posedBy ? posedBy->posed(mesh) : nullptr;
    // A posed mesh in front of a perspective camera leaves out the faces turned away first.
    if (pose && !gShadowPass && s.cull() == CullMode::Back && gView.proj[3][3] != 1.f) {
        range = pose->bindFacing(mesh, range, gView.position);
        if (range.count <= 0) return;
    } else if (!(pose ? pose->bind(mesh) : mesh.bind())) {
        return;
    }
    if (gProgramShader != &s) {
        glUseProgram(prog);
        setEngineUniforms(s);
        gProgramShader = &s;
    }
    const Shader::EngineLocations& e = s.engineLocations();
    setState(s);
    if (e.model >= 0) glUniformMatrix4fv(e.model, 1, GL_FALSE, &model[0][0]);
    if (e.normalMatrix >= 0) {
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(e.normalMatrix, 1, GL_FALSE, &nm[0][0]);
    }
    setMaterialUniforms(s, mat, block);
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_SHORT, (void*)(size_t(range.start) * 2));
    ++gDrawCalls;
    gTriangles += range.count / 3;
}

void drawItem(const DrawItem& d) {
    const Renderer* r = d.renderer;
    gReceive = d.receive;
    if (d.receive && !gPreparing) ++gShadowedDraws;
    const int mode = gShadowMode;
    if (d.hardShadow) gShadowMode = 1;
    draw(*d.mesh, d.mesh->subMesh(d.slot), d.model, *d.material, *d.material->shader(),
         r->hasPropertyBlock() ? &r->propertyBlock() : nullptr, r);
    gShadowMode = mode;
    gReceive = true;
}

// Fraction of the view's height a sphere of `radius` at view depth `depth` covers.
float screenHeight(const Mat4& proj, float radius, float depth) {
    bool ortho = proj[3][3] == 1.f;
    return radius * proj[1][1] / (ortho ? 1.f : std::max(depth, 1e-3f));
}

// Inward planes of the view volume from the view-projection matrix.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& vp) {
        Mat4 t = glm::transpose(vp);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
    }
    bool visible(const Bounds& b) const {
        for (const Vec4& p : planes) {
            Vec3 n(p);
            if (glm::dot(n, b.center) + p.w + glm::dot(glm::abs(n), b.extents) < 0) return false;
        }
        return true;
    }
};

const Mesh& fullScreenTriangle() {
    static const std::shared_ptr<Mesh> m = [] {
        auto x = std::make_shared<Mesh>();
        x->name = "FullScreen";
        x->setVertices({{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}});
        x->setTriangles({0, 1, 2});
        return x;
    }();
    return *m;
}

// The screen as a grid for the sky: its gradient is worked out at the corners, so the rows
// are close enough (40 pixels at 1280) that the colour between them is within a level of
// the exact one.
const Mesh& skyGrid() {
    static const std::shared_ptr<Mesh> m = [] {
        constexpr int kColumns = 3, kRows = 32;
        std::vector<Vec3> v;
        std::vector<uint16_t> t;
        for (int r = 0; r <= kRows; ++r)
            for (int c = 0; c <= kColumns; ++c) v.push_back({-1 + 2.f * float(c) / kColumns, -1 + 2.f * float(r) / kRows, 0});
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                auto at = [](int row, int col) { return uint16_t(row * (kColumns + 1) + col); };
                // Clockwise, as the engine's front faces.
                t.insert(t.end(), {at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c), at(r + 1, c + 1), at(r, c + 1)});
            }
        auto x = std::make_shared<Mesh>();
        x->name = "SkyGrid";
        x->setVertices(std::move(v));
        x->setTriangles(std::move(t));
        return x;
    }();
    return *m;
}

// Draws the sky with one of the camera's transparent draws blended in when one is a layer
// the sky can take (SkyLayer), marking the sky's pixels in the stencil, and gives its index
// (the list's size, with nothing drawn, when none is or the target has no stencil). Only
// the draws sorted before it for their distance alone, farther than it, are looked past:
// they still blend before its own draw over the opaque pixels.
size_t skyLayer(const Material& sky, const std::vector<DrawItem>& transparent, Vec4& plane) {
    const Shader* form = SkyLayer::enabled ? SkyLayer::layeredForm(*sky.shader()) : nullptr;
    if (!form || transparent.empty()) return transparent.size();
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    if (stencil <= 0) return transparent.size();
    static PropertySet values;
    for (size_t i = 0; i < transparent.size(); ++i) {
        const DrawItem& d = transparent[i];
        if (d.queue != transparent[0].queue || d.renderer->sortingOrder != transparent[0].renderer->sortingOrder) break;
        const PropertySet* block = d.renderer->hasPropertyBlock() ? &d.renderer->propertyBlock() : nullptr;
        if (d.renderer->bendsMesh() ||
            !SkyLayer::fold(*d.mesh, d.mesh->subMesh(d.slot), d.model, *d.material, block, gView.view, gView.proj, values, &plane))
            continue;
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        draw(skyGrid(), skyGrid().subMesh(0), Mat4(1.f), sky, *form, &values, nullptr);
        glDisable(GL_STENCIL_TEST);
        return i;
    }
    return transparent.size();
}

// The pixels (x0, y0, x1, y1) of a viewport that the part of a box behind `plane` (where
// dot(plane.xyz, p) + plane.w <= 0) covers, from its corners there and where its edges cross
// the plane; false when that part reaches behind the eye. Nothing behind it leaves r as it was.
bool pixelsBehind(const Bounds& b, const Vec4& plane, const Mat4& viewProj, glm::ivec4 view, Vec4& r) {
    Vec3 corner[8];
    float side[8];
    for (int i = 0; i < 8; ++i) {
        corner[i] = b.center + b.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        side[i] = glm::dot(Vec3(plane), corner[i]) + plane.w;
    }
    auto add = [&](const Vec3& p) {
        Vec4 clip = viewProj * Vec4(p, 1.f);
        if (clip.w <= 1e-4f) return false;
        Vec2 ndc = (Vec2(clip) / clip.w) * 0.5f + 0.5f;
        Vec2 px(view.x + ndc.x * view.z, view.y + ndc.y * view.w);
        r = {std::min(r.x, px.x), std::min(r.y, px.y), std::max(r.z, px.x), std::max(r.w, px.y)};
        return true;
    };
    for (int i = 0; i < 8; ++i) {
        if (side[i] <= 0 && !add(corner[i])) return false;
        for (int bit : {1, 2, 4}) {
            int j = i | bit;
            if (j == i || (side[i] > 0) == (side[j] > 0)) continue;
            float t = side[i] / (side[i] - side[j]);
            if (!add(glm::mix(corner[i], corner[j], t))) return false;
        }
    }
    return true;
}

// The scissor box (x, y, w, h) around the pixels of a layer blended into the sky that its
// own draw still has to cover: those of the opaque draws reaching behind its plane. Empty
// (w 0) when there are none.
glm::ivec4 behindLayer(const std::vector<DrawItem>& opaque, const Vec4& plane, glm::ivec4 view) {
    const Mat4 vp = gView.proj * gView.view;
    Vec4 r(1e30f, 1e30f, -1e30f, -1e30f);
    for (const DrawItem& d : opaque)
        if (!pixelsBehind(d.renderer->bounds(), plane, vp, view, r)) return view;
    // Two pixels' margin: plants bend a little past their boxes.
    int x0 = std::max(view.x, int(std::floor(r.x)) - 2), y0 = std::max(view.y, int(std::floor(r.y)) - 2);
    int x1 = std::min(view.x + view.z, int(std::ceil(r.z)) + 2), y1 = std::min(view.y + view.w, int(std::ceil(r.w)) + 2);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

unsigned targetFramebuffer(const Texture& t) {
    TargetFbo& f = gTargets[&t];
    unsigned tex = t.glTexture();
    if (f.fbo && f.generation == Gpu::generation() && f.texture == tex) return f.fbo;
    if (f.fbo && f.generation == Gpu::generation()) {
        // Another texture now lives at this address: drop the old one's buffers.
        GLuint old = f.fbo, rbo = f.depth;
        glDeleteFramebuffers(1, &old);
        glDeleteRenderbuffers(1, &rbo);
    }
    GLuint fbo, rb;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width(), t.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    f = {fbo, rb, tex, Gpu::generation()};
    return fbo;
}

void renderCamera(const Camera& cam, unsigned framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    Rect r = cam.pixelRect();
    int x = int(r.x + 0.5f), y = int(r.y + 0.5f), w = int(r.w + 0.5f), h = int(r.h + 0.5f);
    if (w <= 0 || h <= 0) return;
    // Prepared draws need their state, not their pixels: the whole view shrinks into a corner.
    if (gPreparing) {
        x = y = 0;
        w = std::min(w, kPrepareSize);
        h = std::min(h, kPrepareSize);
    }
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    const Color& bg = cam.backgroundColor;
    GLbitfield clear = 0;
    if (cam.clearFlags == ClearFlags::Skybox || cam.clearFlags == ClearFlags::SolidColor) {
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    } else if (cam.clearFlags == ClearFlags::Depth) {
        clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (clear) glClear(clear);

    Transform* t = cam.transform();
    gView.camera = &cam;
    gView.view = cam.worldToCameraMatrix();
    gView.proj = cam.projectionMatrix();
    gView.position = t->position();
    gView.right = t->right();
    gView.up = t->up();
    gView.forward = t->forward();
    gView.cullingMask = cam.cullingMask;
    gProgramShader = nullptr;

    Frustum fr(gView.proj * gView.view);
    // What lies wholly outside the shadow's box is drawn without its shadow taps: they
    // would all read "lit" there.
    Frustum shadowBox(gShadowOn ? gRead->viewProj : Mat4(1.f));
    std::vector<DrawItem> opaque, transparent;
    for (const Renderer* rd : Renderer::active()) {
        if (rd->inStaticBatch() || !rd->isActiveAndEnabled() || !(cam.cullingMask & (1u << (rd->gameObject()->layer() & 31))))
            continue;
        const Mesh* m = rd->drawMesh();
        if (!m || m->indexCount() == 0) continue;
        Bounds b = rd->bounds();
        if (!fr.visible(b)) continue;
        float dist = glm::dot(b.center - gView.position, gView.forward);
        if (!m->lods().empty()) m = &m->lodFor(screenHeight(gView.proj, glm::length(b.extents), dist));
        Mat4 model = rd->drawMatrix();
        bool inBox = rd->receiveShadows && gShadowOn && shadowBox.visible(b);
        bool lit = false;  // a material of it reads the shadow
        for (auto& ref : rd->sharedMaterialRefs) lit = lit || (ref.get() && ref->shader() && ref->shader()->readsShadow());
        bool reached = inBox && lit && receiverReached(*rd, *m, model);
        const float reach = RenderSettings::softShadowReach;
        bool beyondReach = b.sqrDistance(gView.position) > reach * reach;
        int slot = 0;
        for (auto& ref : rd->sharedMaterialRefs) {
            const Material* mat = ref.get();
            int i = slot++;
            if (!mat || !mat->shader()) continue;
            // A vertex stage that moves vertices may take pixels outside the bounds.
            bool receive = reached || (inBox && mat->shader()->movesVertices());
            bool hard = receive && beyondReach && RenderSettings::hardBeyondReach(mat->renderQueue());
            DrawItem item{rd, m, i, model, mat, mat->renderQueue(), dist, receive, hard};
            (item.queue <= 2500 ? opaque : transparent).push_back(item);
        }
    }
    // Near first: the rasteriser's depth test then skips the shading of what they hide,
    // which is most of a software renderer's frame.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.material->shader() < b.material->shader();
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.distance > b.distance;
    });
    for (auto& d : opaque) drawItem(d);
    // The sky after the opaque draws, at the far plane: only the pixels they left are shaded.
    size_t layer = transparent.size();  // the draw blended into the sky's pixels, if any
    Vec4 layerPlane(0);
    if (cam.clearFlags == ClearFlags::Skybox && RenderSettings::skybox) {
        const Material& sky = *RenderSettings::skybox;
        layer = skyLayer(sky, transparent, layerPlane);
        if (layer == transparent.size()) draw(skyGrid(), skyGrid().subMesh(0), Mat4(1.f), sky, *sky.shader(), nullptr, nullptr);
    }
    for (size_t i = 0; i < transparent.size(); ++i) {
        if (i != layer) {
            drawItem(transparent[i]);
            continue;
        }
        // Left to the pixels the sky did not mark, around the opaque draws behind it: the
        // rasteriser then skips the rest of the quad outright.
        glm::ivec4 box = gPreparing ? glm::ivec4(x, y, w, h) : behindLayer(opaque, layerPlane, {x, y, w, h});
        if (box.z <= 0) continue;
        glScissor(box.x, box.y, box.z, box.w);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        drawItem(transparent[i]);
        glDisable(GL_STENCIL_TEST);
        glScissor(x, y, w, h);
    }
    for (auto& p : gPasses) p.fn(gView);
    glDisable(GL_SCISSOR_TEST);
}

const Light* shadowLight() {
    for (const Light* l : Light::active())
        if (l->shadows != LightShadows::None && l->isActiveAndEnabled() && l->intensity > 0) return l;
    return nullptr;
}

// One caster's draws into the shadow map.
struct CasterDraw {
    const Renderer* renderer;
    const Mesh* mesh;
    Mat4 model;
};

// When each caster's pose last changed (frames drawn): one unchanged this long counts as
// staying put, and its depth is kept in the still map between frames.
struct CasterPose {
    uint64_t stamp = 0;
    int changedAt = 0, seenAt = 0;
};
std::unordered_map<const Renderer*, CasterPose> gCasterPoses;
constexpr int kStillAfterFrames = 30;

bool stayingPut(const Renderer& r) {
    if (r.bendsMesh()) return false;
    CasterPose& p = gCasterPoses[&r];
    uint64_t stamp = r.poseStamp();
    if (p.seenAt == 0 || p.stamp != stamp) {
        p.stamp = stamp;
        p.changedAt = gFramesDrawn;
    }
    p.seenAt = gFramesDrawn;
    return gFramesDrawn - p.changedAt >= kStillAfterFrames;
}

void forgetUnseenCasters() {
    if (gCasterPoses.size() < 256) return;
    for (auto it = gCasterPoses.begin(); it != gCasterPoses.end();)
        it = it->second.seenAt == gFramesDrawn ? std::next(it) : gCasterPoses.erase(it);
}


// Opaque materials draw into the shadow map.
bool castsWith(const Material* mat) { return mat && mat->shader() && mat->renderQueue() <= 2500 && mat->renderQueue() >= 1500; }

// Where each caster's draws lie, grown by a texel for the rasteriser's rounding. Made
// when the map is drawn: a later frame may read the map, when its renderers may be gone.
void makeCasterBoxes(MapCasters& into, const std::vector<CasterDraw>& still, const std::vector<CasterDraw>& moving) {
    const Mat4& m = into.viewProj;
    float texel = 2.f / float(std::max(gShadow.resolution(), 1)) / glm::length(Vec3(m[0][0], m[1][0], m[2][0]));
    auto boxesOf = [&](const CasterDraw& c, std::vector<CasterBox>& out) {
        auto add = [&](Bounds b) {
            b.expand(2.f * texel + 2e-3f);
            out.push_back({b, mapBox(b, m)});
        };
        Bounds posed;
        if (!c.renderer->bendsMesh()) {
            for (const Bounds& b : c.mesh->partBounds()) add(b.transformed(c.model));
        } else if (c.renderer->poseBounds(*c.mesh, posed)) {
            add(posed);
        } else {
            into.unbounded = true;
        }
    };
    into.movingBoxes.clear();
    for (const CasterDraw& c : moving) boxesOf(c, into.movingBoxes);
    if (into.stillSignature == 0 || into.stillBoxesFor != into.stillSignature) {
        into.stillBoxesFor = into.stillSignature;
        into.stillBoxes.clear();
        for (std::vector<int>& square : into.stillGrid) square.clear();
        for (const CasterDraw& c : still) boxesOf(c, into.stillBoxes);
        for (size_t i = 0; i < into.stillBoxes.size(); ++i) {
            int x0, y0, x1, y1;
            gridSpan(into.stillBoxes[i].map, x0, y0, x1, y1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) into.stillGrid[size_t(y * kGrid + x)].push_back(int(i));
        }
        into.boxAsked.assign(into.stillBoxes.size(), into.ask);
    }
}

// A caster that draws into the map, for the receivers' question.
void recordCaster(const CasterDraw& c, MapCasters& map, std::vector<CasterDraw>& into) {
    for (int i = 0; i < int(c.renderer->sharedMaterialRefs.size()) && i < c.mesh->subMeshCount(); ++i)
        if (castsWith(c.renderer->sharedMaterialRefs[size_t(i)].get())) {
            map.casters.insert(c.renderer);
            into.push_back(c);
            return;
        }
}

void drawCaster(const CasterDraw& c) {
    static const std::shared_ptr<Shader> cutCaster = Shader::find("Hidden/ShadowCaster");
    static const std::shared_ptr<Shader> depthCaster = Shader::find("Hidden/DepthCaster");
    int slot = 0;
    for (auto& ref : c.renderer->sharedMaterialRefs) {
        const Material* mat = ref.get();
        int i = slot++;
        if (i >= c.mesh->subMeshCount()) break;
        if (!castsWith(mat)) continue;
        // Only cut-out materials can leave holes in a shadow.
        const Shader& caster = mat->shader()->hasProperty("_Cutoff") ? *cutCaster : *depthCaster;
        draw(*c.mesh, c.mesh->subMesh(i), c.model, *mat, caster, nullptr, c.renderer);
    }
}

// Depth of every opaque shadow caster seen from the light, around the first screen camera,
// into map gShadow.next(): this frame's draws read it (gRead), unless renderFrame picks the
// one drawn a frame before.
void renderShadows(const std::vector<Camera*>& cams) {
    gShadowOn = false;
    gShadowLight = shadowLight();
    const Camera* cam = nullptr;
    for (const Camera* c : cams)
        if (!c->targetTexture()) {
            cam = c;
            break;
        }
    if (!cam && !cams.empty()) cam = cams.front();
    if (!gShadowLight || !cam || RenderSettings::shadowDistance <= 0) return;
    gShadow.fit(*gShadowLight, *cam, RenderSettings::shadowDistance, RenderSettings::shadowResolution);
    Frustum fr(gShadow.viewProj());
    std::vector<CasterDraw> still, moving;
    // What the still casters draw into the map: it is kept while this holds.
    ByteHash stillHash;
    stillHash.add(gShadow.viewProj());
    stillHash.add(gShadow.resolution());
    for (const Renderer* rd : Renderer::active()) {
        if (!rd->castShadows || rd->inStaticBatch() || !rd->isActiveAndEnabled() || !(cam->cullingMask & (1u << (rd->gameObject()->layer() & 31))))
            continue;
        const Mesh* m = rd->drawMesh();
        if (!m || m->indexCount() == 0 || !fr.visible(rd->bounds())) continue;
        // The lightest level: shadows are soft about detail.
        if (!m->lods().empty() && m->lods().back().mesh) m = m->lods().back().mesh.get();
        CasterDraw c{rd, m, rd->drawMatrix()};
        if (!gPreparing && stayingPut(*rd)) {
            still.push_back(c);
            stillHash.add(rd);
            stillHash.add(m);
            stillHash.add(m->version());
            stillHash.add(c.model);
            for (auto& ref : rd->sharedMaterialRefs) {
                stillHash.add(ref.get());
                stillHash.add(ref.get() ? ref->properties().stamp() : 0u);
            }
        } else {
            moving.push_back(c);
        }
    }
    forgetUnseenCasters();
    MapCasters& k = gMapCasters[gShadow.next()];
    k.viewProj = gShadow.viewProj();
    k.casters.clear();
    k.unbounded = false;
    k.frame = -1;
    // What the still casters drew: the kept boxes hold while it does.
    k.stillSignature = gPreparing ? 0 : stillHash.h;
    std::vector<CasterDraw> stillDraws, movingDraws;
    for (const CasterDraw& c : still) recordCaster(c, k, stillDraws);
    for (const CasterDraw& c : moving) recordCaster(c, k, movingDraws);
    gView = CameraView{};
    gView.view = Mat4(1.f);
    gView.proj = gShadow.viewProj();
    gView.forward = gShadowLight->transform()->forward();
    gProgramShader = nullptr;
    gShadowPass = true;
    // A prepare pass makes only some draws: what it leaves in the kept map is not kept.
    if (gPreparing) gShadow.dropStill();
    else if (gShadow.beginStill(stillHash.h))
        for (const CasterDraw& c : still) drawCaster(c);
    if (!gShadow.begin(!gPreparing)) {
        gShadowPass = false;
        return;
    }
    gProgramShader = nullptr;  // the kept map's copy has a program of its own
    for (const CasterDraw& c : moving) drawCaster(c);
    gShadowPass = false;
    makeCasterBoxes(k, stillDraws, movingDraws);
    // Where the moving casters drew: the kept map is copied back there when the map
    // takes its next turn.
    ShadowMap::Area moved;
    moved.all = k.unbounded;
    bool any = false;
    for (const CasterBox& c : k.movingBoxes) {
        moved.x0 = any ? std::min(moved.x0, c.map.lo.x) : c.map.lo.x;
        moved.y0 = any ? std::min(moved.y0, c.map.lo.y) : c.map.lo.y;
        moved.x1 = any ? std::max(moved.x1, c.map.hi.x) : c.map.hi.x;
        moved.y1 = any ? std::max(moved.y1, c.map.hi.y) : c.map.hi.y;
        any = true;
    }
    gShadow.end(moved);
    gShadowOn = true;
    gShadowMode = gShadowLight->shadows == LightShadows::Soft ? 2 : 1;
    k.frame = Time::frameCount();
    k.whole = !gPreparing;
    k.mode = gShadowMode;
    k.light = gShadowLight;
    gRead = &k;
}
}  // namespace

void RenderPipeline::addPass(const std::string& name, Pass pass, std::function<bool()> busy) {
    for (auto& p : gPasses)
        if (p.name == name) return;
    gPasses.push_back({name, std::move(pass), std::move(busy)});
}

bool RenderPipeline::passesBusy() {
    for (auto& p : gPasses)
        if (p.busy && p.busy()) return true;
    return false;
}

void RenderPipeline::drawMesh(const Mesh& mesh, const Mat4& model, const Material& material, const PropertySet* block) {
    draw(mesh, mesh.subMesh(0), model, material, *material.shader(), block, nullptr);
}

int RenderPipeline::drawCallsLastFrame() { return gLastDrawCalls; }
int RenderPipeline::trianglesLastFrame() { return gLastTriangles; }
int RenderPipeline::shadowedDrawsLastFrame() { return gLastShadowedDraws; }
int RenderPipeline::framesDrawn() { return gFramesDrawn; }

namespace {
// A small target of the frame's formats (as an offscreen surface has them): what the
// driver builds for a format is shared, and a small target costs almost no filling.
unsigned prepareTarget() {
    PrepareTarget& t = gPrepareTarget;
    if (t.generation != Gpu::generation()) {
        t = PrepareTarget{};
        OffscreenSurface::createFramebuffer(kPrepareSize, kPrepareSize, t.fbo, t.color, t.depth);
        t.generation = Gpu::generation();
    }
    return t.fbo;
}

// The frame's posing goes to the workers, woken once when all of it is queued.
void prepareRenderers() {
    AheadWork::HeldWakes held;
    for (Renderer* r : Renderer::active()) r->prepareFrame();
}

// Draws go into the surface's corner that prepared draws use (scissor left on).
void bindSurfaceCorner(const RenderSurface& surface) {
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer());
    glViewport(0, 0, kPrepareSize, kPrepareSize);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kPrepareSize, kPrepareSize);
}
}  // namespace

void RenderPipeline::warmUp() {
    if (!Gpu::available()) return;
    // Prepared draws clear a corner of the surface: a clear that covers part of a target
    // is drawn, and the driver builds its code at the first one.
    if (const RenderSurface* surface = RenderSurface::current()) {
        bindSurfaceCorner(*surface);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    // The shadow maps, and the depth-only code of the usual caster: the first shadow pass
    // of a level finds them made.
    // begin(true): the kept map's copy too.
    if (gShadow.makeAhead(RenderSettings::shadowResolution) && gShadow.begin(true)) {
        static const std::shared_ptr<Material> plain = Material::create("Standard", "WarmUpStandard");
        gProgramShader = nullptr;
        gShadowPass = true;
        glFrontFace(GL_CW);
        if (std::shared_ptr<Shader> s = Shader::find("Hidden/DepthCaster"))
            draw(fullScreenTriangle(), {0, 3}, Mat4(1.f), *plain, *s, nullptr, nullptr);
        gShadowPass = false;
        ShadowMap::Area all;
        all.all = true;
        gShadow.end(all);
        gMapCasters[gShadow.next() ^ 1].frame = -1;
        // Bodies draw the standard program untextured, in the soft shadow and
        // linear fog the boot links it for: its code for the surface's formats, too.
        const RenderSurface* surface = RenderSurface::current();
        std::shared_ptr<Shader> standard = Shader::find("Standard");
        if (surface && standard) {
            const bool fog = RenderSettings::fog;
            const FogMode fogMode = RenderSettings::fogMode;
            RenderSettings::fog = true;
            RenderSettings::fogMode = FogMode::Linear;
            gShadowOn = true;
            gShadowMode = 2;
            bindSurfaceCorner(*surface);
            gProgramShader = nullptr;
            draw(fullScreenTriangle(), {0, 3}, Mat4(1.f), *plain, *standard, nullptr, nullptr);
            glDisable(GL_SCISSOR_TEST);
            gShadowOn = false;
            RenderSettings::fog = fog;
            RenderSettings::fogMode = fogMode;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, prepareTarget());
    glViewport(0, 0, kPrepareSize, kPrepareSize);
    static const std::shared_ptr<Material> m = Material::create("Unlit", "WarmUp");
    gProgramShader = nullptr;
    draw(fullScreenTriangle(), {0, 3}, Mat4(1.f), *m, *m->shader(), nullptr, nullptr);
    gProgramShader = nullptr;
    glFinish();
}

bool RenderPipeline::prepareNewDraws(int minNew, float budgetMs, const RenderSurface* surface) {
    // The surface itself where there is one: a window's formats may differ from a target's.
    unsigned target = surface ? surface->framebuffer() : prepareTarget();
    gPreparing = true;
    gPrepareLeft = minNew;
    gPrepareUntil = std::chrono::steady_clock::now() + std::chrono::microseconds(int64_t(budgetMs * 1000.f));
    gPrepareSkipped = false;
    int draws = gDrawCalls, triangles = gTriangles;
    glFrontFace(GL_CW);
    std::vector<Camera*> cams = Camera::allCameras();
    prepareRenderers();
    renderShadows(cams);
    for (Camera* c : cams) renderCamera(*c, target);
    gShadowOn = false;
    gPreparing = false;
    gDrawCalls = draws;
    gTriangles = triangles;
    return !gPrepareSkipped;
}

bool RenderPipeline::shadowBehind() { return gShadowBehind; }

void RenderPipeline::renderFrame(RenderSurface& surface, bool ownShadow) {
    gDrawCalls = 0;
    gTriangles = 0;
    gShadowedDraws = 0;
    ++gFramesDrawn;
    glFrontFace(GL_CW);  // front faces are clockwise (left-handed space)
    std::vector<Camera*> cams = Camera::allCameras();
    prepareRenderers();
    const int last = gShadow.next() ^ 1;  // the map drawn last
    renderShadows(cams);
    // The map the frame before drew, when it holds all of that frame's casters (see
    // shadowBehind); a frame after one not drawn, or after a prepare pass, reads its own.
    gShadowBehind = false;
    if (gShadowOn && !ownShadow) {
        const MapCasters& k = gMapCasters[last];
        if (k.whole && k.frame == Time::frameCount() - 1 && k.mode == gShadowMode && k.light == gShadowLight) {
            gRead = &gMapCasters[last];
            gShadowBehind = true;
        }
    }
    // The shadow's work goes to the rasteriser now; the last frame is shown before this one
    // draws into a surface.
    glFlush();
    RenderSurface::presentPending();
    bool screenCamera = false;
    for (Camera* c : cams)
        if (c->targetTexture()) renderCamera(*c, targetFramebuffer(*c->targetTexture()));
    for (Camera* c : cams) {
        if (c->targetTexture()) continue;
        if (!screenCamera) {
            // Whatever no camera covers is black.
            glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer());
            glViewport(0, 0, surface.width(), surface.height());
            glDepthMask(GL_TRUE);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        screenCamera = true;
        renderCamera(*c, surface.framebuffer());
    }
    if (!screenCamera) {
        glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer());
        glViewport(0, 0, surface.width(), surface.height());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    gShadowOn = false;
    gDrawCalls += OverlayPass::draw(surface);
    gLastDrawCalls = gDrawCalls;
    gLastTriangles = gTriangles;
    gLastShadowedDraws = gShadowedDraws;
}

}  // namespace wc
