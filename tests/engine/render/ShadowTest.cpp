#include "engine/core/Application.h"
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
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/support/RenderTest.h"

namespace wc {
namespace {

// A box over a plane, a sun at 45 degrees, seen from above.
class ShadowTest : public test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject* cam = GameObject::create("Cam");
        cam->transform()->setPosition({0, 10, 0});
        cam->transform()->setRotation(quatFromEuler({90, 0, 0}));
        auto* c = cam->addComponent<Camera>();
        c->clearFlags = ClearFlags::SolidColor;
        c->orthographic = true;
        c->orthographicSize = 5;
        GameObject* sun = GameObject::create("Sun");
        sun->transform()->setRotation(quatFromEuler({45, 0, 0}));
        light_ = sun->addComponent<Light>();
        light_->shadows = LightShadows::Hard;
        auto white = Material::create("Standard");
        GameObject* plane = GameObject::create("Plane");
        plane->addComponent<MeshFilter>()->setMesh(Primitives::plane());
        plane_ = plane->addComponent<MeshRenderer>();
        plane_->setSharedMaterial(white);
        box_ = GameObject::create("Box");
        box_->transform()->setPosition({3, 2, 0});
        box_->transform()->setLocalScale({2, 0.2f, 2});
        box_->addComponent<MeshFilter>()->setMesh(Primitives::box());
        caster_ = box_->addComponent<MeshRenderer>();
        caster_->setSharedMaterial(white);
    }
    std::vector<uint8_t> frame() {
        RenderPipeline::renderFrame(*surface_);
        std::vector<uint8_t> px;
        surface_->readPixels(px);
        return px;
    }
    // Pixels darker than in the same frame without the box's shadow.
    static int darker(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); i += 4) n += a[i] + a[i + 1] + a[i + 2] + 60 < b[i] + b[i + 1] + b[i + 2];
        return n;
    }
    Light* light_ = nullptr;
    GameObject* box_ = nullptr;
    MeshRenderer* caster_ = nullptr;
    MeshRenderer* plane_ = nullptr;
};

// The plane is dark beside the box on the far side from the sun only, and only while the
// light casts shadows and the box does.
TEST_F(ShadowTest, BoxShadesThePlaneBelowIt) {
    std::vector<uint8_t> shaded = frame();
    caster_->castShadows = false;
    std::vector<uint8_t> open = frame();
    EXPECT_GT(darker(shaded, open), 40);
    caster_->castShadows = true;
    light_->shadows = LightShadows::None;
    EXPECT_EQ(darker(frame(), open), 0);
}

// A caster that stayed put long enough is drawn once into the kept map; when it moves,
// its shadow moves with it in that very frame, and a kept frame matches a drawn one.
TEST_F(ShadowTest, KeptShadowFollowsACasterThatMoves) {
    std::vector<uint8_t> first = frame();
    std::vector<uint8_t> kept;
    for (int i = 0; i < 40; ++i) kept = frame();
    EXPECT_EQ(kept, first);
    box_->transform()->setPosition({-3, 2, 0});
    std::vector<uint8_t> moved = frame();
    caster_->castShadows = false;
    std::vector<uint8_t> open = frame();
    caster_->castShadows = true;
    EXPECT_GT(darker(moved, open), 40);
    // Where the shadow was is lit now, and the new shadow is elsewhere.
    EXPECT_GT(darker(kept, moved), 40);
    EXPECT_GT(darker(moved, kept), 40);
}

// The two maps take turns over the kept one, each taking it back only where its last
// moving casters drew: a caster that moves every frame leaves no shadow where it was, so
// a frame with it back in a place looks as the frame that first had it there.
TEST_F(ShadowTest, AMovingCasterLeavesNoShadowBehind) {
    plane_->castShadows = true;  // the kept map holds the plane
    for (int i = 0; i < 40; ++i) frame();
    const float xs[] = {3, 0, -3, 1.5f, 3};
    std::vector<std::vector<uint8_t>> at;
    for (float x : xs) {
        box_->transform()->setPosition({x, 2, 0});
        at.push_back(frame());
    }
    EXPECT_EQ(at.back(), at.front());
    EXPECT_NE(at[1], at[0]);
}

// Frames that follow each other read the shadow map the frame before drew: a caster moved
// in two following frames shows, in the second, the first one's shadow. When nothing
// changes after that, one more frame, reading its own map, puts the shadow in place, and
// the screen is kept from then on. Frames drawn on their own (above) read their own map.
TEST_F(ShadowTest, FollowingFramesReadTheMapOfTheFrameBefore) {
    RenderSurface::setCurrent(surface_.get());
    auto shown = [&] {
        std::vector<uint8_t> px;
        surface_->readPixels(px);
        return px;
    };
    step(30);  // drawn, then kept
    box_->transform()->setPosition({0, 2, 0});
    step();  // after a kept frame: its own map
    EXPECT_FALSE(RenderPipeline::shadowBehind());
    box_->transform()->setPosition({-3, 2, 0});
    step();
    EXPECT_TRUE(RenderPipeline::shadowBehind());
    std::vector<uint8_t> late = shown();
    int drawn = RenderPipeline::framesDrawn();
    step();
    EXPECT_EQ(RenderPipeline::framesDrawn(), drawn + 1);
    EXPECT_FALSE(RenderPipeline::shadowBehind());
    std::vector<uint8_t> settled = shown();
    // The late frame is dark where the box was, and lit where its shadow falls now.
    EXPECT_GT(darker(late, settled), 40);
    EXPECT_GT(darker(settled, late), 40);
    step(5);
    EXPECT_EQ(RenderPipeline::framesDrawn(), drawn + 1);
    // Drawn on its own, the same scene reads its own map.
    EXPECT_EQ(frame(), settled);
}

// Under a soft shadow, fogged, the plane without a texture draws exactly as with the white
// texture given (the program that samples it).
TEST_F(ShadowTest, UntexturedDrawMatchesTheWhiteTexture) {
    light_->shadows = LightShadows::Soft;
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 5;
    RenderSettings::fogEndDistance = 20;
    std::vector<uint8_t> plain = frame();
    auto textured = Material::create("Standard");
    textured->setMainTexture(Texture::white());
    plane_->setSharedMaterial(textured);
    std::vector<uint8_t> white = frame();
    caster_->castShadows = false;
    EXPECT_GT(darker(white, frame()), 40);
    EXPECT_EQ(plain, white);
}

// A receiver that casts nothing is drawn without the shadow taps when no caster can reach
// it in the map: the sun shines down and towards +z, so a caster at height 2 shades the
// ground 2 m further along z; one beside it within the taps' reach still counts, and one
// below it (further from the sun) does not.
TEST_F(ShadowTest, OnlyReceiversACasterReachesReadTheMap) {
    plane_->gameObject()->setActive(false);
    caster_->receiveShadows = false;
    GameObject* tile = GameObject::create("Tile");
    tile->transform()->setLocalScale({1, 0.1f, 1});
    tile->addComponent<MeshFilter>()->setMesh(Primitives::box());
    auto* receiver = tile->addComponent<MeshRenderer>();
    receiver->setSharedMaterial(Material::create("Standard"));
    receiver->castShadows = false;
    box_->transform()->setLocalScale({1, 1, 1});
    struct Case {
        Vec3 caster;
        int shadowed;
    } cases[] = {{{0, 2, -2}, 1}, {{0, 2, 2}, 0}, {{3, 0, 0}, 0}, {{1.02f, 0, 0}, 1}, {{0, -2, 2}, 0}};
    for (const Case& c : cases) {
        box_->transform()->setPosition(c.caster);
        frame();
        EXPECT_EQ(RenderPipeline::shadowedDrawsLastFrame(), c.shadowed) << c.caster.x << " " << c.caster.y << " " << c.caster.z;
    }
    // Without a caster in the map nothing reads it; a receiver that casts always does.
    caster_->castShadows = false;
    frame();
    EXPECT_EQ(RenderPipeline::shadowedDrawsLastFrame(), 0);
    receiver->castShadows = true;
    frame();
    EXPECT_EQ(RenderPipeline::shadowedDrawsLastFrame(), 1);
}

// Past the soft shadows' reach (the plane lies 10 m below the camera) the plane takes the
// hard tap: its frame is the hard light's; within the reach it keeps the soft edge.
TEST_F(ShadowTest, SoftShadowsOnlyWithinTheirReach) {
    std::vector<uint8_t> hard = frame();
    light_->shadows = LightShadows::Soft;
    std::vector<uint8_t> soft = frame();
    EXPECT_NE(soft, hard);
    RenderSettings::softShadowReach = 5;
    EXPECT_EQ(frame(), hard);
    RenderSettings::softShadowReach = 20;
    EXPECT_EQ(frame(), soft);
}

// Under a soft sun, preparing the frame's new draws makes each receiver's draw in both tap
// forms when the scene keeps soft shadows near the camera, since it may cross the reach in
// play; without a reach only the soft form is made.
TEST_F(ShadowTest, PreparedReceiversHaveBothTapForms) {
    light_->shadows = LightShadows::Soft;
    const Shader& standard = *Shader::find("Standard");
    const Shader& soft = standard.variant(2, 0, false, 1);
    const Shader& hard = standard.variant(1, 0, false, 1);
    for (float reach : {0.f, 20.f, 5.f}) {  // soft everywhere, all near, all far
        surface_.reset();
        surface_ = OffscreenSurface::create(size_, size_);  // a new context: nothing linked or drawn
        RenderSettings::softShadowReach = reach;
        ASSERT_FALSE(soft.linked() || hard.linked());
        EXPECT_TRUE(RenderPipeline::prepareNewDraws(100, 1e3f, surface_.get()));
        EXPECT_TRUE(soft.linked()) << reach;
        EXPECT_EQ(hard.linked(), reach > 0) << reach;
    }
}

// One light draws through the program without the loop over four; a second light, drawn
// through the loop, brightens the plane, and without it the frame is as before.
TEST_F(ShadowTest, ASecondLightAddsToTheSun) {
    std::vector<uint8_t> one = frame();
    GameObject* fill = GameObject::create("Fill");
    fill->transform()->setRotation(quatFromEuler({90, 0, 0}));
    fill->addComponent<Light>()->intensity = 0.5f;
    std::vector<uint8_t> two = frame();
    EXPECT_GT(darker(one, two), 40);
    fill->setActive(false);
    EXPECT_EQ(frame(), one);
}

}  // namespace
}  // namespace wc
