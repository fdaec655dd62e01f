/*
 * Checks how collider shapes enter the physics world and stay in step with their objects: which
 * body they belong to, where they are after moves, rescaling or disabling, and what they answer to
 * bounds, closest point and ray queries. Most tests let a body fall and settle, then compare its
 * resting height with one worked out from the shapes. Others change a collider and query it at
 * once, so the change has to show without a physics step in between.
 */
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace wc::test {
namespace {

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, CollidersBelowABodyMakeOneCompoundBody) {
    ground();
    GameObject* root = GameObject::create("Dumbbell");
    root->transform()->setPosition(Vec3(0, 3, 0));
    Rigidbody* rb = root->addComponent<Rigidbody>();
    rb->setMass(2);
    GameObject* left = GameObject::create("Left");
    left->setParent(root);
    left->transform()->setLocalPosition(Vec3(-1, 0, 0));
    left->addComponent<SphereCollider>()->setRadius(0.3f);
    GameObject* right = GameObject::create("Right");
    right->setParent(root);
    right->transform()->setLocalPosition(Vec3(2, 0, 0));
    auto* rightCol = right->addComponent<SphereCollider>();
    rightCol->setRadius(0.3f);
    // Both children belong to the body above them as soon as their colliders are added; no physics
    // step is needed first.
    EXPECT_EQ(left->getComponent<SphereCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(rightCol->attachedRigidbody(), rb);
    EXPECT_EQ(rb->attachedColliders().size(), 2u);
    // Equal spheres: the centre of mass sits half way between them.
    EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-4f);
    stepPhysics(150);
    EXPECT_NEAR(left->transform()->position().y, 0.3f, 0.05f);
    EXPECT_NEAR(right->transform()->position().y, 0.3f, 0.05f);
    // The local offsets -1 and 2 lie 3 apart, and parts of one body must keep that distance
    // through the landing.
    EXPECT_NEAR(glm::distance(left->transform()->position(), right->transform()->position()), 3.f, 1e-3f);
}

TEST_F(ColliderTest, BodyAddedLaterTakesOverTheCollidersBelowIt) {
    GameObject* g = staticBox("Crate", Vec3(0, 5, 0));
    auto* col = g->getComponent<BoxCollider>();
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    // The collider was there first as a static one; adding the body claims it and makes the crate
    // fall.
    Rigidbody* rb = g->addComponent<Rigidbody>();
    EXPECT_EQ(col->attachedRigidbody(), rb);
    stepPhysics(10);
    EXPECT_LT(g->transform()->position().y, 5.f);
    Engine::destroyImmediate(rb);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);  // static again
    float y = g->transform()->position().y;
    // With its body gone the crate must stay exactly where it was, although it hangs in the air.
    stepPhysics(10);
    EXPECT_FLOAT_EQ(g->transform()->position().y, y);
}

TEST_F(ColliderTest, MovingAStaticColliderMovesItInTheWorld) {
    GameObject* shelf = staticBox("Shelf", Vec3(0, 2, 0), Vec3(4, 0.2f, 4));
    GameObject* b = box("Box", Vec3(0, 3, 0), Vec3(0.5f));
    stepPhysics(100);
    // The shelf's top is at 2 + 0.1 = 2.1, and the box rests half its 0.5 height above that.
    EXPECT_NEAR(b->transform()->position().y, 2.1f + 0.25f, 0.05f);
    // The box has come to rest by now, so it must notice that its support has gone and drop by 1.
    shelf->transform()->setPosition(Vec3(0, 1, 0));
    stepPhysics(100);
    EXPECT_NEAR(b->transform()->position().y, 1.1f + 0.25f, 0.05f);
}

TEST_F(ColliderTest, CollidersFollowMovesOfTheObjectsAboveThem) {
    // A shelf under a holder, and a body whose part sits on a child object.
    GameObject* holder = GameObject::create("Holder");
    GameObject* shelf = staticBox("Shelf", Vec3(0, 2, 0), Vec3(4, 0.2f, 4));
    // The holder is at the origin, so taking the shelf under it leaves the shelf where it was.
    shelf->setParent(holder);
    GameObject* b = box("Box", Vec3(0, 3, 0), Vec3(0.5f));
    GameObject* tail = GameObject::create("Tail");
    // Passing false keeps the tail's local pose, so it sits at the box's centre. Its 0.2 cube lies
    // inside the 0.5 box and does not change the resting height.
    tail->setParent(b, false);
    tail->addComponent<BoxCollider>()->setSize(Vec3(0.2f));
    stepPhysics(100);
    EXPECT_NEAR(b->transform()->position().y, 2.1f + 0.25f, 0.05f);
    // Just the holder moves; the shelf's collider has to follow through its parent.
    holder->transform()->setPosition(Vec3(0, -1, 0));
    stepPhysics(100);
    EXPECT_NEAR(b->transform()->position().y, 1.1f + 0.25f, 0.05f);
    // The part moved out beside the box: a ray from above meets it there.
    tail->transform()->setLocalPosition(Vec3(1, 0, 0));
    RaycastHit hit;
    // At x = 1 the ray passes the box, which reaches no further than 0.25, so the tail is the
    // first thing it can meet.
    ASSERT_TRUE(Physics::raycast(Ray(Vec3(1, 10, 0), Vec3(0, -1, 0)), hit));
    EXPECT_EQ(hit.collider->gameObject(), tail);
    // The tail shares the box's height, and half its 0.2 size puts its top 0.1 higher.
    EXPECT_NEAR(hit.point.y, b->transform()->position().y + 0.1f, 0.01f);
}

TEST_F(ColliderTest, ResizedAndRescaledCollidersTakeTheirNewSize) {
    GameObject* floor = staticBox("Floor", Vec3(0, 0, 0), Vec3(10, 1, 10));
    GameObject* b = sphere("Ball", Vec3(0, 2, 0), 0.5f);
    stepPhysics(100);
    EXPECT_NEAR(b->transform()->position().y, 1.0f, 0.05f);
    // The floor is 1 high around y = 0, so scaling by 3 lifts its top from 0.5 to 1.5. With the
    // new radius of 0.25 the ball must settle at 1.75.
    floor->transform()->setLocalScale(Vec3(1, 3, 1));  // top now at 1.5
    b->getComponent<SphereCollider>()->setRadius(0.25f);
    // The ball may have gone to sleep while resting, and it has to be awake to fall onto the
    // raised floor.
    body(b)->wakeUp();
    b->transform()->setPosition(Vec3(0, 3, 0));
    stepPhysics(100);
    EXPECT_NEAR(b->transform()->position().y, 1.75f, 0.05f);
}

TEST_F(ColliderTest, BoundsAndClosestPoints) {
    GameObject* boxGo = staticBox("Box", Vec3(1, 2, 3), Vec3(2, 4, 6));
    GameObject* capGo = GameObject::create("Capsule");
    capGo->transform()->setPosition(Vec3(10, 0, 0));
    capGo->transform()->setEulerAngles(Vec3(0, 0, 90));  // lying along x
    auto* cap = capGo->addComponent<CapsuleCollider>();
    cap->setRadius(0.5f);
    cap->setHeight(3);
    GameObject* sphGo = GameObject::create("Sphere");
    // A sphere stays round under uneven scale: its radius grows by the largest factor, here 3,
    // while its centre moves by the factor of its own axis.
    sphGo->transform()->setLocalScale(Vec3(1, 3, 2));
    auto* sph = sphGo->addComponent<SphereCollider>();
    sph->setCenter(Vec3(0, 1, 0));

    auto* bc = boxGo->getComponent<BoxCollider>();
    EXPECT_EQ(bc->bounds(), Bounds(Vec3(1, 2, 3), Vec3(2, 4, 6)));
    struct Case {
        Collider* c;
        Vec3 query, expected;
    };
    // The capsule's height of 3 includes its round ends, so it reaches from x = 8.5 to 11.5. A
    // point above its straight part maps to the side, 0.5 up.
    const Case cases[] = {
        {bc, Vec3(5, 2, 3), Vec3(2, 2, 3)},
        {bc, Vec3(1, 2, 3), Vec3(1, 2, 3)},  // inside: the point itself
        {bc, Vec3(-5, 10, 3), Vec3(0, 4, 3)},
        {cap, Vec3(14, 0, 0), Vec3(11.5f, 0, 0)},
        {cap, Vec3(10.5f, 5, 0), Vec3(10.5f, 0.5f, 0)},
        {sph, Vec3(0, 10, 0), Vec3(0, 4.5f, 0)},  // radius 0.5 x 3, centre raised by 1 x 3
    };
    for (const Case& c : cases) {
        Vec3 p = c.c->closestPoint(c.query);
        EXPECT_NEAR(glm::distance(p, c.expected), 0, 1e-4f) << c.c->name() << " " << c.query.x << "," << c.query.y;
    }
    Bounds cb = cap->bounds();
    EXPECT_NEAR(cb.extents.x, 1.5f, 1e-4f);
    EXPECT_NEAR(cb.extents.y, 0.5f, 1e-4f);
    EXPECT_TRUE(bc->containsPoint(Vec3(1, 2, 3)));
    // The box spans x from 0 to 2, so this point lies exactly on a face.
    EXPECT_FALSE(bc->containsPoint(Vec3(2, 2, 3)));  // the surface is outside
}

TEST_F(ColliderTest, StaticTriangleMeshGroundAndConvexMeshBody) {
    GameObject* ground = GameObject::create("MeshGround");
    auto* mesh = ground->addComponent<MeshCollider>();
    // Two triangles make a 20 by 20 square, wound so that their normals point up at the falling
    // rock.
    ASSERT_TRUE(mesh->setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2}));
    GameObject* rock = GameObject::create("Rock");
    rock->transform()->setPosition(Vec3(0, 2, 0));
    auto* hull = rock->addComponent<MeshCollider>();
    hull->setConvex(true);
    // A pyramid with its base 0.5 below the origin, hence the resting height of 0.5. A convex
    // shape needs just the points, so the index list is empty.
    hull->setMesh({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, {0, 0.5f, 0}}, {});
    rock->addComponent<Rigidbody>();
    stepPhysics(150);
    EXPECT_NEAR(rock->transform()->position().y, 0.5f, 0.05f);
    // One vertex cannot serve indices 1 and 2: setMesh refuses the mesh and logs one problem.
    EXPECT_FALSE(mesh->setMesh({{0, 0, 0}}, {0, 1, 2}));
    EXPECT_EQ(countProblems("triangle indices"), 1);
}

TEST_F(ColliderTest, NonConvexMeshOnABodyUsesItsHullWithOneLogLine) {
    GameObject* g = GameObject::create("Wedge");
    g->addComponent<Rigidbody>();
    // The collider is not marked convex although it belongs to a moving body; it is reported once
    // and still attached.
    g->addComponent<MeshCollider>()->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3});
    EXPECT_EQ(countProblems("must be convex"), 1);
    EXPECT_EQ(g->getComponent<MeshCollider>()->attachedRigidbody(), g->getComponent<Rigidbody>());
}

TEST_F(ColliderTest, DisabledColliderLeavesTheWorld) {
    ground();
    GameObject* b = box("Box", Vec3(0, 2, 0));
    // A layer of its own lets the rays below look for the box without hitting the ground.
    b->setLayer(Layers::nameToLayer("Water"));
    b->getComponent<BoxCollider>()->setEnabled(false);
    stepPhysics(50);
    EXPECT_LT(b->transform()->position().y, -1.f);  // fell through
    EXPECT_FALSE(Physics::raycast(Ray(Vec3(0, 10, 0), Vec3(0, -1, 0)), 100.f, Layers::mask({"Water"})));
    // No physics step follows, so enabling must bring the collider back into ray queries at once.
    b->getComponent<BoxCollider>()->setEnabled(true);
    EXPECT_TRUE(Physics::raycast(Ray(Vec3(0, 10, 0), Vec3(0, -1, 0)), 100.f, Layers::mask({"Water"})));
}

TEST_F(ColliderTest, ZeroSizeIsReportedAndTheColliderStaysOut) {
    GameObject* g = GameObject::create("Flat");
    auto* bc = g->addComponent<BoxCollider>();
    // One side of zero is enough to leave the box without volume, and the ray below then finds
    // nothing.
    bc->setSize(Vec3(1, 0, 1));
    EXPECT_EQ(countProblems("has no volume"), 1);
    EXPECT_FALSE(Physics::raycast(Ray(Vec3(0, 5, 0), Vec3(0, -1, 0))));
}

}  // namespace
}  // namespace wc::test
