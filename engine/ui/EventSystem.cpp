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
    // A handler may switch off the ones after it; each is checked when its turn comes.
    for (PointerHandler* h : go->getComponents<PointerHandler>())
        if (handles(h, t)) h->onPointerEvent(t, e);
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
    GameObject* over = hits.empty() ? nullptr : hits.front().gameObject;
    event_.pointerCurrent.reset(over);
    if (s.pressed) {
        if (down_) release(over);
        hover(over);
        press(over);
    } else if (s.held) {
        hover(over);
    }
    if (s.released) {
        if (down_) release(over);
        hover(nullptr);
    }
}

void EventSystem::press(GameObject* over) {
    down_ = true;
    lastPressFrame_ = Time::frameCount();
    event_.pressPosition = event_.position;
    event_.rawPointerPress.reset(over);
    GameObject* target = over ? handlerObject(over, PointerEventKind::Down) : nullptr;
    event_.pointerPress.reset(target ? target : over ? handlerObject(over, PointerEventKind::Click) : nullptr);
    if (target) send(target, PointerEventKind::Down, event_);
}

void EventSystem::release(GameObject* over) {
    down_ = false;
    GameObject* pressed = event_.pointerPress.get();
    if (pressed) send(pressed, PointerEventKind::Up, event_);
    GameObject* clickTarget = over ? handlerObject(over, PointerEventKind::Click) : nullptr;
    if (pressed && clickTarget == pressed) send(pressed, PointerEventKind::Click, event_);
    event_.pointerPress.reset();
}

void EventSystem::hover(GameObject* over) {
    std::vector<GameObject*> chain;
    for (GameObject* g = over; g; g = g->parent()) chain.push_back(g);
    std::vector<GameObject*> old;
    for (auto& r : hovered_)
        if (GameObject* g = r.get()) old.push_back(g);
    for (GameObject* g : old)
        if (std::find(chain.begin(), chain.end(), g) == chain.end()) send(g, PointerEventKind::Exit, event_);
    for (GameObject* g : chain)
        if (std::find(old.begin(), old.end(), g) == old.end()) send(g, PointerEventKind::Enter, event_);
    hovered_.clear();
    for (GameObject* g : chain) hovered_.emplace_back(g);
}

void EventSystem::onEnable() { LiveList<EventSystem>::add(this); }

void EventSystem::onDisable() {
    LiveList<EventSystem>::remove(this);
    down_ = false;
    hovered_.clear();
    event_.pointerPress.reset();
}

void EventSystem::onDestroy() { LiveList<EventSystem>::remove(this); }

}  // namespace wc
