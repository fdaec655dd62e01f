#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace wc {
class Material;
class Renderer;
class Texture;
}  // namespace wc

namespace game {

class Character;

// The character's face: angry for a while when hurt or panicking, dead at death. Works on
// private copies of the face's materials so characters sharing them stay apart.
class CharactersFaceController : public wc::Component {
public:
    wc::Ref<wc::GameObject> faceObject;
    wc::AssetRef<wc::Texture> faceAngryTexture;
    wc::AssetRef<wc::Texture> faceDeadTexture;
    float faceAngryTextureTimeSec = 1.3f;

    wc::Ref<Character> character;
    bool wasDead = false;
    float wasLifes = 0;

    // 0 means `faceAngryTextureTimeSec`; the latest request decides when it ends.
    void setAngryFace(float time);
    // None: back to each material's own texture. A dead face stays dead.
    void setFaceTexture(const std::shared_ptr<wc::Texture>& texture);
    void onDamage() { setAngryFace(0); }

    void onStart() override;
    void onUpdate() override;

private:
    std::vector<std::pair<std::shared_ptr<wc::Material>, std::shared_ptr<wc::Texture>>> initMatsTexts_;
    std::vector<std::pair<wc::Ref<wc::Renderer>, std::vector<std::shared_ptr<wc::Material>>>> initRendMats_;
    wc::Tween angryFaceTime_;
};

}  // namespace game
