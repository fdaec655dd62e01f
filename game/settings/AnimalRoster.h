#pragma once
#include <string>
#include <vector>

#include "game/settings/AnimalDescription.h"

namespace game {

// Lookups, changes and both save formats of a roster list. Every lookup takes the first
// match in list order.
class AnimalRoster {
public:
    using List = std::vector<AnimalDescription>;

    static AnimalDescription* byId(List& roster, const std::string& id);
    static AnimalDescription* byLevel(List& roster, int level);
    static AnimalDescription* activeOfType(List& roster, AnimalType t);
    static bool anyAvailableOfType(const List& roster, AnimalType t);

    // The first record with `id` becomes active, every other record of its kind inactive.
    static void setActive(List& roster, const std::string& id);
    // Active skins, and skins freed by no cage that are not locked at first, are available.
    static void applyAvailabilityRule(List& roster);
    // Drops records whose id would break the packed string ("&" or ";"), one log line each.
    static void rejectUnpackableIds(List& roster);

    // Preference format: "id&active&rewardsDone&available&level" records joined by ";".
    static std::string pack(const List& roster);
    static void unpack(List& roster, const std::string& packed);
    // Save-file format: each record whole under its id + "_SA".
    static void saveRecords(const List& roster);
    static void loadRecords(List& roster);
    static std::string recordKey(const std::string& id) { return id + "_SA"; }
};

}  // namespace game
