/*
 * These tests check when destruction takes effect and which hooks run. A normal destroy marks the
 * object and finishes at the end of the frame, a delayed one waits on scaled game time, and an
 * immediate one completes before it returns. Ref handles show when an object is really gone, and
 * the Recorder journal shows the order of its hooks.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace wc::test {
namespace {

using DestroyTest = CoreTest;

TEST_F(DestroyTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Recorder* a = recorded("A");
    Recorder* child = recorded("C", a->gameObject());
    Ref<GameObject> obj(a->gameObject());
    Ref<Recorder> comp(a), childComp(child);
    // Lets a full frame pass first, so that creation is over before the journal is cleared and the
    // next frame can be compared exactly.
    step();
    a->whenUpdated = [](Recorder& self) {
        Engine::destroy(self.gameObject());
        Engine::destroy(self.gameObject());  // twice: still one destruction
        EXPECT_TRUE(self.gameObject()->isBeingDestroyed());
    };
    Recorder::journal.clear();
    step();
    // Still updated up to the end of the frame, then disabled and destroyed once.
    EXPECT_EQ(Recorder::of("A"), (Hooks{"fixed", "update", "late", "disable", "destroy"}));
    // The child was not destroyed by name but goes with its parent, after the same full frame of
    // updates.
    EXPECT_EQ(Recorder::of("C"), (Hooks{"fixed", "update", "late", "disable", "destroy"}));
    EXPECT_FALSE(obj);
    EXPECT_TRUE(obj.expired());
    EXPECT_FALSE(comp);
    EXPECT_FALSE(childComp);
    EXPECT_EQ(SceneManager::activeScene()->rootCount(), 0);
}

TEST_F(DestroyTest, RefsReadAsLiveUntilTheFrameEnds) {
    Recorder* a = recorded("A");
    Ref<GameObject> obj(a->gameObject());
    Engine::destroy(a->gameObject());
    EXPECT_TRUE(obj);
    EXPECT_TRUE(obj->isBeingDestroyed());
    // Lookups by name skip an object as soon as it is marked, although a Ref still reaches it
    // until the frame ends.
    EXPECT_EQ(GameObject::find("A"), nullptr);
    EXPECT_EQ(SceneManager::activeScene()->findRoot("A"), nullptr);
    step();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(Ref<GameObject>().expired());  // never set is not expired
}

TEST_F(DestroyTest, DelayedDestroyWaitsGameTime) {
    Recorder* a = recorded("A");
    Ref<GameObject> obj(a->gameObject());
    Engine::destroy(a->gameObject(), 0.5f);
    Time::setTimeScale(0.5f);
    // At half speed 59 frames make 59 / 60 * 0.5 = 0.49 s, just short of the delay. Two more bring
    // it to 0.51 s.
    step(59, 1.f / 60.f);  // 0.49 s of game time
    EXPECT_TRUE(obj);
    EXPECT_FALSE(obj->isBeingDestroyed());
    step(2, 1.f / 60.f);
    EXPECT_FALSE(obj);
    EXPECT_EQ(Recorder::of("A").back(), "destroy");
}

TEST_F(DestroyTest, DelayedDestroyOfAnObjectAlreadyGoneIsHarmless) {
    Recorder* a = recorded("A");
    Engine::destroy(a->gameObject(), 0.1f);
    Engine::destroyImmediate(a->gameObject());
    step(20);
    // The pending delayed request finds its object gone and must not run the disable and destroy
    // hooks a second time.
    EXPECT_EQ(Recorder::of("A"), (Hooks{"create", "enable", "disable", "destroy"}));
}

TEST_F(DestroyTest, DestroyImmediateEmptiesRefsAtOnce) {
    Recorder* a = recorded("A");
    recorded("C", a->gameObject());
    Ref<GameObject> obj(a->gameObject());
    Ref<Recorder> comp(a);
    Engine::destroyImmediate(a->gameObject());
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_EQ(Recorder::of("A"), (Hooks{"create", "enable", "disable", "destroy"}));
    EXPECT_EQ(Recorder::of("C"), (Hooks{"create", "enable", "disable", "destroy"}));
    // Every disable runs before any destroy.
    EXPECT_EQ(Recorder::journal, (Hooks{"A:create", "A:enable", "C:create", "C:enable", "A:disable", "C:disable", "A:destroy", "C:destroy"}));
    step();
}

TEST_F(DestroyTest, DestroyingAComponentKeepsTheObject) {
    Recorder* a = recorded("A");
    Ref<Recorder> comp(a);
    Ref<GameObject> obj(a->gameObject());
    Engine::destroy(a);
    // A component marked for destruction is already hidden from getComponent, before the frame
    // ends.
    EXPECT_EQ(obj->getComponent<Recorder>(), nullptr);
    step();
    EXPECT_FALSE(comp);
    EXPECT_TRUE(obj);
    // The one left is the transform, which an object keeps for its whole life.
    EXPECT_EQ(obj->components().size(), 1u);
    // The transform cannot go on its own.
    Engine::destroy(obj->transform());
    EXPECT_EQ(countProblems("Transform cannot be destroyed"), 1);
}

TEST_F(DestroyTest, InactiveObjectThatNeverRanCreationGetsNoDestroyHook) {
    GameObject* p = GameObject::create("P");
    p->setActive(false);
    recorded("C", p);
    Engine::destroy(p);
    step();
    // The parent was inactive when the component was added, so its create hook did not run.
    // Destroy is paired with create and is left out too.
    EXPECT_TRUE(Recorder::of("C").empty());
}

TEST_F(DestroyTest, DestroyHookMayDestroyOtherObjects) {
    Recorder* a = recorded("A");
    Recorder* b = recorded("B");
    // The hook holds a Ref rather than a bare pointer, so it does not depend on B still existing
    // when A is destroyed.
    a->whenDestroyed = [ref = Ref<GameObject>(b->gameObject())](Recorder&) { Engine::destroy(ref.get()); };
    Ref<GameObject> rb(b->gameObject());
    Engine::destroy(a->gameObject());
    step();
    // Asked for during the end-of-frame pass: done by the end of the next frame at the latest.
    step();
    EXPECT_FALSE(rb);
    EXPECT_EQ(Recorder::of("B").back(), "destroy");
}

}  // namespace
}  // namespace wc::test
