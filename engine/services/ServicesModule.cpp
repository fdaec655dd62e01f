/*
 * Connects the services to the engine's frame, render, flush, run reset and dump hooks. Each hook
 * goes through Services when it runs, so it reaches whichever implementation is current.
 */
#include "engine/services/ServicesModule.h"

#include "engine/core/Application.h"
#include "engine/core/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/ServiceScreens.h"
#include "engine/services/StandInAttribution.h"

namespace wc {

void installServices(const ServicesOptions& o) {
    Services::configure(o);
    // The options above apply on every call, but the hooks are registered once; a second set would
    // update the services twice a frame.
    if (Engine::hasSystem("services")) return;
    // After input (order -50), so the screens see this frame's pointer.
    Engine::addSystem(Phase::FrameBegin, 50, "services", [] {
        Services::update(Time::unscaledDeltaTime());
        // While a screen is up the game sees no touch, the press that closes it included.
        bool shown = ServiceScreens::anyVisible();
        // Visibility is read after the update, which may have ended an advertisement, and before
        // this call, which may close the screen and would otherwise let the closing press through
        // to the game.
        ServiceScreens::handlePointer();
        if (shown) Input::consume();
    });
    Engine::addSystem(Phase::Render, 900, "service-screens", [] { ServiceScreens::draw(); });
    Application::addFlushHook([] { Services::events().flush(); });
    Engine::onRunReset("services", [] {
        Services::reset();
        AnalyticsLog::reset();
    });
    Dump::addSection("analytics", [] {
        nlohmann::json lines = nlohmann::json::array();
        // Text that is not valid UTF-8 would make a plain dump() throw, so bad bytes are replaced
        // before the line is parsed again as ordinary JSON.
        for (auto& l : AnalyticsLog::writtenThisRun()) lines.push_back(nlohmann::json::parse(l.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
        return lines;
    });
    Dump::addSection("services", [] {
        nlohmann::json j;
        j["adsReady"] = Services::ads().isInitialized();
        j["consentAnswered"] = Services::consent().answered();
        j["consent"] = Services::consent().hasUserConsent();
        j["attributionStarted"] = Services::attribution().started();
        j["buildVersion"] = Services::progression().buildVersion();
        return j;
    });
}

}  // namespace wc
