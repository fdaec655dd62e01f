/*
 * Checks that one lasting AudioManager picks the ambience playlist for each level's theme and
 * keeps the player's sound and ambience switches in force. `loadLevel` loads a small scene and
 * then makes the level controller's call by hand. The switches are stored in Prefs and applied
 * again at each load, so the tests undo the mute behind the manager's back and look for its
 * return.
 */
#include "engine/audio/Audio.h"
#include "engine/save/Prefs.h"
#include "game/services/AudioManager.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/ServicesGameTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class AudioManagerTest : public ServicesGameTest {
protected:
    // The main scene at `level` of the three content templates (themes 1, 2, 1), then the
    // level controller's call.
    void loadLevel(int level) {
        // Set before the scene loads, so the level is known when GameSettings and the manager look
        // for its theme. Level 3 has theme 1, for example, which the config maps to
        // "AmbienceJungle".
        GameSettings::setCurLevel(level);
        json settings = {{"type", "GameSettings"},
                         {"CLEAR_SAVES", false},
                         {"levelsPrefabsPaths",
                          {"Assets/Resources/Levels/Level1.prefab", "Assets/Resources/Levels/Level2.prefab",
                           "Assets/Resources/Levels/Level3.prefab"}},
                         {"settingsConfig",
                          {{{"settingID", 1}, {"ambienceSoundID", "AmbienceJungle"}},
                           {{"settingID", 2}, {"ambienceSoundID", "AmbienceDesert"}}}}};
        loadScene({{{"name", "GameSettings"}, {"components", {settings}}}});
        AudioManager::OnLevelLoaded();
        step();
    }
};

TEST_F(AudioManagerTest, OneLastingObjectIsMadeAfterTheFirstSceneLoad) {
    EXPECT_EQ(AudioManager::current(), nullptr);
    loadLevel(1);
    AudioManager* a = AudioManager::current();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "AudioManager");
    EXPECT_TRUE(a->gameObject()->persistent());
    loadLevel(2);
    // The same pointer after a second load shows that the object outlived the scene change and was
    // not made again.
    EXPECT_EQ(AudioManager::current(), a);
    EXPECT_EQ(wc::GameObject::findObjectsOfType<AudioManager>().size(), 1u);
}

TEST_F(AudioManagerTest, TheThemesAmbienceIsChosenAndTheSameIdKeepsItsTrackPlaying) {
    loadLevel(1);
    EXPECT_EQ(wc::Audio::currentPlaylist(), "AmbienceJungle");
    EXPECT_EQ(wc::Audio::currentPlaylistClip(), "ForestAir");
    // Past the first clip, then level 3 of the same theme: no restart.
    seconds(6.5f);
    const std::string clip = wc::Audio::currentPlaylistClip();
    EXPECT_NE(clip, "ForestAir");
    loadLevel(3);
    EXPECT_EQ(wc::Audio::currentPlaylist(), "AmbienceJungle");
    EXPECT_EQ(wc::Audio::currentPlaylistClip(), clip);
    loadLevel(2);
    EXPECT_EQ(wc::Audio::currentPlaylist(), "AmbienceDesert");
    EXPECT_EQ(AudioManager::current()->curAmbienceSoundID(), "AmbienceDesert");
}

TEST_F(AudioManagerTest, AmbienceOffMutesThePlaylistsNowAndAfterEveryLoad) {
    loadLevel(1);
    AudioManager::setAmbienceOn(false);
    EXPECT_TRUE(wc::Audio::playlistsMuted());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(wc::Prefs::getInt("AmbinenceOn", -1), 0);
    // Unmutes the engine without touching the stored switch, so the mute found after the load can
    // only come from the manager.
    wc::Audio::unmutePlaylists();
    loadLevel(2);
    EXPECT_TRUE(wc::Audio::playlistsMuted());
    // Still chosen while muted.
    EXPECT_EQ(wc::Audio::currentPlaylist(), "AmbienceDesert");
    AudioManager::setAmbienceOn(true);
    EXPECT_FALSE(wc::Audio::playlistsMuted());
}

TEST_F(AudioManagerTest, SoundOffMutesTheMixerAndIsReappliedAtTheNextLoad) {
    EXPECT_TRUE(AudioManager::SoundOn());
    AudioManager::setSoundOn(false);
    EXPECT_EQ(wc::Prefs::getInt("SoundOn", -1), 0);
    EXPECT_TRUE(wc::Audio::mixerMuted());
    // Again only the engine is changed; the stored switch must win at the next load.
    wc::Audio::unmuteMixer();
    loadLevel(1);
    EXPECT_TRUE(wc::Audio::mixerMuted());
    EXPECT_FALSE(AudioManager::SoundOn());
}

}  // namespace
}  // namespace game::test
