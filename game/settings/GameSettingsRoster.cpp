/*
 * Looks up, unlocks, activates and stores the animals in the settings object's animalsData. The
 * methods reach the list through roster() and leave the searching and packing to AnimalRoster,
 * which hands back pointers into the list, so a change through such a pointer changes the roster
 * itself. The rescue and reward methods do not call SaveAnimalsData; a caller that wants the
 * change kept has to do so.
 */
#include "engine/audio/Audio.h"
#include "engine/save/Prefs.h"
#include "game/settings/AnimalRoster.h"
#include "game/settings/GameSettings.h"
#include "game/player/AnimalButton.h"
#include "game/player/Player.h"

// Roster queries and changes of GameSettings; each does nothing (or gives the default)
// without a settings object or with an empty roster.
namespace game {

namespace {
// Changing this key would leave rosters already stored under it unread.
const char* const kPrefsKey = "AnimalsDataPP";
}

std::vector<AnimalDescription>* GameSettings::roster() {
    if (!instance_ || instance_->animalsData.empty()) return nullptr;
    return &instance_->animalsData;
}

AnimalDescription* GameSettings::GetAnimalDescByAnimalID(const std::string& id) {
    auto* r = roster();
    return r ? AnimalRoster::byId(*r, id) : nullptr;
}

AnimalDescription* GameSettings::GetAnimalDescByLevel(int level) {
    auto* r = roster();
    return r ? AnimalRoster::byLevel(*r, level) : nullptr;
}

bool GameSettings::HasAnimalIDCageOnLevel(const std::string& id) {
    AnimalDescription* d = GetAnimalDescByAnimalID(id);
    return d && d->hasCageOnLevel;
}

bool GameSettings::IsAnimalAvailable(const std::string& id) {
    AnimalDescription* d = GetAnimalDescByAnimalID(id);
    return d && d->isAvailable;
}

bool GameSettings::IsAnimalTypeActive(AnimalType t) { return GetActiveAnimalDescByType(t) != nullptr; }

bool GameSettings::IsAnimalTypeAvailable(AnimalType t) {
    auto* r = roster();
    return r && AnimalRoster::anyAvailableOfType(*r, t);
}

AnimalDescription* GameSettings::GetActiveAnimalDescByType(AnimalType t) {
    auto* r = roster();
    return r ? AnimalRoster::activeOfType(*r, t) : nullptr;
}

// No value means there is no roster; an empty string means there is one but no animal of the type
// is active.
std::optional<std::string> GameSettings::GetActiveAnimalIDByType(AnimalType t) {
    if (!roster()) return std::nullopt;
    AnimalDescription* d = GetActiveAnimalDescByType(t);
    return d ? d->animalID : std::string();
}

std::shared_ptr<wc::Template> GameSettings::GetActiveAnimalPrefabByType(AnimalType t) {
    AnimalDescription* d = GetActiveAnimalDescByType(t);
    return d ? d->prefab() : nullptr;
}

void GameSettings::PlayElephantTypeFootstepsSound() {
    std::optional<std::string> id = GetActiveAnimalIDByType(AnimalType::Elephant);
    wc::Audio::play(id && *id == "Whale" ? "WhaleMoveSound" : "fs162_med_gal", 1);
}

void GameSettings::SetActiveAnimalByAnimalID(const std::string& id) {
    if (auto* r = roster()) AnimalRoster::setActive(*r, id);
}

// Frees each locked entry with this id; available ones are skipped, so a repeated call changes
// nothing. With no rewards to collect the animal also becomes active at once. Otherwise it only
// becomes available, and AddRewardCompleteToCurRescuedAnimal activates it later.
void GameSettings::OnAnimalRescue(const std::string& id) {
    auto* r = roster();
    if (!r) return;
    for (size_t i = 0; i < r->size(); ++i) {
        if ((*r)[i].animalID != id || (*r)[i].isAvailable) continue;
        if ((*r)[i].numRewards <= 0) {
            SetActiveAnimalByAnimalID(id);
            // The rig calls copies of the active skins' templates: a freed animal needs its own.
            if (Player* p = Player::current()) p->initAnimalsPrefabs();
            AnimalButton::OnAnimalRescue((*r)[i].animalType);
        }
        (*r)[i].isAvailable = true;
    }
}

void GameSettings::AddAnimalWatchReward(const std::string& id) {
    if (AnimalDescription* d = GetAnimalDescByAnimalID(id)) d->numRewardsCompleted += 1;
}

// Counts one reward for the animal of the current level. The comparison is exact: with numRewards
// 3 and 2 completed, n is 3 and an available animal becomes active, while a fourth reward only
// raises the count.
void GameSettings::AddRewardCompleteToCurRescuedAnimal() {
    AnimalDescription* d = GetAnimalDescByLevel(curLevel());
    if (!d) return;
    int n = d->numRewardsCompleted + 1;
    if (n == d->numRewards && d->isAvailable) SetActiveAnimalByAnimalID(d->animalID);
    d->numRewardsCompleted = n;
}

void GameSettings::LoadAnimalsData() {
    auto* r = roster();
    if (!r) return;
    // In the string format a missing key leaves the roster as it stands. UsesVaultsaveSaves stores
    // its first answer, so a save that began at level 1 keeps the string format as the level
    // rises, and loading and saving agree.
    if (UsesVaultsaveSaves()) AnimalRoster::loadRecords(*r);
    else if (wc::Prefs::hasKey(kPrefsKey)) AnimalRoster::unpack(*r, wc::Prefs::getString(kPrefsKey));
}

void GameSettings::SaveAnimalsData() {
    auto* r = roster();
    if (!r) return;
    if (UsesVaultsaveSaves()) AnimalRoster::saveRecords(*r);
    else wc::Prefs::setString(kPrefsKey, AnimalRoster::pack(*r));
}

}  // namespace game
