/*
 * Gathers the children active at creation, hides and shuffles them, then each late frame turns the
 * character's lost lives into a percentage and may show the first two entries as thresholds are
 * crossed. prevCharDamage carries the last percentage between frames.
 */
#include "game/characters/CharacterBruisesManager.h"

#include "engine/core/Random.h"
#include "game/characters/Character.h"
#include "game/util/ArrayTools.h"

namespace game {

void CharacterBruisesManager::onCreate() {
    wc::GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i)
        if (go->child(i)->activeSelf()) bruisesObjs.emplace_back(go->child(i));
    // Children already inactive never enter the list, so they can't be picked later.
    for (int i = 0; i < go->childCount(); ++i) go->child(i)->setActive(false);
    character = go->parent() ? go->parent()->getComponentInParent<Character>() : nullptr;
    ArrayTools::RandomSort(bruisesObjs);
}

void CharacterBruisesManager::onLateUpdate() {
    Character* c = character.get();
    if (!c) return;
    float p = c->initLifes > 0 ? (c->initLifes - c->lifes) / c->initLifes * 100 : 0;
    if (p == prevCharDamage) return;
    // Rolls only on the crossing: with threshold 30, going from 20 to 45 rolls once, from 30 to 45
    // not at all. A jump from 0 to 70 tests both thresholds in the same frame.
    auto tryShow = [&](float threshold, size_t index) {
        if (prevCharDamage < threshold && threshold <= p && bruisesObjs.size() > index &&
            wc::Random::range(0.f, 100.f) <= bruisesProbability)
            if (wc::GameObject* b = bruisesObjs[index].get()) b->setActive(true);
    };
    tryShow(bruise1DamagePerc, 0);
    tryShow(bruise2DamagePerc, 1);
    prevCharDamage = p;
}

void CharacterBruisesManager::activate() {
    if (activated) return;
    activated = true;
    if (bruisesObjs.empty()) return;
    if (wc::GameObject* b = ArrayTools::getRandomItem(bruisesObjs).get()) b->setActive(true);
}

}  // namespace game
