#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace wc {

namespace {
// Frames a level of detail may go undrawn before its pose is let go.
constexpr int kKeepPoseFrames = 120;
}  // namespace

SkinnedMeshRenderer::~SkinnedMeshRenderer() { finishWork(); }

bool SkinnedMeshRenderer::skinnable() const {
    const Mesh* m = mesh.get();
    return m && !bones.empty() && m->boneWeights().size() == m->vertices().size() && !m->bindPoses().empty();
}

const Mesh* SkinnedMeshRenderer::drawMesh() const { return mesh.get(); }

Mat4 SkinnedMeshRenderer::drawMatrix() const { return skinnable() ? Mat4(1.f) : Renderer::drawMatrix(); }

uint64_t SkinnedMeshRenderer::slotStamp(const Mesh& m) const { return stamp_ * 1099511628211ull + m.version(); }

void SkinnedMeshRenderer::computeSkin() const {
    const Mesh* src = mesh.get();
    stamp_ = poseStamp();
    uint64_t wanted = slotStamp(*src);
    if (skinMade_ && skinFor_ == wanted) return;
    skinMade_ = true;
    skinFor_ = wanted;
    const Mat4& toWorld = transform()->localToWorldMatrix();
    skin_.assign(bones.size(), Mat4(1.f));
    for (size_t b = 0; b < bones.size(); ++b) {
        Transform* t = bones[b].get();
        Mat4 bind = b < src->bindPoses().size() ? src->bindPoses()[b] : Mat4(1.f);
        // A missing bone leaves its vertices at their bind place under this object.
        skin_[b] = (t ? t->localToWorldMatrix() : toWorld) * bind;
    }
}

void SkinnedMeshRenderer::finishWork() const {
    for (auto& s : slots_) {
        AheadWork::claim(s->task);
        s->task = nullptr;
    }
}

void SkinnedMeshRenderer::prepareFrame() {
    // Work left from a frame that did not draw it reads the matrices about to change.
    finishWork();
    ++frame_;
    if (!skinnable()) {
        skin_.clear();
        skinMade_ = false;
        slots_.clear();
        return;
    }
    computeSkin();
    const Mesh* base = mesh.get();
    std::erase_if(slots_, [&](const std::unique_ptr<Slot>& s) {
        if (frame_ - s->usedAt > kKeepPoseFrames) return true;
        if (s->mesh.get() == base) return false;
        for (const Mesh::Lod& l : base->lods())
            if (l.mesh == s->mesh) return false;
        return true;  // the mesh was changed
    });
    // The levels the last frames drew are posed on the workers while the frame goes on,
    // with the faces the main camera sees.
    const Camera* cam = Camera::main();
    bool seen = cam && !cam->orthographic;
    Vec3 eye = seen ? cam->transform()->position() : Vec3(0);
    for (auto& s : slots_) {
        if (frame_ - s->usedAt > 2 || (s->stamp == slotStamp(*s->mesh) && (!seen || s->eye == eye))) continue;
        Slot* slot = s.get();
        slot->stamp = slotStamp(*slot->mesh);
        slot->eye = eye;
        const std::vector<Mat4>* skin = &skin_;
        slot->task = AheadWork::queueFirst([slot, skin, seen] { slot->pose.pose(*slot->mesh, *skin, seen ? &slot->eye : nullptr); });
    }
}

SkinnedMeshRenderer::Slot* SkinnedMeshRenderer::slotFor(const Mesh& drawn) const {
    for (auto& s : slots_)
        if (s->mesh.get() == &drawn) return s.get();
    std::shared_ptr<Mesh> base = mesh.shared();
    std::shared_ptr<Mesh> m = base.get() == &drawn ? base : nullptr;
    for (const Mesh::Lod& l : base->lods())
        if (l.mesh.get() == &drawn) m = l.mesh;
    if (!m) return nullptr;
    slots_.push_back(std::make_unique<Slot>());
    slots_.back()->mesh = std::move(m);
    return slots_.back().get();
}

const SkinPose* SkinnedMeshRenderer::posed(const Mesh& drawn) const {
    if (!skinnable()) return nullptr;
    if (!skinMade_) computeSkin();
    Slot* s = slotFor(drawn);
    if (!s) return nullptr;
    s->usedAt = frame_;
    AheadWork::claim(s->task);
    s->task = nullptr;
    if (uint64_t want = slotStamp(drawn); s->stamp != want) {
        s->pose.pose(drawn, skin_);
        s->stamp = want;
    }
    return &s->pose;
}

uint64_t SkinnedMeshRenderer::poseStamp() const {
    uint64_t h = Renderer::poseStamp();
    for (const Ref<Transform>& b : bones) {
        Transform* t = b.get();
        h = h * 1099511628211ull + (t ? t->version() + 1 : 0);
    }
    return h;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!skinnable()) return Renderer::bounds();
    const Mesh* m = mesh.get();
    const std::vector<Bounds>& boxes = m->boneBounds();
    const std::vector<bool>& used = m->bonesUsed();
    bool any = false;
    Bounds out;
    for (size_t b = 0; b < boxes.size() && b < bones.size(); ++b) {
        if (!used[b]) continue;
        Transform* t = bones[b].get();
        // A missing bone leaves its vertices at their bind place under this object.
        Mat4 toWorld = t ? t->localToWorldMatrix() : transform()->localToWorldMatrix() * glm::inverse(m->bindPoses()[b]);
        Bounds w = boxes[b].transformed(toWorld);
        if (any) out.encapsulate(w);
        else out = w;
        any = true;
    }
    return any ? out : Bounds(transform()->position(), Vec3(0));
}

bool SkinnedMeshRenderer::poseBounds(const Mesh& drawn, Bounds& out) const {
    // The pose moves each vertex by the sum of weight * bone's world matrix * bind pose
    // (the drawn mesh's own bind poses must be those): with weights that blend, a posed
    // vertex lies within the boxes of its bones' placings.
    const Mesh* src = mesh.get();
    if (!skinnable() || !drawn.weightsBlend() || drawn.bindPoses() != src->bindPoses() || bones.size() < src->bindPoses().size())
        return false;
    const std::vector<Bounds>& boxes = drawn.boneBounds();
    const std::vector<bool>& used = drawn.bonesUsed();
    const Mat4& toWorld = transform()->localToWorldMatrix();
    bool any = false;
    for (size_t b = 0; b < boxes.size(); ++b) {
        if (!used[b]) continue;
        Transform* t = bones[b].get();
        Bounds w = boxes[b].transformed(t ? t->localToWorldMatrix() : toWorld);
        if (any) out.encapsulate(w);
        else out = w;
        any = true;
    }
    // Weights add up to 1 within 1e-5, and the pose rounds.
    if (any) out.expand(4e-5f * (glm::length(out.center) + glm::length(out.extents)) + 1e-4f);
    return any;
}

}  // namespace wc
