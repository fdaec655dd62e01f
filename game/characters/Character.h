#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

// Base of every human of a level. Every character is in `allChars` from its creation to
// its destruction, dead, frozen and hidden ones included; other parts poll that list.
class Character : public wc::Component {
public:
    static const std::vector<Character*>& allChars() { return allChars_; }

    bool isGood = false;
    bool isDead = false;
    bool freezed = false;

    // The hips position as of the end of the last unfrozen frame.
    wc::Vec3 hipsPos() const { return lastHipsPos_; }

    void kill();
    void freeze();
    void unfreeze();

    void onCreate() override;
    void onLateUpdate() override;
    void onDestroy() override;

private:
    wc::Vec3 lastHipsPos_{0, 0, 0};
    static inline std::vector<Character*> allChars_;
};

}  // namespace game
