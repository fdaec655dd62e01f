#include "engine/render/SkyLayer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Material.h"
#include "engine/render/PropertySet.h"
#include "engine/render/Shader.h"

namespace wc {

namespace {
// Longer index lists are not looked at: a layer is a quad or a small grid.
constexpr int kMaxIndices = 6 * 1024;

Vec4 row(const Mat4& m, int r) { return {m[0][r], m[1][r], m[2][r], m[3][r]}; }

Vec4 colorOf(const Material& m, const PropertySet* block) {
    if (block)
        if (const PropertyValue* p = block->find("_Color")) return p->v;
    if (const PropertyValue* p = m.properties().find("_Color")) return p->v;
    const ShaderProperty* sp = m.shader()->property("_Color");
    return sp ? sp->defaultValue : Vec4(1);
}

// The rectangle the triangles of `range` cover exactly, in the mesh's space: `flat` is the
// axis they all lie across (at `level`), `lo`/`size` the rectangle on the other two.
struct Rect3 {
    int flat = 1;
    float level = 0;
    Vec3 lo{0}, size{0};
    Vec4 color{1};
    bool clockwise = false;  // winding seen from the flat axis' positive side
};

bool flatRectangle(const Mesh& mesh, SubMesh range, Rect3& r) {
    if (!mesh.holdsGeometry() || range.count < 3 || range.count > kMaxIndices) return false;
    const std::vector<Vec3>& v = mesh.vertices();
    const std::vector<uint16_t>& t = mesh.triangles();
    const std::vector<Color>& c = mesh.colors();
    if (size_t(range.start) + size_t(range.count) > t.size()) return false;
    Vec3 lo(1e30f), hi(-1e30f);
    for (int i = range.start; i < range.start + range.count; ++i) {
        lo = glm::min(lo, v[t[size_t(i)]]);
        hi = glm::max(hi, v[t[size_t(i)]]);
    }
    Vec3 ext = hi - lo;
    float big = std::max({ext.x, ext.y, ext.z});
    r.flat = ext.x <= ext.y && ext.x <= ext.z ? 0 : ext.y <= ext.z ? 1 : 2;
    if (big <= 0 || ext[r.flat] > big * 1e-6f) return false;
    int a = (r.flat + 1) % 3, b = (r.flat + 2) % 3;
    if (ext[a] <= big * 1e-4f || ext[b] <= big * 1e-4f) return false;
    // Triangles all wound one way whose areas add up to the rectangle's cover it.
    double area = 0;
    int sign = 0;
    for (int i = range.start; i + 2 < range.start + range.count; i += 3) {
        Vec3 p = v[t[size_t(i)]], q = v[t[size_t(i) + 1]], s = v[t[size_t(i) + 2]];
        double cross = double(q[a] - p[a]) * double(s[b] - p[b]) - double(q[b] - p[b]) * double(s[a] - p[a]);
        if (cross == 0) continue;
        int sg = cross > 0 ? 1 : -1;
        if (sign && sg != sign) return false;
        sign = sg;
        area += std::abs(cross) * 0.5;
    }
    double want = double(ext[a]) * double(ext[b]);
    if (!sign || std::abs(area - want) > want * 1e-4) return false;
    // One colour over the whole quad, white without colours.
    r.color = Vec4(1);
    if (!c.empty()) {
        size_t first = t[size_t(range.start)];
        if (first >= c.size()) return false;
        r.color = c[first].vec();
        for (int i = range.start; i < range.start + range.count; ++i)
            if (t[size_t(i)] >= c.size() || c[t[size_t(i)]].vec() != r.color) return false;
    }
    r.level = lo[r.flat];
    r.lo = lo;
    r.size = ext;
    // (a, b, flat) is a right-handed frame: a positive cross turns counter-clockwise seen from +flat.
    r.clockwise = sign < 0;
    return true;
}
}  // namespace

const Shader* SkyLayer::layeredForm(const Shader& sky) {
    static std::map<const Shader*, std::shared_ptr<Shader>> forms;
    auto it = forms.find(&sky);
    if (it != forms.end()) return it->second.get();
    std::string name = sky.name() + "/Layer";
    const std::vector<std::string>& names = Shader::names();
    std::shared_ptr<Shader> s = std::find(names.begin(), names.end(), name) != names.end() ? Shader::find(name) : nullptr;
    return (forms[&sky] = s).get();
}

bool SkyLayer::fold(const Mesh& mesh, SubMesh range, const Mat4& model, const Material& material, const PropertySet* block,
                    const Mat4& view, const Mat4& proj, PropertySet& out, Vec4* plane) {
    const Shader* shader = material.shader().get();
    // The layered sky reproduces this program's look, and works out rays from one eye.
    if (!enabled || !shader || shader->name() != "Unlit/Transparent" || material.textured(block) || proj[3][3] == 1.f)
        return false;
    Rect3 r;
    if (!flatRectangle(mesh, range, r)) return false;
    int a = (r.flat + 1) % 3, b = (r.flat + 2) % 3;
    // Its corners wholly between the near and far planes: then clipping cuts none of it.
    const Mat4 vp = proj * view;
    Vec3 corner[3];
    for (int i = 0; i < 4; ++i) {
        Vec3 p = r.lo;
        if (i & 1) p[a] += r.size[a];
        if (i & 2) p[b] += r.size[b];
        Vec4 clip = vp * model * Vec4(p, 1.f);
        if (clip.w <= 0 || clip.z < -clip.w || clip.z > clip.w) return false;
        if (i < 3) corner[i] = Vec3(clip) / clip.w;
    }
    if (shader->cull() == CullMode::Back) {
        // Front faces turn clockwise on the screen. Corners 0, 1, 2 go a, then b: the
        // rectangle's own turn from +flat when its triangles go counter-clockwise.
        float turn = (corner[1].x - corner[0].x) * (corner[2].y - corner[0].y) - (corner[1].y - corner[0].y) * (corner[2].x - corner[0].x);
        bool screenClockwise = (turn < 0) != r.clockwise;
        if (!screenClockwise) return false;
    }
    // World to the rectangle's space: (0..1, 0..1) across it, the third axis off its plane.
    const Mat4 toLocal = glm::inverse(model);
    Vec4 ra = row(toLocal, a), rb = row(toLocal, b), rf = row(toLocal, r.flat);
    Vec4 eye = glm::inverse(view)[3];
    // The plane's axis turned to the eye's side.
    Vec4 off = rf - Vec4(0, 0, 0, r.level);
    if (glm::dot(off, eye) < 0) off = -off;
    Vec4 e((glm::dot(ra, eye) - r.lo[a]) / r.size[a], (glm::dot(rb, eye) - r.lo[b]) / r.size[b], glm::dot(off, eye), 0);
    if (plane) *plane = off;
    out.setVector("_LayerEye", e);
    out.setVectorArray("_LayerAxes", {ra / r.size[a], rb / r.size[b], off});
    out.setVector("_LayerDepth", row(view, 2));
    out.setVector("_LayerColor", colorOf(material, block) * r.color);
    return true;
}

}  // namespace wc
