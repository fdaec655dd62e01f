#pragma once
#include <set>
#include <vector>

#include "game/animals/Gorilla.h"

namespace game {

// A weaker gorilla that lands beside the called one: its ground hits only damage, at a
// fifth of the rate with four tenths of the reach and force; it grabs and throws nothing.
class GorillaInGroup : public wc::Component {
public:
    using DeadObjMatData = Gorilla::DeadObjMatData;
    static const std::set<GorillaInGroup*>& AllGorillas() { return all_; }
    static constexpr float kCopyShare = 0.4f;
    static constexpr float kDamageShare = 0.2f;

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
    wc::Ref<Character> holdEnemy;  // never set: a copy holds nothing
    bool hittedByEnemy = false;

    // One copy of the active gorilla skin's group template (recoloured, or a plain copy under
    // the power-up), or none.
    static GorillaInGroup* GetNew(int sizeIDx);

    void init();
    void onGrabEnemyAnimStart() {}
    void grabEnemy() {}
    void activatePowerUp() {}
    void onAnimHitGround();
    void onHitAnimEnd();
    void onGorillaActionEnd();
    void onHit(const wc::Vec3& hitDir, float power);
    virtual void setDeadMaterials();

    void onCreate() override;
    void onDestroy() override;

private:
    static inline std::set<GorillaInGroup*> all_;
    static inline wc::Collider* hColliders_[Gorilla::kMaxHitColliders] = {};
};

}  // namespace game
