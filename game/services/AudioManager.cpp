/*
 * Keeps the two sound switches in the preference store and applies them, with the level's
 * ambience, to the audio engine. A level load only raises a flag; the object's next late update
 * consumes it, so several loads reported before then are handled once.
 */
#include "game/services/AudioManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/save/Prefs.h"
#include "game/settings/GameSettings.h"
#include "game/cycle/RunStartHook.h"

namespace game {

namespace {
constexpr const char* kSoundOn = "SoundOn";
// This spelling is the stored key; changing it would lose players' saved choice.
constexpr const char* kAmbienceOn = "AmbinenceOn";
}  // namespace

bool AudioManager::SoundOn() { return wc::Prefs::getInt(kSoundOn, 1) == 1; }

void AudioManager::setSoundOn(bool on) {
    wc::Prefs::setInt(kSoundOn, on ? 1 : 0);
    if (on) wc::Audio::unmuteMixer();
    else wc::Audio::muteMixer();
}

bool AudioManager::AmbienceOn() { return wc::Prefs::getInt(kAmbienceOn, 1) == 1; }

void AudioManager::setAmbienceOn(bool on) {
    wc::Prefs::setInt(kAmbienceOn, on ? 1 : 0);
    if (on) wc::Audio::unmutePlaylists();
    else wc::Audio::mutePlaylists();
}

void AudioManager::onCreate() {
    current_ = this;
    gameObject()->markPersistent();
}

void AudioManager::onLateUpdate() {
    if (!needInitSounds_) return;
    needInitSounds_ = false;
    // Writing the stored value back is what brings the mixer and playlists in line with it.
    setSoundOn(SoundOn());
    setAmbienceOn(AmbienceOn());
    const std::string id = GameSettings::GetCurrentSettingAmbienceSoundID();
    // The same theme twice in a row keeps its track playing across the reload.
    if (id == curAmbienceSoundID_) return;
    curAmbienceSoundID_ = id;
    if (id.empty()) wc::Audio::stopAllPlaylists();
    else wc::Audio::switchPlaylist(id);
}

void AudioManager::installStartupHook() {
    RunStartHook::install(
        "AudioManager",
        [] {
            // The check keeps a second object from being made while one exists.
            if (!current_) wc::GameObject::create("AudioManager")->addComponent<AudioManager>();
        },
        resetStatics);
}

void AudioManager::resetStatics() {
    current_.reset();
    needInitSounds_ = false;
}

}  // namespace game
