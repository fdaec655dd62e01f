#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class Character;

// A scene component: one haptic tick a frame at most when the characters it watches are
// hurt (light) or die (medium). It watches the characters of the end of its first frame.
class CharactersVibrationModule : public wc::Component {
public:
    struct CharacterVibrationData {
        wc::Ref<Character> character;
        float wasLifes = 0;
        bool wasDead = false;
    };
    std::vector<CharacterVibrationData> charactersVibrationData;
    bool inited = false;

    void init();
    void onCreate() override;
    void onUpdate() override;

private:
    wc::Routine initAtEndOfFrame();
};

}  // namespace game
