/*
 * Installs input as one frame-start system, with a guard against adding it twice.
 */
#include "engine/input/InputModule.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace wc {

void installInput() {
    if (Engine::hasSystem("input")) return;
    Engine::addSystem(Phase::FrameBegin, -50, "input", [] {
        // Fed before beginFrame() drains the queue, so due script events count in this same frame.
        InputScript::feedDue();
        Input::beginFrame();
    });
    Engine::onRunReset("input", [] { Input::reset(); });
}

}  // namespace wc
