#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

class LevelProgressPoint;

// The row of level points from the level after the last animal unlock to the level at
// which the next animal opens. Hidden until the level controller sets it up.
class AnimalLevelsProgressBar : public wc::Component {
public:
    static AnimalLevelsProgressBar* current() { return current_.get(); }
    static void Init(int startLevel, int endLevel);

    float segmentSize = 35;
    std::vector<wc::Ref<LevelProgressPoint>> progressPoints;
    int startLevel = 0;
    int endLevel = 0;

    // Appends points on every call: one set-up per bar object.
    void init(int startLevel, int endLevel);

    void onCreate() override;

private:
    static inline wc::Ref<AnimalLevelsProgressBar> current_;
};

}  // namespace game
