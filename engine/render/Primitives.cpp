/*
 * Generates the basic shapes in code and shares one copy of each. A shape function feeds points
 * and normals to a Builder, which winds the triangles and hands its arrays to a Mesh. Curved
 * shapes are sampled over a grid, and three of them are built at three levels of detail. The
 * public functions build their mesh on the first call and keep it in a static for the rest of the
 * run.
 */
#include "engine/render/Primitives.h"

#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace wc {

namespace {
constexpr float kPi = 3.14159265358979f;

// The arrays v, n and uv run in parallel, and t indexes them in threes. Indices are 16 bits, so
// one mesh can hold at most 65536 vertices; the finest sphere has 25 * 17 = 425. Since finish
// moves the arrays out, a Builder makes one mesh.
struct Builder {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<uint16_t> t;
    uint16_t add(const Vec3& p, const Vec3& nn, const Vec2& u) {
        v.push_back(p);
        n.push_back(nn);
        uv.push_back(u);
        return uint16_t(v.size() - 1);
    }
    // Orders each triangle so its face normal agrees with its vertex normals (clockwise
    // seen from outside).
    void tri(uint16_t a, uint16_t b, uint16_t c) {
        // The vertices must already be added, as their normals decide the winding. A triangle
        // without area, as at a sphere's pole, gives 0 and keeps its order.
        Vec3 f = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::dot(f, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // The corners must follow the outline, in either direction; the split runs from a to c.
    void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    // A grid of (cols+1) x (rows+1) vertices from a point function over u, v in 0..1.
    void grid(int cols, int rows, const std::function<void(float, float, Vec3&, Vec3&)>& f, float v0 = 0, float v1 = 1) {
        // Starting from the current count lets several grids share a mesh, as the capsule's three
        // do.
        uint16_t base = uint16_t(v.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                // Both ends are included, so a closed shape repeats its first column at u = 1;
                // sharing those vertices would squeeze the whole texture backwards into the last
                // strip. Both cols and rows must be at least 1.
                float uu = float(c) / cols, vv = float(r) / rows;
                Vec3 p, nn;
                f(uu, vv, p, nn);
                // The point function sees the full 0..1; v0 and v1 only place the grid within the
                // texture.
                add(p, nn, {uu, v0 + (v1 - v0) * vv});
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // A row holds cols + 1 vertices: with 24 columns, row 1, column 2 is base + 27,
                // and the vertex one row further is 25 later.
                uint16_t i = uint16_t(base + r * (cols + 1) + c);
                quad(i, uint16_t(i + cols + 1), uint16_t(i + cols + 2), uint16_t(i + 1));
            }
    }
    std::shared_ptr<Mesh> finish(const std::string& name) {
        auto m = std::make_shared<Mesh>();
        m->name = name;
        m->setVertices(std::move(v));
        m->setNormals(std::move(n));
        m->setUV(std::move(uv));
        m->setTriangles(std::move(t));
        m->recalculateBounds();
        return m;
    }
};

// Each face has four vertices of its own, 24 in all, because a shared corner could not hold three
// flat normals.
std::shared_ptr<Mesh> makeBox() {
    Builder b;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float s : {1.f, -1.f}) {
            // The face spans the other two axes in cyclic order: for y (a = 1), u is z and w is x.
            // They stay the same for both signs, and tri turns the winding where needed.
            Vec3 n = axes[a] * s, u = axes[(a + 1) % 3], w = axes[(a + 2) % 3];
            Vec3 c = n * 0.5f;
            uint16_t i0 = b.add(c - u * 0.5f - w * 0.5f, n, {0, 0});
            uint16_t i1 = b.add(c + u * 0.5f - w * 0.5f, n, {1, 0});
            uint16_t i2 = b.add(c + u * 0.5f + w * 0.5f, n, {1, 1});
            uint16_t i3 = b.add(c - u * 0.5f + w * 0.5f, n, {0, 1});
            b.quad(i0, i1, i2, i3);
        }
    return b.finish("Box");
}

std::shared_ptr<Mesh> makeSphere(int sides, int rings) {
    Builder b;
    b.grid(sides, rings, [](float u, float v, Vec3& p, Vec3& n) {
        // Latitude runs from -90 degrees at v = 0 to +90 at v = 1, so the first and last rows each
        // collapse into a pole.
        float lon = u * 2 * kPi, lat = (v - 0.5f) * kPi;
        n = {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
        p = n * 0.5f;
    });
    return b.finish("Sphere");
}

// Side of radius 0.5 from y0 to y1, and optional end caps.
void cylinderSide(Builder& b, int sides, float y0, float y1, float v0, float v1) {
    b.grid(sides, 1, [&](float u, float v, Vec3& p, Vec3& n) {
        float a = u * 2 * kPi;
        n = {std::cos(a), 0, std::sin(a)};
        p = Vec3(n.x * 0.5f, y0 + (y1 - y0) * v, n.z * 0.5f);
    }, v0, v1);
}

std::shared_ptr<Mesh> makeCylinder(int sides) {
    Builder b;
    cylinderSide(b, sides, -1, 1, 0, 1);
    for (float s : {1.f, -1.f}) {
        Vec3 n(0, s, 0);
        // The caps repeat the rim instead of reusing the side's vertices, whose normals point
        // outward rather than along y.
        uint16_t c = b.add({0, s, 0}, n, {0.5f, 0.5f});
        for (int i = 0; i <= sides; ++i) {
            float a = float(i) * 2 * kPi / float(sides);
            uint16_t k = b.add({std::cos(a) * 0.5f, s, std::sin(a) * 0.5f}, n, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
            // The first rim vertex has no predecessor; from i = 1 on, each closes a triangle with
            // the one before, giving one per side.
            if (i > 0) b.tri(c, uint16_t(k - 1), k);
        }
    }
    return b.finish("Cylinder");
}

std::shared_ptr<Mesh> makeCapsule(int sides, int rings) {
    Builder b;
    // Hemispheres of radius 0.5 centred at y = +-0.5, joined by the side.
    for (float s : {1.f, -1.f})
        b.grid(sides, rings, [s](float u, float v, Vec3& p, Vec3& n) {
            // Both caps start at their rim (v = 0) and end at a pole, s choosing which.
            float lon = u * 2 * kPi, lat = v * kPi * 0.5f * s;
            n = {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            p = n * 0.5f + Vec3(0, 0.5f * s, 0);
        }, s > 0 ? 0.75f : 0.25f, s > 0 ? 1.f : 0.f);
    // The texture ranges meet at the rims: bottom cap 0 to 0.25, side 0.25 to 0.75, top cap 0.75
    // to 1.
    cylinderSide(b, sides, -0.5f, 0.5f, 0.25f, 0.75f);
    return b.finish("Capsule");
}

// The full mesh with two lighter levels, drawn when it covers less than a quarter and
// less than a twelfth of the screen's height.
std::shared_ptr<Mesh> withLods(const std::function<std::shared_ptr<Mesh>(int)>& make) {
    auto m = make(0);
    // Keep the lightest level last: the shadow pass takes the final entry for its casters.
    m->setLods({{0.25f, make(1)}, {0.08f, make(2)}});
    return m;
}
// Indexed by level, finest first. Ring counts are even so that a capsule's cap can take exactly
// half, which gives it the sphere's angle per ring: 90 / 8 = 180 / 16 degrees.
constexpr int kSides[3] = {24, 12, 8};
constexpr int kRings[3] = {16, 8, 6};  // a sphere's; a capsule's cap has half

std::shared_ptr<Mesh> makePlane() {
    Builder b;
    b.grid(10, 10, [](float u, float v, Vec3& p, Vec3& n) {
        p = {(u - 0.5f) * 10, 0, (v - 0.5f) * 10};
        n = {0, 1, 0};
    });
    return b.finish("Plane");
}

std::shared_ptr<Mesh> makeQuad() {
    Builder b;
    Vec3 n(0, 0, -1);
    uint16_t a = b.add({-0.5f, -0.5f, 0}, n, {0, 0}), c = b.add({-0.5f, 0.5f, 0}, n, {0, 1});
    uint16_t d = b.add({0.5f, 0.5f, 0}, n, {1, 1}), e = b.add({0.5f, -0.5f, 0}, n, {1, 0});
    b.quad(a, c, d, e);
    return b.finish("Quad");
}
}  // namespace

std::shared_ptr<Mesh> Primitives::box() {
    static auto m = makeBox();
    return m;
}
std::shared_ptr<Mesh> Primitives::sphere() {
    static auto m = withLods([](int l) { return makeSphere(kSides[l], kRings[l]); });
    return m;
}
std::shared_ptr<Mesh> Primitives::capsule() {
    static auto m = withLods([](int l) { return makeCapsule(kSides[l], kRings[l] / 2); });
    return m;
}
std::shared_ptr<Mesh> Primitives::cylinder() {
    static auto m = withLods([](int l) { return makeCylinder(kSides[l]); });
    return m;
}
std::shared_ptr<Mesh> Primitives::plane() {
    static auto m = makePlane();
    return m;
}
std::shared_ptr<Mesh> Primitives::quad() {
    static auto m = makeQuad();
    return m;
}

// Names match exactly, including case. "Cube" gives the same shared mesh as "Box", whose own name
// stays "Box".
std::shared_ptr<Mesh> Primitives::byName(const std::string& name) {
    if (name == "Box" || name == "Cube") return box();
    if (name == "Sphere") return sphere();
    if (name == "Capsule") return capsule();
    if (name == "Cylinder") return cylinder();
    if (name == "Plane") return plane();
    if (name == "Quad") return quad();
    Log::error("no primitive mesh named \"" + name + "\"");
    return nullptr;
}

}  // namespace wc
