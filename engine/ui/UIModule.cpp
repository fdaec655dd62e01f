/*
 * Wires the interface into the engine: component types, two frame systems, a reset hook and a dump
 * section. Layout is brought up to date twice a frame, before pointer events are handled and again
 * before drawing, because code running in between may move or resize things.
 */
#include "engine/ui/UIModule.h"

#include "engine/core/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/samples/UISampleScreen.h"

namespace wc {

namespace {
// Graphic comes before Text and Selectable before Toggle, whose registrations name them as base.
void registerTypes() {
    RectTransform::registerType();
    Canvas::registerType();
    CanvasScaler::registerType();
    CanvasGroup::registerType();
    Graphic::registerType();
    Image::registerType();
    Text::registerType();
    Selectable::registerType();
    Button::registerType();
    Toggle::registerType();
    InputField::registerType();
    LayoutGroup::registerType();
    HorizontalLayoutGroup::registerType();
    VerticalLayoutGroup::registerType();
    UIRaycaster::registerType();
    EventSystem::registerType();
    PointerEventRelay::registerType();
    UISampleScreen::registerType();
}

// Canvases over the screen and layouts up to date, for hit tests and for drawing.
void layOut() {
    // Canvases go first: the screen drives a root canvas's rectangle, and the layouts below are
    // measured against it.
    Canvas::refreshAll();
    LayoutGroup::rebuildChanged();
}

// Runs that draw nothing this frame (headless play, tests) throw the batch away, so it is
// not built.
bool frameIsDrawn() { return surfaceDrawsFrame(Time::frameCount()); }

// What the interface shows: every drawn text with its object path, and the event system.
nlohmann::json dump() {
    nlohmann::json texts = nlohmann::json::array();
    // Taken from the draw list, so texts come in drawing order and inactive or disabled ones are
    // left out; a text faded to zero alpha is still listed.
    std::vector<UIDrawItem> items;
    UIRenderer::collect(items);
    for (auto& it : items)
        if (auto* t = dynamic_cast<Text*>(it.graphic)) texts.push_back({{"path", objectPath(t->gameObject())}, {"text", t->text()}});
    nlohmann::json j;
    j["texts"] = texts;
    EventSystem* es = EventSystem::current();
    // Null when there is no event system.
    j["eventSystem"] = es ? nlohmann::json(objectPath(es->gameObject())) : nlohmann::json();
    return j;
}
}  // namespace

void installUI() {
    // The system added below doubles as the mark that installation was done.
    if (Engine::hasSystem("ui.events")) return;
    installRender();
    installInput();
    installTween();
    registerTypes();
    // Pointer events need current rectangles for their hit tests. Typing comes after them, so if a
    // click moves the focus, the same frame's text goes to the newly focused field.
    Engine::addSystem(Phase::FrameBegin, 50, "ui.events", [] {
        layOut();
        EventSystem::processFrame();
        TextEntry::frame();
    });
    Engine::addSystem(Phase::Render, 900, "ui.draw", [] {
        // Runs even when nothing is drawn, so rectangles are equally up to date in headless runs.
        layOut();
        if (frameIsDrawn()) UIRenderer::draw();
    });
    Engine::onRunReset("ui", [] { TextEntry::reset(); });
    Dump::addSection("ui", dump);
}

}  // namespace wc
