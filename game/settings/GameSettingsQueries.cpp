/*
 * Answers which template, theme and icon belong to a level, reading the settings object held in
 * instance_ and giving a fixed default without it. LevelTemplateIndex turns the stored level into
 * a position in levelsPrefabsPaths, and levelsSettingsIDs at the same position gives the theme id
 * that themeById looks up. LevelTemplateAhead is the exception: it takes the path list from the
 * scene's JSON, so it needs no settings object.
 */
#include "game/settings/GameSettings.h"
#include "game/level/LevelObject.h"

// Level choice and theme queries of GameSettings, all read through the persistent object.
namespace game {

int GameSettings::CurOriginalLevelIdx() { return instance_ ? instance_->curOriginalLevelIdx_ : 0; }

std::string GameSettings::GetLevelStrEventra() { return "level_" + std::to_string(CurOriginalLevelIdx()); }

// Gives the pass through the template list, counted from 1. With 10 templates, level 10 gives 9 /
// 10 + 1 = 1 and level 11 gives 10 / 10 + 1 = 2. An empty list counts as the first pass, which
// also avoids a division by zero.
int GameSettings::LevelsLoops() {
    if (!instance_) return -1;
    const int count = int(instance_->levelsPrefabsPaths.size());
    if (count == 0) return 1;
    return (curLevel() - 1) / count + 1;
}

bool GameSettings::IsForcedBeesLevel(int level) {
    if (!instance_) return false;
    // -1 stands for the stored level.
    if (level == -1) level = curLevel();
    return instance_->beesModeForcedLevelsHashSet.count(level) > 0;
}

LevelObject* GameSettings::CurLevelObject() { return instance_ ? instance_->curLevelObject_.get() : nullptr; }

int GameSettings::MaxCageAnimalLevel() { return instance_ ? instance_->maxCageAnimalLevel : -1; }

std::vector<int> GameSettings::AnimalOpenLevels() { return instance_ ? instance_->animalOpenLevels : std::vector<int>{}; }

std::vector<int> GameSettings::LevelsSettingsIDs() { return instance_ ? instance_->levelsSettingsIDs : std::vector<int>{}; }

std::string GameSettings::CurLevelTemplatePath() {
    if (!instance_ || instance_->levelsPrefabsPaths.empty()) return {};
    const auto& paths = instance_->levelsPrefabsPaths;
    return paths[LevelTemplateIndex(curLevel(), paths.size())];
}

// Looks only at components of the scene's root objects and skips entries of the wrong shape. The
// first GameSettings component ends the search, even when its path list is missing or empty.
void GameSettings::LevelTemplateAhead(const nlohmann::json& mainScene, int storedLevel) {
    const nlohmann::json* roots = mainScene.is_object() && mainScene.contains("roots") ? &mainScene["roots"] : nullptr;
    if (!roots || !roots->is_array()) return;
    for (const auto& root : *roots) {
        auto comps = root.is_object() ? root.find("components") : root.end();
        if (!root.is_object() || comps == root.end() || !comps->is_array()) continue;
        for (const auto& c : *comps) {
            if (!c.is_object() || c.value("type", std::string()) != "GameSettings") continue;
            auto paths = c.find("levelsPrefabsPaths");
            if (paths == c.end() || !paths->is_array() || paths->empty()) return;
            // As loadLevelTemplate picks it; a wiped save starts at level 1.
            const bool wipes = c.value("CLEAR_SAVES", true);
            const int level = wipes || storedLevel < 1 ? 1 : storedLevel;
            const auto& path = (*paths)[LevelTemplateIndex(level, paths->size())];
            if (path.is_string()) wc::Assets::loadAhead<wc::Template>(path.get<std::string>());
            return;
        }
    }
}

wc::Texture* GameSettings::GetSettingIconBySettingID(int settingID) {
    if (!instance_) return nullptr;
    const SettingConfig* theme = instance_->themeById(settingID);
    return theme ? theme->settingIcon.get() : nullptr;
}

wc::Texture* GameSettings::GetSettingIconByLevelIDX(int levelIDX) {
    if (!instance_ || instance_->settingsConfig.empty() || instance_->levelsPrefabsPaths.empty()) return nullptr;
    const auto& ids = instance_->levelsSettingsIDs;
    // The id list is set by hand beside the path list and may be shorter.
    if (levelIDX < 0 || levelIDX >= int(instance_->levelsPrefabsPaths.size()) || levelIDX >= int(ids.size()))
        return nullptr;
    return GetSettingIconBySettingID(ids[size_t(levelIDX)]);
}

std::string GameSettings::GetCurrentSettingAmbienceSoundID() {
    LevelObject* lo = CurLevelObject();
    if (!lo) return "";
    // A level object is only returned when instance_ is set, so instance_ needs no check of its
    // own here.
    const SettingConfig* theme = instance_->themeById(lo->settingsID);
    return theme ? theme->ambienceSoundID : "";
}

}  // namespace game
