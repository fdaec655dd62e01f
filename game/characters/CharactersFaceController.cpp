/*
 * Swaps textures on private copies of the face's materials. onStart pairs each copy with its own
 * texture and each renderer with its copies, while onUpdate watches the character for death and
 * lost lives. Both events go through setFaceTexture, which prefers the dead texture, then the
 * requested one, then the material's own.
 */
#include "game/characters/CharactersFaceController.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"

namespace game {

void CharactersFaceController::onStart() {
    character = gameObject()->getComponentInParent<Character>();
    if (Character* c = character.get()) wasLifes = c->lifes;
    wc::GameObject* face = faceObject.get();
    // Without an angry texture no copies are made, and setFaceTexture then returns without
    // changing anything.
    if (!face || !faceAngryTexture) return;
    for (wc::Renderer* r : face->getComponentsInChildren<wc::Renderer>(true)) {
        std::vector<std::shared_ptr<wc::Material>> copies;
        for (auto& m : r->sharedMaterials()) {
            if (!m) continue;
            auto copy = wc::Material::copy(*m);
            initMatsTexts_.emplace_back(copy, copy->mainTexture());
            copies.push_back(copy);
        }
        r->setSharedMaterials(copies);
        initRendMats_.emplace_back(r, copies);
    }
}

void CharactersFaceController::onUpdate() {
    Character* c = character.get();
    bool dead = !c || c->isDead;
    if (dead != wasDead) {
        // Must precede the setFaceTexture call below, which reads it to choose the dead texture.
        wasDead = dead;
        // Undo a dead-material change on the face.
        for (auto& [r, mats] : initRendMats_)
            if (r) r->setSharedMaterials(mats);
        if (dead) setFaceTexture(nullptr);
    }
    if (c && c->lifes < wasLifes) {
        wasLifes = c->lifes;
        setAngryFace(0);
    }
}

void CharactersFaceController::setFaceTexture(const std::shared_ptr<wc::Texture>& texture) {
    if (initMatsTexts_.empty()) return;
    std::shared_ptr<wc::Texture> t = texture;
    if (wasDead && faceDeadTexture) t = faceDeadTexture.shared();
    for (auto& [m, init] : initMatsTexts_) m->setTexture("_MainTex", t ? t : init);
}

void CharactersFaceController::setAngryFace(float time) {
    if (time == 0) time = faceAngryTextureTimeSec;
    if (!faceObject || !faceAngryTexture) return;
    setFaceTexture(faceAngryTexture.shared());
    // Stops the earlier timer from ending the new face too soon: with 1.3 seconds, hits at 0 and 1
    // end it at 2.3.
    angryFaceTime_.kill();
    wc::Ref<CharactersFaceController> self(this);
    angryFaceTime_ = wc::Tweens::delayedCall(time, [self] {
        if (self) self->setFaceTexture(nullptr);
    });
}

}  // namespace game
