#include "engine/render/SkinPose.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/Gpu.h"
#include "engine/render/Mesh.h"

namespace wc {

SkinPose::~SkinPose() {
    if (vbo_ && generation_ == Gpu::generation() && Gpu::available()) {
        GLuint a = vao_, b = vbo_;
        if (a) glDeleteVertexArrays(1, &a);
        glDeleteBuffers(1, &b);
    }
}

void SkinPose::pose(const Mesh& mesh, const std::vector<Mat4>& bones) {
    const std::vector<Vec3>& v = mesh.vertices();
    const std::vector<Vec3>& n = mesh.normals();
    const std::vector<BoneWeight>& w = mesh.boneWeights();
    uploaded_ = false;
    if (bones.empty() || w.size() != v.size()) {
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
        data_[i * 2 + 1] = c0 * nv.x + c1 * nv.y + c2 * nv.z;
    }
}

bool SkinPose::bind(const Mesh& mesh) const {
    if (data_.empty() || !Gpu::available()) return false;
    if (generation_ != Gpu::generation()) {
        vao_ = vbo_ = 0;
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
    return mesh.bindPosed(vao_, vbo_);
}

}  // namespace wc
