#pragma once
#include <set>
#include <vector>

#include "engine/core/Assets.h"
#include "game/characters/Character.h"
#include "game/player/CalledAnimal.h"

namespace wc {
class Animator;
class Collider;
class Material;
class ParticleSystem;
class Rigidbody;
}  // namespace wc

namespace game {

class HoldableByGorilla;

// The called gorilla: it lands playing "HitGroundAnim", whose events drive it: the grab of
// the nearest enemy (or a prop or a holdable object), the ground hits, the throw, the vanish.
class Gorilla : public CalledAnimal {
public:
    using DeadObjMatData = Character::DeadObjMatData;
    static const std::set<Gorilla*>& AllGorillas() { return all_; }
    // Shared by every gorilla's ground-hit query.
    static constexpr int kMaxHitColliders = 1000;

    wc::Ref<wc::Transform> characterHoldTransform;
    float explosionRad = 2;
    float explosionForceMul = 1;
    float explosionUpwardMultiplier = 1;
    float enemyGrabRad = 5;
    wc::AssetRef<wc::Material> generalDeadMaterial;
    std::vector<DeadObjMatData> deadMaterialsData;

    wc::Ref<wc::Animator> animator;
    wc::Ref<wc::GameObject> hideVfxObj;
    wc::Ref<wc::ParticleSystem> hitVFX;
    std::vector<wc::Ref<wc::Rigidbody>> allBodies;
    bool isDead = false;
    wc::Ref<Character> holdEnemy;
    wc::Ref<HoldableByGorilla> holdableByGorillaObj;
    bool grabedEnemy = false;
    int numGroundHitsReleased = 0;

    void init() override;
    void activatePowerUp() override;

    void onGrabEnemyAnimStart() { grabEnemy(); }
    void grabEnemy();
    void onAnimHitGround();
    void throwOutEnemy();
    void onHitAnimEnd() {}
    void onGorillaActionEnd();
    void onHit(const wc::Vec3& hitDir, float power);
    virtual void setDeadMaterials();

    void onCreate() override;
    void onDestroy() override;

    // Shared with the group copies: the vanish effect outlives the animal by a second.
    static void vanishWithEffect(wc::GameObject* animal, wc::GameObject* hideVfx);
    // Shared with the group copies: a struck gorilla falls as a physics body.
    static void collapse(wc::GameObject* animal, wc::Animator* animator, std::vector<wc::Ref<wc::Rigidbody>>& bodies,
                         const wc::Vec3& hitDir, float power);
    // Shared with the group copies: dead materials from the data, or the general one.
    static void applyDeadMaterials(wc::GameObject* animal, const std::vector<DeadObjMatData>& data,
                                   const std::shared_ptr<wc::Material>& general);
    // Shared with the group copies: animator, effects and bodies taken at the start.
    static void takeParts(wc::GameObject* animal, wc::Ref<wc::Animator>& animator, wc::Ref<wc::GameObject>& hideVfx,
                          wc::Ref<wc::ParticleSystem>& hitVfx, std::vector<wc::Ref<wc::Rigidbody>>& bodies);
    static void playHitVfx(wc::ParticleSystem* vfx);
    static uint32_t groundHitMask();
    static wc::Collider** hitBuffer() { return hColliders_; }

private:
    Character* nearestCharacter() const;
    HoldableByGorilla* nearestHoldable() const;
    void holdCharacter(Character* c);

    static inline std::set<Gorilla*> all_;
    static inline wc::Collider* hColliders_[kMaxHitColliders] = {};
};

}  // namespace game
