#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/level/ActionaZoneChangeActionData.h"

namespace game {

class Character;
class ActionZoneMovePoint;
class LevelFinalPoint;
class ZoneGoal;
class ZoneAnimalCage;

// One zone of a level: its characters, its goals in a fixed order, its enter and exit
// markers and the points of the player's run. Every live zone is in `allZones`, in the order
// of creation; the first zone created makes the zone manager.
class ActionZone : public wc::Component {
public:
    // A goal object with the component that carries it; reads as absent once destroyed.
    struct Goal {
        wc::Ref<wc::Component> owner;
        ZoneGoal* goal = nullptr;
        ZoneGoal* get() const { return owner ? goal : nullptr; }
    };

    static const std::vector<ActionZone*>& allZones() { return allZones_; }

    // --- set in the level template ---
    bool isFirstZone = false;
    wc::Ref<ActionZone> nextActionZone;
    float zoneSwitchDelay = 0.8f;
    std::vector<ActionaZoneChangeActionData> zoneChangeTriggers;
    std::vector<wc::Ref<ActionZoneMovePoint>> enterPoints;
    std::vector<wc::Ref<ActionZoneMovePoint>> exitPoints;

    // --- filled by the zone ---
    wc::Ref<wc::Transform> enterPointTr, exitPointTr;
    std::vector<wc::Ref<Character>> zoneCharacters;
    bool isActive = false;
    bool completed = false;
    std::vector<Goal> elephantBreakWalls, eagleTriggerBtns, gorillaBreakableObjects, ramEnemies;
    wc::Ref<LevelFinalPoint> levelFinalPoint;

    // World positions of the "EnterPoint" and "ExitPoint" markers; the zone's own position
    // when a marker is missing.
    wc::Vec3 enterPos() const;
    wc::Vec3 exitPos() const;
    // The caged animal still to free, or none.
    ZoneAnimalCage* animalCage() const;

    // Some zone character is neither dead nor good.
    bool hasAliveEnemies() const;
    bool hasElephantBreakWalls() const { return !elephantBreakWalls.empty(); }
    bool hasGorillaBreakableObjects() const { return !gorillaBreakableObjects.empty(); }
    bool doesCharacterBelongsThisZone(const Character* c) const;
    // The next zone the level goes on to: none for the last zone, and none when the link
    // points back at this zone or at a zone already complete (so a level never loops).
    ActionZone* followingZone() const;

    virtual void onCreate() override;
    virtual void onStart() override;
    // Appends a character made after the zone started; nothing before.
    virtual void addNewCharacter(Character* c);
    virtual void deactivateZone();
    virtual void activateZone();
    // The level-start callback: unfreezes the characters while the zone is active.
    virtual void onGameStarted();
    virtual void unfreezeCharacters();
    virtual void freezeCharacters();
    virtual void onDestroy() override;
    // The goal test, after every frame's updates.
    virtual void _update();

    static void resetStatics() { allZones_.clear(); }

private:
    void findGoals();
    void findAnimalCage();
    bool charactersBuilt_ = false;
    wc::Ref<wc::Component> animalCageOwner_;
    ZoneAnimalCage* animalCage_ = nullptr;
    static inline std::vector<ActionZone*> allZones_;
};

}  // namespace game
