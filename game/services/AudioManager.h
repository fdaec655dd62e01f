#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// The two sound switches and the ambience of the loaded level's theme. One object lives
// for the whole run, made right after the first scene of the run has loaded.
class AudioManager : public wc::Component {
public:
    static AudioManager* current() { return current_.get(); }
    // All sound: "SoundOn" in the preference store (1 on, default on); mutes the mixer.
    static bool SoundOn();
    static void setSoundOn(bool on);
    // Ambience: "AmbinenceOn" (1 on, default on); mutes the playlists.
    static bool AmbienceOn();
    static void setAmbienceOn(bool on);
    // The level controller's preparation: the switches and the ambience are applied after
    // this frame's updates.
    static void OnLevelLoaded() { needInitSounds_ = true; }
    static bool needInitSounds() { return needInitSounds_; }

    // Creates the run's object once the first scene of a run has loaded (and again after
    // a run reset). Idempotent.
    static void installStartupHook();
    static void resetStatics();

    const std::string& curAmbienceSoundID() const { return curAmbienceSoundID_; }

    void onCreate() override;
    void onLateUpdate() override;

private:
    std::string curAmbienceSoundID_;

    static inline wc::Ref<AudioManager> current_;
    static inline bool needInitSounds_ = false;
};

}  // namespace game
