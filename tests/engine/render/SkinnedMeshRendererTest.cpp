#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class SkinnedMeshRendererTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installRender();
        rig_ = GameObject::create("Rig");
        hips_ = GameObject::create("Hips");
        head_ = GameObject::create("Head");
        hips_->setParent(rig_);
        head_->setParent(rig_);
        rig_->transform()->setPosition({10, 0, 0});
        renderer_ = rig_->addComponent<SkinnedMeshRenderer>();
        renderer_->bones = {hips_->transform(), head_->transform()};
    }

    // A box whose upper half follows the head and lower half the hips.
    static std::shared_ptr<Mesh> twoBoneBox(float scale) {
        auto m = Primitives::box()->clone();
        std::vector<Vec3> v = m->vertices();
        for (Vec3& p : v) p *= scale;
        m->setVertices(v);
        std::vector<BoneWeight> w(v.size());
        for (size_t i = 0; i < w.size(); ++i) w[i].index[0] = v[i].y > 0 ? 1 : 0;
        m->setBoneWeights(w);
        m->setBindPoses({Mat4(1.f), Mat4(1.f)});
        return m;
    }

    // Every vertex of `m` posed as its bone's world matrix places it.
    void expectPosedByBones(const Mesh& m) {
        const SkinPose* pose = renderer_->posed(m);
        ASSERT_NE(pose, nullptr);
        const std::vector<Vec3>& got = pose->positionsAndNormals();
        ASSERT_EQ(got.size(), m.vertices().size() * 2);
        for (size_t i = 0; i < m.vertices().size(); ++i) {
            Transform* bone = (m.vertices()[i].y > 0 ? head_ : hips_)->transform();
            Vec3 p = bone->transformPoint(m.vertices()[i]), n = bone->transformDirection(m.normals()[i]);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(got[i * 2][k], p[k], 1e-4f) << m.name << " vertex " << i;
                EXPECT_NEAR(got[i * 2 + 1][k], n[k], 1e-4f) << m.name << " normal " << i;
            }
        }
    }

    GameObject *rig_ = nullptr, *hips_ = nullptr, *head_ = nullptr;
    SkinnedMeshRenderer* renderer_ = nullptr;
};

// The pose is in world space (drawn under an identity matrix), each level of detail posed
// by the same bones; without bones the mesh is drawn rigid under its object.
TEST_F(SkinnedMeshRendererTest, PosesEachLevelInWorldSpaceByItsBones) {
    auto mesh = twoBoneBox(1.f), lod = twoBoneBox(0.5f);
    lod->name = "lod";
    mesh->setLods({{0.5f, lod}});
    renderer_->setSharedMesh(mesh);
    head_->transform()->setLocalPosition({0, 3, 0});
    head_->transform()->setLocalEulerAngles({0, 90, 0});
    renderer_->prepareFrame();
    EXPECT_EQ(renderer_->drawMatrix(), Mat4(1.f));
    expectPosedByBones(*mesh);
    expectPosedByBones(*lod);
    EXPECT_EQ(renderer_->posed(*Primitives::box()), nullptr);  // not its mesh

    renderer_->bones.clear();
    renderer_->prepareFrame();
    EXPECT_EQ(renderer_->posed(*mesh), nullptr);
    EXPECT_EQ(renderer_->drawMatrix(), rig_->transform()->localToWorldMatrix());
}

// The pose's box holds every posed vertex of each level, blended ones too; weights that
// do not add up to 1, or fewer bones than bind poses, give none.
TEST_F(SkinnedMeshRendererTest, PoseBoundsHoldEveryPosedVertex) {
    auto mesh = twoBoneBox(1.f), lod = twoBoneBox(0.5f);
    std::vector<BoneWeight> w = mesh->boneWeights();
    for (size_t i = 0; i < w.size(); ++i)
        if (mesh->vertices()[i].x > 0) w[i] = BoneWeight{{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}};
    mesh->setBoneWeights(w);
    mesh->setLods({{0.5f, lod}});
    renderer_->setSharedMesh(mesh);
    head_->transform()->setLocalPosition({0, 3, 1});
    hips_->transform()->setLocalEulerAngles({30, 0, 0});
    renderer_->prepareFrame();
    for (const Mesh* m : {mesh.get(), lod.get()}) {
        Bounds b;
        ASSERT_TRUE(renderer_->poseBounds(*m, b));
        const std::vector<Vec3>& got = renderer_->posed(*m)->positionsAndNormals();
        for (size_t i = 0; i < got.size(); i += 2) EXPECT_TRUE(b.contains(got[i])) << i / 2;
    }
    Bounds b;
    w[0].weight[0] = 0.8f;
    mesh->setBoneWeights(w);
    EXPECT_FALSE(renderer_->poseBounds(*mesh, b));
    renderer_->bones.pop_back();
    EXPECT_FALSE(renderer_->poseBounds(*lod, b));
}

// Levels drawn last frame are posed ahead, on the workers, when the bones move; the draw
// finds the new pose.
TEST_F(SkinnedMeshRendererTest, FollowsMovedBonesFrameAfterFrame) {
    auto mesh = twoBoneBox(1.f);
    renderer_->setSharedMesh(mesh);
    renderer_->prepareFrame();
    expectPosedByBones(*mesh);
    for (int frame = 1; frame <= 3; ++frame) {
        head_->transform()->setLocalPosition({0, float(frame), 0});
        hips_->transform()->setLocalEulerAngles({float(20 * frame), 0, 0});
        renderer_->prepareFrame();
        expectPosedByBones(*mesh);
    }
    rig_->transform()->setPosition({0, 0, -5});  // the whole rig moved
    renderer_->prepareFrame();
    expectPosedByBones(*mesh);
}

// Drawn in front of a perspective camera, a pose leaves out the faces turned away from it
// (which the rasteriser would cull after shading their vertices): of a box seen square on,
// only the near face's two triangles are left.
TEST_F(SkinnedMeshRendererTest, LeavesOutFacesTurnedAwayFromTheEye) {
    auto mesh = twoBoneBox(1.f);
    renderer_->setSharedMesh(mesh);
    renderer_->prepareFrame();
    const SkinPose* pose = renderer_->posed(*mesh);
    ASSERT_NE(pose, nullptr);
    const std::vector<uint16_t>& near = pose->facing(*mesh, mesh->subMesh(0), {10, 0, -5});
    ASSERT_EQ(near.size(), 6u);
    for (uint16_t i : near) EXPECT_FLOAT_EQ(pose->positionsAndNormals()[size_t(i) * 2].z, -0.5f);
    EXPECT_EQ(pose->facing(*mesh, mesh->subMesh(0), {10, 5, 0}).size(), 6u);  // from above: the top
}

}  // namespace
}  // namespace wc
