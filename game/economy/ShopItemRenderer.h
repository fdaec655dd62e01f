#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace wc {
class Camera;
class Image;
class Texture;
}  // namespace wc

namespace game {

// The shop's live picture of a skin: a copy of its animal template without gameplay or
// physics, posed on a turning stand and seen by a camera of its own that draws only the
// preview layer into a texture, shown by `previewImage` in the shop's panel.
class ShopItemRenderer : public wc::Component {
public:
    int renderLayer = 27;
    wc::Ref<wc::Image> previewImage;
    int textureSize = 512;
    float turnSpeed = 0;  // degrees a second the stand turns

    static ShopItemRenderer* current() { return current_.get(); }
    static void SetAnimal(const std::string& animalID);
    static void resetStatics() { current_.reset(); }

    void setAnimal(const std::string& animalID);
    wc::GameObject* animalInstance() const { return animalInstance_.get(); }
    const std::string& curAnimalID() const { return curAnimalID_; }
    wc::Camera* renderCamera() const { return renderCamera_.get(); }

    void onCreate() override;
    void onEnable() override { curAnimalID_.clear(); }
    void onUpdate() override;
    void onDestroy() override;

private:
    wc::Ref<wc::Camera> renderCamera_;
    wc::Ref<wc::GameObject> renderObjectCont_;
    wc::Ref<wc::GameObject> animalInstance_;
    std::string curAnimalID_;
    std::shared_ptr<wc::Texture> texture_;

    static inline wc::Ref<ShopItemRenderer> current_;
};

}  // namespace game
