/*
 * Drives components through whole frames and compares the hooks they journal with exact expected
 * lists. Creating, enabling, disabling and removing act inside the call, while start, fixed,
 * update and late hooks need step(), and Engine::destroy takes effect at the end of the next
 * stepped frame. Most tests make a Recorder, optionally give it an action that changes the object
 * tree in mid-frame, step, and read back one label's hooks from the shared journal.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace wc::test {
namespace {

using LifecycleTest = CoreTest;

TEST_F(LifecycleTest, HooksRunInOrderAndStartOnce) {
    Recorder* a = recorded("A");
    EXPECT_EQ(Recorder::of("A"), (Hooks{"create", "enable"}));
    step(2);
    // 2/60 s of game time holds one fixed step of 0.02 s, in the second frame.
    EXPECT_EQ(Recorder::of("A"), (Hooks{"create", "enable", "start", "update", "late", "fixed", "update", "late"}));
    // The destruction is deferred: the object still gets its update and late update in the next
    // frame, then disable and destroy.
    Engine::destroy(a->gameObject());
    step();
    Hooks all = Recorder::of("A");
    // Only the last four entries matter here, as the earlier ones were compared above.
    Hooks tail(all.end() - 4, all.end());
    EXPECT_EQ(tail, (Hooks{"update", "late", "disable", "destroy"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    Recorder* a = recorded("A");
    step(60);
    auto count = [&](const char* h) { return std::count(Recorder::journal.begin(), Recorder::journal.end(), std::string("A:") + h); };
    // 60 frames of 1/60 s make 1 s of game time, and 1 / 0.02 gives 50 fixed steps.
    EXPECT_EQ(count("fixed"), 50);
    EXPECT_EQ(count("update"), 60);
    Time::setTimeScale(0.5f);
    Recorder::journal.clear();
    step(60);
    // At half scale the same 60 frames hold 0.5 s of game time, so 0.5 / 0.02 = 25 fixed steps,
    // though update still runs once a frame.
    EXPECT_EQ(count("fixed"), 25);
    (void)a;
}

TEST_F(LifecycleTest, DisabledComponentGetsNoPerFrameHooks) {
    Recorder* a = recorded("A");
    a->setEnabled(false);
    step(3);
    // Disabled before its first frame, the component is not started either; start stays pending
    // until it is enabled again.
    EXPECT_EQ(Recorder::of("A"), (Hooks{"create", "enable", "disable"}));
    a->setEnabled(true);
    step();
    EXPECT_EQ(Recorder::of("A"), (Hooks{"create", "enable", "disable", "enable", "start", "update", "late"}));
    a->setEnabled(false);
    step();
    EXPECT_EQ(Recorder::of("A").back(), "disable");
    EXPECT_FALSE(a->isActiveAndEnabled());
}

TEST_F(LifecycleTest, CreationWaitsUntilTheObjectIsActive) {
    GameObject* parent = GameObject::create("P");
    parent->setActive(false);
    Recorder* child = recorded("C", parent);
    // Built by hand so that it can be disabled before it joins the object.
    auto disabled = std::make_unique<Recorder>();
    disabled->label = "D";
    disabled->setEnabled(false);
    parent->addComponent(std::move(disabled));
    step();
    EXPECT_TRUE(Recorder::of("C").empty());
    EXPECT_TRUE(Recorder::of("D").empty());
    parent->setActive(true);
    // Creation runs inside setActive, before any frame is stepped.
    EXPECT_EQ(Recorder::of("C"), (Hooks{"create", "enable"}));
    EXPECT_EQ(Recorder::of("D"), (Hooks{"create"}));  // created, but stays disabled
    // Switching off and on before the first frame repeats disable and enable, but not create, and
    // start still comes once.
    parent->setActive(false);
    parent->setActive(true);
    step();
    EXPECT_EQ(Recorder::of("C"), (Hooks{"create", "enable", "disable", "enable", "start", "update", "late"}));
    (void)child;
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Recorder* a = recorded("A");
    a->whenUpdated = [](Recorder& self) {
        // The object holds two components before B is added and three after, so later updates add
        // no second B.
        if (self.gameObject()->components().size() > 2) return;
        auto b = std::make_unique<Recorder>();
        b->label = "B";
        self.gameObject()->addComponent(std::move(b));
    };
    step();
    // B joined during the update pass, so it gets neither update nor late update in this frame,
    // although the late pass was still to come.
    EXPECT_EQ(Recorder::of("B"), (Hooks{"create", "enable"}));
    step();
    EXPECT_EQ(Recorder::of("B"), (Hooks{"create", "enable", "start", "update", "late"}));
}

TEST_F(LifecycleTest, RemovedComponentGetsNoLaterHooks) {
    Recorder* a = recorded("A");
    auto b = std::make_unique<Recorder>();
    b->label = "B";
    Recorder* rb = static_cast<Recorder*>(a->gameObject()->addComponent(std::move(b)));
    // The first frame brings game time to 1/60 s, short of the 0.02 s fixed step, so B's first
    // fixed hook falls into the next frame.
    step();
    // A removes B during the update pass: B gets no update or late update this frame.
    a->whenUpdated = [ref = Ref<Recorder>(rb)](Recorder& self) { self.gameObject()->removeComponent(ref.get()); };
    Recorder::journal.clear();
    step();
    // The fixed step comes before the update pass.
    EXPECT_EQ(Recorder::of("B"), (Hooks{"fixed", "disable", "destroy"}));
    EXPECT_EQ(a->gameObject()->getComponents<Recorder>().size(), 1u);
    // A's action runs again in these frames with a reference that is now empty; B's hooks must not
    // grow.
    step(2);
    EXPECT_EQ(Recorder::of("B"), (Hooks{"fixed", "disable", "destroy"}));
}

TEST_F(LifecycleTest, ComponentCanRemoveItself) {
    Recorder* a = recorded("A");
    Ref<Recorder> ref(a);
    // The component is removed while its own update is running, so the update pass has to survive
    // losing the entry it is on. No late update follows.
    a->whenUpdated = [](Recorder& self) { self.gameObject()->removeComponent(&self); };
    step(3);
    EXPECT_EQ(Recorder::of("A"), (Hooks{"create", "enable", "start", "update", "disable", "destroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, RemovedBeforeItsFirstFrameNeverStarts) {
    Recorder* a = recorded("A");
    a->gameObject()->removeComponent(a);
    // Look-ups stop finding a removed component at once, without waiting for a frame.
    EXPECT_EQ(a->gameObject()->getComponent<Recorder>(), nullptr);
    step(2);
    EXPECT_EQ(Recorder::of("A"), (Hooks{"create", "enable", "disable", "destroy"}));
}

TEST_F(LifecycleTest, StartCanDestroyAnotherComponentStartingInTheSameFrame) {
    Recorder* a = recorded("A");
    Recorder* b = recorded("B");
    // A starts before B, so B is destroyed while its own start is still pending in the same pass
    // and that start has to be skipped. The raw pointer is used once, since start runs once.
    a->whenStarted = [b](Recorder&) { Engine::destroyImmediate(b->gameObject()); };
    step(2);
    EXPECT_EQ(Recorder::of("B"), (Hooks{"create", "enable", "disable", "destroy"}));
    EXPECT_EQ(Recorder::of("A"), (Hooks{"create", "enable", "start", "update", "late", "fixed", "update", "late"}));
}

TEST_F(LifecycleTest, ReenabledBeforeItsFirstFrameThenDestroyedNeverStarts) {
    Recorder* a = recorded("A");
    // Leaving and re-entering the active state must not leave an old pending start behind that
    // would reach the destroyed component.
    a->gameObject()->setActive(false);
    a->gameObject()->setActive(true);
    Engine::destroyImmediate(a->gameObject());
    step(2);
    EXPECT_EQ(Recorder::of("A"), (Hooks{"create", "enable", "disable", "enable", "disable", "destroy"}));
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveComponents) {
    // Recorder's note() is private, so these overrides write the "label:hook" form themselves.
    struct Paused : Recorder {
        void onPause(bool p) override { journal.push_back(label + (p ? ":pause" : ":resume")); }
        void onQuit() override { journal.push_back(label + ":quit"); }
    };
    auto p = std::make_unique<Paused>();
    p->label = "P";
    GameObject::create("P")->addComponent(std::move(p));
    Application::pause(true);
    // A repeated pause is dropped: the journal holds one "pause" for the two calls.
    Application::pause(true);
    Application::pause(false);
    Application::quit();
    // No frame was stepped, so pause and quit reach a component that has not started yet.
    EXPECT_EQ(Recorder::of("P"), (Hooks{"create", "enable", "pause", "resume", "quit"}));
}

}  // namespace
}  // namespace wc::test
