/*
 * Checks mesh data from its sources to its use: built-in primitives, meshes filled at run time,
 * mesh files with lighter levels, and the bounds that renderers derive from them. Meshes are
 * expected to refuse bad input as a whole, keep what they had and log a problem. The bounds tests
 * then place meshes in the world through a transform or bones and compare boxes with values worked
 * out by hand.
 */
#include "engine/render/Mesh.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class MeshTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installRender();
    }
};

TEST_F(MeshTest, PrimitivesHaveTheirSizesAndOutwardFaces) {
    struct Case {
        const char* name;
        Vec3 size;
    } cases[] = {{"Box", {1, 1, 1}}, {"Sphere", {1, 1, 1}}, {"Capsule", {1, 2, 1}},
                 {"Cylinder", {1, 2, 1}}, {"Plane", {10, 0, 10}}, {"Quad", {1, 1, 0}}};
    // Used for a primitive and for its lighter levels, so a level must keep the full shape's size
    // and winding.
    auto check = [](const Mesh* m, const Case& c) {
        Vec3 s = m->bounds().size();
        EXPECT_NEAR(s.x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(s.y, c.size.y, 1e-3f) << c.name;
        EXPECT_NEAR(s.z, c.size.z, 1e-3f) << c.name;
        EXPECT_NEAR(m->bounds().center.y, 0, 1e-3f) << c.name;
        // Clockwise seen from outside: each face normal agrees with its vertex normals.
        const auto& v = m->vertices();
        const auto& n = m->normals();
        const auto& t = m->triangles();
        for (size_t i = 0; i < t.size(); i += 3) {
            // For corners (0,0,0), (0,1,0), (1,1,0) the edges are (0,1,0) and (1,1,0), and their
            // cross product is (0,0,-1), towards a viewer at negative z who sees them clockwise.
            // Zero is let through because a triangle with no area has no direction.
            Vec3 f = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            ASSERT_GE(glm::dot(f, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0) << c.name << " triangle " << i / 3;
        }
    };
    for (auto& c : cases) {
        auto m = Assets::load<Mesh>(std::string("Primitives/") + c.name);
        ASSERT_TRUE(m) << c.name;
        check(m.get(), c);
        // Round ones have lighter levels of the same shape for when they look small.
        bool round = std::string(c.name) == "Sphere" || std::string(c.name) == "Capsule" || std::string(c.name) == "Cylinder";
        EXPECT_EQ(m->lods().size(), round ? 2u : 0u) << c.name;
        // Starts at the full mesh and is lowered at each level, so every level must have fewer
        // triangles than the one before it, not just fewer than the full mesh.
        int triangles = m->triangleCount();
        for (const Mesh::Lod& l : m->lods()) {
            check(l.mesh.get(), c);
            EXPECT_LT(l.mesh->triangleCount(), triangles) << c.name;
            triangles = l.mesh->triangleCount();
        }
    }
    // An unknown name gives null.
    EXPECT_FALSE(Primitives::byName("Torus"));
}

TEST_F(MeshTest, RunTimeMeshCountsBoundsAndRefusals) {
    Mesh m;
    ASSERT_TRUE(m.setVertices({{0, 0, 0}, {0, 2, 0}, {3, 0, 1}}));
    // Index 3 is out of range for three vertices, so the whole list is refused and no index is
    // stored.
    EXPECT_FALSE(m.setTriangles({0, 1, 3}));
    EXPECT_EQ(m.indexCount(), 0);
    // Four indices are accepted, but the count rounds down: 4 / 3 gives one triangle and the last
    // index forms none.
    ASSERT_TRUE(m.setTriangles({0, 1, 2, 0}));
    EXPECT_EQ(m.triangleCount(), 1);
    m.setUV({{0, 0}, {0, 1}, {1, 0}});
    m.recalculateNormals();
    EXPECT_NEAR(glm::length(m.normals()[0]), 1, 1e-5f);
    m.recalculateBounds();
    EXPECT_EQ(m.bounds(), Bounds::fromMinMax({0, 0, 0}, {3, 2, 1}));
    // One vertex over the limit; the refusal leaves the earlier three in place.
    EXPECT_FALSE(m.setVertices(std::vector<Vec3>(Mesh::kMaxVertices + 1)));
    EXPECT_EQ(m.vertexCount(), 3);
    // One problem for the bad index and one for too many vertices. The leftover fourth index adds
    // none.
    EXPECT_EQ(problems().size(), 2u);
}

// A mesh file's lighter levels, read by the quick reader or (a comment in the file) the JSON
// reader; a bad level leaves the mesh without any, with a line in the log.
TEST_F(MeshTest, MeshFilesCarryTheirLighterLevels) {
    const std::string quad = R"("vertices":[[0,0,0],[0,1,0],[1,1,0],[1,0,0]],"triangles":[0,1,2,0,2,3])";
    const std::string tri = R"("vertices":[[0,0,0],[0,1,0],[1,1,0]],"triangles":[0,1,2])";
    // Takes the height as text, so it lands in the file exactly as written in the table.
    auto level = [&](const char* height) { return std::string("{\"minScreenHeight\":") + height + "," + tri + "}"; };
    // The heights are those the loaded mesh should report, empty when its levels were dropped.
    // Levels must come with falling heights above zero: 0.5 then 0.1 is kept, while 0.1 then 0.5
    // loses both.
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        std::vector<float> heights;
        int problems;
    } cases[] = {
        {"Two", "{" + quad + ",\"lods\":[" + level("0.5") + "," + level("0.1") + "]}", true, {0.5f, 0.1f}, 0},
        {"Commented", "// far one\n{" + quad + ",\"lods\":[" + level("0.25") + "]}", true, {0.25f}, 0},
        {"None", "{" + quad + ",\"lods\":[]}", true, {}, 0},
        {"Rising", "{" + quad + ",\"lods\":[" + level("0.1") + "," + level("0.5") + "]}", true, {}, 1},
        {"Zero", "{" + quad + ",\"lods\":[" + level("0") + "]}", true, {}, 1},
        {"NoHeight", "{" + quad + ",\"lods\":[" + level("0.5") + ",{" + tri + "}]}", true, {}, 1},
        {"NotAList", "{" + quad + ",\"lods\":5}", true, {}, 1},
        {"NoLists", "{\"lods\":[" + level("0.5") + "]}", false, {}, 2},  // the file's fault, and the asset not loaded
    };
    // Points asset loading at the test's own data folder, so the files written below are found
    // under Meshes/.
    Assets::setContentDir(dataDir() + "/content");
    // Opening an output file doesn't create missing folders.
    std::filesystem::create_directories(dataDir() + "/content/Resources/Meshes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the load.
        std::ofstream(dataDir() + "/content/Resources/Meshes/" + c.name + ".json") << c.text;
        // Problems add up over the cases, so each one is judged by the difference.
        size_t before = problems().size();
        auto m = Assets::load<Mesh>(std::string("Meshes/") + c.name);
        EXPECT_EQ(int(problems().size() - before), c.problems);
        ASSERT_EQ(bool(m), c.loads);
        if (!m) continue;
        // The full mesh is the two-triangle quad, while each level holds one triangle; a mix-up of
        // the two would show here.
        EXPECT_EQ(m->triangleCount(), 2);
        ASSERT_EQ(m->lods().size(), c.heights.size());
        for (size_t i = 0; i < c.heights.size(); ++i) {
            EXPECT_FLOAT_EQ(m->lods()[i].minScreenHeight, c.heights[i]);
            EXPECT_EQ(m->lods()[i].mesh->triangleCount(), 1);
        }
    }
}

TEST_F(MeshTest, RendererWorldBoundsFollowTheObject) {
    GameObject* g = GameObject::create("Crate");
    g->transform()->setPosition({1, 2, 3});
    g->transform()->setLocalScale({2, 4, 2});
    g->addComponent<MeshFilter>()->setMesh(Primitives::box());
    auto* r = g->addComponent<MeshRenderer>();
    // Centre and size: the unit box scaled by (2,4,2), around the object's position.
    EXPECT_EQ(r->bounds(), Bounds({1, 2, 3}, {2, 4, 2}));
    GameObject* empty = GameObject::create("Empty");
    empty->transform()->setPosition({5, 0, 0});
    // With no mesh the bounds shrink to a point at the object's position.
    EXPECT_EQ(empty->addComponent<MeshRenderer>()->bounds(), Bounds({5, 0, 0}, {0, 0, 0}));
}

TEST_F(MeshTest, SkinnedMeshFollowsItsBones) {
    // Weights and bind poses go on a clone, which leaves the primitive itself unskinned.
    auto mesh = Primitives::box()->clone();
    std::vector<BoneWeight> w(mesh->vertices().size());
    // The upper corners follow bone 1 and the lower ones bone 0, matching the order of the bones
    // list below.
    for (size_t i = 0; i < w.size(); ++i) w[i].index[0] = mesh->vertices()[i].y > 0 ? 1 : 0;
    mesh->setBoneWeights(w);
    // Identity bind poses mean that a bone's own transform moves its vertices directly.
    mesh->setBindPoses({Mat4(1.f), Mat4(1.f)});
    GameObject* rig = GameObject::create("Rig");
    GameObject* hips = GameObject::create("Hips");
    GameObject* head = GameObject::create("Head");
    hips->setParent(rig);
    head->setParent(rig);
    auto* r = rig->addComponent<SkinnedMeshRenderer>();
    r->setSharedMesh(mesh);
    r->bones = {hips->transform(), head->transform()};
    // Raising the head by 3 takes the top from 0.5 to 3.5, while the bottom stays at -0.5 with the
    // hips.
    head->transform()->setPosition({0, 3, 0});
    Bounds b = r->bounds();
    EXPECT_NEAR(b.min().y, -0.5f, 1e-4f);
    EXPECT_NEAR(b.max().y, 3.5f, 1e-4f);
}

// Two small triangles far apart along x, one a little higher: two tight boxes, not the
// whole span; a change is followed.
TEST_F(MeshTest, PartBoundsOutlineTheTrianglesWhereTheyLie) {
    Mesh m;
    ASSERT_TRUE(m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {20, 1, 0}, {21, 1, 0}, {20, 2, 1}}));
    ASSERT_TRUE(m.setTriangles({0, 1, 2, 3, 4, 5}));
    const std::vector<Bounds>& parts = m.partBounds();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].min(), Vec3(0, 0, 0));
    EXPECT_EQ(parts[0].max(), Vec3(1, 0, 1));
    EXPECT_EQ(parts[1].min(), Vec3(20, 1, 0));
    EXPECT_EQ(parts[1].max(), Vec3(21, 2, 1));
    // The boxes must be worked out again after this, so partBounds is called anew and gives one.
    ASSERT_TRUE(m.setTriangles({0, 1, 2}));
    ASSERT_EQ(m.partBounds().size(), 1u);
}

}  // namespace
}  // namespace wc
