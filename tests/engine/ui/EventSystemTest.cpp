/*
 * Feeds scripted touches to a canvas with an event system and checks which objects receive which
 * pointer events, and in what order. SetUp builds both, record() attaches recorders that share one
 * log, and tap, press, move and release play the finger. The tests then compare the log, a click
 * counter or a hit list with what is expected. Touches are in screen pixels with the canvas centre
 * at (360, 640), so an object at {-200, 0} is touched at (160, 640).
 */
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventRelay.h"
#include "tests/engine/ui/UITest.h"

namespace wc::test {
namespace {

class EventSystemTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = makeCanvas();
        makeEventSystem();
    }
    // Recorders write to the fixture's one log, so entries of different objects stand in the order
    // they were sent. The mask narrows the kinds of event a recorder takes.
    PointerRecorder* record(GameObject* go, unsigned mask = kAllPointerEvents) {
        auto* r = go->addComponent<PointerRecorder>();
        r->log = &log;
        r->mask = mask;
        return r;
    }
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, ButtonClicksOnReleaseOverItAfterAPressOnIt) {
    Image* img = makeImage(canvas->gameObject(), "Button", {0, 0}, {200, 80});
    auto* button = img->gameObject()->addComponent<Button>();
    int clicks = 0;
    button->onClick().addListener([&] { ++clicks; });
    tap({360, 640});
    EXPECT_EQ(clicks, 1);
    // Pressed elsewhere and released over it: no click.
    press({10, 10});
    // The button spans 260..460 by 600..680, so the press at (10, 10) missed it. A click needs
    // both ends of the touch on the button, and here only the release is.
    move({360, 640});
    release({360, 640});
    EXPECT_EQ(clicks, 1);
    // Not interactable, or switched off: no click.
    button->setInteractable(false);
    tap({360, 640});
    button->setInteractable(true);
    button->setEnabled(false);
    tap({360, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ReleaseOverTheObjectSendsUpBeforeExit) {
    Image* img = makeImage(canvas->gameObject(), "Target");
    record(img->gameObject());
    tap({360, 640});
    EXPECT_EQ(log, (Log{"Target:Enter", "Target:Down", "Target:Up", "Target:Click", "Target:Exit"}));
}

TEST_F(EventSystemTest, UpGoesToThePressedObjectAfterTheFingerLeftIt) {
    Image* a = makeImage(canvas->gameObject(), "A", {-200, 0});
    Image* b = makeImage(canvas->gameObject(), "B", {200, 0});
    record(a->gameObject());
    record(b->gameObject());
    press({160, 640});
    move({560, 640});
    release({560, 640});
    // B gets no Up because the press belongs to A, and neither gets Click because press and
    // release landed on different objects. B's Exit comes last, when the finger lifts.
    EXPECT_EQ(log, (Log{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestParentThatTakesThem) {
    Image* panel = makeImage(canvas->gameObject(), "Panel", {0, 0}, {400, 400});
    Image* icon = makeImage(panel->gameObject(), "Icon");
    record(panel->gameObject(), pointerBit(PointerEventKind::Down) | pointerBit(PointerEventKind::Up) |
                                    pointerBit(PointerEventKind::Enter) | pointerBit(PointerEventKind::Exit));
    record(icon->gameObject(), pointerBit(PointerEventKind::Enter) | pointerBit(PointerEventKind::Exit));
    tap({360, 640});
    // Enter and exit reach the whole chain, innermost first; down and up the panel only.
    EXPECT_EQ(log, (Log{"Icon:Enter", "Panel:Enter", "Panel:Down", "Panel:Up", "Icon:Exit", "Panel:Exit"}));
}

TEST_F(EventSystemTest, TopmostGraphicTakesTheTouchEvenWhenTransparent) {
    Image* under = makeImage(canvas->gameObject(), "Under");
    Image* cover = makeImage(canvas->gameObject(), "Cover");
    cover->setColor(Color::clear());
    record(under->gameObject());
    record(cover->gameObject());
    tap({360, 640});
    EXPECT_EQ(log.front(), "Cover:Enter");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.rfind("Under", 0) == 0; }), 0);
    // Not a raycast target: touches pass to what is below.
    log.clear();
    cover->setRaycastTarget(false);
    tap({360, 640});
    EXPECT_EQ(log.front(), "Under:Enter");
}

TEST_F(EventSystemTest, GroupsThatDoNotBlockRaycastsLetTouchesThrough) {
    Image* under = makeImage(canvas->gameObject(), "Under");
    RectTransform* popup = makeRect(canvas->gameObject(), "Popup");
    Image* cover = makeImage(popup->gameObject(), "Cover");
    auto* group = popup->gameObject()->addComponent<CanvasGroup>();
    record(under->gameObject());
    record(cover->gameObject());
    group->setBlocksRaycasts(false);
    tap({360, 640});
    EXPECT_EQ(log.front(), "Under:Enter");
    // A nested group that ignores its parents blocks again.
    log.clear();
    auto* inner = cover->gameObject()->addComponent<CanvasGroup>();
    // The group on Popup still lets touches through; Cover is hit again because its own group
    // stops the parent's setting from reaching it.
    inner->setIgnoreParentGroups(true);
    tap({360, 640});
    EXPECT_EQ(log.front(), "Cover:Enter");
}

TEST_F(EventSystemTest, OnlyTheCurrentEventSystemActs) {
    Image* img = makeImage(canvas->gameObject(), "Target");
    record(img->gameObject(), pointerBit(PointerEventKind::Click));
    EventSystem* second = makeEventSystem("Second");
    EXPECT_EQ(EventSystem::current(), second);
    tap({360, 640});
    EXPECT_EQ(log.size(), 1u);
    // Deactivating the newer system hands the role back to the one made in SetUp, which takes the
    // next tap. Once that is disabled too, current() is null and the log stays at 2.
    second->gameObject()->setActive(false);
    EXPECT_NE(EventSystem::current(), nullptr);
    tap({360, 640});
    EXPECT_EQ(log.size(), 2u);
    EventSystem::current()->setEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    tap({360, 640});
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventSystemTest, HitEverythingListsGraphicsTopmostFirstAcrossSortingOrders) {
    // Each of these canvases sorts by its own order and carries its own raycaster and an image to
    // hit. They share one centre, so a single point meets them all.
    auto nested = [&](const std::string& name, int order) {
        RectTransform* rt = makeRect(canvas->gameObject(), name, {0, 0}, {300, 300});
        auto* c = rt->gameObject()->addComponent<Canvas>();
        c->setOverrideSorting(true);
        c->setSortingOrder(order);
        rt->gameObject()->addComponent<UIRaycaster>();
        rt->gameObject()->addComponent<Image>();
        return rt;
    };
    makeImage(canvas->gameObject(), "Base", {0, 0}, {300, 300});
    nested("Blocker", 990);
    nested("Bar", -1);
    nested("Keys", 2);
    nested("Shop", 3);
    makeImage(canvas->gameObject(), "Top", {0, 0}, {300, 300});
    std::vector<UIHit> hits;
    EventSystem::raycastAll({360, 640}, hits);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name());
    // Orders 990, 3 and 2 come before the root canvas and -1 after it. Inside the root canvas the
    // later sibling is on top, so Top precedes Base.
    EXPECT_EQ(names, (Log{"Blocker", "Shop", "Keys", "Top", "Base", "Bar"}));
    // A nested canvas without a raycaster of its own is not hit-tested.
    GameObject::find("Keys")->getComponent<UIRaycaster>()->setEnabled(false);
    EventSystem::raycastAll({360, 640}, hits);
    // The list is replaced, not appended to: six earlier hits less Keys leave 5, where appending
    // would give 11.
    EXPECT_EQ(hits.size(), 5u);
    // One raycaster's own hits.
    GameObject::find("Shop")->getComponent<UIRaycaster>()->raycast({360, 640}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "Shop");
}

TEST_F(EventSystemTest, RelayHandsEventsToItsCallbacksInOrder) {
    Image* img = makeImage(canvas->gameObject(), "Button");
    auto* relay = img->gameObject()->addComponent<PointerEventRelay>();
    relay->add(PointerEventKind::Down, [&](const PointerEvent&) { log.push_back("down"); });
    // The "up?" entry would appear if the event had already dropped the pressed object, so
    // expecting "up" also checks that it is still set while Up is delivered.
    relay->add(PointerEventKind::Up, [&](const PointerEvent& e) { log.push_back(e.pointerPress.get() ? "up" : "up?"); });
    relay->add(PointerEventKind::Enter, [&](const PointerEvent&) { log.push_back("enter"); });
    relay->add(PointerEventKind::Exit, [&](const PointerEvent&) { log.push_back("exit"); });
    tap({360, 640});
    EXPECT_EQ(log, (Log{"enter", "down", "up", "exit"}));
}

TEST_F(EventSystemTest, AHandlerDestroyingItsObjectAtOnceEndsItsEvents) {
    Image* panel = makeImage(canvas->gameObject(), "Panel", {0, 0}, {300, 300});
    Image* popup = makeImage(panel->gameObject(), "Popup");
    record(panel->gameObject());
    auto* relay = popup->gameObject()->addComponent<PointerEventRelay>();
    // The relay is added before the recorder and destroys the object in its Down callback, so
    // Popup:Down is never logged. The touch has no target after that: Panel does not inherit Down,
    // Up or Click and just gets the Exit that closes its Enter.
    relay->add(PointerEventKind::Down, [&](const PointerEvent&) { Engine::destroyImmediate(popup->gameObject()); });
    record(popup->gameObject());
    tap({360, 640});
    EXPECT_EQ(log, (Log{"Popup:Enter", "Panel:Enter", "Panel:Exit"}));
}

TEST_F(EventSystemTest, HitTestsTakeLeftAndBottomEdgesButNotRightAndTop) {
    Image* img = makeImage(canvas->gameObject(), "Box", {0, 0}, {100, 100});  // 310..410 x 590..690
    RectTransform* rt = img->rectTransform();
    struct Point {
        Vec2 p;
        bool inside;
    };
    // Edges are half-open: x = 310 is in and x = 410 is out, so two boxes side by side never both
    // claim a point on their shared edge.
    const Point points[] = {{{310, 640}, true}, {{360, 590}, true}, {{409.99f, 689.99f}, true},
                            {{410, 640}, false}, {{360, 690}, false}, {{309.99f, 640}, false}};
    for (auto& pt : points) {
        SCOPED_TRACE(testing::Message() << pt.p.x << "," << pt.p.y);
        EXPECT_EQ(rt->worldRect().contains(pt.p), pt.inside);
        EXPECT_EQ(rt->containsScreenPoint(pt.p), pt.inside);
        std::vector<UIHit> hits;
        EventSystem::raycastAll(pt.p, hits);
        EXPECT_EQ(!hits.empty(), pt.inside);
    }
}

}  // namespace
}  // namespace wc::test
