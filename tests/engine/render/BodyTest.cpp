/*
 * Checks the way from a JSON body description to a skinned mesh with coarser levels of detail, and
 * from there to a figure with named bones. The first test calls the parser and the builder
 * directly; the others go through the Body component, which creates or adopts bones and gives the
 * object a SkinnedMeshRenderer. Figures of one kind share one mesh, and the last test checks how
 * long that mesh lives.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/render/Body.h"
#include "engine/render/BodyBuilder.h"
#include "engine/render/BodyDescription.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class BodyTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installRender();
    }
    static GameObject* figure(const char* name, const std::string& body = "Bodies/Human") {
        GameObject* g = GameObject::create(name);
        Body* b = g->addComponent<Body>();
        b->body.setPath(body);
        // The path must be set first, as build() reads it. Calling build() here makes bones and
        // mesh ready without waiting for a frame.
        b->build();
        return g;
    }
};

// Two bones, a sweep across the joint in slot 0 and a box in slot 1.
const char* kArm = R"({
  "palette": {"red": "#FF0000"},
  "bones": [{"name": "Upper", "position": [0, 1, 0]}, {"name": "Lower", "parent": "Upper", "position": [0, -0.5, 0]}],
  "parts": [
    {"shape": "sweep", "points": [{"bone": "Upper", "radius": 0.1, "color": "red"}, "Lower", {"bone": "Lower", "offset": [0, -0.5, 0]}]},
    {"shape": "box", "bone": "Lower", "center": [0, -0.5, 0], "size": 0.2, "slot": 1, "color": [0, 0, 1]},
    {"shape": "ellipsoid", "bone": "Nowhere"}
  ]})";

TEST_F(BodyTest, DescriptionBuildsOneColouredSkinnedMeshWithBlendedJoints) {
    auto d = BodyDescription::parse("Test/Arm", kArm);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->parts.size(), 2u);  // the part on a missing bone is left out, with a log line
    EXPECT_EQ(countProblems("Nowhere"), 1);
    auto mesh = BodyBuilder::buildWithLods(*d, BodyBuilder::restPose(*d));
    ASSERT_TRUE(mesh);
    // One submesh per material slot: the sweep is in slot 0 and the box in slot 1.
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->colors().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->colors()[0], Color(1, 0, 0, 1));
    ASSERT_EQ(mesh->lods().size(), 2u);
    EXPECT_LT(mesh->lods()[1].mesh->triangleCount(), mesh->lods()[0].mesh->triangleCount());
    // The full mesh is not in its own list of levels: lods()[0] is already the first simpler one.
    EXPECT_LT(mesh->lods()[0].mesh->triangleCount(), mesh->triangleCount());
    // The argument falls with the size on screen: 1 gives the full mesh and 0.01 the coarsest
    // level.
    EXPECT_EQ(&mesh->lodFor(1.f), mesh.get());
    EXPECT_EQ(&mesh->lodFor(0.01f), mesh->lods()[1].mesh.get());
    // Vertices at the elbow (y = 0.5) follow both bones half and half; the hand end only the lower one.
    bool shared = false;
    for (size_t i = 0; i < mesh->vertices().size(); ++i) {
        const BoneWeight& w = mesh->boneWeights()[i];
        EXPECT_NEAR(w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3], 1.f, 1e-4f);
        // The elbow is at 1 - 0.5 = 0.5. A second weight above 0.45 there shows a near even split,
        // without which the joint would crease instead of bending.
        if (std::abs(mesh->vertices()[i].y - 0.5f) < 1e-4f && w.weight[1] > 0.45f) shared = true;
    }
    EXPECT_TRUE(shared);
    // Outward faces: clockwise seen from outside, as the primitives.
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    int inward = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
        Vec3 f = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // The face direction from the winding must agree with the sum of its three vertex normals.
        // Triangles with almost no area are passed over, since their direction is only rounding
        // noise.
        if (glm::length(f) > 1e-8f && glm::dot(f, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) < 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
}

TEST_F(BodyTest, FigureGetsNamedBonesOneDrawAndBendsWithItsBones) {
    Application::setScreen(64, 64, 320);
    auto surface = OffscreenSurface::create(64, 64);
    ASSERT_TRUE(surface);
    GameObject* cam = GameObject::create("Cam");
    cam->transform()->setPosition({0, 1, -4});
    cam->addComponent<Camera>()->clearFlags = ClearFlags::SolidColor;
    GameObject* a = figure("A");
    GameObject* b = figure("B");
    b->transform()->setPosition({5, 0, 0});
    for (const char* bone : {"Hips", "Spine", "Chest", "Neck", "Head", "LeftUpperArm", "LeftLowerArm", "LeftHand",
                             "RightUpperLeg", "RightLowerLeg", "RightFoot"})
        EXPECT_NE(a->getComponent<Body>()->bone(bone), nullptr) << bone;
    auto* r = a->getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(r && r->sharedMesh());
    // The pointers are compared, not the contents: a second figure must not build a second mesh.
    EXPECT_EQ(r->sharedMesh(), b->getComponent<SkinnedMeshRenderer>()->sharedMesh());  // one mesh for the crowd
    RenderPipeline::renderFrame(*surface);
    EXPECT_EQ(RenderPipeline::drawCallsLastFrame(), 1);  // B stands outside the view
    EXPECT_NEAR(r->bounds().max().y, 1.9f, 0.1f);
    // Raise the left arm straight up: the bounds grow above the head.
    Transform* arm = a->getComponent<Body>()->bone("LeftUpperArm");
    // The arm hangs down at rest, so half a turn about z points it up. No frame is rendered before
    // the next check, so bounds() must follow the bones by itself.
    arm->setLocalRotation(quatFromEuler({0, 0, 180}));
    EXPECT_GT(r->bounds().max().y, 2.0f);
    EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(BodyTest, ExistingRigBonesAreKeptAndMissingBodiesAreReported) {
    GameObject* g = GameObject::create("Rigged");
    GameObject* hips = GameObject::create("Hips");
    hips->setParent(g, false);
    // The hips are placed before the body is built, because the mesh is shaped around the bones it
    // finds.
    hips->transform()->setLocalPosition({0, 1.2f, 0});
    Body* body = g->addComponent<Body>();
    body->body.setPath("Bodies/Human");
    body->build();
    // The body takes over a bone that already has the right name instead of adding a second one
    // beside it.
    EXPECT_EQ(g->getComponent<Body>()->bone("Hips"), hips->transform());
    EXPECT_GT(g->getComponent<SkinnedMeshRenderer>()->bounds().max().y, 2.0f);  // built around the taller hips
    figure("Nobody", "Bodies/NoSuchBody");
    EXPECT_EQ(countProblems("NoSuchBody"), 1);
}

TEST_F(BodyTest, AFigureDestroyedLendsItsMeshToItsKindUntilTheFrameEnds) {
    GameObject* a = figure("A");
    // A weak pointer watches the mesh without keeping it alive, which a shared one would do and so
    // spoil the last check.
    std::weak_ptr<Mesh> mesh = a->getComponent<SkinnedMeshRenderer>()->mesh.shared();
    Engine::destroyImmediate(a);
    // A reload destroys a level's figures and builds the next one's in one frame.
    GameObject* b = figure("B");
    // No figure holds the mesh between the destroy and this build, so something else must keep it
    // until the frame ends. Had it been freed, lock() would give null and the comparison would
    // fail.
    EXPECT_EQ(b->getComponent<SkinnedMeshRenderer>()->sharedMesh(), mesh.lock().get());
    Engine::destroyImmediate(b);
    // The end of the frame drops the held mesh once no figure uses it, so meshes do not pile up
    // from level to level.
    step();
    EXPECT_TRUE(mesh.expired());
}

}  // namespace
}  // namespace wc
