/*
 * Works on a list the caller owns and carries its progress to and from two stores. Lookups return
 * pointers into that list, which adding or erasing records can invalidate. Both ways of loading
 * walk over existing records, so stored data for an unknown id is ignored and never adds an
 * animal. rejectUnpackableIds has to run before pack, which writes ids without escaping them.
 */
#include "game/settings/AnimalRoster.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "game/util/TextTools.h"

namespace game {

namespace {
// A number of the packed string; one that is not a whole number within int's range
// keeps the value it would replace, with a line (it would wrap silently otherwise).
void readNumber(int& v, const std::string& text, const std::string& id, const char* what) {
    // strtoll leaves errno alone on success, so an old ERANGE would make a good number look out of
    // range.
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(text.c_str(), &end, 10);
    // Refuses empty text, trailing characters as in "12x", and values such as 3000000000 that fit
    // a long long but not an int.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || n < INT_MIN || n > INT_MAX) {
        wc::Log::error("animal roster: " + std::string(what) + " \"" + text + "\" of " + id +
                       " is not a whole number in range; kept " + std::to_string(v));
        return;
    }
    v = int(n);
}

void unpackRecord(AnimalDescription& d, const std::string& record) {
    std::vector<std::string> f = TextTools::split(record, '&');
    // The id and the active flag are the least a record needs. Later fields are read only when
    // present, so a shorter record leaves the rest as they were.
    if (f.size() < 2) return;
    d.isActive = f[1] == "1";
    if (f.size() >= 3) readNumber(d.numRewardsCompleted, f[2], d.animalID, "rewards done");
    // An animal that is not locked at first stays available even when the record says "0".
    if (f.size() >= 4) d.isAvailable = f[3] == "1" || !d.lockedOnInit;
    if (f.size() >= 5) readNumber(d.level, f[4], d.animalID, "level");
}
}  // namespace

AnimalDescription* AnimalRoster::byId(List& roster, const std::string& id) {
    for (auto& d : roster)
        if (d.animalID == id) return &d;
    return nullptr;
}

AnimalDescription* AnimalRoster::byLevel(List& roster, int level) {
    for (auto& d : roster)
        if (d.level == level) return &d;
    return nullptr;
}

AnimalDescription* AnimalRoster::activeOfType(List& roster, AnimalType t) {
    for (auto& d : roster)
        if (d.animalType == t && d.isActive) return &d;
    return nullptr;
}

bool AnimalRoster::anyAvailableOfType(const List& roster, AnimalType t) {
    for (auto& d : roster)
        if (d.animalType == t && d.isAvailable) return true;
    return false;
}

void AnimalRoster::setActive(List& roster, const std::string& id) {
    AnimalDescription* chosen = byId(roster, id);
    if (!chosen) return;
    // Comparing addresses instead of ids leaves a single active record of the kind even if two
    // share an id.
    for (auto& d : roster)
        if (d.animalType == chosen->animalType) d.isActive = &d == chosen;
}

void AnimalRoster::applyAvailabilityRule(List& roster) {
    // The flag is only ever raised here, so availability gained elsewhere is kept.
    for (auto& d : roster)
        if (d.isActive || (d.level < 0 && !d.lockedOnInit)) d.isAvailable = true;
}

void AnimalRoster::rejectUnpackableIds(List& roster) {
    for (size_t i = 0; i < roster.size();) {
        // The index advances only past a record that stays, because erase moves the next one into
        // the same place.
        if (roster[i].animalID.find_first_of("&;") == std::string::npos) {
            ++i;
            continue;
        }
        wc::Log::error("roster: animal id \"" + roster[i].animalID + "\" contains \"&\" or \";\"; record left out");
        roster.erase(roster.begin() + long(i));
    }
}

std::string AnimalRoster::pack(const List& roster) {
    std::string out;
    for (size_t i = 0; i < roster.size(); ++i) {
        const AnimalDescription& d = roster[i];
        if (i > 0) out += ";";
        // An active, available "Whale" with 2 rewards done and no cage level becomes
        // "Whale&1&2&1&-1".
        out += d.animalID + "&" + (d.isActive ? "1" : "0") + "&" + std::to_string(d.numRewardsCompleted) + "&" +
               (d.isAvailable ? "1" : "0") + "&" + std::to_string(d.level);
    }
    return out;
}

void AnimalRoster::unpack(List& roster, const std::string& packed) {
    for (const std::string& record : TextTools::split(packed, ';')) {
        // Without an "&" the whole record is taken as the id, and unpackRecord then drops it for
        // having a single field.
        std::string id = record.substr(0, record.find('&'));
        if (id.empty()) continue;
        if (AnimalDescription* d = byId(roster, id)) unpackRecord(*d, record);
    }
}

void AnimalRoster::saveRecords(const List& roster) {
    for (const auto& d : roster) wc::SaveFile::save(recordKey(d.animalID), d);
}

void AnimalRoster::loadRecords(List& roster) {
    for (auto& d : roster) {
        AnimalDescription saved = wc::SaveFile::load(recordKey(d.animalID), d);
        // Only progress is copied from the saved record. Tuning such as prefabPath, and unlike in
        // unpack also the level, stays as set on the scene object.
        d.isActive = saved.isActive;
        d.numRewardsCompleted = saved.numRewardsCompleted;
        d.isAvailable = saved.isAvailable || !d.lockedOnInit;
    }
}

}  // namespace game
