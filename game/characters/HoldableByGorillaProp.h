#pragma once
#include "game/animals/HoldableByGorilla.h"

namespace game {

class CharacterProp;

// The gorilla's handle on a character's prop: taking it frees the prop from its owner.
class HoldableByGorillaProp : public HoldableByGorilla {
public:
    wc::Ref<CharacterProp> characterProp;

    void onCreate() override;
    void onHoldedByGorilla(wc::Transform* holdTransform, Gorilla* gorilla) override;
    void onReleasedByGorilla(Gorilla* gorilla) override;
};

}  // namespace game
