#include "engine/render/StaticBatch.h"

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "tests/support/RenderTest.h"

namespace wc {
namespace {

// Scenery seen from above by an orthographic camera 40 m across, lit by a sun.
class StaticBatchTest : public test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject* cam = GameObject::create("Cam");
        cam->transform()->setPosition({0, 20, 0});
        cam->transform()->setRotation(quatFromEuler({90, 0, 0}));
        auto* c = cam->addComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = 20;
        c->clearFlags = ClearFlags::SolidColor;
        GameObject::create("Sun")->addComponent<Light>()->transform()->setRotation(quatFromEuler({50, 30, 0}));
        root_ = GameObject::create("Scenery");
        root_->transform()->setPosition({1, 0, 2});
        red_ = Material::create("Standard");
        red_->setColor({1, 0, 0, 1});
        blue_ = Material::create("Standard");
        blue_->setColor({0, 0, 1, 1});
    }
    MeshRenderer* prop(const char* name, Vec3 pos, const std::shared_ptr<Material>& m, GameObject* parent = nullptr) {
        GameObject* g = GameObject::create(name);
        g->setParent(parent ? parent : root_);
        g->transform()->setLocalPosition(pos);
        g->transform()->setLocalRotation(quatFromEuler({0, pos.x * 10, 0}));
        g->transform()->setLocalScale({2, 1 + pos.z * 0.05f, 2});
        g->addComponent<MeshFilter>()->setMesh(Primitives::capsule());
        auto* r = g->addComponent<MeshRenderer>();
        r->setSharedMaterial(m);
        return r;
    }
    std::vector<uint8_t> picture() {
        RenderPipeline::renderFrame(*surface_);
        std::vector<uint8_t> px;
        surface_->readPixels(px);
        return px;
    }
    // Thirty small squares in a row from x = -15 to 15 m, each with its own four vertices
    // and one or two triangles.
    static std::shared_ptr<Mesh> squaresInARow(int triangles) {
        std::vector<Vec3> v;
        std::vector<uint16_t> t;
        for (int i = 0; i < 30; ++i) {
            float x = float(i) - 14.5f;
            uint16_t b = uint16_t(v.size());
            v.insert(v.end(), {{x - 0.4f, 0, -2}, {x - 0.4f, 0, 2}, {x + 0.4f, 0, 2}, {x + 0.4f, 0, -2}});
            t.insert(t.end(), {b, uint16_t(b + 1), uint16_t(b + 2)});
            if (triangles == 2) t.insert(t.end(), {b, uint16_t(b + 2), uint16_t(b + 3)});
        }
        auto strip = std::make_shared<Mesh>();
        strip->setVertices(v);
        strip->setTriangles(t);
        strip->recalculateNormals();
        strip->recalculateBounds();
        return strip;
    }
    // The row as the one source of a batch that cuts it in cells of about 40 vertices.
    StaticBatch* stripInCells(const std::shared_ptr<Mesh>& strip) {
        GameObject* g = GameObject::create("Strip");
        g->setParent(root_);
        g->addComponent<MeshFilter>()->setMesh(strip);
        g->addComponent<MeshRenderer>()->setSharedMaterial(red_);
        auto* batch = root_->addComponent<StaticBatch>();
        batch->chunkSize = 100;
        batch->cellVertices = 40;
        return batch;
    }
    // The camera on the row's right end (x from 11 to 21 m in the batch's space), drawn.
    void lookAtRowEnd() {
        GameObject* cam = GameObject::find("Cam");
        cam->transform()->setPosition({17, 20, 2});
        cam->getComponent<Camera>()->orthographicSize = 5;
        picture();
    }
    static int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); i += 4)
            n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 6;
        return n;
    }
    GameObject* root_ = nullptr;
    std::shared_ptr<Material> red_, blue_;
};

TEST_F(StaticBatchTest, StillPropsMergeByMaterialAndChunkAndLookTheSame) {
    auto* batch = root_->addComponent<StaticBatch>();
    batch->chunkSize = 10;
    prop("A", {-3, 0, 1}, red_);
    prop("B", {3, 0, -2}, red_);
    prop("C", {0, 0, 4}, blue_);
    prop("Far", {14, 0, 14}, red_);  // another chunk
    MeshRenderer* tinted = prop("Tinted", {-6, 0, -6}, red_);
    MaterialPropertyBlock b;
    b.setColor("_Color", {0, 1, 0, 1});
    tinted->setPropertyBlock(b);
    GameObject* lamp = GameObject::create("Lamp");
    lamp->setParent(root_);
    lamp->addComponent<Light>()->intensity = 0;  // a kind not known to be still
    prop("OnLamp", {6, 0, -6}, blue_, lamp);
    std::vector<uint8_t> before = picture();
    EXPECT_EQ(RenderPipeline::drawCallsLastFrame(), 6);
    step();
    EXPECT_EQ(batch->sourceCount(), 4);
    EXPECT_EQ(batch->batchCount(), 3);
    std::vector<uint8_t> after = picture();
    EXPECT_EQ(RenderPipeline::drawCallsLastFrame(), 5);
    EXPECT_LE(differing(before, after), 2);
    EXPECT_TRUE(GameObject::find("StaticBatch"));
}

// Once drawn, a merged mesh lives on the GPU only; a new context gets it merged again.
TEST_F(StaticBatchTest, MergedMeshesLetTheirListsGoOnceDrawnAndAreMergedAgainForANewContext) {
    root_->addComponent<StaticBatch>();
    prop("A", {-3, 0, 1}, red_);
    prop("B", {3, 0, -2}, red_);
    step();
    std::vector<uint8_t> drawn = picture();
    GameObject* holder = GameObject::find("StaticBatch");
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->transform()->childCount(), 1);
    // The merged mesh or the level of it the camera's distance picks: the one drawn.
    const Mesh* full = holder->transform()->child(0)->gameObject()->getComponent<MeshFilter>()->sharedMesh();
    std::vector<const Mesh*> levels = {full};
    for (const Mesh::Lod& l : full->lods()) levels.push_back(l.mesh.get());
    auto drawnOne = [&]() -> const Mesh* {
        for (const Mesh* m : levels)
            if (!m->holdsGeometry()) return m;
        return nullptr;
    };
    const Mesh* merged = drawnOne();
    ASSERT_TRUE(merged);
    const int vertices = merged->vertexCount();
    EXPECT_GT(vertices, 0);

    surface_.reset();
    surface_ = OffscreenSurface::create(64, 64);
    ASSERT_TRUE(surface_);
    EXPECT_EQ(differing(drawn, picture()), 0);
    EXPECT_EQ(drawnOne(), merged);
    // Read on the CPU, the lists come back whole.
    EXPECT_EQ(int(merged->vertices().size()), vertices);
    EXPECT_EQ(merged->triangles().size(), size_t(merged->indexCount()));
    EXPECT_TRUE(merged->holdsGeometry());
    EXPECT_TRUE(problems().empty()) << problems().front();
}

// A prop that moves leaves its batch, which is made again without it; the batch follows
// its own object.
TEST_F(StaticBatchTest, MovedOrHiddenPropsLeaveTheirBatch) {
    auto* batch = root_->addComponent<StaticBatch>();
    MeshRenderer* a = prop("A", {-3, 0, 1}, red_);
    MeshRenderer* b = prop("B", {3, 0, -2}, red_);
    prop("C", {0, 0, 4}, red_);
    step();
    ASSERT_EQ(batch->batchCount(), 1);
    root_->transform()->setPosition({-2, 0, 0});
    step();
    EXPECT_EQ(batch->sourceCount(), 3);
    a->transform()->setLocalPosition({-5, 0, 1});
    b->gameObject()->setActive(false);
    step();
    EXPECT_EQ(batch->sourceCount(), 1);
    EXPECT_FALSE(a->inStaticBatch());
    std::vector<uint8_t> batched = picture();
    EXPECT_EQ(RenderPipeline::drawCallsLastFrame(), 2);
    Engine::destroyImmediate(batch);
    step();
    EXPECT_LE(differing(batched, picture()), 2);
    EXPECT_EQ(RenderPipeline::drawCallsLastFrame(), 2);
}

// One source bigger than a cell is cut where its triangles lie: each cell its own draw,
// culled on its own, drawn as the whole was, and made again whole for a new context.
TEST_F(StaticBatchTest, BigSourcesSplitIntoCellsThatAreCulledApart) {
    auto strip = squaresInARow(2);
    auto* batch = stripInCells(strip);
    std::vector<uint8_t> whole = picture();
    step();
    EXPECT_EQ(batch->batchCount(), 4);
    std::vector<uint8_t> cut = picture();
    EXPECT_EQ(RenderPipeline::drawCallsLastFrame(), 4);
    EXPECT_EQ(RenderPipeline::trianglesLastFrame(), 60);
    EXPECT_LE(differing(whole, cut), 2);

    surface_.reset();
    surface_ = OffscreenSurface::create(64, 64);
    ASSERT_TRUE(surface_);
    EXPECT_EQ(differing(cut, picture()), 0);

    // Looking at the row's right end draws its last cell only.
    lookAtRowEnd();
    EXPECT_EQ(RenderPipeline::drawCallsLastFrame(), 1);
    EXPECT_LE(RenderPipeline::trianglesLastFrame(), 16);
    EXPECT_TRUE(problems().empty()) << problems().front();
}

// A source bigger than a cell is cut the same with a lighter level: each cell's lighter
// level holds the lighter triangles lying in it.
TEST_F(StaticBatchTest, BigSourcesWithLighterLevelsAreCutAtEveryLevel) {
    auto strip = squaresInARow(2);
    strip->setLods({{100.f, squaresInARow(1)}});  // drawn lighter at any size
    auto* batch = stripInCells(strip);
    step();
    ASSERT_EQ(batch->batchCount(), 4);
    Transform* holder = root_->transform()->find("StaticBatch");
    ASSERT_TRUE(holder);
    int lighter = 0;
    for (int i = 0; i < holder->childCount(); ++i) {
        const Mesh* cell = holder->child(i)->gameObject()->getComponent<MeshFilter>()->sharedMesh();
        ASSERT_EQ(cell->lods().size(), 1u);
        const Mesh& far = *cell->lods()[0].mesh;
        lighter += far.triangleCount();
        // Its squares: the lighter triangles lie within the cell's own.
        EXPECT_NEAR(far.triangleCount(), cell->triangleCount() / 2.f, 0.5f);
        Bounds b = cell->bounds();
        b.extents += Vec3(0.01f);
        EXPECT_TRUE(b.contains(far.bounds().min()) && b.contains(far.bounds().max()));
    }
    EXPECT_EQ(lighter, 30);
    picture();
    EXPECT_EQ(RenderPipeline::drawCallsLastFrame(), 4);
    EXPECT_EQ(RenderPipeline::trianglesLastFrame(), 30);

    lookAtRowEnd();
    EXPECT_EQ(RenderPipeline::drawCallsLastFrame(), 1);
    EXPECT_LE(RenderPipeline::trianglesLastFrame(), 8);
    EXPECT_TRUE(problems().empty()) << problems().front();
}

// Sources with lighter levels go to cells whole: every level of a cell holds the same ones.
TEST_F(StaticBatchTest, SourcesWithLighterLevelsGoToCellsWhole) {
    auto* batch = root_->addComponent<StaticBatch>();
    batch->chunkSize = 100;
    const Mesh& capsule = *Primitives::capsule();
    batch->cellVertices = 3 * capsule.vertexCount();
    for (int i = 0; i < 6; ++i) prop("P", {float(i * 5 - 12), 0, 0}, red_);
    std::vector<uint8_t> apart = picture();
    step();
    EXPECT_EQ(batch->batchCount(), 2);
    EXPECT_LE(differing(apart, picture()), 2);
    Transform* holder = root_->transform()->find("StaticBatch");
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->childCount(), 2);
    for (int i = 0; i < holder->childCount(); ++i) {
        const Mesh* cell = holder->child(i)->gameObject()->getComponent<MeshFilter>()->sharedMesh();
        EXPECT_EQ(cell->triangleCount(), 3 * capsule.triangleCount());
        ASSERT_EQ(cell->lods().size(), capsule.lods().size());
        for (size_t l = 0; l < cell->lods().size(); ++l)
            EXPECT_EQ(cell->lods()[l].mesh->triangleCount(), 3 * capsule.lods()[l].mesh->triangleCount());
    }
}

// The merges run on workers while the frame goes on; the draws are the same as when made
// at once, and they exist once the frame is over.
TEST_F(StaticBatchTest, MergedAheadOrAtOnceTheBatchesAreTheSame) {
    auto mergedVertices = [&](bool ahead) {
        Assets::setLoadAhead(ahead);
        GameObject* scenery = GameObject::create(ahead ? "AheadScenery" : "AtOnceScenery");
        auto* batch = scenery->addComponent<StaticBatch>();
        batch->chunkSize = 100;  // one chunk: a batch a material
        for (int i = 0; i < 6; ++i) prop("P", {float(i * 3 - 8), 0, float(i % 3)}, i % 2 ? red_ : blue_, scenery);
        step();
        std::vector<std::vector<Vec3>> out;
        Transform* holder = scenery->transform()->find("StaticBatch");
        for (int i = 0; holder && i < holder->childCount(); ++i)
            out.push_back(holder->child(i)->gameObject()->getComponent<MeshFilter>()->sharedMesh()->vertices());
        EXPECT_EQ(batch->batchCount(), 2);
        Engine::destroyImmediate(scenery);
        return out;
    };
    auto atOnce = mergedVertices(false);
    auto ahead = mergedVertices(true);
    ASSERT_EQ(atOnce.size(), 2u);
    EXPECT_EQ(ahead, atOnce);
}

}  // namespace
}  // namespace wc
