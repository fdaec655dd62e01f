/*
 * Settles the consent question from a preset, the stored file or the screen, and holds back the
 * callbacks that depend on it. The file is read lazily, by the first query or request. Requests
 * without an answer wait in waiting_; answer() moves them to due_, and update() runs due_.
 * Callbacks therefore run only from update(), not inside the call that handed them over.
 */
#include "engine/services/StandInConsent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/FileWriter.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/Log.h"

namespace wc {

StandInConsent::StandInConsent(const StandInConsentConfig& config) : defaults_(config), config_(config) {}

std::string StandInConsent::storePath() { return Engine::dataDir() + "/consent.json"; }

void StandInConsent::loadStored() const {
    if (loaded_) return;
    // Set before reading, so a missing or broken file is tried once and not at each query.
    loaded_ = true;
    FileWriter::waitFor(storePath());  // an answer still queued is read back as given
    std::string text, problem;
    nlohmann::json j;
    // No file is the normal first run: answer_ stays empty and no warning is logged.
    if (!JsonLoad::readBytes(storePath(), text, problem) && problem == "missing") return;
    if (problem.empty()) JsonLoad::parse(text, j, problem);
    if (j.is_object() && j.contains("consent") && j["consent"].is_boolean()) answer_ = j["consent"].get<bool>();
    else Log::warn("consent: " + storePath() + " is unreadable; asking again");
}

bool StandInConsent::answered() const {
    loadStored();
    return answer_.has_value();
}

bool StandInConsent::hasUserConsent() const {
    loadStored();
    return answer_.value_or(false);
}

void StandInConsent::show() {
    screen_ = ConsentScreen::Ask;
    ++asked_;
    Log::info("consent: asking on the consent screen (a headless run answers with --consent yes or no)");
}

void StandInConsent::requestConsent(std::function<void()> onConfirmed) {
    loadStored();
    // Checked before the stored answer, so a preset replaces it, in the file too. presetUsed_
    // limits this to once until reset().
    if (config_.presetAnswer && !presetUsed_) {
        presetUsed_ = true;
        answer(*config_.presetAnswer);
    }
    if (answer_) {
        if (onConfirmed) due_.push_back(std::move(onConfirmed));
        return;
    }
    if (onConfirmed) waiting_.push_back(std::move(onConfirmed));
    if (screen_ != ConsentScreen::Ask) show();
}

void StandInConsent::answer(bool consent) {
    answer_ = consent;
    // Keeps a later loadStored() from replacing this answer with what the file held.
    loaded_ = true;
    FileWriter::replace(storePath(), [dir = Engine::dataDir(), path = storePath(), consent] {
        bool ok = AtomicFile::ensureDir(dir) && AtomicFile::write(path, nlohmann::json{{"consent", consent}}.dump() + "\n");
        if (!ok) Log::error("consent: cannot keep the answer in " + path + "; it holds for this run only");
        return ok;
    });
    if (screen_ == ConsentScreen::Ask) screen_ = ConsentScreen::None;
    for (auto& w : waiting_) due_.push_back(std::move(w));
    waiting_.clear();
}

void StandInConsent::showPrivacyScreen() {
    if (screen_ == ConsentScreen::Ask) return;  // the question stays on top until answered
    screen_ = ConsentScreen::Privacy;
    ++privacyShown_;
}

void StandInConsent::closePrivacyScreen() {
    if (screen_ == ConsentScreen::Privacy) screen_ = ConsentScreen::None;
}

void StandInConsent::showConsentSettings(std::function<void(bool shown)> done) {
    bool online = Application::internetReachability() != Reachability::NotReachable;
    // Asks even when an answer exists; the old one stays valid until answer() is called.
    if (online && screen_ != ConsentScreen::Ask) show();
    if (done) due_.push_back([done, online] { done(online); });
}

void StandInConsent::update(float) {
    std::vector<std::function<void()>> run;
    // A callback may queue another one; it lands in the emptied due_ and runs at the next update,
    // so this loop's vector does not change.
    run.swap(due_);
    for (auto& f : run) f();
}

void StandInConsent::reset() {
    // Undoes edits made through config(). The file is left alone, so the next query loads the
    // stored answer again.
    config_ = defaults_;
    answer_.reset();
    loaded_ = presetUsed_ = false;
    waiting_.clear();
    due_.clear();
    screen_ = ConsentScreen::None;
    asked_ = privacyShown_ = 0;
}

}  // namespace wc
