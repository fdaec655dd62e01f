// The calling half of the rig: the hands, the tap, the target rules of each animal, the
// throw gesture, the release with the charge and the spawn events, the templates.
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Plane.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/cycle/GameController.h"
#include "game/economy/Shop.h"
#include "game/hud/UIManager.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionsZonesManager.h"
#include "game/level/ChasingMode.h"
#include "game/level/Dynamite.h"
#include "game/player/AnimalButton.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/player/CalledAnimal.h"
#include "game/animals/AnimalsLevelingController.h"
#include "game/animals/Eagle.h"
#include "game/animals/Elephant.h"
#include "game/animals/Gorilla.h"
#include "game/player/GorillaSpawnHelperTrigger.h"
#include "game/player/IgnoreGorillaSpawn.h"
#include "game/player/Player.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"

namespace game {

namespace {
constexpr float kRayLength = 1000;
constexpr float kPlaceholderLifeTime = 2.5f;
const char* const kTemplatesHolder = "AnimalTemplates";

// Kinds without a power-up material give null, which giveMaterial takes as leave the copy
// unchanged.
std::shared_ptr<wc::Material> powerUpMaterial(AnimalType t) {
    GameSettings* s = GameSettings::config();
    if (!s) return nullptr;
    switch (t) {
        case AnimalType::Elephant: return s->elephantsTypePowerUpMat.shared();
        case AnimalType::Gorilla: return s->gorillasTypePowerUpMat.shared();
        case AnimalType::Eagle: return s->birdsTypePowerUpMat.shared();
        default: return nullptr;
    }
}

void giveMaterial(CalledAnimal* copy, const std::shared_ptr<wc::Material>& mat) {
    if (!copy || !mat) return;
    for (wc::Renderer* r : copy->gameObject()->getComponentsInChildren<wc::Renderer>(true))
        r->setSharedMaterials(std::vector<std::shared_ptr<wc::Material>>(size_t(std::max(1, r->materialCount())), mat));
}

// The main component of a template copy of kind `t`; a template that has none yet is
// called as a stand-in that stays a moment where it lands.
CalledAnimal* mainComponentOf(wc::GameObject* copy, AnimalType t) {
    for (CalledAnimal* a : copy->getComponents<CalledAnimal>()) {
        // A component with no kind set adopts the wanted one, while one set to another kind is
        // passed over.
        if (a->animalType == AnimalType::None) a->animalType = t;
        if (a->animalType == t) return a;
    }
    CalledAnimal* a = copy->addComponent<CalledAnimal>();
    a->animalType = t;
    a->lifeTime = kPlaceholderLifeTime;
    return a;
}

// Null means the hands keep the idle they are in; the bees have an idle only in bee mode.
const char* idleStateOf(AnimalType t) {
    switch (t) {
        case AnimalType::Gorilla: return "GorillaIdle";
        case AnimalType::Elephant: return "ElephantIdle";
        case AnimalType::Eagle: return "EagleIdle";
        case AnimalType::Special: return GameController::IsBeeMode ? "BeesGunIdle" : nullptr;
        default: return nullptr;
    }
}

// The ID of the active animal doubles as the name of its sound.
std::string soundOf(AnimalType t) { return GameSettings::GetActiveAnimalIDByType(t).value_or(""); }

bool levelEnded() {
    GameController* gc = GameController::current();
    return !GameController::GameStarted || (gc && gc->gameFinished);
}

// Makes `scene` active for the life of the guard.
struct ActiveSceneGuard {
    // Remembers the scene that was active and restores it in the destructor, so the early exits of
    // the functions using it need no cleanup. A null scene changes nothing.
    explicit ActiveSceneGuard(wc::Scene* scene) : previous(wc::SceneManager::activeScene()) {
        if (scene && scene != previous) wc::SceneManager::setActiveScene(scene);
    }
    ~ActiveSceneGuard() {
        if (previous && wc::SceneManager::activeScene() != previous) wc::SceneManager::setActiveScene(previous);
    }
    wc::Scene* previous;
};
}  // namespace

// --- hands and templates ---

void Player::setUpHands() {
    leftHand.reset(GameObjectHelper::getChildComponentByName<wc::Animator>(gameObject(), "LeftHand"));
    rightHand.reset(GameObjectHelper::getChildComponentByName<wc::Animator>(gameObject(), "RightHand"));
    handsVFXsObj.reset(GameObjectHelper::getChildByName(gameObject(), "HandsVFXs"));
    if (handsVFXsObj) {
        const std::pair<AnimalType, const char*> vfxs[] = {{AnimalType::Gorilla, "GorillaReleaseVFX"},
                                                           {AnimalType::Elephant, "ElephantReleaseVFX"},
                                                           {AnimalType::Eagle, "EagleReleaseVFX"}};
        for (auto& [type, name] : vfxs) {
            wc::GameObject* child = GameObjectHelper::getChildByName(handsVFXsObj.get(), name);
            wc::ParticleSystem* ps = child ? child->getComponent<wc::ParticleSystem>() : nullptr;
            // An effect that is missing or has no particle system gets no map entry, so users of
            // the map look it up with find and accept a miss.
            if (!ps) continue;
            animalsVFXsDic[type].reset(ps);
            child->setActive(false);
        }
    }
    if (throwPosObj) throwPosObj->setActive(false);
}

void Player::initAnimalsPrefabs() {
    ActiveSceneGuard guard(gameObject()->scene());
    // Copies live hidden under a hidden holder, so none of them ever starts.
    wc::GameObject* holder = GameObjectHelper::getChildByName(gameObject(), kTemplatesHolder);
    // Later rebuilds find the first holder by its name and reuse it.
    if (!holder) {
        holder = wc::GameObject::create(kTemplatesHolder, gameObject()->scene());
        holder->setParent(gameObject(), false);
        holder->setActive(false);
    }
    const std::pair<AnimalType, wc::Ref<CalledAnimal>*> slots[] = {
        {AnimalType::Eagle, &eaglePrefab}, {AnimalType::Gorilla, &gorillaPrefab}, {AnimalType::Elephant, &elephantPrefab}};
    for (auto& [type, slot] : slots) {
        std::shared_ptr<wc::Template> tpl = GameSettings::GetActiveAnimalPrefabByType(type);
        // A kind without a template keeps the copy it already has.
        if (!tpl) continue;
        wc::GameObject* copy = wc::instantiate(*tpl, holder->transform());
        if (!copy) continue;
        copy->setActive(false);
        // The old copy goes only after the new one exists, so a failed instantiate leaves the slot
        // usable. An old object in another scene is not destroyed, only replaced in the slot.
        if (*slot && (*slot)->gameObject()->scene() == gameObject()->scene()) wc::Engine::destroy((*slot)->gameObject());
        slot->reset(mainComponentOf(copy, type));
    }
    // Fresh copies carry the materials of their templates, so an active power-up has to be put on
    // again.
    if (powerUpActivated) applyPowerUpMaterials();
}

void Player::OnPowerUpActivate() {
    Player* p = current();
    // The flag makes repeated calls harmless and also tells a later rebuild to dress its new
    // copies.
    if (!p || p->powerUpActivated) return;
    p->powerUpActivated = true;
    p->applyPowerUpMaterials();
}

void Player::applyPowerUpMaterials() {
    giveMaterial(gorillaPrefab.get(), powerUpMaterial(AnimalType::Gorilla));
    giveMaterial(elephantPrefab.get(), powerUpMaterial(AnimalType::Elephant));
    giveMaterial(eaglePrefab.get(), powerUpMaterial(AnimalType::Eagle));
}

void Player::OnAnimalSelected(AnimalType animalType) {
    Player* p = current();
    if (!p) return;
    // Stored before the idle is looked up, so a kind without one is recorded as well.
    p->curAnimalType = animalType;
    const char* state = idleStateOf(animalType);
    // Leaving here also keeps the "Animal" parameter as it was. Of the kinds that pass, the bees
    // are the only one besides the three animals, which is why the last case below can be a plain
    // 4.
    if (!state) return;
    // "Animal" picks the idle the hands' throw returns to (1 gorilla .. 4 bees gun).
    const int animal = animalType == AnimalType::Gorilla ? 1 : animalType == AnimalType::Elephant ? 2
                       : animalType == AnimalType::Eagle ? 3 : 4;
    for (wc::Animator* hand : {p->leftHand.get(), p->rightHand.get()}) {
        if (!hand) continue;
        hand->setInt("Animal", animal);
        hand->crossFadeInFixedTime(state, 0.15f);
    }
}

void Player::setHandsReleaseTrigger() {
    if (leftHand) leftHand->setTrigger("ReleaseAction");
    if (rightHand) rightHand->setTrigger("ReleaseAction");
}

void Player::showAnimalUseVFX(wc::ParticleSystem* ps) {
    if (!ps) return;
    // The object is hidden at setup, so it must be active before it can play. Stop and clear then
    // remove particles of the previous use, and a quick second call starts from the beginning.
    ps->gameObject()->setActive(true);
    ps->stop(true);
    ps->clear(true);
    ps->play(true);
}

// The buttons are the source of the selection; `curAnimalType` merely records what
// OnAnimalSelected was last given.
AnimalType Player::getCurrentAnimalType() const { return AnimalButton::GetCurAnimalType(); }

// --- the call ---

bool Player::callGuardsPass() const {
    // A detonator press blocks calls for the rest of its frame, because the late update clears the
    // flag only after the tap test.
    return !wasControllerPress && GameController::GameStarted && !UIManager::IsUIClick();
}

void Player::tapTest() {
    if (!wc::Input::pointerDown() || !callGuardsPass()) return;
    throwDynamite();
}

// The finger has just been lifted, so there is no press to test for; the other conditions are the
// same as for a tap.
void Player::onAnimalButtonSwipe() {
    if (callGuardsPass()) throwDynamite();
}

// Finds the target point and starts the gesture. No charge is spent here: the animal appears 0.1 s
// later in releaseThrow, which may still refuse. Targets are sought in three steps: the first
// solid hit, a plane ahead of the camera, and for the gorilla a helper collider that overrides
// both.
void Player::throwDynamite() {
    const AnimalType type = getCurrentAnimalType();
    if (isThrowing || type == AnimalType::None) {
        // With nothing selected the player gets a hint, while a tap during a running throw is
        // dropped silently.
        if (type == AnimalType::None) AnimalButton::TryIndicateUnchargedBtn();
        return;
    }
    // Cleared so that an object from an earlier throw cannot decide the gorilla check below when
    // this ray hits nothing.
    throwRaycastHitObj.reset();
    if (!camera) return;
    const wc::Vec2 screen = wc::Input::pointerPosition();
    const wc::Ray ray = camera->screenPointToRay(wc::Vec3(screen.x, screen.y, 0));
    bool hasTarget = false;
    wc::RaycastHit hit;
    if (wc::Physics::raycast(ray, hit, kRayLength, wc::Physics::kAllLayers, wc::QueryTriggerInteraction::Ignore)) {
        throwPos = hit.point;
        throwRaycastHitObj.reset(hit.gameObject());
        hasTarget = true;
    } else if (wc::Camera* main = wc::Camera::main() ? wc::Camera::main() : camera.get()) {
        // A tap on the open sky still gets a point, on a plane 50 units ahead and square to the
        // view.
        const wc::Vec3 fwd = main->transform()->forward();
        const wc::Plane plane(fwd, main->transform()->position() + fwd * 50.f);
        float enter = 0;
        if (plane.raycast(ray, enter)) {
            throwPos = ray.point(enter);
            hasTarget = true;
        }
    }
    if (type == AnimalType::Gorilla) {
        wc::RaycastHit helper;
        // This second ray sees only the helper layer and accepts triggers, which the first one
        // ignored. Its hit replaces the first one even when something else is nearer.
        if (wc::Physics::raycast(ray, helper, kRayLength, wc::Layers::mask({"CharactersHelperCollider"}),
                                 wc::QueryTriggerInteraction::Collide)) {
            wc::GameObject* go = helper.gameObject();
            Character* c = go->getComponentInParent<Character>();
            // A living character that is not a ragdoll takes the gorilla at the point hit on its
            // helper collider. Otherwise a level marker may supply its own point, and if there is
            // none the earlier target stays.
            if (c && !c->usesRagdoll() && !c->isDead) {
                throwPos = helper.point;
                throwRaycastHitObj.reset(go);
                hasTarget = true;
            } else if (GorillaSpawnHelperTrigger* t = go->getComponentInParent<GorillaSpawnHelperTrigger>()) {
                throwPos = t->spawnPoint();
                throwRaycastHitObj.reset(go);
                hasTarget = true;
            }
        }
    }
    if (!hasTarget) return;
    if (type == AnimalType::Gorilla) {
        // After the plane fallback there is no hit object, and this check is passed over.
        if (throwRaycastHitObj && throwRaycastHitObj->getComponentInParent<IgnoreGorillaSpawn>()) return;
        // A gorilla needs something below it to land on. The ray starts 0.1 higher because the
        // point usually lies right on a surface: for y = 2 it starts at 2.1, where the surface
        // itself can be hit.
        if (!wc::Physics::raycast(wc::Ray(throwPos + wc::Vec3(0, 0.1f, 0), wc::Vec3(0, -1, 0)))) return;
    }
    // Blocks further calls until onThrowEnd, 0.3 s from now, so `throwPos` cannot be replaced by
    // another tap before the release at 0.1 s.
    isThrowing = true;
    if (rightHand && rightHand->hasState(0, "Throw")) rightHand->play("Throw", 0, 0);
    wc::Ref<Player> self(this);
    wc::Tweens::delayedCall(0.1f, [self] {
        if (self) self->releaseThrow();
    }).setTarget(this);
    wc::Tweens::delayedCall(0.3f, [self] {
        if (self) self->onThrowEnd();
    }).setTarget(this);
}

void Player::onThrowEnd() {
    // Ends the gesture even when the release refused to spawn anything, so the next tap is
    // accepted.
    if (!isThrowing) return;
    isThrowing = false;
    if (dynamiteInHandObj) dynamiteInHandObj->setActive(true);
}

void Player::releaseThrow() {
    // The level may have ended in the 0.1 s since the tap.
    if (levelEnded()) return;
    // The kind is read again, not remembered from the tap, so a button changed in between decides
    // what is released at the stored point.
    switch (getCurrentAnimalType()) {
        case AnimalType::Eagle: releaseEagle(); break;
        case AnimalType::Elephant: releaseElephant(); break;
        case AnimalType::Gorilla: releaseGorilla(); break;
        default: break;  // bees fire from their gun
    }
}

// The caller must pass a valid prefab and check the result. The copy comes from a hidden template,
// so the callers place it first and then activate it.
CalledAnimal* Player::spawnCopy(CalledAnimal* prefab) {
    ActiveSceneGuard guard(gameObject()->scene());
    wc::InstantiateOptions o;
    CalledAnimal* a = wc::instantiate(*prefab, o);
    return a;
}

// The order is shared by the three releases: place the copy, show it, give it the power-up, start
// it, and only then spend the charge and announce it. Each early return above that point costs the
// player nothing.
void Player::releaseEagle() {
    if (!eaglePrefab || !throwPosObj) return;
    CalledAnimal* eagle = spawnCopy(eaglePrefab.get());
    if (!eagle) return;
    eagle->transform()->setPosition(throwPosObj->transform()->position());
    eagle->gameObject()->setActive(true);
    if (GameController::IsPowerUpActive()) eagle->activatePowerUp();
    eagle->launchAtPos(throwPos);
    onAnimalUse(AnimalType::Eagle);
    if (auto* e = dynamic_cast<Eagle*>(eagle)) AnimalsLevelingController::OnEagleSpawn(e);
    AnimalsEventsManager::TriggerManager::TriggerEagleSpawn(eagle);
    wc::Audio::play(soundOf(AnimalType::Eagle));
}

void Player::releaseElephant() {
    if (!elephantPrefab) return;
    // In a chase the ground is taken at height 0. Elsewhere it is the current zone's height plus
    // 0.02: a zone at 5 gives 5.02. Without a zone no elephant is called.
    float h = 0;
    if (!ChasingMode::IsActive()) {
        ActionZone* zone = ActionsZonesManager::curZone();
        if (!zone) return;
        h = zone->transform()->position().y + 0.02f;
    }
    // Target and start share one height, which keeps the charge level whatever the tap hit.
    throwPos.y = h;
    wc::Transform* cam = wc::Camera::main() ? wc::Camera::main()->transform() : camera ? camera->transform() : transform();
    const wc::Vec3 camFwd = cam->forward();
    wc::Vec3 toTap = throwPos - cam->position();
    if (glm::dot(toTap, toTap) > 1e-8f) toTap = glm::normalize(toTap);
    // Picks the side of the player opposite the tap, so the charge crosses the view. With the
    // camera looking along +Z and its right along +X, a tap toward (0.6, 0, 0.8) gives a Y of -0.6
    // and side -1, a start 3 units to the left. A tap straight ahead gives 0 and also -1.
    const float side = glm::cross(toTap, wc::Vec3(camFwd.x, 0, camFwd.z)).y > 0 ? 1.f : -1.f;
    CalledAnimal* prefab = elephantPrefab.get();
    const wc::Vec3 r = cam->right();
    const wc::Vec3 rig = transform()->position();
    // Only the horizontal parts of the camera's right axis are used; the height comes from `h`.
    const wc::Vec3 start(rig.x + prefab->offsetFromPlayer * side * r.x, h, rig.z + prefab->offsetFromPlayer * side * r.z);
    CalledAnimal* elephant = spawnCopy(prefab);
    if (!elephant) return;
    shakeCamera(2, 0.3f, 0);
    elephant->transform()->setPosition(start);
    wc::Vec3 dir = throwPos - start;
    if (glm::dot(dir, dir) > 1e-8f) dir = glm::normalize(dir);
    dir.y = 0;
    // A target right at the start gives no direction, and the copy then keeps its own rotation.
    if (glm::dot(dir, dir) > 1e-8f) elephant->transform()->setRotation(wc::lookRotation(dir));
    elephant->gameObject()->setActive(true);
    if (GameController::IsPowerUpActive()) elephant->activatePowerUp();
    onAnimalUse(AnimalType::Elephant);
    if (auto* e = dynamic_cast<Elephant*>(elephant)) AnimalsLevelingController::OnElephantSpawn(e);
    AnimalsEventsManager::TriggerManager::TriggerElephantSpawn(elephant);
    wc::Audio::playAt(soundOf(AnimalType::Elephant), elephant->transform()->position());
}

void Player::releaseGorilla() {
    if (!gorillaPrefab) return;
    wc::RaycastHit ground;
    // Searches again from 10 units above the target, so a point on a wall or a character becomes
    // the first solid surface below that height. For y = 1 the ray starts at 11.
    if (!wc::Physics::raycast(wc::Ray(throwPos + wc::Vec3(0, 10, 0), wc::Vec3(0, -1, 0)), ground, kRayLength,
                              wc::Physics::kAllLayers, wc::QueryTriggerInteraction::Ignore))
        return;
    throwPos = ground.point;
    if (ChasingMode::IsActive()) {
        throwPos.y = 0;  // the road has no zones
    } else {
        wc::GameObject* hitObj = ground.gameObject();
        if (hitObj->layer() == wc::Layers::nameToLayer("Bike")) return;  // no zone on a bike outside a chase
        ActionZone* zone = hitObj->getComponentInParent<ActionZone>();
        // The surface must belong to the current zone; a hit in a neighbouring zone, or on
        // something outside any zone, calls nothing.
        if (!zone || zone != ActionsZonesManager::curZone()) return;
        // The zone's own height replaces that of the hit, so a gorilla called on top of an object
        // in the zone still starts at the zone's level.
        throwPos.y = zone->transform()->position().y;
    }
    CalledAnimal* gorilla = spawnCopy(gorillaPrefab.get());
    if (!gorilla) return;
    gorilla->transform()->setPosition(throwPos);
    gorilla->gameObject()->setActive(true);
    if (GameController::IsPowerUpActive()) gorilla->activatePowerUp();
    gorilla->init();
    // Adds a random turn after init, with the default range between -45 and 45 degrees, so
    // repeated calls do not look alike.
    const float angle = wc::Random::range(-gorillaRandRotYRange, gorillaRandRotYRange);
    gorilla->transform()->rotate(wc::Vec3(0, angle, 0), false);
    onAnimalUse(AnimalType::Gorilla);
    if (auto* g = dynamic_cast<Gorilla*>(gorilla)) AnimalsLevelingController::OnGorillaSpawn(g);
    AnimalsEventsManager::TriggerManager::TriggerGorillaSpawn(gorilla);
    wc::Audio::playAt(soundOf(AnimalType::Gorilla), gorilla->transform()->position());
}

void Player::onAnimalUse(AnimalType animalType) {
    // Reached only after a copy was made, so a refused call keeps its charge. Kinds without an
    // effect in the map still get the hand gesture.
    AnimalButton::Use(animalType);
    setHandsReleaseTrigger();
    auto it = animalsVFXsDic.find(animalType);
    if (it != animalsVFXsDic.end()) showAnimalUseVFX(it->second.get());
}

void Player::onBeesShoot() {
    // The bees have no effect of their own in the map and borrow the eagle's.
    auto it = animalsVFXsDic.find(AnimalType::Eagle);
    if (it != animalsVFXsDic.end()) showAnimalUseVFX(it->second.get());
    // Outside bee mode a shot counts as a use of the Special button; in bee mode shots go
    // uncounted.
    if (!GameController::IsBeeMode) onAnimalUse(AnimalType::Special);
    setHandsReleaseTrigger();
}

// --- detonator ---

bool Player::canExplode() const {
    // The scene search comes last, so it is skipped when one of the two flags already rules the
    // explosion out.
    return !Dynamite::isExploding() && !isExplodeActivating && wc::GameObject::findObjectOfType<Dynamite>() != nullptr;
}

void Player::onExpControllerButtonPress() {
    if (isExplodeActivating) return;
    isExplodeActivating = true;
    // Keeps the same press from also calling an animal in this frame.
    wasControllerPress = true;
    wc::Ref<Player> self(this);
    // Half a second must pass before another press is taken; the target ties the call to the rig,
    // whose destruction cancels it.
    wc::Tweens::delayedCall(0.5f, [self] {
        if (self) self->onExplodeActivatingEnd();
    }).setTarget(this);
}

}  // namespace game
