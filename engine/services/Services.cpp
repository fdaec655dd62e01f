#include "engine/services/Services.h"

#include "engine/core/Assets.h"
#include "engine/services/LocalEventAnalytics.h"
#include "engine/services/LocalProgressionAnalytics.h"
#include "engine/services/StandInAds.h"
#include "engine/services/StandInAttribution.h"
#include "engine/services/StandInConsent.h"

namespace wc {

namespace {
struct State {
    ServiceSettings settings;
    std::unique_ptr<AdMediation> ads;
    std::unique_ptr<ProgressionAnalytics> progression;
    std::unique_ptr<EventAnalytics> events;
    std::unique_ptr<Attribution> attribution;
    std::unique_ptr<Consent> consent;
};

State& state() {
    static State s = [] {
        State init;
        init.settings = ServiceSettings::load(Assets::contentDir() + "/services.json");
        init.ads = std::make_unique<StandInAds>(init.settings.ads);
        init.progression = std::make_unique<LocalProgressionAnalytics>();
        init.events = std::make_unique<LocalEventAnalytics>();
        init.attribution = std::make_unique<StandInAttribution>();
        init.consent = std::make_unique<StandInConsent>(init.settings.consent);
        return init;
    }();
    return s;
}
}  // namespace

AdMediation& Services::ads() { return *state().ads; }
ProgressionAnalytics& Services::progression() { return *state().progression; }
EventAnalytics& Services::events() { return *state().events; }
Attribution& Services::attribution() { return *state().attribution; }
Consent& Services::consent() { return *state().consent; }

// Null is ignored here and in the other setters, which keeps the pointers non-null for the
// accessors that dereference them.
void Services::setAds(std::unique_ptr<AdMediation> s) {
    if (s) state().ads = std::move(s);
}
void Services::setProgression(std::unique_ptr<ProgressionAnalytics> s) {
    if (s) state().progression = std::move(s);
}
void Services::setEvents(std::unique_ptr<EventAnalytics> s) {
    if (s) state().events = std::move(s);
}
void Services::setAttribution(std::unique_ptr<Attribution> s) {
    if (s) state().attribution = std::move(s);
}
void Services::setConsent(std::unique_ptr<Consent> s) {
    if (s) state().consent = std::move(s);
}

// The cast gives null when another implementation has been set, so callers must check before use.
StandInAds* Services::standInAds() { return dynamic_cast<StandInAds*>(state().ads.get()); }
StandInConsent* Services::standInConsent() { return dynamic_cast<StandInConsent*>(state().consent.get()); }
StandInAttribution* Services::standInAttribution() { return dynamic_cast<StandInAttribution*>(state().attribution.get()); }

const ServiceSettings& Services::settings() { return state().settings; }

void Services::configure(const ServicesOptions& o) {
    State& s = state();
    // Options go into copies, so the stored settings stay as loaded and a later call without
    // failAds loads normally again.
    StandInAdsConfig ads = s.settings.ads;
    ads.failLoads = o.failAds;
    StandInConsentConfig consent = s.settings.consent;
    consent.presetAnswer = o.consentAnswer;
    if (standInAds()) s.ads = std::make_unique<StandInAds>(ads);
    if (standInConsent()) s.consent = std::make_unique<StandInConsent>(consent);
}

void Services::update(float realDelta) {
    ads().update(realDelta);
    consent().update(realDelta);
}

// Clears the state inside each service but keeps the objects, so replaced services and configured
// options outlast a run.
void Services::reset() {
    State& s = state();
    s.ads->reset();
    s.progression->reset();
    s.events->reset();
    s.attribution->reset();
    s.consent->reset();
}

}  // namespace wc
