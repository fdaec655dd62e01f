/*
 * Checks rays, sphere casts and overlap tests against a fixed row of static boxes with one trigger
 * between the first two. The boxes are 0.5 wide, so each face lies 0.25 from its centre, and the
 * expected distances follow from that. Most tests turn the hits into names and compare whole
 * lists, which checks order, count and identity together. No test here steps the simulation, so
 * queries have to see objects as they stand at the moment of the call.
 */
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace wc::test {
namespace {

// Boxes in a row along +x at x = 2, 4, 6, 8 and a trigger at x = 3.
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the scene these boxes are placed in.
        PhysicsTest::SetUp();
        for (int i = 1; i <= 4; ++i) row.push_back(staticBox("Box" + std::to_string(i), Vec3(2.f * i, 0, 0), Vec3(0.5f)));
        trigger = staticBox("Trigger", Vec3(3, 0, 0), Vec3(0.5f));
        trigger->getComponent<BoxCollider>()->setTrigger(true);
    }
    // Keeps the order of the hits, so comparing the result also checks the sorting.
    static std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> v;
        for (auto& h : hits) v.push_back(h.gameObject()->name());
        return v;
    }
    std::vector<GameObject*> row;
    GameObject* trigger = nullptr;
    const Ray alongX{Vec3(0, 0, 0), Vec3(1, 0, 0)};
};

TEST_F(QueryTest, RaycastFindsTheNearestWithPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(alongX, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Box1");
    // Box1 is centred at x = 2 and its near face is at 1.75. The last check limits the ray to 1.5,
    // which ends just short of it.
    EXPECT_NEAR(hit.distance, 1.75f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.point, Vec3(1.75f, 0, 0)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.normal, Vec3(-1, 0, 0)), 0, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_FALSE(Physics::raycast(alongX, hit, 1.5f));
}

TEST_F(QueryTest, RaycastAllIsSortedWithOneHitPerCollider) {
    EXPECT_EQ(names(Physics::raycastAll(alongX)), (std::vector<std::string>{"Box1", "Box2", "Box3", "Box4"}));
    // With default arguments the trigger is left out; asking for Collide puts it between Box1 and
    // Box2, at distance 2.75.
    auto withTriggers = Physics::raycastAll(alongX, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                            QueryTriggerInteraction::Collide);
    EXPECT_EQ(names(withTriggers), (std::vector<std::string>{"Box1", "Trigger", "Box2", "Box3", "Box4"}));
    for (size_t i = 1; i < withTriggers.size(); ++i) EXPECT_LT(withTriggers[i - 1].distance, withTriggers[i].distance);
    RaycastHit buffer[2];
    EXPECT_EQ(Physics::raycastNonAlloc(alongX, buffer, 2), 2);
    EXPECT_EQ(buffer[1].gameObject()->name(), "Box2");
    // A reach of 5 includes Box2, whose face is at 3.75, but not Box3 at 5.75.
    EXPECT_EQ(names(Physics::raycastAll(alongX, 5.f)), (std::vector<std::string>{"Box1", "Box2"}));
}

TEST_F(QueryTest, GlobalTriggerSettingAppliesToUseGlobal) {
    Physics::setQueriesHitTriggers(true);
    RaycastHit hit;
    // The ray drops at x = 3, where only the trigger lies. The first call follows the global
    // setting, while the explicit Ignore in the last one overrides it.
    ASSERT_TRUE(Physics::raycast(Ray(Vec3(3, 5, 0), Vec3(0, -1, 0)), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Trigger");
    EXPECT_FALSE(Physics::raycast(Ray(Vec3(3, 5, 0), Vec3(0, -1, 0)), 10, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
}

TEST_F(QueryTest, LayerMasksSelectTheColliders) {
    row[1]->setLayer(Layers::nameToLayer("Water"));
    row[2]->setLayer(Layers::nameToLayer("Ignore Raycast"));
    struct Case {
        uint32_t mask;
        std::vector<std::string> expected;
    };
    // Box1 and Box4 keep the Default layer, Box2 is on Water and Box3 on Ignore Raycast. The
    // default mask therefore loses only Box3, and a mask of 0 matches nothing.
    const Case cases[] = {
        {Physics::kDefaultRaycastLayers, {"Box1", "Box2", "Box4"}},
        {Physics::kAllLayers, {"Box1", "Box2", "Box3", "Box4"}},
        {Layers::mask({"Water"}), {"Box2"}},
        {Layers::allBut({"Water", "Default"}), {"Box3"}},
        {0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(Physics::raycastAll(alongX, Physics::kInfinity, c.mask)), c.expected) << c.mask;
}

TEST_F(QueryTest, ARayStartingInsideAColliderDoesNotReportIt) {
    // The origin is the centre of Box1, so the list begins with Box2.
    auto hits = Physics::raycastAll(Ray(Vec3(2, 0, 0), Vec3(1, 0, 0)));
    EXPECT_EQ(names(hits), (std::vector<std::string>{"Box2", "Box3", "Box4"}));
    // Starting on a surface is outside: a foot on the ground sees the ground.
    RaycastHit hit;
    EXPECT_TRUE(Physics::raycast(Ray(Vec3(2, 0.25f, 0), Vec3(0, -1, 0)), hit, 0.5f));
    EXPECT_EQ(hit.gameObject()->name(), "Box1");
}

TEST_F(QueryTest, AColliderMovedOrShownThisFrameIsSeenAtOnce) {
    row[0]->transform()->setPosition(Vec3(2, 5, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Ray(Vec3(2, 10, 0), Vec3(0, -1, 0)), hit));
    EXPECT_NEAR(hit.point.y, 5.25f, 1e-3f);
    // Box1 has been moved up out of the row, so Box2 is first along the ray until this nearer box
    // is active.
    GameObject* late = staticBox("Late", Vec3(1, 0, 0), Vec3(0.2f));
    late->setActive(false);
    EXPECT_EQ(Physics::raycastAll(alongX).front().gameObject()->name(), "Box2");
    late->setActive(true);
    EXPECT_EQ(Physics::raycastAll(alongX).front().gameObject()->name(), "Late");
}

TEST_F(QueryTest, RayAgainstOneCollider) {
    RaycastHit hit;
    auto* c = row[3]->getComponent<BoxCollider>();
    // Only this collider is tested, so the three boxes in front of it do not block the ray. Its
    // near face is at 8 - 0.25 = 7.75, beyond the reach of 7 used next.
    ASSERT_TRUE(c->raycast(alongX, hit, 100));
    EXPECT_EQ(hit.collider, c);
    EXPECT_NEAR(hit.distance, 7.75f, 1e-3f);
    EXPECT_FALSE(c->raycast(alongX, hit, 7));
    EXPECT_FALSE(c->raycast(Ray(Vec3(8, 0, 0), Vec3(1, 0, 0)), hit, 100));  // from inside
}

TEST_F(QueryTest, SphereCastSweepsAndSkipsWhatItStartsIn) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::sphereCast(Vec3(0, 0.2f, 0), 0.5f, Vec3(1, 0, 0), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Box1");
    // The centre's height of 0.2 is within the face's 0.25, so the sphere meets the flat face
    // head-on. It travels 1.75 - 0.5 = 1.25, and the distance is that of the centre, not of the
    // contact point.
    EXPECT_NEAR(hit.distance, 1.25f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.normal, Vec3(-1, 0, 0)), 0, 1e-3f);
    // Passes above the boxes.
    EXPECT_FALSE(Physics::sphereCast(Vec3(0, 1.1f, 0), 0.5f, Vec3(1, 0, 0), hit));
    // The sphere starts overlapping Box1, which is therefore missing from the result.
    auto all = Physics::sphereCastAll(Vec3(2, 0, 0), 0.3f, Vec3(1, 0, 0));
    EXPECT_EQ(names(all), (std::vector<std::string>{"Box2", "Box3", "Box4"}));
    RaycastHit buffer[2];
    EXPECT_EQ(Physics::sphereCastNonAlloc(Vec3(0, 0, 0), 0.3f, Vec3(1, 0, 0), buffer, 2), 2);
    EXPECT_EQ(buffer[0].gameObject()->name(), "Box1");
    EXPECT_EQ(buffer[1].gameObject()->name(), "Box2");
    EXPECT_FALSE(Physics::sphereCast(Vec3(0, 0, 0), 0.3f, Vec3(0, 0, 0), hit));  // no direction
}

TEST_F(QueryTest, OverlapSphereFillsTheBufferNearestFirst) {
    Collider* buffer[1000];
    // Box2 and Box3 each have a face 0.75 away. The trigger's face, at 1.75, is also within the
    // radius but is skipped by default.
    int n = Physics::overlapSphere(Vec3(5, 0, 0), 1.8f).size();
    EXPECT_EQ(n, 2);
    // Distances count to the surface, not the centre: Box3 is 0.55 away, Box2 0.95 and Box4 2.55,
    // all within 2.6, although Box4's centre is 2.8 away. Box1 at 2.95 is out of reach.
    n = Physics::overlapSphereNonAlloc(Vec3(5.2f, 0, 0), 2.6f, buffer, 1000);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(buffer[0]->name(), "Box3");
    EXPECT_EQ(buffer[1]->name(), "Box2");
    EXPECT_EQ(buffer[2]->name(), "Box4");
    // A full buffer limits the returned count to its size.
    EXPECT_EQ(Physics::overlapSphereNonAlloc(Vec3(5.2f, 0, 0), 2.6f, buffer, 2), 2);
    // The centre lies inside the trigger, so it comes first; Box1 and Box2 are both 0.75 away, and
    // their order is left unchecked.
    n = Physics::overlapSphereNonAlloc(Vec3(3, 0, 0), 0.8f, buffer, 1000, Physics::kAllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(buffer[0]->name(), "Trigger");
    EXPECT_EQ(Physics::overlapSphere(Vec3(3, 0, 0), 0.2f).size(), 0u);
    EXPECT_EQ(Physics::overlapSphere(Vec3(5, 0, 0), 1.8f, Layers::mask({"Water"})).size(), 0u);
}

TEST_F(QueryTest, BodiesAreHitThroughTheirCompoundParts) {
    GameObject* root = GameObject::create("Body");
    root->transform()->setPosition(Vec3(0, 10, 0));
    root->addComponent<Rigidbody>()->setUseGravity(false);
    GameObject* a = staticBox("PartA", Vec3(0, 10, 0), Vec3(0.5f));
    GameObject* b = staticBox("PartB", Vec3(0, 12, 0), Vec3(0.5f));
    // The parts have colliders but no Rigidbody of their own, so under this parent they belong to
    // its body. A hit names the part as its object and the root's Rigidbody as its body.
    a->setParent(root);
    b->setParent(root);
    b->setLayer(Layers::nameToLayer("Water"));
    auto hits = Physics::raycastAll(Ray(Vec3(0, 20, 0), Vec3(0, -1, 0)), 15.f);
    ASSERT_EQ(names(hits), (std::vector<std::string>{"PartB", "PartA"}));
    EXPECT_EQ(hits[0].rigidbody(), root->getComponent<Rigidbody>());
    // The mask is matched against each part's own layer, so moving PartB to Water hides it while
    // PartA on the same body is still found.
    EXPECT_EQ(names(Physics::raycastAll(Ray(Vec3(0, 20, 0), Vec3(0, -1, 0)), 15.f, Layers::mask({"Default"}))),
              (std::vector<std::string>{"PartA"}));
}

}  // namespace
}  // namespace wc::test
