/*
 * Takes the stings carried by the settings' model and puts a copy of each on the matching humanoid
 * bone of the characters listed in the action zones. The bones are resolved once on the model into
 * sting and bone pairs, and that list is then replayed on each character's own rig. The two
 * skeletons therefore have to agree only on the humanoid bone mapping, not on transform names or
 * hierarchy.
 */
#include "game/cycle/BeeStingsCopier.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/settings/GameSettings.h"
#include "game/level/ActionZone.h"
#include "game/player/StingObject.h"

namespace game {
namespace {

// Each sting with the bone its mark sits on, when that bone is one of the model's.
std::vector<std::pair<StingObject*, wc::HumanBone>> stingsOnBones(wc::Animator& model,
                                                                  const std::vector<StingObject*>& stings) {
    // A sting knows only its parent transform, so the lookup is built from transform to bone.
    // Bones the model does not have are left out.
    std::map<wc::Transform*, wc::HumanBone> boneOf;
    for (int i = 0; i < wc::kHumanBoneCount; ++i)
        if (wc::Transform* t = model.boneTransform(wc::HumanBone(i))) boneOf[t] = wc::HumanBone(i);
    std::vector<std::pair<StingObject*, wc::HumanBone>> out;
    for (StingObject* s : stings) {
        // Only the direct parent counts: a sting nested deeper below a bone is dropped without a
        // message.
        auto it = boneOf.find(s->transform()->parent());
        if (it != boneOf.end()) out.emplace_back(s, it->second);
    }
    return out;
}

void copyOnto(Character& c, const std::vector<std::pair<StingObject*, wc::HumanBone>>& stings) {
    wc::Animator* rig = c.gameObject()->getComponentInChildren<wc::Animator>();
    if (!rig) return;
    for (auto& [sting, bone] : stings) {
        wc::Transform* t = rig->boneTransform(bone);
        if (!t) continue;
        wc::GameObject* copy = wc::instantiate(*sting->gameObject(), t, false);
        // Switched on once, a mark records its size and hides itself.
        if (copy && !copy->activeSelf()) copy->setActive(true);
    }
}

}  // namespace

bool BeeStingsCopier::copyToZoneCharacters() {
    GameSettings* settings = GameSettings::config();
    wc::Animator* model = settings ? settings->beesStingsObjAnimator() : nullptr;
    if (!model) {
        wc::Log::warn("bee mode: no sting model; the bee-mode set-up stops before the stings");
        return false;
    }
    std::vector<StingObject*> stings = model->gameObject()->getComponentsInChildren<StingObject>(true);
    if (stings.empty()) {
        wc::Log::warn("bee mode: the sting model carries no sting; the bee-mode set-up stops before the stings");
        return false;
    }
    const auto onBones = stingsOnBones(*model, stings);
    for (ActionZone* zone : ActionZone::allZones())
        for (const wc::Ref<Character>& ref : zone->zoneCharacters)
            if (Character* c = ref.get()) copyOnto(*c, onBones);
    // True says that the model had stings, not that a copy was made: characters without an
    // animator, or without the bone, are passed over silently.
    return true;
}

}  // namespace game
