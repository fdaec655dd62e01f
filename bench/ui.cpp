// A busy interface frame (40 rows of an icon, a label and a button in layout groups,
// with the finger held down) against queuing the same number of quads by hand.
#include <benchmark/benchmark.h>

#include "bench/HeadlessEngine.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

constexpr int kRows = 40;
constexpr int kGraphicsPerRow = 4;  // row background, icon, button, label

void startEngine() {
    wc::bench::startHeadlessEngine();
    wc::installUI();
    wc::Application::setScreen(720, 1280, 320);
}

wc::RectTransform* rect(wc::GameObject* parent, const std::string& name, wc::Vec2 size) {
    wc::GameObject* go = wc::GameObject::create(name);
    go->setParent(parent, false);
    wc::RectTransform* rt = wc::RectTransform::of(go);
    rt->setSizeDelta(size);
    return rt;
}

void buildScreen() {
    wc::GameObject* canvas = wc::GameObject::create("Canvas");
    canvas->addComponent<wc::Canvas>();
    canvas->addComponent<wc::UIRaycaster>();
    wc::GameObject::create("EventSystem")->addComponent<wc::EventSystem>();
    wc::RectTransform* list = rect(canvas, "List", {700, 1260});
    list->gameObject()->addComponent<wc::VerticalLayoutGroup>()->setSpacing(2);
    for (int i = 0; i < kRows; ++i) {
        wc::RectTransform* row = rect(list->gameObject(), "Row" + std::to_string(i), {700, 28});
        row->gameObject()->addComponent<wc::Image>();
        row->gameObject()->addComponent<wc::HorizontalLayoutGroup>()->setSpacing(4);
        rect(row->gameObject(), "Icon", {28, 28})->gameObject()->addComponent<wc::Image>();
        wc::RectTransform* button = rect(row->gameObject(), "Button", {200, 28});
        button->gameObject()->addComponent<wc::Image>();
        button->gameObject()->addComponent<wc::Button>();
        auto* label = rect(button->gameObject(), "Label", {200, 28})->gameObject()->addComponent<wc::Text>();
        label->setText("Level " + std::to_string(i + 1));
        label->setFontSize(20);
    }
}

void BM_InterfaceFrame(benchmark::State& state) {
    startEngine();
    buildScreen();
    wc::Input::feedPointer(wc::PointerEventType::Down, 0, {300, 640});
    const bool drawn = state.range(0) != 0;
    for (auto _ : state) {
        wc::Engine::frame(1.f / 60.f);
        // A headless frame draws nothing, so the interface builds no batch; a drawn
        // frame queues it as the render system would (kept triangles where unchanged).
        if (drawn) {
            wc::UIRenderer::draw();
            benchmark::DoNotOptimize(wc::Batch2D::vertices().data());
            wc::Batch2D::clear();
        }
        wc::Input::feedPointer(wc::PointerEventType::Move, 0, {300, 640});
    }
    state.SetItemsProcessed(state.iterations() * kRows * kGraphicsPerRow);
    wc::Engine::resetRun();
}
// 1: the frame as drawn; 0: the headless frame.
BENCHMARK(BM_InterfaceFrame)->Arg(1)->Arg(0);

// The plain reference: the same count of quads queued directly, with no hierarchy.
void BM_PlainQuads(benchmark::State& state) {
    startEngine();
    for (auto _ : state) {
        for (int i = 0; i < kRows * kGraphicsPerRow; ++i)
            wc::Batch2D::drawRect({float(i % 4) * 100, float(i / 4) * 30, 90, 28}, wc::Color::white());
        benchmark::DoNotOptimize(wc::Batch2D::vertices().data());
        wc::Batch2D::clear();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kGraphicsPerRow);
    wc::Engine::resetRun();
}
BENCHMARK(BM_PlainQuads);

}  // namespace

BENCHMARK_MAIN();
