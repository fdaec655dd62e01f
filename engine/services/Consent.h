#pragma once
#include <functional>

namespace wc {

// A consent dialog package: asks once for the user's consent to personalised
// advertising and keeps the answer, and can show its privacy screen and its consent
// settings again. Callbacks arrive on the main thread.
class Consent {
public:
    virtual ~Consent() = default;
    // Asks when there is no answer yet; `onConfirmed` runs once an answer exists.
    virtual void requestConsent(std::function<void()> onConfirmed) = 0;
    virtual bool answered() const = 0;
    virtual bool hasUserConsent() const = 0;
    virtual void showPrivacyScreen() = 0;
    // `done` gets whether the settings could be shown.
    virtual void showConsentSettings(std::function<void(bool shown)> done) = 0;
    virtual bool consentSettingsButtonNeeded() const = 0;

    virtual void update(float realDelta) = 0;
    virtual void reset() = 0;
};

}  // namespace wc
