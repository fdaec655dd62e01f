/*
 * Gives the interface tests a fixed screen, builders for canvases, rectangles, images and an event
 * system, and touch helpers. A touch is fed to Input and followed by a frame, so its effects can
 * be checked as soon as the helper returns. PointerRecorder can be put on an object to log which
 * pointer events arrive there and in what order.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIRaycaster.h"
#include "tests/support/EngineTest.h"

namespace wc::test {

// Records the pointer events its object receives as "Name:Kind".
class PointerRecorder : public Component, public PointerHandler {
public:
    // Not owned: the test supplies the list and has to keep it alive while events can arrive. Null
    // records nothing.
    std::vector<std::string>* log = nullptr;
    unsigned mask = kAllPointerEvents;
    unsigned pointerEventMask() const override { return mask; }
    void onPointerEvent(PointerEventKind kind, const PointerEvent&) override {
        // Indexed by the numeric value of the kind, so the order has to match the enumerators of
        // PointerEventKind.
        static const char* names[] = {"Enter", "Exit", "Down", "Up", "Click"};
        if (log) log->push_back(gameObject()->name() + ":" + names[int(kind)]);
    }
};

// A 720x1280 screen with the interface installed, and helpers to build screens and to
// touch them through Input.
class UITest : public EngineTest {
protected:
    void SetUp() override {
        // The base fixture comes first; the interface is installed on top of what it sets up.
        EngineTest::SetUp();
        installUI();
        Application::setScreen(720, 1280, 320);
    }

    // A root canvas; `reference` > 0 fits the screen to 1080 x 2340 by width.
    Canvas* makeCanvas(const std::string& name = "Canvas", bool scaled = false, bool raycaster = true) {
        GameObject* go = GameObject::create(name);
        Canvas* c = go->addComponent<Canvas>();
        if (scaled) {
            auto* s = go->addComponent<CanvasScaler>();
            s->setUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
            s->setReferenceResolution({1080, 2340});
            // Zero matches the width alone: 720 / 1080 gives a scale of 2/3 on the test screen,
            // whatever the reference height.
            s->setMatchWidthOrHeight(0);
            // Applies the scaler settings now, so that rectangles read before the first frame are
            // already scaled.
            c->refresh();
        }
        if (raycaster) go->addComponent<UIRaycaster>();
        return c;
    }

    // An object with a rectangle under `parent`, centred on its parent's centre unless moved.
    RectTransform* makeRect(GameObject* parent, const std::string& name, const Vec2& pos = {0, 0},
                            const Vec2& size = {100, 100}) {
        GameObject* go = GameObject::create(name);
        go->setParent(parent, false);
        RectTransform* rt = RectTransform::of(go);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }

    Image* makeImage(GameObject* parent, const std::string& name, const Vec2& pos = {0, 0}, const Vec2& size = {100, 100}) {
        return makeRect(parent, name, pos, size)->gameObject()->addComponent<Image>();
    }

    EventSystem* makeEventSystem(const std::string& name = "EventSystem") {
        return GameObject::create(name)->addComponent<EventSystem>();
    }

    void press(const Vec2& p) {
        // The finger is 0 in press, move and release, so the three calls describe one continuous
        // touch.
        Input::feedPointer(PointerEventType::Down, 0, p);
        step();
    }
    void move(const Vec2& p) {
        Input::feedPointer(PointerEventType::Move, 0, p);
        step();
    }
    void release(const Vec2& p) {
        Input::feedPointer(PointerEventType::Up, 0, p);
        step();
    }
    // Takes two frames, one for the press and one for the release, both at the same point.
    void tap(const Vec2& p) {
        press(p);
        release(p);
    }
    static Vec2 centerOf(const RectTransform* rt) { return rt->worldRect().center(); }
};

}  // namespace wc::test
