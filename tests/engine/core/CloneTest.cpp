/*
 * These tests check what instantiate copies from a live object, a component or a template.
 * References that point inside the copied tree must lead to the copied counterparts, while those
 * pointing outside stay as they are. The fixture builds a small tree holding both kinds, and the
 * journal shared by all Recorders shows which creation hooks a copy ran and in which order.
 * Placement under a parent is checked for both local and world positions.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/Instantiate.h"
#include "engine/math/Euler.h"

namespace wc::test {
namespace {

// It is not registered with the engine, so a copy has no description to work from and must leave
// it out.
class Unregistered : public Component {};

class CloneTest : public CoreTest {
protected:
    // Root (Recorder "root") with Child (Recorder "child") and a separate Outside object.
    void SetUp() override {
        CoreTest::SetUp();
        root = recorded("root");
        kid = recorded("child", root->gameObject());
        outside = GameObject::create("Outside");
        root->speed = 5;
        // The two Recorders point at each other, and both also point at Outside. A copy therefore
        // has to redirect some references and keep others, even within the one `targets` list.
        root->target = kid->gameObject();
        root->peer = kid;
        root->targets = {Ref<GameObject>(kid->gameObject()), Ref<GameObject>(outside)};
        root->runtimeOnly = 7;
        root->whenUpdated = [](Recorder&) {};
        kid->target = outside;
        kid->peer = root;
        root->transform()->setPosition({1, 2, 3});
        kid->transform()->setLocalPosition({0, 1, 0});
        // Building the tree already logged its own hooks. They are dropped so that the tests see
        // those of the copy alone.
        Recorder::journal.clear();
    }
    Recorder* root = nullptr;
    Recorder* kid = nullptr;
    GameObject* outside = nullptr;
};

TEST_F(CloneTest, ReferencesIntoTheTreeFollowTheCopy) {
    GameObject* copy = instantiate(*root->gameObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "root(Clone)");
    auto* r = copy->getComponent<Recorder>();
    GameObject* copyKid = copy->findChild("child");
    ASSERT_NE(copyKid, nullptr);
    auto* k = copyKid->getComponent<Recorder>();
    EXPECT_EQ(r->label, "root");
    EXPECT_EQ(r->speed, 5);
    EXPECT_EQ(r->target.get(), copyKid);
    EXPECT_EQ(r->peer.get(), k);
    ASSERT_EQ(r->targets.size(), 2u);
    EXPECT_EQ(r->targets[0].get(), copyKid);
    EXPECT_EQ(r->targets[1].get(), outside);  // outside the tree: unchanged
    EXPECT_EQ(k->target.get(), outside);
    EXPECT_EQ(k->peer.get(), r);
    // Run-time state is not described, so not copied.
    EXPECT_EQ(r->runtimeOnly, 0.f);
    EXPECT_FALSE(r->whenUpdated);
    // The original is untouched.
    EXPECT_EQ(root->target.get(), kid->gameObject());
    // The copy's creation hooks ran inside instantiate, the copied values already set.
    EXPECT_EQ(Recorder::journal, (Hooks{"root:create", "root:enable", "child:create", "child:enable"}));
    auto p = copy->transform()->position();
    EXPECT_EQ(p, Vec3(1, 2, 3));
    // The child's offset (0, 1, 0) is added to the root's (1, 2, 3), so the copy kept the local
    // offset under its own root.
    EXPECT_EQ(copyKid->transform()->position(), Vec3(1, 3, 3));
}

TEST_F(CloneTest, HiddenPartsAreCopiedHiddenAndNotCreated) {
    kid->gameObject()->setActive(false);
    root->setEnabled(false);
    // Switching the parts off may log hooks of its own, which must not mix with those of the copy.
    Recorder::journal.clear();
    GameObject* copy = instantiate(*root->gameObject());
    EXPECT_FALSE(copy->findChild("child")->activeSelf());
    EXPECT_FALSE(copy->getComponent<Recorder>()->enabled());
    // A disabled component on an active object is still created but not enabled. One on an
    // inactive object gets neither hook.
    EXPECT_EQ(Recorder::journal, (Hooks{"root:create"}));
}

TEST_F(CloneTest, ParentPositionAndSiblingIndex) {
    GameObject* holder = GameObject::create("Holder");
    holder->transform()->setPosition({10, 0, 0});
    GameObject::create("Other")->setParent(holder);
    InstantiateOptions local;
    local.parent = holder->transform();
    // With just a parent given, the source's position is taken as local to it: 10 + 1 = 11 on x.
    // The next call passes true and keeps the world position instead.
    EXPECT_EQ(instantiate(*root->gameObject(), local)->transform()->position(), Vec3(11, 2, 3));
    EXPECT_EQ(instantiate(*root->gameObject(), holder->transform(), true)->transform()->position(), Vec3(1, 2, 3));
    Quat turn = angleAxis(90, axis::up);
    GameObject* placed = instantiate(*root->gameObject(), Vec3(0, 0, 5), turn, holder->transform());
    // An explicit position is in world space, so the holder's offset of 10 does not show. The
    // quarter turn about up brings forward onto +x.
    EXPECT_EQ(placed->transform()->position(), Vec3(0, 0, 5));
    EXPECT_NEAR(placed->transform()->forward().x, 1.f, 1e-5f);
    InstantiateOptions first;
    first.parent = holder->transform();
    first.siblingIndex = 0;
    GameObject* front = instantiate(*root->gameObject(), first);
    // Index 0 puts the copy before Other and the three earlier copies, which would otherwise come
    // first.
    EXPECT_EQ(holder->child(0), front);
    EXPECT_EQ(placed->parent(), holder);
}

TEST_F(CloneTest, ComponentCloneReturnsTheMatchingComponent) {
    // An unregistered component before the wanted one is not copied (and is reported).
    auto lone = std::make_unique<Recorder>();
    lone->label = "second";
    root->gameObject()->addComponent<Unregistered>();
    // The wanted Recorder comes after another Recorder and a component that is skipped. Neither
    // the first match by type nor the same place in the list would give the right one in the copy.
    auto* second = static_cast<Recorder*>(root->gameObject()->addComponent(std::move(lone)));
    Recorder* copy = instantiate(*second);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->label, "second");
    EXPECT_NE(copy->gameObject(), root->gameObject());
    EXPECT_EQ(countProblems("is not registered; not copied"), 1);
    instantiate(*second);
    EXPECT_EQ(countProblems("is not registered; not copied"), 1);  // once per type
}

TEST_F(CloneTest, TemplateCopiesKeepTheirReferencesInside) {
    writeContent("Resources/Enemies/Guard.json", R"({
      "name": "Guard", "components": [{"type": "Recorder", "label": "guard", "target": "Eyes", "peer": "Eyes:Recorder"}],
      "children": [{"name": "Eyes", "position": [0, 1.5, 0], "components": [{"type": "Recorder", "label": "eyes"}]}]
    })");
    // The key is given with a leading Assets/Resources/ and another extension, yet it finds
    // Resources/Enemies/Guard.json.
    auto t = Assets::loadTemplate("Assets/Resources/Enemies/Guard.prefab");
    ASSERT_NE(t, nullptr);
    // Quat(1, 0, 0, 0) has w first and means no rotation, so Eyes ends up straight above at (5,
    // 1.5, 0).
    GameObject* a = instantiate(*t, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
    GameObject* b = instantiate(*t);
    auto* ra = a->getComponent<Recorder>();
    auto* rb = b->getComponent<Recorder>();
    EXPECT_EQ(ra->target.get(), a->findChild("Eyes"));
    EXPECT_EQ(rb->target.get(), b->findChild("Eyes"));
    EXPECT_EQ(rb->peer.get(), b->findChild("Eyes")->getComponent<Recorder>());
    EXPECT_EQ(a->findChild("Eyes")->transform()->position(), Vec3(5, 1.5f, 0));
    // Two copies give two pairs of hooks. Loading the template runs none, or there would be a
    // third.
    EXPECT_EQ(Recorder::of("guard"), (Hooks{"create", "enable", "create", "enable"}));
    EXPECT_TRUE(problems().empty());
}

}  // namespace
}  // namespace wc::test
