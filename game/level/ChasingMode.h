#pragma once
#include "engine/core/Component.h"

namespace game {

class ChasingModeEnemiesController;

// A chasing level: the endless road and its groups of riders.
class ChasingMode : public wc::Component {
public:
    static ChasingMode* current() { return current_.get(); }
    // A mode exists and its object is active in the hierarchy.
    static bool IsActive();

    wc::Ref<ChasingModeEnemiesController> enemiesController;

    // The number of enemy groups of the level; 0 without a controller.
    int numEnemiesPatterns() const;

    void onCreate() override;

private:
    static inline wc::Ref<ChasingMode> current_;
};

}  // namespace game
