/*
 * Bends a mesh's vertices by its bones on the processor and hands the result to GL as a vertex
 * buffer. pose() fills data_ and marks it as not uploaded, without calling GL; bind() and
 * bindFacing() send it once, then reuse the buffer until the next pose() or a new context
 * generation. Triangles facing an eye can be listed along with the pose, and facing() works them
 * out afresh when the eye or the range differs.
 */
#include "engine/render/SkinPose.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/Gpu.h"
#include "engine/render/Mesh.h"

namespace wc {

SkinPose::~SkinPose() {
    // Names from an earlier context generation are left alone: in the present context the same
    // numbers could belong to other objects.
    if (vbo_ && generation_ == Gpu::generation() && Gpu::available()) {
        GLuint a = vao_, b[2] = {vbo_, ibo_};
        if (a) glDeleteVertexArrays(1, &a);
        glDeleteBuffers(ibo_ ? 2 : 1, b);
    }
}

void SkinPose::pose(const Mesh& mesh, const std::vector<Mat4>& bones, const Vec3* eye) {
    const std::vector<Vec3>& v = mesh.vertices();
    const std::vector<Vec3>& n = mesh.normals();
    const std::vector<BoneWeight>& w = mesh.boneWeights();
    uploaded_ = false;
    hasFacing_ = false;
    if (bones.empty() || w.size() != v.size()) {
        // Empty data_ marks a pose that cannot be drawn: upload() then returns false.
        data_.clear();
        return;
    }
    const int last = int(bones.size()) - 1;
    data_.resize(v.size() * 2);
    for (size_t i = 0; i < v.size(); ++i) {
        // The weighted sum of the bones' matrices (their affine part), then one transform.
        Vec3 c0(0), c1(0), c2(0), c3(0);
        for (int k = 0; k < 4; ++k) {
            float wk = w[i].weight[k];
            if (wk == 0) continue;
            const Mat4& m = bones[size_t(std::clamp(w[i].index[k], 0, last))];
            c0 += Vec3(m[0]) * wk;
            c1 += Vec3(m[1]) * wk;
            c2 += Vec3(m[2]) * wk;
            c3 += Vec3(m[3]) * wk;
        }
        const Vec3& p = v[i];
        const Vec3 nv = i < n.size() ? n[i] : Vec3(0, 1, 0);
        data_[i * 2] = c0 * p.x + c1 * p.y + c2 * p.z + c3;
        // The normal is a direction, so it leaves out c3, the translation.
        data_[i * 2 + 1] = c0 * nv.x + c1 * nv.y + c2 * nv.z;
    }
    if (!eye) return;
    facingBySub_.resize(size_t(mesh.subMeshCount()));
    for (int i = 0; i < mesh.subMeshCount(); ++i) {
        facingBySub_[size_t(i)].clear();
        appendFacing(mesh, mesh.subMesh(i), *eye, facingBySub_[size_t(i)]);
    }
    facingEye_ = *eye;
    hasFacing_ = true;
}

bool SkinPose::upload(const Mesh& mesh, unsigned elements) const {
    if (data_.empty() || !Gpu::available()) return false;
    if (generation_ != Gpu::generation()) {
        vao_ = vbo_ = ibo_ = 0;
        uploaded_ = false;
        generation_ = Gpu::generation();
    }
    if (!vbo_) {
        GLuint b;
        glGenBuffers(1, &b);
        vbo_ = b;
    }
    if (!uploaded_) {
        // A new store each time: no draw still reading the last pose is waited for.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data_.size() * sizeof(Vec3)), data_.data(), GL_STREAM_DRAW);
        uploaded_ = true;
    }
    return mesh.bindPosed(vao_, vbo_, elements);
}

bool SkinPose::bind(const Mesh& mesh) const { return upload(mesh, 0); }

void SkinPose::appendFacing(const Mesh& mesh, SubMesh range, const Vec3& eye, std::vector<uint16_t>& out) const {
    const std::vector<uint16_t>& t = mesh.triangles();
    if (data_.size() != size_t(mesh.vertexCount()) * 2 || range.start < 0 || size_t(range.start + range.count) > t.size()) return;
    for (int i = range.start; i + 2 < range.start + range.count; i += 3) {
        const Vec3 &a = data_[size_t(t[size_t(i)]) * 2], &b = data_[size_t(t[size_t(i + 1)]) * 2],
                   &c = data_[size_t(t[size_t(i + 2)]) * 2];
        // Clockwise front faces: (b - a) x (c - a) points out of the front. Only faces
        // turned clearly away go (a cosine under -0.01), so no face the rasteriser
        // would still draw after rounding is left out.
        Vec3 f = glm::cross(b - a, c - a), e = eye - a;
        float d = glm::dot(f, e);
        // Comparing squares avoids two square roots; 1e-4 is 0.01 squared. With f = (0, 0, 1) and
        // e = (1, 0, -0.02), d * d is 0.0004 against about 0.0001, so the face goes; at -0.005 it
        // is 0.000025 and the face stays. A triangle whose f is zero has d = 0 and stays too.
        if (d < 0 && d * d > 1e-4f * glm::dot(f, f) * glm::dot(e, e)) continue;
        out.insert(out.end(), {t[size_t(i)], t[size_t(i + 1)], t[size_t(i + 2)]});
    }
}

// The reference points into facingBySub_ or the shared facing_, so use it before the next pose()
// or the next call that refills facing_.
const std::vector<uint16_t>& SkinPose::facing(const Mesh& mesh, SubMesh range, const Vec3& eye) const {
    if (hasFacing_ && eye == facingEye_)
        for (int i = 0; i < mesh.subMeshCount() && size_t(i) < facingBySub_.size(); ++i) {
            SubMesh sub = mesh.subMesh(i);
            if (sub.start == range.start && sub.count == range.count) return facingBySub_[size_t(i)];
        }
    facing_.clear();
    appendFacing(mesh, range, eye, facing_);
    return facing_;
}

SubMesh SkinPose::bindFacing(const Mesh& mesh, SubMesh range, const Vec3& eye) const {
    const std::vector<uint16_t>& list = facing(mesh, range, eye);
    if (list.empty()) return {0, 0};
    if (!ibo_ && Gpu::available()) {
        GLuint b;
        glGenBuffers(1, &b);
        ibo_ = b;
    }
    if (!upload(mesh, ibo_)) return {0, 0};
    // Comes after upload() because the element buffer binding belongs to the current vertex array:
    // this relies on bindPosed() leaving ibo_ bound there. The indices are sent on each call, as
    // the list depends on the eye and the range, and the returned range starts at 0 of this list,
    // not of the mesh's.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.size() * 2), list.data(), GL_STREAM_DRAW);
    return {0, int(list.size())};
}

}  // namespace wc
