/*
 * Sends one advertisement report as one analytics event and adds the connection state read at that
 * moment. The texts pass through unchanged, so callers must keep event and result names
 * consistent.
 */
#include "game/services/AdAnalytics.h"

#include "engine/core/Application.h"
#include "engine/services/Services.h"

namespace game {

void AdAnalytics::report(const std::string& event, const std::string& adType, const std::string& placement,
                         const std::string& result) {
    const int connection = wc::Application::internetReachability() != wc::Reachability::NotReachable ? 1 : 0;
    wc::Services::events().event(event, {{"ad_type", adType},
                                         {"placement", placement},
                                         {"result", result},
                                         {"connection", connection}});
}

}  // namespace game
