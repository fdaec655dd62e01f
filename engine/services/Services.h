#pragma once
#include <memory>
#include <optional>

#include "engine/services/AdMediation.h"
#include "engine/services/Attribution.h"
#include "engine/services/Consent.h"
#include "engine/services/EventAnalytics.h"
#include "engine/services/ProgressionAnalytics.h"
#include "engine/services/ServiceSettings.h"

namespace wc {

class StandInAds;
class StandInAttribution;
class StandInConsent;

struct ServicesOptions {
    bool failAds = false;                // `--ads fail`
    std::optional<bool> consentAnswer;   // `--consent yes|no`
};

// The outside services the game talks to, each behind its interface: the engine's
// stand-ins unless a platform build sets real ones.
class Services {
public:
    static AdMediation& ads();
    static ProgressionAnalytics& progression();
    static EventAnalytics& events();
    static Attribution& attribution();
    static Consent& consent();

    static void setAds(std::unique_ptr<AdMediation> s);
    static void setProgression(std::unique_ptr<ProgressionAnalytics> s);
    static void setEvents(std::unique_ptr<EventAnalytics> s);
    static void setAttribution(std::unique_ptr<Attribution> s);
    static void setConsent(std::unique_ptr<Consent> s);

    // The stand-ins, or null once replaced (tests drive their screens through these).
    static StandInAds* standInAds();
    static StandInConsent* standInConsent();
    static StandInAttribution* standInAttribution();

    static const ServiceSettings& settings();
    // Reads content/services.json and builds the stand-ins with these options.
    static void configure(const ServicesOptions& o);
    // Delivers due notifications; the services system calls it at each frame's start.
    static void update(float realDelta);
    static void reset();
};

}  // namespace wc
