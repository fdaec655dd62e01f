/*
 * Checks how world and local poses, versions and the list of moved transforms behave in a
 * hierarchy. The fixture builds a turned and scaled parent with one child, and the early tests
 * write to one of the two and read the result back through the other. Later tests build their own
 * chains and watch two signals of change: a version number, which differs after a change, and a
 * shared list of watched transforms, which takeMoved hands over and empties. The expected vectors
 * are worked out by hand for a left-handed space where +90 about up turns forward to right.
 */
#include "tests/engine/core/CoreTest.h"

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Euler.h"

namespace wc::test {
namespace {

// Compares each component on its own, within 1e-4, because rotations and inverses leave small
// rounding errors. A failure is reported at these lines, not at the caller's.
void expectVec(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

class TransformTest : public CoreTest {
protected:
    // Parent at (10, 0, 0), turned +90 about up, scale 2; child at local (1, 0, 0).
    void SetUp() override {
        // The base set-up has to run first, since the objects below are created in the engine
        // state it prepares.
        CoreTest::SetUp();
        parent = GameObject::create("Parent")->transform();
        parent->setPosition({10, 0, 0});
        parent->setRotation(angleAxis(90, axis::up));
        parent->setLocalScale({2, 2, 2});
        kid = GameObject::create("Kid")->transform();
        // Passing false keeps the local values, so Kid takes on the parent's turn and scale.
        // Keeping the world pose instead would give Kid a local turn of -90 and a local scale of
        // 0.5, and the expected poses below would no longer hold.
        kid->setParent(parent, false);
        kid->setLocalPosition({1, 0, 0});
    }
    Transform* parent = nullptr;
    Transform* kid = nullptr;
};

TEST_F(TransformTest, WorldPoseComposesParentPose) {
    // Local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and then moved by (10, 0, 0).
    expectVec(kid->position(), {10, 0, -2});
    expectVec(kid->forward(), {1, 0, 0});
    expectVec(kid->right(), {0, 0, -1});
    expectVec(kid->lossyScale(), {2, 2, 2});
    expectVec(kid->eulerAngles(), {0, 90, 0});
    // The next calls differ in what they apply to (0, 0, 1): a point gets scale, turn and position
    // and gives (12, 0, 0), a direction gets the turn alone and gives (1, 0, 0), and a vector gets
    // turn and scale and gives (2, 0, 0).
    expectVec(parent->transformPoint({0, 0, 1}), {12, 0, 0});
    expectVec(parent->inverseTransformPoint({12, 0, 0}), {0, 0, 1});
    expectVec(parent->transformDirection({0, 0, 1}), {1, 0, 0});
    expectVec(parent->transformVector({0, 0, 1}), {2, 0, 0});
    expectVec(parent->inverseTransformVector({2, 0, 0}), {0, 0, 1});
    expectVec(parent->inverseTransformDirection({1, 0, 0}), {0, 0, 1});
    expectVec(Vec3(kid->localToWorldMatrix() * Vec4(0, 0, 0, 1)), {10, 0, -2});
    expectVec(Vec3(kid->worldToLocalMatrix() * Vec4(10, 0, -2, 1)), {0, 0, 0});
}

TEST_F(TransformTest, MovingTheParentMovesTheChild) {
    parent->setPosition({0, 5, 0});
    expectVec(kid->position(), {0, 5, -2});
    kid->setPosition({0, 5, 0});
    expectVec(kid->localPosition(), {0, 0, 0});
    // A world rotation of identity under a parent turned by +90 needs a local turn of -90, which
    // is read back as 270.
    kid->setRotation(Quat(1, 0, 0, 0));
    expectVec(kid->forward(), {0, 0, 1});
    expectVec(kid->localEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    Transform* other = GameObject::create("Other")->transform();
    other->setPosition({0, 0, 3});
    Vec3 before = kid->position();
    // With true the world pose is kept, so the local position is recomputed as (10, 0, -2) minus
    // (0, 0, 3), which is (10, 0, -5).
    kid->setParent(other, true);
    expectVec(kid->position(), before);
    expectVec(kid->forward(), {1, 0, 0});
    expectVec(kid->lossyScale(), {2, 2, 2});
    kid->setParent(parent, false);
    expectVec(kid->localPosition(), {10, 0, -5});  // the local values under Other are kept
    kid->detachToRoot();
    EXPECT_EQ(kid->parent(), nullptr);
    EXPECT_EQ(kid->gameObject()->scene(), parent->gameObject()->scene());
    EXPECT_TRUE(kid->gameObject()->scene()->findRoot("Kid") == kid->gameObject());
    // An object cannot go under its own descendant.
    kid->setParent(parent, false);
    // The refused call leaves the hierarchy as it was and reports one problem; accepting it would
    // make a cycle of parents.
    parent->setParent(kid);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(countProblems("cannot become a child of its own descendant"), 1);
}

TEST_F(TransformTest, EulerAnglesAndTurns) {
    Transform* t = GameObject::create("T")->transform();
    t->setEulerAngles({90, 0, 0});
    expectVec(t->forward(), {0, -1, 0});
    t->setLocalEulerAngles({0, 0, 0});
    t->rotate({0, 90, 0});
    expectVec(t->forward(), {1, 0, 0});
    t->translate({0, 0, 2});  // along its own forward
    expectVec(t->position(), {2, 0, 0});
    // The second argument switches to world axes: the object faces +x here, yet it moves along +z.
    t->translate({0, 0, 2}, true);
    expectVec(t->position(), {2, 0, 2});
    t->lookAt({2, 0, 10});
    expectVec(t->forward(), {0, 0, 1});
    t->setForward({0, 0, -1});
    expectVec(t->up(), {0, 1, 0});
    unsigned v = t->version();
    // The scale already is 1, so this shows that a write raises the version even when the value
    // stays the same.
    t->setLocalScale({1, 1, 1});
    EXPECT_GT(t->version(), v);
}

TEST_F(TransformTest, WatchedTransformsAreListedWhenMovedFromOutside) {
    std::vector<Transform*> moved;
    // Empties the list first, so that moves made before this point cannot show up in the first
    // case.
    Transform::takeMoved(moved);
    Transform* body = GameObject::create("Body")->transform();
    Transform* part = GameObject::create("Part")->transform();
    part->setParent(body);
    body->setWatched(true);
    part->setWatched(true);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<Transform*> listed;
    };
    // The rows run in order on the same objects and build on each other: the repeated layer change
    // is silent because the row before it already set layer 3. Body does not hang under the
    // fixture's parent, so moving that parent lists nothing.
    const Case cases[] = {
        {"a move of its own", [&] { body->setPosition({1, 0, 0}); }, {body, part}},
        {"a parent's move", [&] { parent->setPosition({0, 3, 0}); }, {}},
        {"an own write lists only the watched ones below it",
         [&] {
             // While this guard lives, body's own write does not list body, but part, carried
             // along below it, is still listed. The guard ends with the lambda, so later rows are
             // unaffected.
             Transform::OwnWrites own;
             body->setLocalPositionAndRotation({2, 0, 0}, Quat(1, 0, 0, 0));
         },
         {part}},
        {"a layer change", [&] { part->gameObject()->setLayer(3); }, {part}},
        {"the same layer again", [&] { part->gameObject()->setLayer(3); }, {}},
        {"two moves, listed once", [&] {
             part->setLocalPosition({0, 1, 0});
             part->setLocalPosition({0, 2, 0});
         }, {part}},
    };
    for (const Case& c : cases) {
        c.change();
        Transform::takeMoved(moved);
        // Comparing vectors also checks order and duplicates: body has to come before part, and
        // two moves of part give one entry.
        EXPECT_EQ(moved, c.listed) << c.what;
    }
    // A transform destroyed while listed leaves the list.
    part->setLocalPosition({0, 3, 0});
    // Destroys the object before the list is taken; an entry left behind would be a dangling
    // pointer.
    Engine::destroyImmediate(part->gameObject());
    Transform::takeMoved(moved);
    EXPECT_TRUE(moved.empty());
}

TEST_F(TransformTest, AChainWrittenTopDownStillChangesEveryVersionSeen) {
    Transform* a = GameObject::create("A")->transform();
    Transform* b = GameObject::create("B")->transform();
    Transform* c = GameObject::create("C")->transform();
    // The three still share the same pose here, so parenting them changes no local value.
    b->setParent(a);
    c->setParent(b);
    a->setLocalPosition({1, 0, 0});
    b->setLocalPosition({0, 1, 0});  // nobody looked at c in between
    // Reading the version marks this state of c as seen. The next write, to b, must then give a
    // different number, even though two earlier writes above c went by unread.
    unsigned seen = c->version();
    b->setLocalPosition({0, 2, 0});
    EXPECT_NE(c->version(), seen);
    seen = c->version();
    a->setLocalPosition({2, 0, 0});
    EXPECT_NE(c->version(), seen);
    expectVec(c->position(), {2, 2, 0});
}

// A skeleton written top down: the writes above an announced bone leave it to its own
// write, and whatever is not announced is still moved along at once.
TEST_F(TransformTest, AnnouncedWritesLeaveTheBonesBelowToTheirOwnWrite) {
    Transform* hips = GameObject::create("Hips")->transform();
    Transform* spine = GameObject::create("Spine")->transform();
    Transform* prop = GameObject::create("Prop")->transform();  // held by the spine, never written
    Transform* tail = GameObject::create("Tail")->transform();  // on the hips, never written
    spine->setParent(hips);
    prop->setParent(spine);
    tail->setParent(hips);
    spine->setLocalPosition({0, 1, 0});
    tail->setLocalPosition({0, 0, -1});
    unsigned spineSeen = spine->version(), propSeen = prop->version(), tailSeen = tail->version();
    expectVec(prop->position(), {0, 1, 0});
    // Announces that spine will get its own write, so the coming move of hips may pass over it and
    // prop below it. Tail is not announced and has to follow at once.
    spine->expectWrite();
    hips->setLocalPosition({5, 0, 0});
    expectVec(tail->position(), {5, 0, -1});
    EXPECT_NE(tail->version(), tailSeen);
    // The local position is derived from hips at (5, 0, 0), so world (5, 2, 0) becomes local (0,
    // 2, 0). This write also brings prop up to date.
    spine->setPosition({5, 2, 0});  // from the hips as now written
    EXPECT_NE(spine->version(), spineSeen);
    EXPECT_NE(prop->version(), propSeen);
    expectVec(spine->localPosition(), {0, 2, 0});
    expectVec(prop->position(), {5, 2, 0});
    // Announced and written: later writes above walk it again as usual.
    propSeen = prop->version();
    hips->setLocalPosition({6, 0, 0});
    EXPECT_NE(prop->version(), propSeen);
    expectVec(prop->position(), {6, 2, 0});
}

}  // namespace
}  // namespace wc::test
