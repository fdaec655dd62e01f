/*
 * Supplies group animals by cloning hidden base objects cached by animal ID and size tier.
 * NewGroupCopy chooses the route: a plain template copy under the power-up, otherwise instance,
 * which builds and recolours a base when its slot is empty and clones it. Bases are marked
 * persistent and are destroyed by ClearCache, while resetStatics only drops the references to
 * them.
 */
#include "game/animals/GroupAnimalsVisualManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/render/Body.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/animals/AnimalsLevelingController.h"
#include "game/cycle/GameController.h"
#include "game/player/CalledAnimal.h"
#include "game/settings/AnimalDescription.h"
#include "game/settings/GameSettings.h"

namespace game {

wc::GameObject* GroupAnimalsVisualManager::NewGroupCopy(AnimalType type, CalledAnimal* fallbackTemplate, int sizeIDx) {
    AnimalDescription* desc = GameSettings::GetActiveAnimalDescByType(type);
    wc::Ref<CalledAnimal> fallback(fallbackTemplate);
    auto makeSource = [desc, fallback]() -> wc::GameObject* {
        // The fallback is used both when no group template is set and when instantiating it gives
        // null.
        if (desc && !desc->prefabGroup.path().empty())
            if (wc::GameObject* go = wc::instantiate(desc->prefabGroup)) return go;
        return fallback ? wc::instantiate(*fallback->gameObject()) : nullptr;
    };
    // Tested before desc, because under the power-up the fallback template can serve without a
    // description.
    if (GameController::IsPowerUpActive()) return makeSource();
    if (!desc) return nullptr;
    return instance(desc->animalID, makeSource, sizeIDx);
}

void GroupAnimalsVisualManager::ClearCache() {
    for (auto& [id, slots] : cachedBases_)
        for (auto& s : slots)
            if (s) wc::destroy(s.get());
    cachedBases_.clear();
}

void GroupAnimalsVisualManager::recolour(wc::GameObject* base, const std::string& animalID, int level) {
    AnimalsLevelingController* c = AnimalsLevelingController::current();
    // Without a controller, an ID or a matching table row the base keeps its original colours, and
    // instance still caches it.
    if (!c || animalID.empty()) return;
    const GroupAnimalsData& table = c->groupAnimalsConfiguration;
    auto it = std::find_if(table.groupAnimalsConfiguration.begin(), table.groupAnimalsConfiguration.end(),
                           [&](const GroupAnimalData& d) { return d.animalID == animalID; });
    if (it == table.groupAnimalsConfiguration.end()) return;
    const float hue = level == 0 ? it->sHUE : level == 1 ? it->mHUE : it->lHUE;
    const wc::Color tone = level == 0 ? it->sTone : level == 1 ? it->mTone : it->lTone;
    std::shared_ptr<wc::Shader> shader = wc::Shader::find(table.shader);
    // A base copied from a hidden template has not built its body yet (bodies build when
    // created): build it now so its skinned renderer is there to recolour.
    for (wc::Body* b : base->getComponentsInChildren<wc::Body>(true))
        if (!b->renderer()) b->build();
    // One recoloured copy per material met in this base.
    std::map<const wc::Material*, std::shared_ptr<wc::Material>> made;
    for (wc::SkinnedMeshRenderer* r : base->getComponentsInChildren<wc::SkinnedMeshRenderer>(true)) {
        std::vector<std::shared_ptr<wc::Material>> mats = r->sharedMaterials();
        for (auto& m : mats) {
            if (!m) continue;
            auto& copy = made[m.get()];
            if (!copy) {
                // Changes go to a copy because other objects may share the original. It keeps its
                // own shader when the lookup found none.
                copy = wc::Material::copy(*m);
                if (shader) copy->setShader(shader);
                copy->setFloat("_HUE", hue);
                copy->setColor("_ToneColor", tone);
            }
            m = copy;
        }
        // The swaps were made in a local list, so they take effect only once it is written back.
        r->setSharedMaterials(mats);
    }
}

wc::GameObject* GroupAnimalsVisualManager::instance(const std::string& animalID,
                                                    const std::function<wc::GameObject*()>& makeBase, int level) {
    // Keeps the array index valid: tier 5 uses slot 2 and tier -1 uses slot 0.
    level = std::clamp(level, 0, 2);
    auto& slot = cachedBases_[animalID][size_t(level)];
    // If makeBase fails the slot stays empty, so the next call tries again.
    if (!slot) {
        wc::GameObject* base = makeBase ? makeBase() : nullptr;
        if (!base) return nullptr;
        base->markPersistent();
        base->setActive(false);
        recolour(base, animalID, level);
        slot = base;
    }
    wc::GameObject* copy = wc::instantiate(*slot.get());
    // The clone comes from an inactive base, so it has to be switched on here.
    if (copy) copy->setActive(true);
    return copy;
}

}  // namespace game
