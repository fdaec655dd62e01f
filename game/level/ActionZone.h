#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

class Character;

// One zone of a level. Every live zone is in `allZones`, in the order of creation.
class ActionZone : public wc::Component {
public:
    static const std::vector<ActionZone*>& allZones() { return allZones_; }

    std::vector<wc::Ref<Character>> zoneCharacters;

    void unfreezeCharacters();
    void freezeCharacters();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    static inline std::vector<ActionZone*> allZones_;
};

}  // namespace game
