/*
 * Holds a mesh's vertex and index lists, loads them from JSON and uploads them to the GPU when
 * first bound. Edits go through the setters, which mark a new version; uploads and cached bounds
 * compare versions to see whether they are stale. A mesh with a source function can free its lists
 * after upload and get them back from that function later, so code that reads the lists first
 * calls held(). Assign vertices before triangles, and triangles before sub-meshes, as each is
 * checked against the one before.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/Log.h"
#include "engine/render/Gpu.h"
#include "engine/render/MeshFileReader.h"
#include "engine/render/Primitives.h"

namespace wc {

namespace {
// Interleaved vertex layout shared with the shaders (attribute locations 0..3).
struct GpuVertex {
    // The fields take 12, 12, 8 and 16 bytes, so a vertex is 48 bytes with uv at 24 and colour at
    // 32. Their order may change freely as offsets come from offsetof, but the locations are fixed
    // by the shaders.
    Vec3 pos;
    Vec3 normal;
    Vec2 uv;
    Vec4 color;
};

// Attribute `location` reads `size` floats at `offset` of each `stride` of the bound buffer.
void point(GLuint location, GLint size, size_t stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, GLsizei(stride), (void*)offset);
}

// Shared by the mesh's own vertex array and the posed one, which takes only positions and normals
// from elsewhere.
void pointUvAndColor() {
    point(2, 2, sizeof(GpuVertex), offsetof(GpuVertex, uv));
    point(3, 4, sizeof(GpuVertex), offsetof(GpuVertex, color));
}

// The lists are moved out of l, leaving it used up except for its lighter levels. Normals come
// after the triangles because computing them needs both vertices and indices.
std::shared_ptr<Mesh> meshFromLists(const std::string& name, MeshFileReader::Lists& l) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    if (!m->setVertices(std::move(l.vertices)) || !m->setTriangles(std::move(l.triangles))) return nullptr;
    m->setUV(std::move(l.uv));
    if (!l.colors.empty()) m->setColors(std::move(l.colors));
    if (l.normals.empty()) m->recalculateNormals();
    else m->setNormals(std::move(l.normals));
    m->recalculateBounds();
    return m;
}

std::shared_ptr<Mesh> meshWithLevels(const std::string& key, const std::string& file, MeshFileReader::Lists& l) {
    auto m = meshFromLists(key, l);
    if (!m) return nullptr;
    // Lighter levels go from the most detailed down, each switched at a smaller height; a
    // bad one leaves the mesh without them (drawn in full detail everywhere).
    std::vector<Mesh::Lod> lods;
    // Starts so high that the first level's height is in effect only required to be positive.
    // Heights 0.5 then 0.2 pass; 0.5 then 0.6 fails at the second, and the first is discarded too
    // because setLods is not reached.
    float above = 1e30f;
    for (size_t i = 0; i < l.lods.size(); ++i) {
        float h = l.lods[i].minScreenHeight;
        std::shared_ptr<Mesh> level = h > 0 && h < above ? meshFromLists(key + strf("#lod%zu", i + 1), l.lods[i]) : nullptr;
        if (!level) {
            Log::error(strf("mesh %s: lighter level %zu needs a minScreenHeight above 0 and below the one before it, and valid lists; "
                            "drawn without lighter levels",
                            file.c_str(), i + 1));
            return m;
        }
        above = h;
        lods.push_back({h, std::move(level)});
    }
    m->setLods(std::move(lods));
    return m;
}

std::shared_ptr<Mesh> loadJsonMesh(const std::string& key) {
    std::string file = Assets::resourceFile(key, ".json");
    // The usual shape is read straight into the lists (a big file parses many times faster).
    std::string text, problem;
    // Kept apart from the lists of the slower path, since a quick read that gives up halfway may
    // have filled some of them.
    MeshFileReader::Lists quick;
    if (JsonLoad::readBytes(file, text, problem) && MeshFileReader::read(text, quick)) return meshWithLevels(key, file, quick);
    // The general parser takes over for any other layout, and also for a file that could not be
    // read, so that the failure is reported here.
    auto r = JsonLoad::readFile(file, "mesh");
    if (!r.ok()) return nullptr;
    MeshFileReader::Lists lists;
    try {
        MeshFileReader::readJson(r.value, lists);
    } catch (const nlohmann::json::exception&) {
        Log::error("mesh " + file + ": needs \"vertices\" and \"triangles\" lists of numbers");
        return nullptr;
    }
    return meshWithLevels(key, file, lists);
}
}  // namespace

Mesh::~Mesh() {
    // GL names mean something only in the context that made them. After a context change the same
    // numbers may belong to other objects, so they are deleted only while their own context is
    // current.
    if (vao_ && generation_ == Gpu::generation() && Gpu::available()) {
        GLuint a = vao_, b[2] = {vbo_, ibo_};
        glDeleteVertexArrays(1, &a);
        glDeleteBuffers(2, b);
    }
}

std::shared_ptr<Mesh> Mesh::clone() const {
    // The lists may have been freed after upload and must be back before they are copied. The
    // clone gets no source and no GPU objects of its own yet, and its lighter levels are shared
    // with the original.
    held();
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->vertices_ = vertices_;
    m->normals_ = normals_;
    m->uv_ = uv_;
    m->colors_ = colors_;
    m->triangles_ = triangles_;
    m->boneWeights_ = boneWeights_;
    m->bindPoses_ = bindPoses_;
    m->subMeshes_ = subMeshes_;
    m->lods_ = lods_;
    m->bounds_ = bounds_;
    return m;
}

void Mesh::registerAssetLoader() {
    Assets::registerLoader<Mesh>([](const std::string& key) -> std::shared_ptr<Mesh> {
        const std::string prefix = "Primitives/";
        // A search limited to position 0 is a starts-with test; the rest of the key is the
        // primitive's name.
        if (key.rfind(prefix, 0) == 0) return Primitives::byName(key.substr(prefix.size()));
        return loadJsonMesh(key);
    });
    // Mesh files are parsed on a worker; the primitives are made once and cheap.
    Assets::allowAhead<Mesh>([](const std::string& key) { return key.rfind("Primitives/", 0) != 0; });
}

bool Mesh::setVertices(std::vector<Vec3> v) {
    editing();
    if (v.size() > kMaxVertices) {
        Log::error(strf("mesh %s: %zu vertices, 16-bit indices allow %zu", name.c_str(), v.size(), kMaxVertices));
        return false;
    }
    // Existing triangles are not checked again, so after shrinking the vertex list set the
    // triangles as well.
    vertices_ = std::move(v);
    changed();
    return true;
}

void Mesh::setNormals(std::vector<Vec3> n) {
    editing();
    normals_ = std::move(n);
    changed();
}

void Mesh::setUV(std::vector<Vec2> uv) {
    editing();
    uv_ = std::move(uv);
    changed();
}

void Mesh::setColors(std::vector<Color> c) {
    editing();
    colors_ = std::move(c);
    changed();
}

bool Mesh::setTriangles(std::vector<uint16_t> t) {
    editing();
    // Checked before anything is stored, so a refused list leaves the old triangles in place.
    for (uint16_t i : t)
        if (i >= vertices_.size()) {
            Log::error(strf("mesh %s: index %u past its %zu vertices", name.c_str(), unsigned(i), vertices_.size()));
            return false;
        }
    // One or two leftover indices cannot form a triangle: 7 become 6.
    t.resize(t.size() - t.size() % 3);
    triangles_ = std::move(t);
    changed();
    return true;
}

void Mesh::setBoneWeights(std::vector<BoneWeight> w) {
    editing();
    boneWeights_ = std::move(w);
    changed();
}

void Mesh::setBindPoses(std::vector<Mat4> m) {
    editing();
    bindPoses_ = std::move(m);
    changed();
}

void Mesh::clear() {
    editing();
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    boneWeights_.clear();
    bindPoses_.clear();
    subMeshes_.clear();
    lods_.clear();
    bounds_ = Bounds();
    changed();
}

// Sub-meshes are ranges of the index list and alter neither buffer, so no new version is marked
// and nothing is uploaded again. One bad range refuses the whole set.
bool Mesh::setSubMeshes(std::vector<SubMesh> s) {
    for (const SubMesh& m : s)
        if (m.start < 0 || m.count < 0 || m.start + m.count > indexCount()) {
            Log::error(strf("mesh %s: sub-mesh %d+%d past its %d indices", name.c_str(), m.start, m.count, indexCount()));
            return false;
        }
    subMeshes_ = std::move(s);
    return true;
}

// Without sub-meshes the whole mesh counts as one. An index out of range is clamped: with two
// sub-meshes, 5 gives the second and -1 the first.
SubMesh Mesh::subMesh(int i) const {
    if (subMeshes_.empty()) return {0, indexCount()};
    return subMeshes_[size_t(std::clamp(i, 0, int(subMeshes_.size()) - 1))];
}

const Mesh& Mesh::lodFor(float screenHeight) const {
    const Mesh* m = this;
    // The last match wins, which relies on heights going down. With levels at 0.5 and 0.2, a
    // height of 0.3 picks the first, 0.1 the second, and 0.5 itself still draws the full mesh.
    for (const Lod& l : lods_)
        if (l.mesh && screenHeight < l.minScreenHeight) m = l.mesh.get();
    return *m;
}

const std::vector<Bounds>& Mesh::boneBounds() const {
    // One pass fills the bounds, the used flags and the blend flag, and all three stay valid until
    // the version changes.
    if (boneBoundsVersion_ == version_) return boneBounds_;
    boneBoundsVersion_ = version_;
    held();
    size_t n = bindPoses_.size();
    // Minimum and maximum start crossed over, so the first vertex of a bone sets both.
    std::vector<Vec3> mn(n, Vec3(1e30f)), mx(n, Vec3(-1e30f));
    bonesUsed_.assign(n, false);
    // If weights and vertices differ in number the weights are not read, and no bone counts as
    // used.
    weightsBlend_ = boneWeights_.size() == vertices_.size();
    if (boneWeights_.size() == vertices_.size())
        for (size_t i = 0; i < vertices_.size(); ++i) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                float w = boneWeights_[i].weight[k];
                sum += w;
                int b = boneWeights_[i].index[k];
                // Weights blend only if none is negative, each non-zero one names an existing bone
                // and every vertex sums to 1 within 0.00001. Weights of 0.5, 0.3 and 0.1 sum to
                // 0.9 and clear the flag for the whole mesh.
                if (w < 0 || (w != 0 && (b < 0 || size_t(b) >= n))) weightsBlend_ = false;
            }
            if (std::abs(sum - 1.f) > 1e-5f) weightsBlend_ = false;
            for (int k = 0; k < 4; ++k) {
                int b = boneWeights_[i].index[k];
                if (boneWeights_[i].weight[k] <= 0 || b < 0 || size_t(b) >= n) continue;
                // The bind pose takes the vertex into the bone's own space, so the box can later
                // follow the bone without visiting the vertices again.
                Vec3 p = Vec3(bindPoses_[size_t(b)] * Vec4(vertices_[i], 1.f));
                mn[size_t(b)] = glm::min(mn[size_t(b)], p);
                mx[size_t(b)] = glm::max(mx[size_t(b)], p);
                bonesUsed_[size_t(b)] = true;
            }
        }
    boneBounds_.assign(n, Bounds());
    for (size_t b = 0; b < n; ++b)
        if (bonesUsed_[b]) boneBounds_[b] = Bounds::fromMinMax(mn[b], mx[b]);
    return boneBounds_;
}

const std::vector<bool>& Mesh::bonesUsed() const {
    // Called for what it leaves in the cached flags; its result is not needed.
    boneBounds();
    return bonesUsed_;
}

bool Mesh::weightsBlend() const {
    boneBounds();
    return weightsBlend_;
}

const std::vector<Bounds>& Mesh::partBounds() const {
    if (partBoundsVersion_ == version_) return partBounds_;
    partBounds_.clear();
    if (dropped_ || triangles_.size() < 3) {
        partBounds_.push_back(bounds_);
        // While the lists are away the whole box is only a stand-by answer. It is not marked as
        // current, so the finer boxes are worked out once the lists are back.
        if (!dropped_) partBoundsVersion_ = version_;
        return partBounds_;
    }
    partBoundsVersion_ = version_;
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // The two widest axes, four columns each.
    Vec3 size = hi - lo;
    // Three swaps put the widest axis in a and the next in b. For sizes (2, 10, 5) the first makes
    // a = y and b = x, the second makes b = z, and the third changes nothing.
    int a = 0, b = 1, c = 2;
    if (size[b] > size[a]) std::swap(a, b);
    if (size[c] > size[b]) std::swap(b, c);
    if (size[b] > size[a]) std::swap(a, b);
    constexpr int kCols = 4;
    auto column = [&](float v, int axis) {
        // A vertex on the upper edge works out as column 4 and is clamped to 3. An axis without
        // extent would divide by zero, so it uses column 0.
        return size[axis] > 0 ? std::clamp(int((v - lo[axis]) / size[axis] * kCols), 0, kCols - 1) : 0;
    };
    std::vector<Vec3> mn(kCols * kCols, Vec3(1e30f)), mx(kCols * kCols, Vec3(-1e30f));
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        if (std::max({triangles_[i], triangles_[i + 1], triangles_[i + 2]}) >= vertices_.size()) continue;
        const Vec3 &p = vertices_[triangles_[i]], &q = vertices_[triangles_[i + 1]], &r = vertices_[triangles_[i + 2]];
        Vec3 centre = (p + q + r) / 3.f;
        // The centre picks one of 16 cells, columns 2 and 3 giving 2 * 4 + 3 = 11. The cell's box
        // then grows by all three corners, so neighbouring boxes may overlap but a triangle lies
        // wholly inside its own.
        int k = column(centre[a], a) * kCols + column(centre[b], b);
        mn[size_t(k)] = glm::min(mn[size_t(k)], glm::min(p, glm::min(q, r)));
        mx[size_t(k)] = glm::max(mx[size_t(k)], glm::max(p, glm::max(q, r)));
    }
    // A cell that received no triangle still has its minimum above its maximum and is left out.
    for (size_t k = 0; k < mn.size(); ++k)
        if (mn[k].x <= mx[k].x) partBounds_.push_back(Bounds::fromMinMax(mn[k], mx[k]));
    return partBounds_;
}

void Mesh::recalculateBounds() {
    held();
    if (vertices_.empty()) {
        // An empty mesh has no first vertex to start from.
        bounds_ = Bounds();
        return;
    }
    Vec3 mn = vertices_[0], mx = vertices_[0];
    for (auto& v : vertices_) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds_ = Bounds::fromMinMax(mn, mx);
}

void Mesh::recalculateNormals() {
    held();
    // Face normals are added up unscaled. Their length is twice the triangle's area, so large
    // faces pull a shared vertex further than small ones.
    std::vector<Vec3> n(vertices_.size(), Vec3(0));
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        Vec3 a = vertices_[triangles_[i]], b = vertices_[triangles_[i + 1]], c = vertices_[triangles_[i + 2]];
        // Clockwise front faces (left-handed): (b - a) x (c - a) points outward.
        Vec3 f = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) n[triangles_[i + k]] += f;
    }
    // A vertex without triangles, or whose faces cancel out, has no direction to normalise and
    // points up instead.
    for (auto& v : n) v = glm::length(v) > 1e-12f ? glm::normalize(v) : Vec3(0, 1, 0);
    // This counts as an edit and so forgets the source; give the mesh its source after this call.
    setNormals(std::move(n));
}

void Mesh::setSource(Source source) {
    source_ = std::move(source);
    // If this version is already on the GPU the lists can go now; otherwise bind frees them after
    // its upload.
    if (source_ && vao_ && uploaded_ == version_ && generation_ == Gpu::generation()) drop();
}

void Mesh::editing() {
    held();
    // The source would rebuild the lists as they were before the edit, so it must be forgotten,
    // and only after held() has had its use of it.
    source_ = nullptr;
}

void Mesh::drop() const {
    // Without a source the lists could not come back. Meshes with bone weights keep theirs, which
    // the bone bounds are worked out from.
    if (!source_ || !boneWeights_.empty()) return;
    // Must run before the lists go and before dropped_ is set, or only the whole box would be
    // available.
    partBounds();
    // The counts outlive the lists and let remake check that the source returned the same mesh.
    keptVertices_ = vertices_.size();
    keptIndices_ = triangles_.size();
    dropped_ = true;
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity.
    std::vector<Vec3>().swap(vertices_);
    std::vector<Vec3>().swap(normals_);
    std::vector<Vec2>().swap(uv_);
    std::vector<Color>().swap(colors_);
    std::vector<uint16_t>().swap(triangles_);
}

void Mesh::remake() const {
    dropped_ = false;
    std::shared_ptr<Mesh> m = source_ ? source_() : nullptr;
    // Other counts would not fit the sub-meshes and cached boxes that were kept.
    if (m && m->vertexCount() == int(keptVertices_) && m->indexCount() == int(keptIndices_)) {
        // The source's mesh may itself have dropped its lists. They are then moved out of it, so a
        // source should return a mesh that nobody else is using.
        m->held();
        vertices_ = std::move(m->vertices_);
        normals_ = std::move(m->normals_);
        uv_ = std::move(m->uv_);
        colors_ = std::move(m->colors_);
        triangles_ = std::move(m->triangles_);
        return;
    }
    // Nothing to draw rather than indices into missing vertices.
    Log::error("mesh " + name + ": cannot be made again; drawn empty");
}

bool Mesh::bind() const {
    if (!Gpu::available() || vertexCount() == 0 || indexCount() == 0) return false;
    if (generation_ != Gpu::generation()) {
        // Names from an earlier context are forgotten, not deleted, and clearing the uploaded
        // version forces a fresh upload.
        vao_ = vbo_ = ibo_ = 0;
        uploaded_ = 0;
    }
    if (!vao_) {
        GLuint a, b[2];
        glGenVertexArrays(1, &a);
        glGenBuffers(2, b);
        vao_ = a;
        vbo_ = b[0];
        ibo_ = b[1];
        generation_ = Gpu::generation();
        // The vertex array must be bound first, as it records the index buffer and the attribute
        // pointers set after it. Each pointer also remembers the array buffer bound at that
        // moment.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        point(0, 3, sizeof(GpuVertex), offsetof(GpuVertex, pos));
        point(1, 3, sizeof(GpuVertex), offsetof(GpuVertex, normal));
        pointUvAndColor();
    }
    glBindVertexArray(vao_);
    if (uploaded_ != version_) {
        held();
        // The lists can still be empty here if the source failed to make them again.
        if (vertices_.empty() || triangles_.empty()) return false;
        std::vector<GpuVertex> gv(vertices_.size());
        for (size_t i = 0; i < gv.size(); ++i) {
            gv[i].pos = vertices_[i];
            // Lists shorter than the vertices are filled up with an upward normal, zero uv and
            // white.
            gv[i].normal = i < normals_.size() ? normals_[i] : Vec3(0, 1, 0);
            gv[i].uv = i < uv_.size() ? uv_[i] : Vec2(0);
            gv[i].color = i < colors_.size() ? colors_[i].vec() : Vec4(1);
        }
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(gv.size() * sizeof(GpuVertex)), gv.data(), GL_DYNAMIC_DRAW);
        // Goes to this mesh's index buffer because its vertex array is still bound. Indices take
        // two bytes each, so 300 of them are 600 bytes.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(triangles_.size() * 2), triangles_.data(), GL_DYNAMIC_DRAW);
        uploaded_ = version_;
        // The GPU has the lists now; made again from the source when needed.
        drop();
    }
    return true;
}

bool Mesh::bindPosed(unsigned& vao, unsigned posed, unsigned elements) const {
    // Comes first so that uv, colours and indices are uploaded before the posed array refers to
    // them.
    if (!bind()) return false;
    // The caller keeps vao and passes 0 to have it built. The posed buffer is looked at only then,
    // so another buffer or a new context needs vao set back to 0.
    if (!vao) {
        GLuint a;
        glGenVertexArrays(1, &a);
        vao = a;
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, posed);
        // The posed buffer alternates position and normal, 24 bytes a vertex, in the same vertex
        // order as the mesh.
        point(0, 3, 2 * sizeof(Vec3), 0);
        point(1, 3, 2 * sizeof(Vec3), sizeof(Vec3));
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        pointUvAndColor();
    }
    glBindVertexArray(vao);
    // Set on every call because elements may differ from the last one, and the vertex array
    // remembers whichever was bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements ? elements : ibo_);
    return true;
}

}  // namespace wc
