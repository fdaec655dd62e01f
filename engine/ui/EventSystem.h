#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerState.h"

namespace wc {

struct UIHit;

// Turns the pointer into events for interface objects, once per frame. The topmost hit
// graphic under the pointer decides where events go: enter and exit to it and its
// parents as the finger comes and goes, down to the nearest object (it or a parent)
// that takes it, up to the object that took the press wherever the finger is by then,
// and click to it when the finger is let go over the same object. The pointer is a
// finger: it exists only while pressed, so a release over an object sends up, then
// click, then exit.
//
// Several event systems may exist; only the current one (the one enabled last and still
// enabled) acts.
class EventSystem final : public Component {
public:
    static void registerType();
    static EventSystem* current();

    // Reads the pointer from Input and sends the frame's events (run by the interface
    // system after the input system).
    static void processFrame();

    // Every hit under a screen point across all raycasters, topmost first.
    static void raycastAll(const Vec2& screenPoint, std::vector<UIHit>& out);

    const PointerEvent& pointer() const { return event_; }
    // Frame count of the last press this event system handled (-1 before any).
    int lastPressFrame() const { return lastPressFrame_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void process(const PointerState& s);
    void press(GameObject* over);
    void release(GameObject* over);
    // Sends exit and enter as the object under the pointer changes to `over`.
    void hover(GameObject* over);

    PointerEvent event_;
    std::vector<Ref<GameObject>> hovered_;  // the object under the pointer and its parents
    bool down_ = false;
    int lastPressFrame_ = -1;
};

}  // namespace wc
