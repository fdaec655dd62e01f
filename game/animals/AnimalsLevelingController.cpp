/*
 * Keeps the level of each animal type in static state and turns it into a price, a size tier and a
 * list of group copies. Levels are read from Prefs on first access or when a controller is
 * created, and store clamps them and writes them back. The current controller supplies the
 * ceiling, prices and scales. A purchase goes from BuyLevelUp through LevelUpAnimal to the coin
 * write. The spawn handlers take the copies for the stored level, move a formation onto the called
 * animal and put one copy on each place.
 */
#include "game/animals/AnimalsLevelingController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/save/Prefs.h"
#include "engine/services/Services.h"
#include "game/animals/Eagle.h"
#include "game/animals/EagleInGroup.h"
#include "game/animals/Elephant.h"
#include "game/animals/ElephantInGroup.h"
#include "game/animals/Gorilla.h"
#include "game/animals/GorillaInGroup.h"
#include "game/settings/GameSettings.h"
#include "game/util/ArrayTools.h"

namespace game {

namespace {
constexpr AnimalType kTypes[] = {AnimalType::Gorilla, AnimalType::Elephant, AnimalType::Eagle, AnimalType::Special};
// Without a controller the stored levels are only kept non-negative and within this.
constexpr int kLevelCeiling = 1000;

// Accepts only a whole decimal number that fits an int and leaves out untouched otherwise, so
// "3x", "" and too large values are refused.
bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    // getline yields no empty piece after a final separator: "1;" splits into one field, which
    // load then drops as incomplete.
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) out.push_back(cur);
    return out;
}

// The formation only serves as a set of places, so its object is switched off; a missing child
// gives null, which the spawn handlers check.
wc::Transform* hiddenChild(wc::Transform* t, const char* name) {
    wc::Transform* c = t->find(name);
    if (c) c->gameObject()->setActive(false);
    return c;
}
}  // namespace

void GroupAnimalData::describe(wc::RecordBuilder<GroupAnimalData>& b) {
    b.field("animalID", &GroupAnimalData::animalID)
        .field("sHUE", &GroupAnimalData::sHUE)
        .field("mHUE", &GroupAnimalData::mHUE)
        .field("lHUE", &GroupAnimalData::lHUE)
        .field("sTone", &GroupAnimalData::sTone)
        .field("mTone", &GroupAnimalData::mTone)
        .field("lTone", &GroupAnimalData::lTone);
}

void GroupAnimalsData::describe(wc::RecordBuilder<GroupAnimalsData>& b) {
    b.field("shader", &GroupAnimalsData::shader).field("groupAnimalsConfiguration", &GroupAnimalsData::groupAnimalsConfiguration);
}

void AnimalsLevelingController::resetStatics() {
    current_.reset();
    levels_.clear();
    // Makes the next access read Prefs again.
    loaded_ = false;
}

void AnimalsLevelingController::onCreate() {
    // Must come before load or store below, which take the level ceiling from current_.
    current_ = this;
    wc::Transform* t = transform();
    gorillasGroupOrderTr = hiddenChild(t, "GorillasGroupOrder");
    elephantsGroupOrderTr = hiddenChild(t, "ElephantsGroupOrder");
    eaglesGroupOrderTr = hiddenChild(t, "EaglesGroupOrder");
    // Child 0 is left out of the places here, and the elephant and eagle loops skip it likewise by
    // starting at child 1.
    groupGorillasOrderTransforms.clear();
    if (wc::Transform* g = gorillasGroupOrderTr.get())
        for (int i = 1; i < g->childCount(); ++i) groupGorillasOrderTransforms.emplace_back(g->child(i));
    if (!loaded_) load();
    else store(false);  // levels read before this controller existed get its ceiling
}

void AnimalsLevelingController::onDestroy() {
    // A newer controller may have taken over current_ already; destroying the older one must not
    // clear it.
    if (current_.get() == this) current_.reset();
}

// A tier needs both a scale and a name, so the shorter list decides: three scales with two names
// give two tiers.
int AnimalsLevelingController::tiers() const {
    return std::max(1, int(std::min(animalsScales.size(), extraAnimalsScalesNames.size())));
}

int AnimalsLevelingController::groupSize() const { return std::max(1, maxGroupAnimals); }

void AnimalsLevelingController::load() {
    levels_.clear();
    // Seeds the known types at level 0, so types absent from the save still have an entry and the
    // lookup below can reject unknown ones.
    for (AnimalType t : kTypes) levels_[t] = 0;
    loaded_ = true;
    if (wc::Prefs::hasKey(kLevelsKey)) {
        for (const std::string& rec : split(wc::Prefs::getString(kLevelsKey), ',')) {
            std::vector<std::string> f = split(rec, ';');
            int type = 0, level = 0;
            // A malformed record is skipped by itself; the others still load, and its type keeps
            // level 0.
            if (f.size() != 2 || !parseInt(f[0], type) || !parseInt(f[1], level)) continue;
            auto it = levels_.find(AnimalType(type));
            if (it == levels_.end() || type == int(AnimalType::None)) continue;
            it->second = level;
        }
    }
    // Clamps what was read and puts the cleaned text back into Prefs without forcing a save.
    store(false);
}

void AnimalsLevelingController::store(bool flush) {
    // A tampered save cannot ask for copies or prices past what the tiers allow.
    const AnimalsLevelingController* c = current_.get();
    const int ceiling = c ? c->maxLevel() : kLevelCeiling;
    for (auto& [t, l] : levels_) {
        const int clamped = std::clamp(l, 0, ceiling);
        if (clamped != l)
            wc::Log::warn(std::string("AnimalsLevels: ") + animalTypeName(t) + " level " + std::to_string(l) +
                          " is out of range; using " + std::to_string(clamped));
        l = clamped;
    }
    std::string s;
    // Writes the form load parses, "type;level" pairs joined by commas: levels 2 and 0 for type
    // numbers 0 and 1 give "0;2,1;0".
    for (auto& [t, l] : levels_) s += std::to_string(int(t)) + ";" + std::to_string(l) + ",";
    if (!s.empty()) s.pop_back();
    wc::Prefs::setString(kLevelsKey, s);
    if (flush) wc::Prefs::save();
}

const std::map<AnimalType, int>& AnimalsLevelingController::AnimalsLevels() {
    if (!loaded_) load();
    return levels_;
}

void AnimalsLevelingController::setAnimalsLevels(const std::map<AnimalType, int>& levels) {
    // Replaces the whole map, so a type missing from the argument has no level afterwards and
    // GetAnimalLevel returns -1 for it.
    levels_ = levels;
    loaded_ = true;
    store(false);
}

int AnimalsLevelingController::GetAnimalLevel(AnimalType t) {
    const auto& m = AnimalsLevels();
    auto it = m.find(t);
    return it == m.end() ? -1 : it->second;
}

bool AnimalsLevelingController::CanAnimalBeLeveledUp(AnimalType t) {
    const AnimalsLevelingController* c = current_.get();
    const int level = GetAnimalLevel(t);
    // The level must be below the ceiling, not at it: 5 copies by 3 tiers make 15, so 14 can still
    // rise and 15 can't.
    return c && level >= 0 && level < c->maxLevel();
}

int AnimalsLevelingController::GetAnimalLevelUpPrice(AnimalType t) {
    const AnimalsLevelingController* c = current_.get();
    const int level = GetAnimalLevel(t);
    if (!c || level < 0) return -1;
    // Single precision, halves to even, then whole tens; held within the int range.
    const float x = std::pow(c->levelingPriceMul, float(level)) * float(c->initLevelingPrice) / 10.f;
    // Rounds the price in tens. A start price of 150 with multiplier 1.5 at level 1 gives 22.5,
    // which goes to the even 22 under the default rounding mode, so the price is 220.
    const float r = std::nearbyint(x);
    const double price = double(r) * 10.0;
    // A high level can push the power to infinity or past int, where the cast would be undefined.
    if (!std::isfinite(price) || price >= double(INT_MAX)) return INT_MAX;
    if (price <= double(INT_MIN)) return INT_MIN;
    return int(std::floor(price));
}

std::vector<AnimalsLevelingController::GroupAnimalData> AnimalsLevelingController::groupData(int k) const {
    const int M = groupSize(), T = tiers();
    // Keeps k within the table, so an offset that passes the top level returns the same copies as
    // the top.
    const int n = std::clamp(k, 0, M * T);
    std::vector<GroupAnimalData> out(size_t(std::min(M, n)));
    // Fills the slots tier by tier, each round overwriting from slot 0 with the next size. With M
    // = 5 and k = 6, i = 5 lands on slot 0 again and turns it from S to M, leaving one M and four
    // S.
    for (int i = 0; i < n; ++i) out[size_t(i % M)] = {animalsScales[size_t(i / M)], extraAnimalsScalesNames[size_t(i / M)]};
    // In this mode only the leading run of the newest size stays, so k = 6 brings a single M
    // instead of five copies.
    if (resetNumGroupAnimalsOnExtraUp && !out.empty()) {
        const std::string first = out[0].scName;
        auto it = std::find_if(out.begin(), out.end(), [&](const GroupAnimalData& d) { return d.scName != first; });
        out.erase(it, out.end());
    }
    return out;
}

std::vector<AnimalsLevelingController::GroupAnimalData> AnimalsLevelingController::GetGroupAnimalsData(AnimalType t,
                                                                                                       int levelsOffset) {
    const AnimalsLevelingController* c = current_.get();
    const int level = GetAnimalLevel(t);
    if (!c || level < 0) return {};  // an unknown type brings no copies
    return c->groupData(level + levelsOffset);
}

int AnimalsLevelingController::GetAnimalSizeLevel(AnimalType t) {
    const int level = GetAnimalLevel(t);
    if (level < 0) return -1;
    const AnimalsLevelingController* c = current_.get();
    const int M = c ? c->groupSize() : 5;
    const int T = c ? c->tiers() : 3;
    // The level is reduced by one because a tier ends on a full group: level 5 gives 4 / 5 = 0,
    // level 6 gives 1. Level 0 gives -1 / 5, which truncates to 0.
    return std::clamp((level - 1) / M, 0, T - 1);
}

int AnimalsLevelingController::LevelUpAnimal(AnimalType t) {
    // Called for its effect of loading the levels before the map is searched directly.
    AnimalsLevels();
    auto it = levels_.find(t);
    if (it == levels_.end()) return -1;
    // Stops at INT_MAX because signed overflow is undefined; store then lowers the level to the
    // ceiling, which is why the return value is read again.
    it->second = it->second < INT_MAX ? it->second + 1 : INT_MAX;
    const int level = it->second;
    wc::Services::events().event("level_up", {{"level", level}, {"type", animalTypeName(t)}});
    wc::Services::events().event("animal_level_up", {{"type", animalTypeName(t)}});
    store(false);
    return GetAnimalLevel(t);
}

bool AnimalsLevelingController::BuyLevelUp(AnimalType t) {
    if (!CanAnimalBeLeveledUp(t)) return false;
    // Read before the level rises, since the price depends on the current level.
    const int price = GetAnimalLevelUpPrice(t);
    if (price < 0 || GameSettings::NumCoins() < price) return false;
    LevelUpAnimal(t);
    // The coin write saves the store with the new level in it: one write holds both.
    GameSettings::RemoveCoins(price);
    return true;
}

void AnimalsLevelingController::OnGorillaSpawn(Gorilla* gorilla) {
    AnimalsLevelingController* c = current_.get();
    if (!c || !gorilla) return;
    std::vector<GroupAnimalData> D = GetGroupAnimalsData(AnimalType::Gorilla, 0);
    wc::Transform* order = c->gorillasGroupOrderTr.get();
    if (D.empty() || !order) return;
    // The places are read in world space below, so the formation has to move before any copy is
    // placed.
    order->setPosition(gorilla->transform()->position());
    order->setRotation(gorilla->transform()->rotation());
    // Destroyed places are dropped first, because the loop below uses each place without a null
    // test.
    std::erase_if(c->groupGorillasOrderTransforms, [](const wc::Ref<wc::Transform>& p) { return !p; });
    // Shuffles the places, so a group smaller than the formation doesn't stand in the same spots
    // each time.
    ArrayTools::RandomSort(c->groupGorillasOrderTransforms);
    const std::string sound = GameSettings::GetActiveAnimalIDByType(AnimalType::Gorilla).value_or("");
    float v = 1;
    // A formation with fewer places than copies places the copies it can.
    const size_t count = std::min(D.size(), c->groupGorillasOrderTransforms.size());
    for (size_t i = 0; i < count; ++i) {
        GorillaInGroup* copy = GorillaInGroup::GetNew(0);
        if (!copy) continue;
        wc::Transform* place = c->groupGorillasOrderTransforms[i].get();
        wc::Transform* t = copy->transform();
        t->setPosition(place->position());
        t->setRotation(place->rotation());
        t->setLocalScale(t->localScale() * place->localScale() * D[i].sc);
        copy->init();
        wc::Vec3 to = gorilla->transform()->position() - t->position();
        // A copy standing on the gorilla has no direction to look in, so it keeps the rotation of
        // its place.
        if (glm::dot(to, to) > 1e-8f) t->lookAt(gorilla->transform()->position());
        // Halves per copy placed: 0.5 and 0.25 pass the 0.2 limit, 0.125 doesn't, so only the
        // first two copies are heard.
        v *= 0.5f;
        if (v > 0.2f && !sound.empty()) wc::Audio::playAt(sound, t->position(), v, {}, wc::Random::range(0.1f, 0.4f));
    }
}

wc::Transform* AnimalsLevelingController::formationFor(AnimalType type, wc::Transform* animal,
                                                       std::vector<GroupAnimalData>& D) {
    AnimalsLevelingController* c = current_.get();
    if (!c || !animal) return nullptr;
    D = GetGroupAnimalsData(type, 0);
    // Any type other than Elephant gets the eagle formation; gorillas use their own shuffled
    // places instead.
    wc::Transform* order = type == AnimalType::Elephant ? c->elephantsGroupOrderTr.get() : c->eaglesGroupOrderTr.get();
    if (D.empty() || !order) return nullptr;
    order->setPosition(animal->position());
    order->setRotation(animal->rotation());
    return order;
}

void AnimalsLevelingController::place(wc::Transform* t, wc::Transform* p, float sc) {
    t->setPosition(p->position());
    t->setRotation(p->rotation());
    // Multiplies into the copy's own scale, so calling this twice on one copy would scale it
    // twice.
    t->setLocalScale(t->localScale() * p->localScale() * sc);
}

void AnimalsLevelingController::OnElephantSpawn(Elephant* elephant) {
    std::vector<GroupAnimalData> D;
    wc::Transform* order = formationFor(AnimalType::Elephant, elephant ? elephant->transform() : nullptr, D);
    if (!order) return;
    const std::string sound = GameSettings::GetActiveAnimalIDByType(AnimalType::Elephant).value_or("");
    float v = 1;
    // A formation with fewer places than copies places the copies it can.
    for (size_t i = 0; i < D.size() && int(i) + 1 < order->childCount(); ++i) {
        ElephantInGroup* copy = ElephantInGroup::GetNew(0);
        if (!copy) continue;
        wc::Transform* p = order->child(int(i) + 1);
        place(copy->transform(), p, D[i].sc);
        // Advances each animator by a random amount, so the copies don't move in step.
        if (auto* a = copy->gameObject()->getComponentInChildren<wc::Animator>(true)) a->update(wc::Random::range(0.f, 1.f));
        // Passes the place's position relative to the formation, not the world position used for
        // placing.
        copy->initPosInGroup(p->localPosition());
        v *= 0.5f;
        if (v > 0.2f && !sound.empty())
            wc::Audio::playAt(sound, copy->transform()->position(), v, 1.1f, wc::Random::range(0.f, 0.2f));
    }
}

void AnimalsLevelingController::OnEagleSpawn(Eagle* eagle) {
    std::vector<GroupAnimalData> D;
    wc::Transform* order = formationFor(AnimalType::Eagle, eagle ? eagle->transform() : nullptr, D);
    if (!order) return;
    // A non-null formation implies a non-null eagle, so it can be used here without another test.
    const wc::Vec3 f = eagle->transform()->forward();
    const std::string sound = GameSettings::GetActiveAnimalIDByType(AnimalType::Eagle).value_or("");
    float v = 1;
    for (size_t i = 0; i < D.size() && int(i) + 1 < order->childCount(); ++i) {
        EagleInGroup* copy = EagleInGroup::GetNew(0);
        if (!copy) continue;
        place(copy->transform(), order->child(int(i) + 1), D[i].sc);
        copy->gameObject()->setName("GroupEagle_" + std::to_string(i + 1));
        // Aims at a point one forward vector of the main eagle ahead of the copy, so the group
        // sets off in parallel.
        copy->launchAtPos(copy->transform()->position() + f);
        copy->mainEagle = eagle;
        v *= 0.5f;
        if (v > 0.2f && !sound.empty()) wc::Audio::play(sound, v, 1.1f, wc::Random::range(0.05f, 0.2f));
    }
}

}  // namespace game
