#pragma once
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "game/settings/AnimalDescription.h"
#include "game/settings/CachedPrefInt.h"
#include "game/util/GSMinMaxFloat.h"
#include "game/settings/LevelTheme.h"
#include "game/settings/SettingConfig.h"

namespace wc {
class AnimationClip;
class Material;
class Animator;
}  // namespace wc

namespace game {

class LevelObject;

// The game's tuning object and the owner of what outlives a reload of the main scene: the
// counters, the animal roster, the level list and the themes. The first settings object of
// a run persists; a copy in a later load of the main scene only runs the level set-up on
// the persistent one and destroys itself, so its values are never used.
class GameSettings : public wc::Component {
public:
    using SettingConfig = game::SettingConfig;

    // --- tuning, set on the scene object ---
    bool CLEAR_SAVES = true;
    std::vector<wc::AssetRef<wc::AnimationClip>> charactersInjuredAnimationClips;
    float lifesPercToInjureAnim = 50;
    float charactersMaxStandUpTime = 20;
    std::vector<SettingConfig> settingsConfig;
    wc::TemplateRef levelsChangeFaderPrefab;
    GSMinMaxFloat LEVELS_NUM_DIAMONDS{15, 25};
    int fsMoneyItemLevels = 3;
    GSMinMaxFloat fsMoneyItemDiamonds{100, 150};
    wc::TemplateRef beesStingsCloneBasePrefab;
    int beesModeFirstLevels = 2;
    int beesModeNumLevels = 2;
    int beesWindowShowLevelsRate = 5;
    int numBeeStingsToLoopAnim = 4;
    std::string beesModeForcedLevels;
    std::set<int> beesModeForcedLevelsHashSet;  // parsed from the text above at the first set-up
    wc::AssetRef<wc::Material> bruiseMaterial;
    std::vector<AnimalDescription> animalsData;
    int maxCageAnimalLevel = -1;
    int powerUpBonusNumLevels = 3;
    wc::AssetRef<wc::Material> birdsTypePowerUpMat, gorillasTypePowerUpMat, elephantsTypePowerUpMat;
    float puGorillaScale = 1.5f, puGorillaExpRadMul = 1.5f, puGorillaExplosionForceMul = 1.5f,
          puGorillaExplosionUpwardMul = 1.5f;
    float puElephantScale = 1.5f, puElephantThrowAwayPowerMul = 1.5f;
    float puEagleScale = 1.5f, puEagleDragEnemyForceMul = 1.5f;
    std::vector<AnimalType> intAvailableAnimalTypes{AnimalType::Eagle};
    float throwObjectDistToPlayerToKill = 3.5f;
    bool shakeCameraOnGorillaHit = true;
    float shakeCameraOnGorillaHitPowerMul = 0.5f;
    float reviveKillRadius = 7;
    float reviveRemovePlayerKillersRadius = 7;
    float explosionRad = 2;
    float explosionForceMul = 1;
    float explosionIntervals = 0.2f;
    std::vector<std::string> levelsPrefabsPaths;
    std::vector<int> animalOpenLevels;
    std::vector<int> levelsSettingsIDs;
    std::string previewAnimalID;

    // --- the persistent object ---
    static GameSettings* instance() { return instance_.get(); }
    static GameSettings* config() { return instance_.get(); }
    static bool active() { return instance_.get() != nullptr; }
    static bool IsCageLevel() { return isCageLevel_; }
    wc::Animator* beesStingsObjAnimator() const;

    // --- level choice and theme ---
    static int CurOriginalLevelIdx();
    static std::string GetLevelStrEventra();
    // Pass through the template list from 1; 1 with no templates, -1 without settings.
    static int LevelsLoops();
    static bool IsForcedBeesLevel(int level = -1);
    static LevelObject* CurLevelObject();
    // The template the current level is built from; empty without settings or templates.
    static std::string CurLevelTemplatePath();
    // Which of `count` level templates level `level` (from 1) builds: past the last they wrap.
    static size_t LevelTemplateIndex(int level, size_t count) { return size_t(std::max(level - 1, 0)) % count; }
    // Starts loading ahead the level template the main scene (parsed, not yet built) will
    // instance for the stored level. Touches only the scene data: runs on a worker.
    static void LevelTemplateAhead(const nlohmann::json& mainScene, int storedLevel);
    // The stored level as read now, without the correction curLevel() stores.
    static int StoredLevel() { return level_.peek(); }
    static int MaxCageAnimalLevel();
    static std::vector<int> AnimalOpenLevels();
    static std::vector<int> LevelsSettingsIDs();
    static wc::Texture* GetSettingIconBySettingID(int settingID);
    static wc::Texture* GetSettingIconByLevelIDX(int levelIDX);
    static std::string GetCurrentSettingAmbienceSoundID();

    // --- counters: read once from the preference store, written through with a save ---
    static int curLevel();
    static void setCurLevel(int v);
    static int numLevelsStart();
    static void setNumLevelsStart(int v);
    static void addLevelStart();
    static int NumCoins();
    static void setNumCoins(int v);
    static int NumKeys();
    static void setNumKeys(int v);
    // The roster's save format, decided once per install: the save file for installs whose
    // level counter was not 1 when this was first asked.
    static bool UsesVaultsaveSaves();
    static void AddCoins(int num);
    static void RemoveCoins(int num);
    static void AddKeys(int num);
    static void RemoveKey();
    static void addLevelComplete();
    static void GotoLevel(int level);
    // Deletes the preference store and the save file; values already read stay in memory.
    static void wipeSaves();

    // --- roster ---
    static AnimalDescription* GetAnimalDescByAnimalID(const std::string& id);
    static AnimalDescription* GetAnimalDescByLevel(int level);
    static bool HasAnimalIDCageOnLevel(const std::string& id);
    static bool IsAnimalAvailable(const std::string& id);
    static bool IsAnimalTypeActive(AnimalType t);
    static bool IsAnimalTypeAvailable(AnimalType t);
    static AnimalDescription* GetActiveAnimalDescByType(AnimalType t);
    // "" when no skin of that kind is active; nullopt without settings or roster.
    static std::optional<std::string> GetActiveAnimalIDByType(AnimalType t);
    static std::shared_ptr<wc::Template> GetActiveAnimalPrefabByType(AnimalType t);
    // "WhaleMoveSound" for the "Whale" skin, else "fs162_med_gal"; full volume, not placed.
    static void PlayElephantTypeFootstepsSound();
    static void SetActiveAnimalByAnimalID(const std::string& id);
    static void OnAnimalRescue(const std::string& id);
    static void AddAnimalWatchReward(const std::string& id);
    static void AddRewardCompleteToCurRescuedAnimal();
    static void LoadAnimalsData();
    static void SaveAnimalsData();

    static void resetStatics();

    void onCreate() override;
    void onPause(bool paused) override;
    void onQuit() override;

private:
    void firstInit();
    void initRoster();
    void parseForcedBeesLevels();
    void makeBeesStingsBase();
    void initLevel();
    void removeDesignersLevels();
    bool computeIsCageLevel() const;
    void loadLevelTemplate();
    void applyTheme();
    const SettingConfig* themeById(int id) const;
    static std::vector<AnimalDescription>* roster();

    LevelTheme::Snapshot snapshot_;
    int curOriginalLevelIdx_ = 0;
    wc::Ref<LevelObject> curLevelObject_;
    wc::Ref<wc::Animator> beesStingsObjAnimator_;

    static inline wc::Ref<GameSettings> instance_;
    static inline bool isFirstRun_ = true;
    static inline bool isCageLevel_ = false;
    static inline CachedPrefInt level_{"Level", 1};
    static inline CachedPrefInt numLevelsStart_{"NumLevelsStart", 0};
    static inline CachedPrefInt coins_{"NumCoins", 0};
    static inline CachedPrefInt keys_{"NumKeys", 0};
    static inline int formatFlag_ = -1;  // "UsesVaultsaveSaves"; -1 not decided yet
};

}  // namespace game
