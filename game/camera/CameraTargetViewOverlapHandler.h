#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

// Keeps the view from its object to a target clear: scenery on the hideable layers that
// the line of sight crosses (or that sits inside a small trigger sphere around the
// object) is drawn with the see-through material, or hidden when there is none.
class CameraTargetViewOverlapHandler : public wc::Component {
public:
    static constexpr int kMaxHits = 1000;
    static constexpr int kMaxMaterials = 15;  // see-through tables for 0..14 materials

    wc::Ref<wc::Transform> target;
    wc::AssetRef<wc::Material> hiddenObjectsMat;
    uint32_t hideableObjectsLayersMask = 0;
    float sphereTriggerRad = 0.2f;

    std::vector<wc::Ref<wc::Renderer>> hidedRenderers;
    std::vector<std::vector<std::shared_ptr<wc::Material>>> initMaterials;  // parallel to hidedRenderers
    std::vector<wc::Ref<wc::GameObject>> hittedHideableObjects;
    std::vector<std::vector<std::shared_ptr<wc::Material>>> hiddenObjectsMats;
    std::vector<wc::RaycastHit> hits;
    wc::Ref<wc::SphereCollider> sphereCollider;

    void init();

    void onCreate() override;
    void onTriggerEnter(wc::Collider* other) override;
    void onTriggerExit(wc::Collider* other) override;
    void onLateUpdate() override;

private:
    bool hideable(const wc::GameObject* go) const;
    int castToTarget();
    void restoreAll();
    void seeThrough(wc::GameObject* go);
    void hide(wc::GameObject* go);
    bool listed(const wc::Renderer* r) const;
    bool tooManyLogged_ = false;
};

}  // namespace game
