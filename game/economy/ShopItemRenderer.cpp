/*
 * Keeps one posed model of the requested skin on a stand, where a camera draws it into a texture.
 * onCreate has to find the camera and the stand first; without a stand, setAnimal still records
 * the ID and drops the old model but builds nothing. A repeated ID is ignored until onEnable
 * clears the remembered one. onUpdate turns only the stand, and the model follows as its child.
 */
#include "game/economy/ShopItemRenderer.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/player/CalledAnimal.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"

namespace game {

void ShopItemRenderer::SetAnimal(const std::string& animalID) {
    if (ShopItemRenderer* r = current()) r->setAnimal(animalID);
}

void ShopItemRenderer::onCreate() {
    current_.reset(this);
    wc::GameObject* camGo = GameObjectHelper::getChildByName(gameObject(), "RenderCamera");
    renderCamera_.reset(camGo ? camGo->getComponent<wc::Camera>() : nullptr);
    renderObjectCont_.reset(camGo ? GameObjectHelper::getChildByName(camGo, "RenderObjectCont") : nullptr);
    if (!camGo) return;
    GameObjectHelper::SetLayerRecursively(camGo, renderLayer);
    wc::Camera* cam = renderCamera_.get();
    if (!cam) return;
    // The mask has one bit set, 1 << 27 for the default layer. A model on another layer would not
    // be drawn, so setAnimal puts each new one on renderLayer.
    cam->cullingMask = 1u << unsigned(renderLayer);
    texture_ = wc::Texture::renderTarget(textureSize, textureSize, "ShopPreview");
    cam->setTargetTexture(texture_);
    if (wc::Image* img = previewImage.get()) img->setSprite(texture_);
}

void ShopItemRenderer::onDestroy() {
    // A newer renderer may have registered itself by now, and its entry must stay.
    if (current_.get() == this) current_.reset();
}

void ShopItemRenderer::onUpdate() {
    if (turnSpeed == 0 || !renderObjectCont_) return;
    wc::Transform* t = renderObjectCont_->transform();
    wc::Vec3 e = t->localEulerAngles();
    // Unscaled time keeps the stand turning while game time is paused: at 90 degrees a second, a
    // 0.02 s frame adds 1.8.
    e.y += turnSpeed * wc::Time::unscaledDeltaTime();
    t->setLocalEulerAngles(e);
}

void ShopItemRenderer::setAnimal(const std::string& animalID) {
    if (animalID == curAnimalID_) return;
    curAnimalID_ = animalID;
    if (animalInstance_) wc::Engine::destroyImmediate(animalInstance_.get());
    animalInstance_.reset();
    AnimalDescription* d = GameSettings::GetAnimalDescByAnimalID(animalID);
    std::shared_ptr<wc::Template> tpl = d ? d->prefab() : nullptr;
    wc::GameObject* cont = renderObjectCont_.get();
    if (!tpl || !cont) return;
    // Made under a hidden holder, so the animal's behaviour never wakes before it is removed.
    wc::GameObject* holder = wc::GameObject::create("PreviewHolder", gameObject()->scene());
    holder->setActive(false);
    wc::InstantiateOptions o;
    o.parent = holder->transform();
    wc::GameObject* model = wc::instantiate(*tpl, o);
    if (!model) {
        wc::Engine::destroyImmediate(holder);
        return;
    }
    for (CalledAnimal* a : model->getComponentsInChildren<CalledAnimal>(true)) a->gameObject()->removeComponent(a);
    if (wc::Rigidbody* rb = model->getComponent<wc::Rigidbody>()) model->removeComponent(rb);
    GameObjectHelper::SetLayerRecursively(model, renderLayer);
    // The model must leave the holder before the holder is destroyed, or it would go with it.
    model->setParent(cont, false);
    wc::Engine::destroyImmediate(holder);
    wc::Transform* t = model->transform();
    t->setLocalScale({1, 1, 1});
    t->setLocalEulerAngles({0, d->shopAnimalRotation, 0});
    // Undoing the stand's turn keeps the offset in the axes of the stand's parent at whatever
    // angle the skin changes. With the stand at 90 degrees, offset (1, 0, 0) is stored as (0, 0,
    // 1), which the stand turns back to (1, 0, 0).
    t->setLocalPosition(glm::inverse(cont->transform()->localRotation()) * d->shopAnimalOffset);
    model->setActive(true);
    for (wc::ParticleSystem* p : model->getComponentsInChildren<wc::ParticleSystem>(true)) p->gameObject()->setActive(false);
    // Bodies on child objects stay but become kinematic, so gravity and forces cannot pull parts
    // off the stand.
    for (wc::Rigidbody* rb : model->getComponentsInChildren<wc::Rigidbody>(true)) {
        rb->setKinematic(true);
        rb->setCollisionDetectionMode(wc::CollisionDetectionMode::Discrete);
    }
    animalInstance_.reset(model);
    if (wc::Animator* anim = model->getComponentInChildren<wc::Animator>()) {
        // The fallback is used when the animator lacks "ShopAnim"; with neither state, no play
        // call is made.
        const char* fallback = d->animalType == AnimalType::Eagle ? "Fly" : d->animalType == AnimalType::Elephant ? "Run" : "Idle";
        if (anim->hasState(0, "ShopAnim")) anim->play("ShopAnim", 0);
        else if (anim->hasState(0, fallback)) anim->play(fallback, 0);
    }
}

}  // namespace game
