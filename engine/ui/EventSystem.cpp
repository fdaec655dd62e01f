/*
 * Drives the pointer through hover, press and release for the event system enabled last. Each
 * frame processFrame packs the input into a pointer state, and process raycasts it, then calls
 * hover, press and release in an order that puts enter before down, and up and click before exit.
 * These steps share event_, which remembers the pressed object, and hovered_, the chain last
 * entered. Objects are held through Ref and read again after handlers run, since a handler may
 * destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LiveList.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIRaycaster.h"

namespace wc {

namespace {
bool handles(PointerHandler* h, PointerEventKind t) {
    // A handler counts only if it is also a component, is active and enabled, and has this event's
    // bit in its mask.
    auto* c = dynamic_cast<Component*>(h);
    return c && c->isActiveAndEnabled() && (h->pointerEventMask() & pointerBit(t));
}

bool hasHandler(GameObject* go, PointerEventKind t) {
    for (PointerHandler* h : go->getComponents<PointerHandler>())
        if (handles(h, t)) return true;
    return false;
}

// The object itself or its nearest parent with a handler for `t`.
GameObject* handlerObject(GameObject* go, PointerEventKind t) {
    for (GameObject* g = go; g; g = g->parent())
        if (hasHandler(g, t)) return g;
    return nullptr;
}

void send(GameObject* go, PointerEventKind t, const PointerEvent& e) {
    // A handler may switch off or destroy the ones after it; each is checked in its turn.
    std::vector<Ref<Component>> targets;
    for (PointerHandler* h : go->getComponents<PointerHandler>()) targets.emplace_back(dynamic_cast<Component*>(h));
    for (auto& ref : targets) {
        // Both checks are repeated just before the call, so a handler disabled by an earlier one
        // gets nothing.
        auto* h = dynamic_cast<PointerHandler*>(ref.get());
        if (h && handles(h, t)) h->onPointerEvent(t, e);
    }
}
}  // namespace

void EventSystem::registerType() { TypeRegistry::add<EventSystem>("EventSystem"); }

EventSystem* EventSystem::current() { return LiveList<EventSystem>::items().empty() ? nullptr : LiveList<EventSystem>::items().back(); }

void EventSystem::processFrame() {
    EventSystem* es = current();
    if (!es) return;
    es->process({Input::pointerPosition(), Input::pointerHeld(), Input::pointerDown(), Input::pointerUp()});
}

void EventSystem::raycastAll(const Vec2& p, std::vector<UIHit>& out) { UIRaycaster::raycastAll(p, out); }

void EventSystem::process(const PointerState& s) {
    if (!s.held && !s.pressed && !s.released) {
        // The finger is gone without a release we saw: end the press where nothing is.
        if (down_) release(nullptr);
        if (!hovered_.empty()) hover(nullptr);
        return;
    }
    event_.position = s.position;
    std::vector<UIHit> hits;
    raycastAll(s.position, hits);
    // Read through the reference at each step: a handler may destroy the object at once.
    event_.pointerCurrent.reset(hits.empty() ? nullptr : hits.front().gameObject);
    auto over = [this] { return event_.pointerCurrent.get(); };
    if (s.pressed) {
        // A press still open when a new one starts is ended first, so its object gets its up
        // before the next down.
        if (down_) release(over());
        hover(over());
        press(over());
    } else if (s.held) {
        hover(over());
    }
    if (s.released) {
        if (down_) release(over());
        hover(nullptr);
    }
}

void EventSystem::press(GameObject* over) {
    down_ = true;
    // Recorded even when the press lands on nothing.
    lastPressFrame_ = Time::frameCount();
    event_.pressPosition = event_.position;
    event_.rawPointerPress.reset(over);
    GameObject* target = over ? handlerObject(over, PointerEventKind::Down) : nullptr;
    // The nearest down handler takes the press; the nearest click handler is used only when there
    // is none. A child that takes down thus keeps a click from its parent, because release
    // compares the click target with this object.
    event_.pointerPress.reset(target ? target : over ? handlerObject(over, PointerEventKind::Click) : nullptr);
    if (target) send(target, PointerEventKind::Down, event_);
}

void EventSystem::release(GameObject* over) {
    down_ = false;
    Ref<GameObject> overRef(over);
    if (GameObject* pressed = event_.pointerPress.get()) send(pressed, PointerEventKind::Up, event_);
    // Read again because the up handler may have destroyed the object; click is then skipped.
    GameObject* pressed = event_.pointerPress.get();
    GameObject* clickTarget = overRef ? handlerObject(overRef.get(), PointerEventKind::Click) : nullptr;
    if (pressed && clickTarget == pressed) send(pressed, PointerEventKind::Click, event_);
    event_.pointerPress.reset();
}

void EventSystem::hover(GameObject* over) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* g = over; g; g = g->parent()) chain.emplace_back(g);
    auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* g) {
        return std::find(list.begin(), list.end(), Ref<GameObject>(g)) != list.end();
    };
    std::vector<Ref<GameObject>> old = hovered_;
    // Only the difference between the chains is sent. Moving from child B to its sibling C sends
    // exit to B and enter to C, and their common parents hear nothing.
    for (auto& r : old)
        if (GameObject* g = r.get(); g && !contains(chain, g)) send(g, PointerEventKind::Exit, event_);
    for (auto& r : chain)
        if (GameObject* g = r.get(); g && !contains(old, g)) send(g, PointerEventKind::Enter, event_);
    hovered_ = std::move(chain);
}

void EventSystem::onEnable() { LiveList<EventSystem>::add(this); }

void EventSystem::onDisable() {
    LiveList<EventSystem>::remove(this);
    // The press and hover are dropped without sending up or exit. If the finger is still down
    // after enabling again, its release sends no up or click, as down_ is false.
    down_ = false;
    hovered_.clear();
    event_.pointerPress.reset();
}

void EventSystem::onDestroy() { LiveList<EventSystem>::remove(this); }

}  // namespace wc
