#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Consent.h"

namespace wc {

struct StandInConsentConfig {
    bool settingsButtonNeeded = true;
    // Answers this run's question without the screen (`--consent yes|no`).
    std::optional<bool> presetAnswer;
};

enum class ConsentScreen { None, Ask, Privacy };

// Our own consent package: a simple screen asks once, the answer is kept in
// consent.json in the data folder, and later runs do not ask again.
class StandInConsent final : public Consent {
public:
    explicit StandInConsent(const StandInConsentConfig& config = {});

    void requestConsent(std::function<void()> onConfirmed) override;
    bool answered() const override;
    bool hasUserConsent() const override;
    void showPrivacyScreen() override;
    void showConsentSettings(std::function<void(bool shown)> done) override;
    bool consentSettingsButtonNeeded() const override { return config_.settingsButtonNeeded; }
    void update(float realDelta) override;
    void reset() override;

    // The consent screen's buttons (or a test): keeps the answer and confirms every
    // waiting request at the next update.
    void answer(bool consent);
    void closePrivacyScreen();
    ConsentScreen screen() const { return screen_; }
    int timesAsked() const { return asked_; }
    int privacyShown() const { return privacyShown_; }
    StandInConsentConfig& config() { return config_; }
    static std::string storePath();

private:
    void loadStored() const;
    void show();

    StandInConsentConfig defaults_, config_;
    mutable std::optional<bool> answer_;
    mutable bool loaded_ = false;
    bool presetUsed_ = false;
    std::vector<std::function<void()>> waiting_, due_;
    ConsentScreen screen_ = ConsentScreen::None;
    int asked_ = 0, privacyShown_ = 0;
};

}  // namespace wc
