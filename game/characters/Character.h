#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "engine/tween/Tween.h"
#include "game/characters/EagleDragable.h"
#include "game/util/GSMinMaxFloat.h"

namespace wc {
class Animator;
class Collider;
class Material;
class Puppet;
class Rigidbody;
struct Collision;
}  // namespace wc

namespace game {

class ActionZone;
class Bee;
class CharacterProp;
class CharactersFaceController;
class Elephant;
class IFlyAnimal;
class SkunkIslandCageAnimal;

// Base of every human of a level. Every character is in `allChars` from its creation to
// its destruction, dead, frozen and hidden ones included; other parts poll that list and
// read the flags. State lives in independent flags, each transition guarded by its flag.
class Character : public EagleDragable {
public:
    // One object shown, hidden or dropped once the damage reaches a total (or at death).
    struct AddonActivateObjsData {
        wc::Ref<wc::GameObject> activateObject;
        bool moveActivateObjectToScene = true;
        static void describe(wc::RecordBuilder<AddonActivateObjsData>& b);
    };
    struct DamageActionData {
        float damage = -1;  // negative: at death
        float probability = 100;
        wc::Ref<wc::GameObject> activateObject;
        wc::Ref<wc::GameObject> deactivateObject;
        std::vector<AddonActivateObjsData> addonActivateObjects;
        std::vector<wc::Ref<wc::GameObject>> addonDeactivateObject;
        bool moveActivateObjectToScene = true;
        bool addPhysImpulse = true;
        bool released = false;  // run-time only
        static void describe(wc::RecordBuilder<DamageActionData>& b);
    };
    struct DeadObjMatData {
        wc::Ref<wc::GameObject> gameObject;
        std::vector<wc::AssetRef<wc::Material>> materials;
        static void describe(wc::RecordBuilder<DeadObjMatData>& b);
    };

    static const std::vector<Character*>& allChars() { return allChars_; }
    static inline const wc::Vec3 ZeroVec{0, 0, 0};

    // --- tuned on the template ---
    float initLifes = 10;
    float eagleHeadHitDamageMultiplier = 1;
    GSMinMaxFloat gorillaDamageRelease{8888, 8888};
    int numBeesStingsToPanic = 7;
    GSMinMaxFloat beesStingPanicTime{2.5f, 4};
    wc::AssetRef<wc::Material> generalDeadMaterial;
    std::vector<DeadObjMatData> deadMaterialsData;
    float walkSpeed = 0.55f;
    GSMinMaxFloat panicRunSpeedVal{4, 5};
    std::vector<DamageActionData> damageActions;

    // --- run-time state ---
    float elapsedFromOutOfLandCheck = 0;
    float lifes = 10;
    float totalDamage = 0;
    int numBeesStings = 0;
    bool isGood = false;
    bool isDead = false;
    bool freezed = false;
    bool isGettingUp = false;
    bool isToxicated = false;
    bool isHolded = false;
    bool isPanicRun = false;
    bool isInAction = false;
    bool isHittingPlayer = false;
    bool isInjured = false;
    bool wasGameFinished = false;
    bool wasReleasedByFlyAnimal = false;
    // Set by a kind before the base creation runs: its bodies stay uninterpolated.
    bool ignoreRigidbodyInterpolation = false;
    float explodeElapsed = 0;
    float timeCantGetUp = 0;
    float panicRunSpeed = 0;
    float leftPanicTime = 0;
    int numGetUpAnims = 0;
    int numFlyAnimalsCathed = 0;
    // The birds holding it (their instance ids): a release is matched against these.
    std::vector<int> flyAnimalsCatchers;
    std::string curGettingUpAnimName;
    // The stand-up states the animator has ("StandUp1".."StandUp99", gaps allowed).
    std::vector<std::string> getUpAnimNames;
    float initPinWeight = 1, initMuscleWeight = 1;
    int actionZoneUID = 0;
    wc::Vec3 initPos{0, 0, 0};
    GSMinMaxFloat catchedPlayDamageSoundInterval{1, 2};
    float leftToPlayCatchPainSound = 100000;

    wc::Ref<wc::Animator> animator;
    wc::Ref<wc::Puppet> ragwell;
    wc::Ref<wc::Transform> hipsTransform;
    wc::Ref<wc::Rigidbody> headBody;
    wc::Ref<wc::Collider> helperCollider;
    wc::Ref<CharactersFaceController> faceController;
    wc::Ref<ActionZone> actionZone;
    wc::Ref<Character> prevKnockDownChar;
    std::vector<wc::Ref<wc::Rigidbody>> allBodies;
    std::vector<wc::Ref<wc::Collider>> allColliders;
    std::vector<wc::Ref<CharacterProp>> characterProps;

    // The hips position as of the character's last unfrozen frame.
    wc::Vec3 hipsPos() const { return lastHipsPos; }
    wc::Vec3 lastHipsPos{0, 0, 0};

    // --- virtual operations, in slot order ---
    void onCreate() override;
    void onDestroy() override;
    void onUpdate() override;
    virtual bool usesRagdoll() const { return usesRagdoll_; }
    virtual void setUsesRagdoll(bool on);
    virtual void onRagwellInited();
    virtual void onFlyAnimalShootWillHit(IFlyAnimal* flyAnimal) {}
    virtual void onElephantAnimalWillHit(Elephant* elephant) {}
    virtual bool isUpperBodyInPanicAnim();
    void onStart() override;
    // Also hears the contacts of every ragdoll body, through the body relays.
    void onContactEnter(const wc::Collision& collision) override;
    virtual void onExplode();
    virtual void onCatchedByFlyAnimal(IFlyAnimal* flyAnimal, bool isHeadStick);
    virtual void onReleasedByFlyAnimal(IFlyAnimal* flyAnimal);
    virtual void checkStandUp();
    virtual void kill();
    virtual void hitPlayer();
    virtual void tryPlayerKill();
    virtual void setDeadMaterials(bool force);
    virtual void recieveDamage(float damage, bool knockOff);
    virtual void recieveDamage(float damage);
    virtual void updateSounds();
    virtual void playDamageSound();
    virtual void playBeeDamageSound();
    virtual void checkForDead();
    virtual void freeze();
    virtual void unfreeze();
    virtual void onGetUpEnd();
    virtual void checkGettingUpEnd();
    virtual void onGameFinished();
    virtual void onSkunkToxicate(SkunkIslandCageAnimal* skunk, float damage, float toxicateRunTime);
    virtual void onHolded(wc::Transform* holdTransform);
    virtual void startPanicRun(float panicRunTime, bool setAngryFace, bool playPanicSound);
    virtual void updatePanicRun();
    virtual void onPanicRunEnd();
    virtual void onGorillaHitEnd();
    void onFixedUpdate() override;
    virtual void checkFall();
    virtual void checkCantGetUp();

    // --- plain operations ---
    bool isWalkAnimPlaying();
    void updateDamage();
    bool removeCharacterProp(CharacterProp* prop);
    std::vector<CharacterProp*> getHoldableByGorillaProps();
    void onElephantHit(wc::Component* elephantComp, const wc::Vec3& hitPos, const wc::Vec3& elephantMoveDir,
                       float damage, float throwAwayPowerMul);
    void addBeeSting(Bee* bee, int numStings);
    void throwOutFromGorillaHit();
    void addRagdollForce(const wc::Vec3& force, const wc::Vec3& forcePos);
    void fixMusclePositions();
    void addBruise(const wc::Vec3& bruisePos = wc::Vec3(0)) {}

    // The run-wide out-of-land manager, made once the first scene of a run has loaded.
    static void onClassInit();
    static void installStartupHook();
    static void resetStatics();

protected:
    // Plays `state` on the first layer that has it, at a random normalized time.
    void playRandomTime(const std::string& state);
    void crossFadeSeconds(const std::string& state, float seconds, int layer = -1);
    // The player's position; false when there is no player.
    static bool playerPos(wc::Vec3& out);
    bool nearPlayerHorizontally(float dist) const;
    void turnToPlayer();
    // Lives left as a share of the starting lives; 1 for a character tuned with none.
    float lifesFraction() const;
    // `dir` turned toward world up by `radians` (up itself once it would pass it).
    static wc::Vec3 turnTowardUp(const wc::Vec3& dir, float radians);
    void forEachBody(const std::function<void(wc::Rigidbody&)>& fn) const;

private:
    void setUpBodies();
    void blendWeights(float pinFrom, float muscleFrom, float pinTo, float muscleTo, float seconds);
    void finishWeightBlends();
    void getUp();
    void reseatUnderBody();
    void applyInjury();
    void carryOutDamageAction(DamageActionData& a);
    bool bodiesAtRest() const;
    void setPinAndMuscle(float pin, float muscle);

    bool usesRagdoll_ = false;
    bool bodiesSetUp_ = false;

public:
    // Bookkeeping of the damage, rest, hold and sound steps.
    bool damageCalcWasDead = false;
    float damageCalcWasLifes = 10;
    wc::Vec3 animatorHipsDV{0, 0, 0};
    wc::Vec3 animatorThisDV{0, 0, 0};
    wc::Tween ragwellTween1, ragwellTween2;
    float noMoveElapsed = 0, hipsNoMoveElapsed = 0, hipsDMove = 0;
    wc::SoundHandle panicSoundResult;
    float lastDamageSoundPlayTime = -100;
    wc::Ref<wc::Component> lastHitElephantComp;
    wc::Ref<wc::Transform> holdTransform;
    wc::Ref<wc::Rigidbody> holdBody;
    int wasHoldBodyLayer = 0;

private:

    static inline std::vector<Character*> allChars_;
    static inline uint32_t checkFallRayMask = 0;
    static inline wc::Ref<wc::GameObject> outOfLandManager_;
};

}  // namespace game
