/*
 * Gathers what lies below a zone's object, holds its characters still until the zone goes live,
 * and decides frame by frame whether the zone is complete. Creation stamps the hierarchy and
 * collects the cage, goals and markers; the start step then gathers the characters and freezes
 * them. Activation unfreezes them, at once in a running game or else through the level-start
 * callback. The zone manager calls _update late in the frame and moves the player on once the
 * completed flag stays set.
 */
#include "game/level/ActionZone.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/cycle/GameController.h"
#include "game/level/ActionZoneInfo.h"
#include "game/level/ActionsZonesManager.h"
#include "game/level/LevelFinalPoint.h"
#include "game/level/ZoneAnimalCage.h"
#include "game/level/ZoneGoal.h"
#include "game/level/ZoneIslandCage.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"

namespace game {

namespace {
// An existing stamp is reused and overwritten, so no object gets a second one here. An inactive
// child is skipped together with everything below it.
void stampBelow(wc::GameObject* go, ActionZone* zone) {
    ActionZoneInfo* info = ActionZoneInfo::of(go);
    if (!info) info = go->addComponent<ActionZoneInfo>();
    info->actionZone.reset(zone);
    info->actionZoneUID = zone->instanceId();
    for (int i = 0; i < go->childCount(); ++i)
        if (wc::GameObject* c = go->child(i); c->activeInHierarchy()) stampBelow(c, zone);
}

wc::Transform* hiddenMarker(wc::GameObject* zone, const char* name) {
    wc::GameObject* m = GameObjectHelper::getChildByName(zone, name);
    if (!m) return nullptr;
    // Hiding the marker does not cost its position: enterPos and exitPos still read the transform.
    m->setActive(false);
    return m->transform();
}

// The first goal of the list that is still open, skipping destroyed ones.
ZoneGoal* firstOpen(const std::vector<ActionZone::Goal>& goals) {
    for (const ActionZone::Goal& g : goals)
        if (ZoneGoal* goal = g.get(); goal && !goal->zoneGoalMet()) return goal;
    return nullptr;
}
}  // namespace

void ActionZone::onCreate() {
    allZones_.push_back(this);
    ActionsZonesManager::Prepare(gameObject()->scene());
    // This comes before the stamping, so a cage that is hidden because its animal is already owned
    // gets no stamp.
    findAnimalCage();
    stampBelow(gameObject(), this);
    findGoals();
    enterPointTr.reset(hiddenMarker(gameObject(), "EnterPoint"));
    exitPointTr.reset(hiddenMarker(gameObject(), "ExitPoint"));
    levelFinalPoint.reset(gameObject()->getComponentInChildren<LevelFinalPoint>());
    ZoneAnimalCage* cage = animalCage();
    if (levelFinalPoint && cage && cage->component()->gameObject()->activeInHierarchy()) {
        // A zone ends by freeing its animal or by its final point, never both.
        wc::Engine::destroy(levelFinalPoint->gameObject());
        // The reference is dropped at once, or _update would keep the zone open for a final point
        // that is going away.
        levelFinalPoint.reset();
    }
}

void ActionZone::findAnimalCage() {
    animalCage_ = gameObject()->getComponentInChildren<ZoneAnimalCage>();
    animalCageOwner_.reset(animalCage_ ? animalCage_->component() : nullptr);
    // An animal the player already has needs no rescue: its cage is hidden and forgotten, and the
    // zone can complete without it.
    if (animalCage_ && GameSettings::IsAnimalAvailable(animalCage_->cageAnimalID())) {
        animalCage_->component()->gameObject()->setActive(false);
        animalCage_ = nullptr;
        animalCageOwner_.reset();
    }
}

void ActionZone::findGoals() {
    for (ZoneGoal* g : gameObject()->getComponentsInChildren<ZoneGoal>()) {
        Goal entry{wc::Ref<wc::Component>(g->component()), g};
        switch (g->zoneGoalKind()) {
            case ZoneGoalKind::ElephantWall: elephantBreakWalls.push_back(entry); break;
            case ZoneGoalKind::EagleButton: eagleTriggerBtns.push_back(entry); break;
            case ZoneGoalKind::GorillaBreakable: gorillaBreakableObjects.push_back(entry); break;
            case ZoneGoalKind::BatteringRam: ramEnemies.push_back(entry); break;
        }
    }
}

// The raw interface pointer is handed out only while the owning component exists, so a destroyed
// cage reads as none.
ZoneAnimalCage* ActionZone::animalCage() const { return animalCageOwner_ ? animalCage_ : nullptr; }

void ActionZone::onStart() {
    zoneCharacters.clear();
    for (Character* c : gameObject()->getComponentsInChildren<Character>()) zoneCharacters.emplace_back(c);
    // From here on addNewCharacter appends. Earlier calls are ignored because the search above
    // finds characters below the zone itself, and appending them too would list them twice.
    charactersBuilt_ = true;
    freezeCharacters();
    if (!hasAliveEnemies()) zoneSwitchDelay = 0;
}

// The list holds raw pointers, so a zone has to leave it before its memory goes.
void ActionZone::onDestroy() { allZones_.erase(std::remove(allZones_.begin(), allZones_.end(), this), allZones_.end()); }

wc::Vec3 ActionZone::enterPos() const { return enterPointTr ? enterPointTr->position() : transform()->position(); }

wc::Vec3 ActionZone::exitPos() const { return exitPointTr ? exitPointTr->position() : transform()->position(); }

// An empty list gives false, so a zone without enemies goes straight on to its goals.
bool ActionZone::hasAliveEnemies() const {
    for (const auto& c : zoneCharacters)
        if (c && !c->isDead && !c->isGood) return true;
    return false;
}

bool ActionZone::doesCharacterBelongsThisZone(const Character* c) const {
    if (!c) return false;
    for (const auto& z : zoneCharacters)
        if (z.get() == c) return true;
    return false;
}

ActionZone* ActionZone::followingZone() const {
    ActionZone* next = nextActionZone.get();
    if (!next || next == this || next->completed) return nullptr;
    return next;
}

void ActionZone::addNewCharacter(Character* c) {
    if (charactersBuilt_ && c) zoneCharacters.emplace_back(c);
}

void ActionZone::activateZone() {
    // A repeated call must not fire the triggers again or queue a second start callback.
    if (isActive) return;
    isActive = true;
    for (auto& t : zoneChangeTriggers) t.onZoneActivate(this);
    if (GameController::GameStarted) {
        unfreezeCharacters();
        return;
    }
    // The callback may run after the zone is destroyed, so it holds a reference it can test
    // instead of a bare this.
    wc::Ref<ActionZone> self(this);
    GameController::AddOnGameStartedCallback(
        [self] {
            if (self) self->onGameStarted();
        },
        this);
}

void ActionZone::deactivateZone() {
    if (!isActive) return;
    isActive = false;
    for (auto& t : zoneChangeTriggers) t.onZoneDectivate(this);
    freezeCharacters();
}

void ActionZone::onGameStarted() {
    // The zone may have been left between queuing the callback and the level start; its characters
    // then stay frozen.
    if (isActive) unfreezeCharacters();
}

void ActionZone::unfreezeCharacters() {
    for (auto& c : zoneCharacters)
        if (c) c->unfreeze();
}

void ActionZone::freezeCharacters() {
    for (auto& c : zoneCharacters)
        if (c) c->freeze();
}

void ActionZone::_update() {
    if (!isActive || completed) return;
    if (hasAliveEnemies()) return;
    // Completion is assumed here and withdrawn by whichever step below is still open, so the whole
    // test runs again next frame. With an AnimalCage, rescue is called on each of these frames
    // until its sequence ends about 3 seconds later.
    completed = true;
    if (ZoneAnimalCage* cage = animalCage()) {
        cage->rescue();
        if (!cage->cageCompleted()) {
            completed = false;
            return;
        }
    }
    // One goal is worked on at a time, in list order. With two walls, the first broken, and one
    // eagle button, init goes to the second wall each frame, and the button waits until that wall
    // is met.
    for (const std::vector<Goal>* goals : {&elephantBreakWalls, &eagleTriggerBtns, &gorillaBreakableObjects}) {
        if (ZoneGoal* open = firstOpen(*goals)) {
            completed = false;
            open->init();
            return;
        }
    }
    // Ram enemies hold the zone open but get no init call from here.
    if (firstOpen(ramEnemies)) {
        completed = false;
        return;
    }
    for (ZoneIslandCage* cage : gameObject()->getComponentsInChildren<ZoneIslandCage>()) cage->activate(false);
    // The final point is the last condition: it is activated once, then keeps the zone open until
    // it reports completed.
    if (levelFinalPoint && !levelFinalPoint->completed) {
        if (!levelFinalPoint->activated) levelFinalPoint->activate();
        completed = false;
    }
}

}  // namespace game
